// Buffered keyboard and mouse devices.
#include "os/input_devices.h"

namespace os {

// Each device must be opened and then acquired before it buffers anything, and closing it
// unacquires it first. Key events wait in a queue and come out one per read, oldest first. Mouse
// motion is instead summed, and buttons are kept as bits, under mouseLock_; the keyboard half
// takes no lock. MouseRead takes the motion and buttons, MouseReadButtons the buttons alone, and
// each clears just its own record of presses.
bool InputDeviceBackend::KeyboardOpen() {
  keyboardOpen_ = true;
  return true;
}

void InputDeviceBackend::KeyboardClose() {
  KeyboardUnacquire();
  keyboardOpen_ = false;
}

bool InputDeviceBackend::KeyboardAcquire() {
  if (!keyboardOpen_) {
    return false;
  }
  keyboardAcquired_ = true;
  return true;
}

void InputDeviceBackend::KeyboardUnacquire() {
  keyboardAcquired_ = false;
  // Unread keys go too, so a later acquire starts with an empty queue.
  keys_.clear();
}

bool InputDeviceBackend::KeyboardRead(KeyEvent* event) {
  if (!keyboardAcquired_ || keys_.empty()) {
    return false;
  }
  *event = keys_.front();
  keys_.pop_front();
  return true;
}

void InputDeviceBackend::KeyboardFlush() { keys_.clear(); }

void InputDeviceBackend::AddKeyEvent(const KeyEvent& event) {
  if (keyboardAcquired_) {
    keys_.push_back(event);
  }
}

bool InputDeviceBackend::MouseOpen() {
  std::lock_guard<std::mutex> lock(mouseLock_);
  mouseOpen_ = true;
  return true;
}

void InputDeviceBackend::MouseClose() {
  MouseUnacquire();
  // Locked only after MouseUnacquire has returned, since it takes the same non-recursive mutex.
  std::lock_guard<std::mutex> lock(mouseLock_);
  mouseOpen_ = false;
}

bool InputDeviceBackend::MouseAcquire() {
  std::lock_guard<std::mutex> lock(mouseLock_);
  if (!mouseOpen_) {
    return false;
  }
  mouseAcquired_ = true;
  return true;
}

void InputDeviceBackend::MouseUnacquire() {
  std::lock_guard<std::mutex> lock(mouseLock_);
  mouseAcquired_ = false;
  dx_ = 0;
  dy_ = 0;
  buttonsDown_ = 0;
  pressedSinceRead_ = 0;
  pressedSinceButtonsRead_ = 0;
}

bool InputDeviceBackend::MouseRead(MouseSample* sample) {
  std::lock_guard<std::mutex> lock(mouseLock_);
  if (!mouseAcquired_) {
    return false;
  }
  sample->dx = dx_;
  sample->dy = dy_;
  // Button 1 pressed and released since the last read has left buttonsDown_ at 0 but its bit here,
  // so this read gives 1 and the next gives 0.
  sample->buttons = buttonsDown_ | pressedSinceRead_;
  dx_ = 0;
  dy_ = 0;
  pressedSinceRead_ = 0;
  return true;
}

bool InputDeviceBackend::MouseReadButtons(uint8_t* buttons) {
  std::lock_guard<std::mutex> lock(mouseLock_);
  if (!mouseAcquired_) {
    return false;
  }
  *buttons = buttonsDown_ | pressedSinceButtonsRead_;
  pressedSinceButtonsRead_ = 0;
  return true;
}

void InputDeviceBackend::AddMouseMotion(int32_t dx, int32_t dy) {
  std::lock_guard<std::mutex> lock(mouseLock_);
  if (mouseAcquired_) {
    dx_ += dx;
    dy_ += dy;
  }
}

void InputDeviceBackend::SetMouseButton(uint8_t button, bool down) {
  std::lock_guard<std::mutex> lock(mouseLock_);
  if (!mouseAcquired_) {
    return;
  }
  if (down) {
    buttonsDown_ |= button;
    pressedSinceRead_ |= button;
    pressedSinceButtonsRead_ |= button;
  } else {
    buttonsDown_ &= static_cast<uint8_t>(~button);
  }
}

bool InputDeviceBackend::MouseAcquired() {
  std::lock_guard<std::mutex> lock(mouseLock_);
  return mouseAcquired_;
}

}  // namespace os
