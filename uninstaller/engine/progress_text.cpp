// Byte counts in 64 bits: the log's 32-bit sizes add up past 2 GB, and done x 100 would overflow
// 32 bits long before that.
#include "uninstaller/engine/progress_text.h"

namespace uninstaller {

std::string FormatThousands(int64_t number) {
  uint64_t magnitude = number < 0 ? 0 - static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
  std::string digits = std::to_string(magnitude);
  std::string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) {
      grouped += '.';
    }
    grouped += digits[i];
  }
  return number < 0 ? "-" + grouped : grouped;
}

std::string ProgressText(int64_t done, int64_t total) {
  return FormatThousands(done) + " bytes processados de " + FormatThousands(total) +
         " bytes a processar";
}

int ProgressPosition(int64_t done, int64_t total) {
  if (total <= 0) {
    return 0;
  }
  int64_t position = (done * 200 + total) / (total * 2);
  return static_cast<int>(position < 0 ? 0 : position > 100 ? 100 : position);
}

}  // namespace uninstaller
