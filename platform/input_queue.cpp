// The input ring.
#include "platform/input_queue.h"

namespace platform {

bool InputRing::Add(const InputEvent& event) {
  if (read_ == write_) {
    return false;
  }
  entries_[write_] = event;
  // The first entry after empty also becomes the next to take.
  if (read_ == -1) {
    read_ = write_;
  }
  write_ = (write_ + 1) % kSize;
  return true;
}

bool InputRing::Take(InputEvent* event) {
  if (read_ == -1) {
    return false;
  }
  *event = entries_[read_];
  read_ = (read_ + 1) % kSize;
  // Meeting write_ after a take means empty, but equal indices stand for full, so Clear restores
  // the empty marks.
  if (read_ == write_) {
    Clear();
  }
  return true;
}

void InputRing::Clear() {
  read_ = -1;
  write_ = 0;
}

}  // namespace platform
