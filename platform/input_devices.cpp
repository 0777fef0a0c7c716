// Device wrappers over the backend.
#include "platform/input_devices.h"

#include <atomic>

#include "platform/keyboard.h"

namespace platform {
namespace {

// One instance serves the whole program. Each wrapper below tests open before it touches the
// backend, so calls made before the start or after the exit answer 0 or do nothing.
struct DeviceState {
  std::atomic<bool> open{false};  // read by the background thread's mouse reads
  // Keys reach the library only while this is set; it follows the program's activation.
  bool keyboardActive = false;
};

DeviceState& Devices() {
  static DeviceState state;
  return state;
}

}  // namespace

int DirectInputInit() {
  DeviceState& devices = Devices();
  if (devices.open) {
    return 0;
  }
  os::Backend& backend = os::GetBackend();
  bool mouse = backend.MouseOpen();
  bool keyboard = backend.KeyboardOpen();
  // Both opens are tried before this test, so either may have succeeded alone; whichever did is
  // closed again.
  if (!mouse || !keyboard) {
    if (keyboard) backend.KeyboardClose();
    if (mouse) backend.MouseClose();
    return 0;
  }
  devices.open = true;
  // Opening does not acquire the keyboard; the first InputActivate(1) sees a change and does so.
  devices.keyboardActive = false;
  return 1;
}

void DirectInputExit() {
  DeviceState& devices = Devices();
  if (!devices.open) {
    return;
  }
  os::Backend& backend = os::GetBackend();
  backend.KeyboardClose();
  backend.MouseClose();
  devices.open = false;
  devices.keyboardActive = false;
}

int MouseAcquire() { return Devices().open && os::GetBackend().MouseAcquire() ? 1 : 0; }

int MouseUnacquire() {
  if (!Devices().open) {
    return 0;
  }
  os::GetBackend().MouseUnacquire();
  return 1;
}

int KeyboardAcquire() { return Devices().open && os::GetBackend().KeyboardAcquire() ? 1 : 0; }

int KeyboardUnacquire() {
  if (!Devices().open) {
    return 0;
  }
  os::GetBackend().KeyboardUnacquire();
  return 1;
}

int MouseReadState(os::MouseSample* state) {
  return Devices().open && os::GetBackend().MouseRead(state) ? 1 : 0;
}

int MouseReadButtonState(uint8_t* buttons) {
  return Devices().open && os::GetBackend().MouseReadButtons(buttons) ? 1 : 0;
}

int KeyboardReadEvent(os::KeyEvent* event) {
  // Answers 0 once the buffer is empty, which ends the reading loop in InputPump.
  return Devices().open && os::GetBackend().KeyboardRead(event) ? 1 : 0;
}

void KeyboardFlushDevice() {
  if (Devices().open) {
    os::GetBackend().KeyboardFlush();
  }
}

void InputActivate(int active) {
  DeviceState& devices = Devices();
  bool wanted = active != 0;
  // The keyboard is switched only on a change, so a repeated activation does not reset it and lose
  // the keys being held.
  if (wanted != devices.keyboardActive) {
    if (!wanted) {
      KeyboardUnacquire();
      KeyboardReset();
      devices.keyboardActive = false;
    } else if (KeyboardAcquire() != 0) {
      KeyboardReset();
      devices.keyboardActive = true;
    }
  }
  // The mouse has no such flag and is acquired or released on every call.
  if (wanted) {
    MouseAcquire();
  } else {
    MouseUnacquire();
  }
}

}  // namespace platform
