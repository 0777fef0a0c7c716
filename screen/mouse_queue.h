// The mouse button queue: the 50 ms background thread samples the buttons and queues every press
// and release of the left and right buttons with the position where it was seen; the game
// screen takes them on the main thread, and menus clear them. One lock guards the queue and the
// last sample; it is the innermost of the game's locks (display, then sound, then this one).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>

namespace screen {

enum MouseEventKind : uint8_t {
  kMouseLeftPress = 1,
  kMouseRightPress = 2,
  kMouseLeftRelease = 16,
  kMouseRightRelease = 32,
};

struct MouseEvent {
  uint8_t kind;
  int16_t x;  // the hot spot on the screen when the change was seen
  int16_t y;
};

class MouseButtonQueue {
 public:
  // A queue nobody drains (a long modal loop) stops growing here; newer changes are dropped.
  static constexpr size_t kCapacity = 1024;

  // Compares the buttons (MouseGetButtons bits: press or held counts as down) with the last
  // sample; on a change reads the position through position(&x, &y) and queues the left
  // button's press or release, then the right one's.
  template <typename Position>
  void Sample(int buttons, Position position) {
    // Press and held bits of one button give one state, so the press bit that repeats while a
    // button is held never makes a second press.
    const uint8_t down = static_cast<uint8_t>((buttons | buttons >> 2) & 3);
    std::lock_guard lock(mutex_);
    if (down == last_) {
      return;
    }
    int x = 0;
    int y = 0;
    position(&x, &y);
    const uint8_t changed = down ^ last_;
    if ((changed & 1) != 0) {
      Append({(down & 1) != 0 ? kMouseLeftPress : kMouseLeftRelease, static_cast<int16_t>(x),
              static_cast<int16_t>(y)});
    }
    if ((changed & 2) != 0) {
      Append({(down & 2) != 0 ? kMouseRightPress : kMouseRightRelease, static_cast<int16_t>(x),
              static_cast<int16_t>(y)});
    }
    last_ = down;
  }

  // The oldest change, taken off the queue; false when there is none.
  bool Pop(MouseEvent* event);
  // Empties the queue and forgets the last sample, so a button held now is pressed again at the
  // next sample.
  void Clear();
  // Changes dropped because the queue was full.
  size_t Dropped() const;

 private:
  void Append(const MouseEvent& event);

  mutable std::mutex mutex_;
  std::deque<MouseEvent> events_;
  uint8_t last_ = 0;
  size_t dropped_ = 0;
};

// The game's queue, fed from the library's mouse.
void PollMouseButtons();
bool PopMouseEvent(MouseEvent& event);
void ClearMouseQueue();

}  // namespace screen
