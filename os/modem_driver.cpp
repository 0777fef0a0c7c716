// The AT-command modem driver and the checks that keep callers' texts out of its commands.
#include "os/modem_driver.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

namespace os {
namespace {

// Talks to a modem through port_, writing AT commands and reading result lines back. Command and
// Escape write through Send and then wait in AwaitFinal, which takes lines from NextLine until one
// is OK or an error. Waits run in short slices against a ModemTimer, so a stop check or the limit
// is noticed soon. The text checks stand apart: nothing here calls them, so a caller has to run
// them before it builds a command.
constexpr size_t kMaxDialNumber = 40;
constexpr int kPollMs = 10;  // how often a wait looks at its stop check

// For sends that did not finish. Send has no stop check, so kStopped cannot come in here.
ModemReply ReplyOfSend(ModemWait sent) {
  return sent == ModemWait::kTimedOut ? ModemReply::kTimedOut : ModemReply::kGone;
}

}  // namespace

int ModemTimer::MsLeft() const {
  // Rounded up: a wait never ends before its limit.
  auto left = std::chrono::ceil<std::chrono::milliseconds>(end_ - std::chrono::steady_clock::now());
  // A timer past its end gives a negative count, which becomes 0; the upper bound keeps the cast
  // within int.
  return static_cast<int>(std::clamp<int64_t>(left.count(), 0, INT32_MAX));
}

std::optional<std::string> DialableNumber(std::string_view number) {
  static constexpr std::string_view kDialChars = "0123456789*#+,WPT@!";
  static constexpr std::string_view kSpacing = " -()";
  std::string dialable;
  for (char c : number) {
    if (kSpacing.find(c) != std::string_view::npos) {
      continue;
    }
    // The length counts kept characters only, as spacing was skipped above: "555-0100" becomes
    // "5550100". Letters must be upper case, so "w" refuses the whole number.
    if (kDialChars.find(c) == std::string_view::npos || dialable.size() == kMaxDialNumber) {
      return std::nullopt;
    }
    dialable.push_back(c);
  }
  if (dialable.empty()) {
    return std::nullopt;
  }
  return dialable;
}

bool IsSafeInitString(std::string_view text) {
  if (text.substr(0, 2) != "AT") {
    return false;
  }
  // The range shuts out the carriage return that ends a command, so the text cannot carry a second
  // one: "AT&F" passes, "AT\rATD" does not.
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

ModemWait ModemDriver::Send(std::string_view text, int timeoutMs) {
  ModemTimer limit(timeoutMs);
  size_t done = 0;
  while (done < text.size()) {
    int written =
        port_.Write(reinterpret_cast<const uint8_t*>(text.data()) + done, text.size() - done);
    if (written < 0) {
      return ModemWait::kGone;
    }
    done += static_cast<size_t>(written);
    // A write may take only part of the text, or none. The limit is looked at only while some is
    // left, so a text fully written is kDone even when late.
    if (done < text.size()) {
      int left = limit.MsLeft();
      if (left == 0) {
        return ModemWait::kTimedOut;
      }
      port_.Poll(std::min(left, kPollMs), true);
    }
  }
  return ModemWait::kDone;
}

ModemWait ModemDriver::NextLine(int timeoutMs, const StopCheck& stop, ModemResultLine* line) {
  // A negative timeoutMs means no limit: then only a line, the stop check or a lost port ends the
  // wait.
  bool limited = timeoutMs >= 0;
  ModemTimer limit(std::max(timeoutMs, 0));
  for (;;) {
    if (stop && stop()) {
      return ModemWait::kStopped;
    }
    // With 200 ms left the slice is 10, with 4 left it is 4, and 0 means the limit has passed.
    int slice = limited ? std::min(limit.MsLeft(), kPollMs) : kPollMs;
    if (slice == 0) {
      return ModemWait::kTimedOut;
    }
    PortReadiness ready = port_.Poll(slice, false);
    // A port that is gone still goes on to Read, so bytes already received can complete a line
    // before Gone is reported.
    if (!ready.readable && !ready.gone) {
      continue;
    }
    // What waits is read out a byte at a time, up to the end of the first line; a stream that
    // never ends a line still leaves the wait at its limit or stop.
    while (!(limited && limit.Expired()) && !(stop && stop())) {
      uint8_t byte = 0;
      size_t got = 0;
      ReadStatus status = port_.Read(&byte, 1, &got);
      if (status == ReadStatus::Gone) {
        return ModemWait::kGone;
      }
      if (status == ReadStatus::NothingWaiting) {
        break;
      }
      if (std::optional<ModemResultLine> ended = reader_.Add(byte)) {
        *line = std::move(*ended);
        return ModemWait::kDone;
      }
    }
  }
}

ModemReply ModemDriver::Command(std::string_view command, int timeoutMs, const StopCheck& stop) {
  ModemTimer limit(timeoutMs);
  std::string line(command);
  line.push_back('\r');
  ModemWait sent = Send(line, timeoutMs);
  if (sent != ModemWait::kDone) {
    return ReplyOfSend(sent);
  }
  // Sending and waiting share one limit: of 1000 ms, a send that took 300 leaves about 700 for the
  // reply.
  return AwaitFinal(limit.MsLeft(), stop);
}

ModemReply ModemDriver::AwaitFinal(int timeoutMs, const StopCheck& stop) {
  ModemTimer limit(timeoutMs);
  for (;;) {
    ModemResultLine result;
    // MsLeft is never negative, so this never becomes a wait without limit.
    switch (NextLine(limit.MsLeft(), stop, &result)) {
      case ModemWait::kDone:
        break;
      case ModemWait::kTimedOut:
        return ModemReply::kTimedOut;
      case ModemWait::kStopped:
        return ModemReply::kStopped;
      case ModemWait::kGone:
        return ModemReply::kGone;
    }
    // Lines with other results are passed over, and the wait goes on with the time left.
    if (result.result == ModemResult::kOk) {
      return ModemReply::kOk;
    }
    if (result.result == ModemResult::kError) {
      return ModemReply::kError;
    }
  }
}

ModemReply ModemDriver::Escape(int guardMs, int timeoutMs) {
  if (Gone()) {
    return ModemReply::kGone;
  }
  // The modem takes "+++" as an escape only with silence on both sides, hence the two sleeps. They
  // come on top of timeoutMs, which applies once to the send and afresh to the reply.
  std::this_thread::sleep_for(std::chrono::milliseconds(guardMs));
  ModemWait sent = Send("+++", timeoutMs);
  if (sent != ModemWait::kDone) {
    return ReplyOfSend(sent);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(guardMs));
  // Whatever the far side sent before the escape took hold is no result line.
  reader_.Reset();
  return AwaitFinal(timeoutMs, {});
}

bool ModemDriver::DropDtr() {
  if (!port_.DropModemLines(kModemDtr)) {
    return false;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(kDtrDropMs));
  port_.RaiseModemLines(kModemDtr);
  return true;
}

std::optional<bool> ModemDriver::Carrier() const {
  std::optional<unsigned> lines = port_.GetModemLines();
  // Unreadable lines are not the same as no carrier, so callers must test for a value before they
  // look at the bool.
  if (!lines) {
    return std::nullopt;
  }
  return (*lines & kModemCarrier) != 0;
}

bool ModemDriver::Gone() const { return port_.Poll(0, false).gone; }

}  // namespace os
