// Key repeat, made by the library on its own clock: a held key is handed to the keyboard driver
// again a little over 500 ms after it went down, then every 80 ms or a little more.
#pragma once

#include <cstdint>

namespace platform {

void KeyRepeatClear();
// A real key-down (re)starts the key's delay; a key-up ends its repeats. By device key code.
void KeyRepeatDown(uint8_t code);
void KeyRepeatUp(uint8_t code);
// Hands every held key whose delay has passed (strictly) to the keyboard driver again.
void KeyRepeatStep();

}  // namespace platform
