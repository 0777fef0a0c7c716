// The one lock of the platform library. It serialises windows, buttons, the rectangle pool, the
// mouse cursor and screen blits between the main thread and the 50 ms background thread. Like
// the system mutex it stands for, its owner may take it again while holding it.
#pragma once

#include <mutex>

namespace os {

std::recursive_mutex& DisplayMutex();

class DisplayLock {
 public:
  DisplayLock() : lock_(DisplayMutex()) {}

 private:
  std::lock_guard<std::recursive_mutex> lock_;
};

}  // namespace os
