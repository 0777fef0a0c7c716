// Code page 1252 to and from UTF-8: Latin-1 plus 27 characters at 0x80 to 0x9F.
#include "uninstaller/log/code_page.h"

#include <cstdint>

#include "uninstaller/environment/utf8.h"

namespace uninstaller {
namespace {

// The characters of 0x80 to 0x9F; the unassigned bytes map to themselves.
constexpr char32_t kHighCharacters[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

}  // namespace

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char byte : text) {
    uint8_t code = static_cast<uint8_t>(byte);
    AppendUtf8(code >= 0x80 && code < 0xA0 ? kHighCharacters[code - 0x80] : char32_t{code}, &out);
  }
  return out;
}

bool Utf8ToCp1252(std::string_view text, std::string* out) {
  out->clear();
  size_t at = 0;
  while (at < text.size()) {
    char32_t c;
    if (!NextUtf8Character(text, &at, &c)) {
      return false;
    }
    int byte = c < 0x80 || (c >= 0xA0 && c < 0x100) ? static_cast<int>(c) : -1;
    for (int i = 0; byte < 0 && i < 32; ++i) {
      if (kHighCharacters[i] == c) {
        byte = 0x80 + i;
      }
    }
    if (byte < 0) {
      return false;
    }
    *out += static_cast<char>(byte);
  }
  return true;
}

}  // namespace uninstaller
