// UTF-8, the uninstaller's text encoding inside the program.
#pragma once

#include <string>
#include <string_view>

namespace uninstaller {

// Reads the character at `*at` and moves past it. False at a malformed, overlong or cut sequence
// (and at a surrogate), leaving `*at` where it was.
bool NextUtf8Character(std::string_view text, size_t* at, char32_t* character);

// Characters up to U+FFFF, which is all the code page and the font know.
void AppendUtf8(char32_t character, std::string* out);

}  // namespace uninstaller
