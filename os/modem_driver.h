// An AT-command modem on an open serial port: command lines written whole, result lines read
// one byte at a time (so that nothing after a CONNECT is taken from the data that follows it),
// every wait bounded on the real monotonic clock, and the two ways of ending a call.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "os/modem_result.h"
#include "os/serial.h"

namespace os {

enum class ModemWait {
  kDone,
  kTimedOut,
  kStopped,  // the caller's stop check said so
  kGone,     // the line hung up, or reads and writes fail
};

enum class ModemReply { kOk, kError, kTimedOut, kStopped, kGone };

// A time limit on the real monotonic clock, which a modem's waits keep even when the game's own
// clock is virtual: the modem at the far end of the line does not wait for it.
class ModemTimer {
 public:
  explicit ModemTimer(int ms)
      : end_(std::chrono::steady_clock::now() + std::chrono::milliseconds(ms)) {}
  // 0 once the limit has passed.
  int MsLeft() const;
  bool Expired() const { return MsLeft() == 0; }

 private:
  std::chrono::steady_clock::time_point end_;
};

// The number as it may follow "ATDT": spaces, '-', '(' and ')' taken out, then 1 to 40
// characters of 0-9 * # + , W P T @ !; none for anything else. The number becomes part of a
// command line, where a CR, a ';' or a letter would run commands of the caller's choosing.
std::optional<std::string> DialableNumber(std::string_view number);

// A modem init string that is one command line: printable ASCII beginning with "AT".
bool IsSafeInitString(std::string_view text);

class ModemDriver {
 public:
  static constexpr int kDtrDropMs = 500;

  // True to give up a wait at once; checked every few milliseconds.
  using StopCheck = std::function<bool()>;

  explicit ModemDriver(SerialPort& port) : port_(port) {}

  // Forgets a partial result line: a new dialogue begins.
  void Reset() { reader_.Reset(); }
  // Writes all of `text` within `timeoutMs`.
  ModemWait Send(std::string_view text, int timeoutMs);
  // Waits for the next result line; a negative `timeoutMs` waits until stopped or gone.
  ModemWait NextLine(int timeoutMs, const StopCheck& stop, ModemResultLine* line);
  // Sends the command and a CR, then waits for OK or ERROR; every other line (an echo, an
  // information text) is passed over. The limit covers both.
  ModemReply Command(std::string_view command, int timeoutMs, const StopCheck& stop = {});
  // Waits for OK or ERROR, passing over every other line.
  ModemReply AwaitFinal(int timeoutMs, const StopCheck& stop);
  // From data mode to command mode: `guardMs` of silence, "+++", `guardMs` again, then OK
  // within `timeoutMs`.
  ModemReply Escape(int guardMs, int timeoutMs);
  // Drops DTR for kDtrDropMs, which makes a modem hang up, and raises it again. False when the
  // port has no modem lines.
  bool DropDtr();
  // Whether the modem holds its carrier; none when the port has no modem lines.
  std::optional<bool> Carrier() const;
  // Whether the line is gone (hung up) now.
  bool Gone() const;

 private:
  SerialPort& port_;
  ModemResultReader reader_;
};

}  // namespace os
