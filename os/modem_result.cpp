// Cutting a modem's replies into result lines.
#include "os/modem_result.h"

namespace os {

// Received bytes gather in a buffer until a CR or LF ends them, and the finished text is then
// matched against the known result codes. A code must match whole and in exact case; only CONNECT
// may carry more after a space, so "CONNECT 9600" connects while "CONNECTED" is kOther.
ModemResult ClassifyModemResult(const std::string& line) {
  struct Code {
    const char* text;
    ModemResult result;
  };
  static constexpr Code kCodes[] = {
      {"OK", ModemResult::kOk},
      {"ERROR", ModemResult::kError},
      {"CONNECT", ModemResult::kConnect},
      {"RING", ModemResult::kRing},
      {"RINGING", ModemResult::kRinging},
      {"BUSY", ModemResult::kBusy},
      {"NO CARRIER", ModemResult::kNoCarrier},
      {"NO ANSWER", ModemResult::kNoAnswer},
      {"NO DIALTONE", ModemResult::kNoDialTone},
      {"NO DIAL TONE", ModemResult::kNoDialTone},
  };
  for (const Code& code : kCodes) {
    if (line == code.text) {
      return code.result;
    }
  }
  return line.rfind("CONNECT ", 0) == 0 ? ModemResult::kConnect : ModemResult::kOther;
}

std::optional<ModemResultLine> ModemResultReader::Add(uint8_t byte) {
  if (byte == '\r' || byte == '\n') {
    bool complete = !overlong_ && !line_.empty();
    overlong_ = false;
    if (!complete) {
      line_.clear();
      return std::nullopt;
    }
    // The braces evaluate left to right, so the text is classified before it is moved away.
    ModemResultLine line{ClassifyModemResult(line_), std::move(line_)};
    line_.clear();
    return line;
  }
  if (overlong_) {
    return std::nullopt;
  }
  // The 81st byte drops the line, and its tail is swallowed up to the next CR or LF, so the tail
  // cannot pass for a result.
  if (line_.size() == kMaxModemLine) {
    overlong_ = true;
    line_.clear();
    return std::nullopt;
  }
  line_.push_back(static_cast<char>(byte));
  return std::nullopt;
}

void ModemResultReader::Reset() {
  line_.clear();
  overlong_ = false;
}

}  // namespace os
