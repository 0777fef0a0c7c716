// The line settings text of the serial transport, in place of the system's builder: pairs
// "key=value" separated by spaces, keys in any case. The front end passes
// "baud=9600 parity=N data=8 stop=1".
//
//   baud    110, 300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600 or 115200 (required)
//   parity  n, e, o, m or s (none, even, odd, mark, space); none when not given
//   data    5 to 8; 8 when not given
//   stop    1, 1.5 or 2; 1 when not given
//   xon, odsr, octs, idsr (on, off), dtr (on, off, hs), rts (on, off, hs, tg): read and
//           ignored, since the line never runs any flow control
#pragma once

#include <optional>
#include <string>

#include "os/serial.h"

namespace net {

// None for an empty text, an unknown key, a bad value or a missing rate.
std::optional<os::LineSettings> ParseLineSettings(const std::string& text);

}  // namespace net
