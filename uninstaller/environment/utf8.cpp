// Strict UTF-8 decoding: an overlong form could otherwise smuggle a '/' or a NUL past a check.
#include "uninstaller/environment/utf8.h"

#include <cstdint>

namespace uninstaller {

// Turns UTF-8 into code points and back, one character per call. The lead byte fixes how many
// continuation bytes follow and the least value that length may carry; each further byte shifts in
// six bits, so E2 82 AC becomes 0x20AC. `*at` and `*character` are written only once every check
// has passed. AppendUtf8 picks one, two or three bytes by the character's size.
bool NextUtf8Character(std::string_view text, size_t* at, char32_t* character) {
  if (*at >= text.size()) {
    return false;
  }
  uint8_t lead = static_cast<uint8_t>(text[*at]);
  size_t extra = 0;
  char32_t value = 0;
  char32_t smallest = 0;
  if (lead < 0x80) {
    value = lead;
  } else if (lead >= 0xC2 && lead < 0xE0) {
    // `smallest` can stay 0 here: C0 and C1, the leads for values below 0x80, fall to the refusing
    // branch.
    extra = 1;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead < 0xF0) {
    extra = 2;
    value = lead & 0x0F;
    smallest = 0x800;
  } else if (lead >= 0xF0 && lead < 0xF5) {
    extra = 3;
    value = lead & 0x07;
    smallest = 0x10000;
  } else {
    return false;
  }
  if (text.size() - *at <= extra) {
    return false;
  }
  for (size_t i = 1; i <= extra; ++i) {
    uint8_t next = static_cast<uint8_t>(text[*at + i]);
    if ((next & 0xC0) != 0x80) {
      return false;
    }
    value = (value << 6) | (next & 0x3F);
  }
  if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value < 0xE000)) {
    return false;
  }
  *at += extra + 1;
  *character = value;
  return true;
}

void AppendUtf8(char32_t character, std::string* out) {
  if (character < 0x80) {
    *out += static_cast<char>(character);
  } else if (character < 0x800) {
    *out += static_cast<char>(0xC0 | (character >> 6));
    *out += static_cast<char>(0x80 | (character & 0x3F));
  } else {
    *out += static_cast<char>(0xE0 | ((character >> 12) & 0x0F));
    *out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
    *out += static_cast<char>(0x80 | (character & 0x3F));
  }
}

}  // namespace uninstaller
