// The keyboard and mouse devices of a backend as buffers that its event pump fills: a queue of key
// events and a mouse accumulator. The mouse half is locked on its own, so that the background
// thread can read it while the main thread pumps events.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>

#include "os/backend.h"

namespace os {

class InputDeviceBackend : public Backend {
 public:
  bool KeyboardOpen() override;
  void KeyboardClose() override;
  bool KeyboardAcquire() override;
  void KeyboardUnacquire() override;
  bool KeyboardRead(KeyEvent* event) override;
  void KeyboardFlush() override;

  bool MouseOpen() override;
  void MouseClose() override;
  bool MouseAcquire() override;
  void MouseUnacquire() override;
  bool MouseRead(MouseSample* sample) override;
  bool MouseReadButtons(uint8_t* buttons) override;

 protected:
  // From the event pump. A key event is kept only while the keyboard is acquired, and mouse
  // activity only while the mouse is.
  void AddKeyEvent(const KeyEvent& event);
  void AddMouseMotion(int32_t dx, int32_t dy);
  void SetMouseButton(uint8_t button, bool down);
  bool MouseAcquired();

 private:
  bool keyboardOpen_ = false;
  bool keyboardAcquired_ = false;
  std::deque<KeyEvent> keys_;

  std::mutex mouseLock_;
  bool mouseOpen_ = false;
  bool mouseAcquired_ = false;
  int32_t dx_ = 0;
  int32_t dy_ = 0;
  uint8_t buttonsDown_ = 0;
  // A press that was released again before a reader looked still reaches it once: each of the two
  // reads keeps its own record, since the cursor and the buttons each find their own edges.
  uint8_t pressedSinceRead_ = 0;
  uint8_t pressedSinceButtonsRead_ = 0;
};

}  // namespace os
