// The network library's owned text.
#include "net/istring.h"

namespace net {

// Holds text that may contain any byte, reads null C text as empty, and masks control bytes only
// in the copy made for display.
iString::iString(const char* text) { Assign(text); }

iString::iString(const char* bytes, size_t length) : text_(bytes, length) {}

void iString::Assign(const char* text) { text_ = text != nullptr ? text : ""; }

std::string iString::DisplaySafe() const {
  std::string shown = text_;
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20) {
      c = '?';
    }
  }
  return shown;
}

}  // namespace net
