// The keyboard and mouse devices of the backend as the input layer uses them, and the switch of
// both on activation changes.
#pragma once

#include <cstdint>

#include "os/backend.h"

namespace platform {

// Opens both devices: 1, or 0 (nothing left open) when either fails or they are open already.
int DirectInputInit();
void DirectInputExit();

// 1 on success (also when already acquired), else 0.
int MouseAcquire();
int MouseUnacquire();
int KeyboardAcquire();
int KeyboardUnacquire();

// The motion since the last read and the buttons (os::kMouseLeft, os::kMouseRight); 0 when the
// mouse cannot be read. Callable from any thread.
int MouseReadState(os::MouseSample* state);
// The buttons alone, leaving the motion for the next MouseReadState.
int MouseReadButtonState(uint8_t* buttons);
// The next buffered key event; 0 when there is none.
int KeyboardReadEvent(os::KeyEvent* event);
void KeyboardFlushDevice();

// On a change of activation (from the window procedure): an inactive program gives up the
// keyboard, forgetting every key held, and the mouse; an active one takes them back.
void InputActivate(int active);

}  // namespace platform
