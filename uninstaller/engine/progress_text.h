// The byte counts of the main window: the text and the bar's position.
#pragma once

#include <cstdint>
#include <string>

namespace uninstaller {

// A whole number with '.' between the groups of thousands, as Brazilian Portuguese writes it.
std::string FormatThousands(int64_t number);

// "1.234 bytes processados de 5.678 bytes a processar".
std::string ProgressText(int64_t done, int64_t total);

// done x 100 / total rounded to the nearest whole number, kept within 0 to 100; 0 without a total.
int ProgressPosition(int64_t done, int64_t total);

}  // namespace uninstaller
