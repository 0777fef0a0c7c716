// Feeds arbitrary bytes to the modem's result-line reader as they would come from the line.
// Every line it gives must be one of the input's CR- or LF-separated pieces, in order, none
// empty or over 80 bytes, each with the result its text stands for; and it must give them all.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "os/modem_result.h"

namespace {

void Check(bool condition) {
  if (!condition) {
    __builtin_trap();
  }
}

// The lines a reader should give for the whole input.
std::vector<std::string> ExpectedLines(const uint8_t* data, size_t size) {
  std::vector<std::string> lines;
  std::string piece;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\r' || data[i] == '\n') {
      if (!piece.empty() && piece.size() <= os::kMaxModemLine) {
        lines.push_back(piece);
      }
      piece.clear();
    } else {
      piece.push_back(static_cast<char>(data[i]));
    }
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  os::ModemResultReader reader;
  std::vector<std::string> got;
  for (size_t i = 0; i < size; ++i) {
    std::optional<os::ModemResultLine> line = reader.Add(data[i]);
    if (!line) {
      continue;
    }
    Check(data[i] == '\r' || data[i] == '\n');
    Check(!line->text.empty() && line->text.size() <= os::kMaxModemLine);
    Check(line->text.find_first_of("\r\n") == std::string::npos);
    Check(line->result == os::ClassifyModemResult(line->text));
    got.push_back(line->text);
  }
  Check(got == ExpectedLines(data, size));
  return 0;
}
