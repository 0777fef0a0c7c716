// The log's texts are in the old system's Western code page (1252); the uninstaller works in UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace uninstaller {

// Every byte has a character: the five bytes the code page leaves unassigned become the control
// characters of the same number, as the old system's own conversion made them.
std::string Cp1252ToUtf8(std::string_view text);

// False when the text is not valid UTF-8 or holds a character the code page does not have.
bool Utf8ToCp1252(std::string_view text, std::string* out);

}  // namespace uninstaller
