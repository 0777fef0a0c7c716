// The display lock's single instance.
#include "os/display_lock.h"

namespace os {

std::recursive_mutex& DisplayMutex() {
  static std::recursive_mutex mutex;
  return mutex;
}

}  // namespace os
