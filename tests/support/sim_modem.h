// Simulated AT-command modems on pseudo-terminals, for the modem transport's tests. One thread
// owns the masters of N modems; each modem sits behind a stable path (a symlink in a folder of
// the simulator's own) that a transport opens like a serial device, and has a telephone number.
//
// Each modem answers AT, ATZ, ATE, ATV, ATQ, ATS0=n, ATD (T or P), ATA and ATH, and leaves data
// mode on "+++" between two guard times of kGuardMs. A dial rings the called modem every kRingMs
// ("RING" to it, "RINGING" once to the caller); its ATA gives "CONNECT 9600" on both sides, after
// which the data passes through the line faults (tests/support/pty_relay.h), both directions
// seeded apart. Any byte from the caller before the answer aborts the dial ("NO CARRIER"). A
// number can be scripted to give a reply of its own, or none. Hanging up a call (ATH, or HangUp
// below) closes the master of the modem at the far end, which gives its terminal a hang-up, and
// puts a new terminal behind the same path.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "os/serial.h"
#include "tests/support/pty_relay.h"
#include "tests/support/temp_dir.h"

namespace testing_support {

enum class DialReply { kBusy, kNoAnswer, kNoDialTone, kError, kSilent };

class SimModem {
 public:
  static constexpr int kGuardMs = 50;
  static constexpr int kRingMs = 200;

  explicit SimModem(int modems, LineFaults faults = {});
  ~SimModem();
  SimModem(const SimModem&) = delete;
  SimModem& operator=(const SimModem&) = delete;

  // False when the system gave no pseudo-terminals.
  bool ok() const { return ok_; }
  // The stable path of a modem's line.
  std::string Path(int modem) const;
  // A modem's telephone number.
  static std::string Number(int modem);
  // Dialling `number` gives `reply` (kSilent: no result at all) instead of ringing anything.
  void Script(const std::string& number, DialReply reply);
  // The modem gives no result after "+++".
  void SilenceAfterEscape(int modem);
  // Every byte the modem has read from its line.
  std::string Received(int modem) const;
  // The line as the program on it set it now.
  std::optional<os::LineState> LineStateOf(int modem) const;
  // Whether the modem is in a call (connected, in data or command mode).
  bool Connected(int modem) const;
  // The telephone line of the modem's call is cut: both modems of the call hang up and their
  // terminals with them; a modem not in a call only loses its terminal. Returns once done.
  void HangUp(int modem);

 private:
  struct Modem;
  using Clock = std::chrono::steady_clock;

  void Run();
  void Serve(int index, const uint8_t* bytes, size_t count);
  void TakeCommandByte(Modem& modem, uint8_t byte);
  void Execute(Modem& modem, const std::string& line);
  void Dial(Modem& modem, const std::string& number);
  void Answer(Modem& modem);
  void Connect(Modem& caller, Modem& callee);
  // The modem goes on-hook: a far modem in the call loses its carrier (and its terminal), one
  // still ringing or being rung stops.
  void LeaveCall(Modem& modem);
  void Tick(Modem& modem, Clock::time_point now);
  void Say(Modem& modem, const char* result);
  // Closes the modem's terminal and puts a fresh one (and a fresh modem) behind its path.
  void Renew(Modem& modem);

  TempDir dir_;
  std::vector<std::unique_ptr<Modem>> modems_;
  std::map<std::string, DialReply> scripted_;
  bool ok_ = false;

  mutable std::mutex lock_;
  std::condition_variable served_;
  std::vector<int> hangUps_;  // asked for, not yet done
  bool running_ = true;
  std::thread thread_;
};

}  // namespace testing_support
