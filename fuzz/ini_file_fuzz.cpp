// Feeds arbitrary text to the ini reader and editor: every section and key the text names is
// searched, read in every way and rewritten.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  core::IniFile ini;
  ini.OpenText(input);
  // Kept short, so that longer values and lines run into the size limit.
  char buffer[12];
  int32_t number = 0;
  size_t lines = 0;
  // The text is split here, apart from the reader, to learn which names to ask for. Blank lines
  // count towards the 64 too.
  for (size_t start = 0; start < input.size() && lines < 64; ++lines) {
    size_t end = input.find('\n', start);
    std::string_view line = input.substr(start, end == std::string_view::npos ? end : end - start);
    start = end == std::string_view::npos ? input.size() : end + 1;
    // For "[AB]x" the bracket is at 3, so the two characters "AB" are searched; "[]" searches an
    // empty name.
    if (line.starts_with('[') && line.find(']') != std::string_view::npos) {
      ini.FindSection(line.substr(1, line.find(']') - 1));
      for (int i = 0; i < 100 && ini.ReadLine(buffer, sizeof buffer, false); ++i) {
      }
    } else if (size_t equals = line.find('='); equals != std::string_view::npos) {
      std::string_view key = line.substr(0, equals);
      for (int i = 0; i < 16 && ini.GetKeyNumber(key, &number); ++i) {
        ini.ReadNextNumber(&number);
      }
      if (ini.FindKey(key)) {
        ini.ReadString(buffer, sizeof buffer);
        ini.ReadString(buffer, 1);
        ini.ReadLine(buffer, sizeof buffer, true);
        ini.WriteNumber(number);
        // The value written starts at the equals sign itself: the line "a=1" writes "=1".
        ini.WriteString(line.substr(equals));
      }
    }
  }
  return 0;
}
