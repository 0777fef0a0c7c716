// The description texts "descr%i.%s" of missions, scenarios and campaign missions, beside the
// game's data: read whole as text (CR LF as LF), found whatever the letter case of the name.
#pragma once

#include <cstddef>
#include <string>

namespace menus {

// The most of a description that is read; a longer file gives its first this many bytes.
constexpr size_t kDescriptionLimit = 64 * 1024;

// The text of "descr<number>.<extension>" in the data folder; false when there is no such file.
bool ReadDescriptionText(int number, const char* extension, std::string* text);

}  // namespace menus
