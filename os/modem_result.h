// The result lines an AT-command modem sends back: bytes cut into lines at CR or LF, each at most
// 80 characters (a longer one is dropped whole), and the verbose result codes told apart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace os {

enum class ModemResult {
  kOther,  // an echo, an information text or anything else no dialogue waits for
  kOk,
  kError,
  kConnect,  // "CONNECT", alone or followed by a space and the rate
  kRing,
  kRinging,
  kBusy,
  kNoCarrier,
  kNoAnswer,
  kNoDialTone,  // "NO DIALTONE" or "NO DIAL TONE"
};

// The result code a whole line (without its terminator) stands for.
ModemResult ClassifyModemResult(const std::string& line);

struct ModemResultLine {
  ModemResult result = ModemResult::kOther;
  std::string text;  // at most kMaxModemLine bytes, never a CR or LF
};

constexpr size_t kMaxModemLine = 80;

class ModemResultReader {
 public:
  // Takes one received byte; a line when the byte ended one. Empty lines (the CR LF around every
  // verbose result) are no lines.
  std::optional<ModemResultLine> Add(uint8_t byte);
  // Forgets a partial line.
  void Reset();

 private:
  std::string line_;
  bool overlong_ = false;  // the line passed the limit: dropped up to its end
};

}  // namespace os
