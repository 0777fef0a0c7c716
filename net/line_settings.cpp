// Reading the serial transport's line settings text.
#include "net/line_settings.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

namespace net {
namespace {

// Reads the text one pair at a time: the parser cuts out a pair, lower-cases both halves and hands
// them to a checker that either stores the setting or refuses it. The first refusal ends the parse
// with no settings, and so does a text that never named a rate. Settings gather in a local object,
// so a refused text leaves nothing half applied.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool OneOf(const std::string& value, std::initializer_list<const char*> allowed) {
  return std::any_of(allowed.begin(), allowed.end(),
                     [&](const char* candidate) { return value == candidate; });
}

bool ApplyPair(const std::string& key, const std::string& value, os::LineSettings& settings,
               bool& haveBaud) {
  if (key == "baud") {
    for (int rate : {110, 300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200}) {
      // The digits must match exactly, so "09600" is refused although it names a listed rate.
      if (value == std::to_string(rate)) {
        settings.baud = rate;
        haveBaud = true;
        return true;
      }
    }
    return false;
  }
  if (key == "parity") {
    static constexpr struct {
      const char* name;
      os::Parity parity;
    } kParities[] = {{"n", os::Parity::None},
                     {"e", os::Parity::Even},
                     {"o", os::Parity::Odd},
                     {"m", os::Parity::Mark},
                     {"s", os::Parity::Space}};
    for (const auto& parity : kParities) {
      if (value == parity.name) {
        settings.parity = parity.parity;
        return true;
      }
    }
    return false;
  }
  if (key == "data") {
    if (value.size() != 1 || value[0] < '5' || value[0] > '8') {
      return false;
    }
    settings.dataBits = value[0] - '0';
    return true;
  }
  if (key == "stop") {
    if (value == "1" || value == "1.5" || value == "2") {
      settings.stopBits = value == "1"     ? os::StopBits::One
                          : value == "1.5" ? os::StopBits::OneAndHalf
                                           : os::StopBits::Two;
      return true;
    }
    return false;
  }
  // Nothing is stored for these keys, yet a wrong value such as "xon=hs" still refuses the whole
  // text.
  if (OneOf(key, {"xon", "odsr", "octs", "idsr"})) {
    return OneOf(value, {"on", "off"});
  }
  if (key == "dtr") {
    return OneOf(value, {"on", "off", "hs"});
  }
  if (key == "rts") {
    return OneOf(value, {"on", "off", "hs", "tg"});
  }
  return false;
}

}  // namespace

std::optional<os::LineSettings> ParseLineSettings(const std::string& text) {
  os::LineSettings settings;
  bool haveBaud = false;
  size_t at = 0;
  for (;;) {
    at = text.find_first_not_of(' ', at);
    if (at == std::string::npos) {
      break;
    }
    // The last pair has no space after it, so npos is cut down to the text's size. For "baud=9600
    // data=8" the passes take 0 to 9 and then 10 to 16.
    size_t end = std::min(text.find(' ', at), text.size());
    std::string pair = text.substr(at, end - at);
    at = end;
    size_t equals = pair.find('=');
    // The first '=' splits the pair, so "data==8" has the value "=8" and is refused. A key given
    // twice keeps its later value.
    if (equals == std::string::npos ||
        !ApplyPair(Lower(pair.substr(0, equals)), Lower(pair.substr(equals + 1)), settings,
                   haveBaud)) {
      return std::nullopt;
    }
  }
  return haveBaud ? std::optional<os::LineSettings>(settings) : std::nullopt;
}

}  // namespace net
