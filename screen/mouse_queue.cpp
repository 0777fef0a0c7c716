// The mouse button queue.
#include "screen/mouse_queue.h"

#include "platform/mouse_cursor.h"

namespace screen {
namespace {

MouseButtonQueue& GameQueue() {
  // Built on the first call; the language makes that safe when both threads arrive at once.
  static MouseButtonQueue queue;
  return queue;
}

}  // namespace

bool MouseButtonQueue::Pop(MouseEvent* event) {
  std::lock_guard lock(mutex_);
  if (events_.empty()) {
    return false;
  }
  *event = events_.front();
  events_.pop_front();
  return true;
}

void MouseButtonQueue::Clear() {
  std::lock_guard lock(mutex_);
  events_.clear();
  last_ = 0;
}

size_t MouseButtonQueue::Dropped() const {
  std::lock_guard lock(mutex_);
  return dropped_;
}

// The caller must already hold mutex_, as Sample does. Locking here as well would lock a
// non-recursive mutex twice on one thread.
void MouseButtonQueue::Append(const MouseEvent& event) {
  if (events_.size() >= kCapacity) {
    ++dropped_;
    return;
  }
  events_.push_back(event);
}

void PollMouseButtons() {
  // The position getter is passed as a function, so it is called only when a button has changed,
  // and then under the queue's lock.
  GameQueue().Sample(platform::MouseGetButtons(), platform::MouseGetPosition);
}

bool PopMouseEvent(MouseEvent& event) { return GameQueue().Pop(&event); }

void ClearMouseQueue() { GameQueue().Clear(); }

}  // namespace screen
