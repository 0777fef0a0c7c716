// The simulated modems: their AT parser, calls, data relay with faults, escapes and hang-ups.
#include "tests/support/sim_modem.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace testing_support {
namespace {

// One thread plays all the modems. Each turn of Run carries out the hang-ups asked for, polls the
// terminals, hands the bytes read to Serve, lets Tick do what depends on time, and writes out what
// is waiting. Serve relays a byte to the peer in data mode and otherwise gathers a command line
// for Execute, which may dial, answer or leave a call. The two modems of a call point at each
// other through peer, and LeaveCall undoes both ends. The test's thread shares the modems with Run
// under lock_, which Run gives up while it polls.
constexpr int kPollMs = 5;
constexpr size_t kReadCapacity = 256;
constexpr size_t kMaxCommandLine = 80;
constexpr size_t kMaxPending = 1 << 16;  // what a modem holds for a terminal nobody reads

// A modem's verbose result and its number for ATV0.
struct Result {
  const char* text;
  int code;
};
// Say looks a result up here by its exact text when ATV0 is set, so a new result needs an entry or
// nothing is sent in that mode.
constexpr Result kResults[] = {
    {"OK", 0},          {"CONNECT 9600", 1}, {"RING", 2},      {"NO CARRIER", 3}, {"ERROR", 4},
    {"NO DIALTONE", 6}, {"BUSY", 7},         {"NO ANSWER", 8}, {"RINGING", 11},
};

// Null stands for kSilent; Dial takes it as the sign to leave the caller waiting without a result.
const char* ReplyText(DialReply reply) {
  switch (reply) {
    case DialReply::kBusy:
      return "BUSY";
    case DialReply::kNoAnswer:
      return "NO ANSWER";
    case DialReply::kNoDialTone:
      return "NO DIALTONE";
    case DialReply::kError:
      return "ERROR";
    case DialReply::kSilent:
      break;
  }
  return nullptr;
}

}  // namespace

struct SimModem::Modem {
  enum class State {
    kIdle,           // command mode, no call
    kDialling,       // waiting for the called modem to answer (or for nothing: a silent number)
    kCalled,         // ringing; command mode
    kOnline,         // in a call, data mode
    kOnlineCommand,  // in a call, command mode after "+++"
  };

  Modem(int number, const LineFaults& faults) : index(number), line(faults) {}

  int index;
  os::PseudoTerminal terminal;
  std::string path;
  std::string received;
  FaultyLine line;  // what this modem sends into the call
  // Renew leaves this alone, so the setting outlasts a hang-up.
  bool silentAfterEscape = false;

  // The modem's own state, reset by Renew.
  State state = State::kIdle;
  // Not owned: it points into modems_, whose elements stay put after the constructor. Null when
  // idle, and also while dialling a silent number, so a modem in kDialling may have no peer.
  Modem* peer = nullptr;
  std::string command;
  bool commandTooLong = false;
  bool echo = true;
  bool verbose = true;
  bool quiet = false;
  int autoAnswer = 0;
  // Dial starts rings and nextRing afresh on the called modem; Renew does not touch them.
  int rings = 0;
  Clock::time_point nextRing;
  std::vector<uint8_t> out;  // waiting to be written to the master
  // "+++": pluses seen after a guard time of silence, and when the data last came.
  int pluses = 0;
  Clock::time_point lastData;

  bool InCall() const { return state == State::kOnline || state == State::kOnlineCommand; }

  // A text goes in whole or not at all. With 65530 bytes waiting, the 6 bytes of "\r\nOK\r\n" just
  // fit the limit of 65536, while the 8 of "\r\nRING\r\n" are dropped.
  void Write(const std::string& text) {
    if (out.size() + text.size() <= kMaxPending) {
      out.insert(out.end(), text.begin(), text.end());
    }
  }
};

SimModem::SimModem(int modems, LineFaults faults) {
  ok_ = true;
  for (int i = 0; i < modems; ++i) {
    LineFaults direction = faults;
    // Gives each modem's sending direction a seed of its own: with seed 5, modems 0 and 1 get 10
    // and 11.
    direction.seed = faults.seed * 2 + static_cast<uint32_t>(i);
    auto modem = std::make_unique<Modem>(i, direction);
    modem->path = dir_.Path("modem" + std::to_string(i));
    modems_.push_back(std::move(modem));
    Renew(*modems_.back());
    ok_ = ok_ && modems_.back()->terminal.master.IsOpen();
  }
  // Started last, because the loop above fills modems_ without the lock.
  thread_ = std::thread([this] { Run(); });
}

// The lock must be released before the join, since Run needs it to come back from its poll and see
// running_ cleared.
SimModem::~SimModem() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    running_ = false;
  }
  thread_.join();
}

// Needs no lock: the text is set before the thread starts and stays the same, while Renew only
// changes what the link points to.
std::string SimModem::Path(int modem) const { return modems_[static_cast<size_t>(modem)]->path; }

std::string SimModem::Number(int modem) { return "555010" + std::to_string(modem); }

void SimModem::Script(const std::string& number, DialReply reply) {
  std::lock_guard<std::mutex> hold(lock_);
  scripted_[number] = reply;
}

void SimModem::SilenceAfterEscape(int modem) {
  std::lock_guard<std::mutex> hold(lock_);
  modems_[static_cast<size_t>(modem)]->silentAfterEscape = true;
}

std::string SimModem::Received(int modem) const {
  std::lock_guard<std::mutex> hold(lock_);
  return modems_[static_cast<size_t>(modem)]->received;
}

// The lock keeps Renew from replacing the terminal during the read.
std::optional<os::LineState> SimModem::LineStateOf(int modem) const {
  std::lock_guard<std::mutex> hold(lock_);
  return modems_[static_cast<size_t>(modem)]->terminal.slave.ReadLineState();
}

bool SimModem::Connected(int modem) const {
  std::lock_guard<std::mutex> hold(lock_);
  return modems_[static_cast<size_t>(modem)]->InCall();
}

// Leaves a request for Run and sleeps until the list is empty; the wait gives up the lock, without
// which Run could not serve it.
void SimModem::HangUp(int modem) {
  std::unique_lock<std::mutex> hold(lock_);
  hangUps_.push_back(modem);
  // The simulator's thread alone closes terminals: it may be polling them.
  served_.wait(hold, [this] { return hangUps_.empty(); });
}

// Resets this modem's end of a call only. A modem with a peer must go through LeaveCall first, or
// the peer would keep pointing at it.
void SimModem::Renew(Modem& modem) {
  modem.terminal = os::PseudoTerminal();
  if (!os::OpenPseudoTerminal(&modem.terminal)) {
    return;
  }
  std::filesystem::path link(modem.path);
  std::filesystem::path fresh = link.string() + ".new";
  std::error_code ignored;
  // A link left under the temporary name would make create_symlink fail.
  std::filesystem::remove(fresh, ignored);
  std::filesystem::create_symlink(modem.terminal.slavePath, fresh);
  std::filesystem::rename(fresh, link);  // the path never goes missing
  modem.state = Modem::State::kIdle;
  modem.peer = nullptr;
  modem.command.clear();
  modem.commandTooLong = false;
  modem.echo = true;
  modem.verbose = true;
  modem.quiet = false;
  modem.autoAnswer = 0;
  modem.out.clear();
  modem.pluses = 0;
}

void SimModem::Run() {
  std::vector<uint8_t> buffer(kReadCapacity);
  std::unique_lock<std::mutex> hold(lock_);
  while (running_) {
    for (int index : hangUps_) {
      Modem& modem = *modems_[static_cast<size_t>(index)];
      // Must come before Renew, which forgets the peer that LeaveCall has to release.
      LeaveCall(modem);
      Renew(modem);
    }
    hangUps_.clear();
    served_.notify_all();

    std::vector<os::PortWait> waits(modems_.size());
    for (size_t i = 0; i < modems_.size(); ++i) {
      waits[i].port = &modems_[i]->terminal.master;
      // Asked for only when there is something to send, as a terminal with room could otherwise
      // end each poll at once and keep the loop spinning.
      waits[i].wantWrite = !modems_[i]->out.empty();
    }
    hold.unlock();
    os::PollPorts(waits, kPollMs);
    hold.lock();

    // Taken before the reads, so data served in this turn is stamped no earlier than this and Tick
    // cannot find its guard time already over.
    Clock::time_point now = Clock::now();
    for (size_t i = 0; i < modems_.size(); ++i) {
      Modem& modem = *modems_[i];
      if (waits[i].ready.readable) {
        size_t want = modem.state == Modem::State::kOnline ? modem.line.NextReadSize(kReadCapacity)
                                                           : kReadCapacity;
        size_t got = 0;
        if (modem.terminal.master.Read(buffer.data(), want, &got) == os::ReadStatus::Ok) {
          // Recorded before the line faults apply, and in command mode as well as in data mode.
          modem.received.append(buffer.begin(), buffer.begin() + static_cast<long>(got));
          Serve(static_cast<int>(i), buffer.data(), got);
        }
      }
      Tick(modem, now);
      if (waits[i].ready.writable && !modem.out.empty()) {
        int written = modem.terminal.master.Write(modem.out.data(), modem.out.size());
        if (written > 0) {
          // A write may take only part of the data; the rest waits for a later turn.
          modem.out.erase(modem.out.begin(), modem.out.begin() + written);
        }
      }
    }
  }
}

// The state is looked at again for each byte, because one read can span a change: in "ATA\rhi" to
// a ringing modem, the "\r" connects the call and "hi" is already relayed as data.
void SimModem::Serve(int index, const uint8_t* bytes, size_t count) {
  Modem& modem = *modems_[static_cast<size_t>(index)];
  Clock::time_point now = Clock::now();
  for (size_t i = 0; i < count; ++i) {
    uint8_t byte = bytes[i];
    switch (modem.state) {
      case Modem::State::kOnline: {
        // Only the first plus needs the silence before it. After 50 ms of quiet, "+++" counts 1,
        // 2, 3; "a+++" stays at 0, as the "a" has just reset lastData. A fourth plus makes 4,
        // which Tick does not accept.
        bool afterSilence = now - modem.lastData >= std::chrono::milliseconds(kGuardMs);
        modem.pluses = byte == '+' && (modem.pluses > 0 || afterSilence) ? modem.pluses + 1 : 0;
        modem.lastData = now;
        std::vector<uint8_t> passed;
        modem.line.Pass(&byte, 1, passed);
        // While the peer is in command mode the data is dropped, not kept for later.
        if (modem.peer->state == Modem::State::kOnline) {
          modem.peer->out.insert(modem.peer->out.end(), passed.begin(), passed.end());
        }
        break;
      }
      case Modem::State::kDialling:
        // A key pressed while dialling abandons the call.
        LeaveCall(modem);
        Say(modem, "NO CARRIER");
        break;
      default:
        TakeCommandByte(modem, byte);
        break;
    }
  }
}

void SimModem::TakeCommandByte(Modem& modem, uint8_t byte) {
  if (modem.echo) {
    modem.Write(std::string(1, static_cast<char>(byte)));
  }
  // Echoed but otherwise ignored, so "\r\n" ends a line once.
  if (byte == '\n') {
    return;
  }
  if (byte != '\r') {
    // The 81st character sets the flag and is lost; the error is given only when "\r" arrives.
    if (modem.command.size() == kMaxCommandLine) {
      modem.commandTooLong = true;
    } else {
      modem.command.push_back(static_cast<char>(byte));
    }
    return;
  }
  std::string line = std::move(modem.command);
  bool tooLong = modem.commandTooLong;
  modem.command.clear();
  modem.commandTooLong = false;
  if (tooLong) {
    Say(modem, "ERROR");
  } else {
    Execute(modem, line);
  }
}

// Commands run from left to right, and those before a bad one stay in effect. "ATE0V0S0=2" turns
// echo off, selects numeric results, sets two rings, then answers "0\r" for OK.
void SimModem::Execute(Modem& modem, const std::string& line) {
  // A line that does not begin with "AT" is no command, and gets no answer.
  if (line.size() < 2 || std::toupper(line[0]) != 'A' || std::toupper(line[1]) != 'T') {
    return;
  }
  size_t at = 2;
  // Takes one digit if there is one, else gives the default, so "ATE" means "ATE0".
  auto digit = [&](int otherwise) {
    if (at < line.size() && std::isdigit(static_cast<unsigned char>(line[at]))) {
      return line[at++] - '0';
    }
    return otherwise;
  };
  while (at < line.size()) {
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(line[at++])));
    switch (letter) {
      case ' ':
        break;
      case 'Z':
        modem.echo = true;
        modem.verbose = true;
        modem.quiet = false;
        modem.autoAnswer = 0;
        break;
      case 'E':
        modem.echo = digit(0) != 0;
        break;
      case 'V':
        modem.verbose = digit(0) != 0;
        break;
      case 'Q':
        modem.quiet = digit(0) != 0;
        break;
      case 'H':
        digit(0);
        LeaveCall(modem);
        break;
      case 'S': {
        // Only register 0 is known. The position is at most the line's length, so compare does not
        // throw at the end of the line.
        if (line.compare(at, 2, "0=") != 0) {
          Say(modem, "ERROR");
          return;
        }
        at += 2;
        int rings = digit(-1);
        if (rings < 0) {
          Say(modem, "ERROR");
          return;
        }
        // For "S0=12", digit gave 1 and this step makes 1 * 10 + 2 = 12. Zero turns automatic
        // answering off in Tick.
        while (at < line.size() && std::isdigit(static_cast<unsigned char>(line[at]))) {
          rings = rings * 10 + (line[at++] - '0');
        }
        modem.autoAnswer = rings;
        break;
      }
      case 'D': {
        if (at < line.size() && (std::toupper(line[at]) == 'T' || std::toupper(line[at]) == 'P')) {
          ++at;
        }
        // The rest of the line is the number, so no command can follow it. Dial gives its own
        // result, hence the return past "OK".
        Dial(modem, line.substr(at));
        return;
      }
      case 'A':
        Answer(modem);
        return;
      default:
        Say(modem, "ERROR");
        return;
    }
  }
  Say(modem, "OK");
}

void SimModem::Dial(Modem& modem, const std::string& number) {
  if (modem.state != Modem::State::kIdle || number.empty()) {
    Say(modem, "ERROR");
    return;
  }
  // Looked up before the modems, so a script can also override a modem's own number.
  if (auto scripted = scripted_.find(number); scripted != scripted_.end()) {
    if (const char* reply = ReplyText(scripted->second)) {
      Say(modem, reply);
    } else {
      modem.state = Modem::State::kDialling;
    }
    return;
  }
  // The text must match exactly: "ATD 5550101" keeps its space and finds no modem.
  auto called = std::find_if(modems_.begin(), modems_.end(),
                             [&](const auto& other) { return Number(other->index) == number; });
  if (called == modems_.end()) {
    Say(modem, "NO CARRIER");
    return;
  }
  Modem& callee = **called;
  // A modem calling itself is still idle here, so it needs a test of its own.
  if (&callee == &modem || callee.state != Modem::State::kIdle) {
    Say(modem, "BUSY");
    return;
  }
  modem.state = Modem::State::kDialling;
  modem.peer = &callee;
  callee.state = Modem::State::kCalled;
  callee.peer = &modem;
  callee.rings = 0;
  callee.nextRing = Clock::now();
}

void SimModem::Answer(Modem& modem) {
  if (modem.state != Modem::State::kCalled) {
    Say(modem, "NO CARRIER");
    return;
  }
  Connect(*modem.peer, modem);
}

void SimModem::Connect(Modem& caller, Modem& callee) {
  for (Modem* side : {&caller, &callee}) {
    Say(*side, "CONNECT 9600");
    side->state = Modem::State::kOnline;
    side->pluses = 0;
    // The guard time counts from the connection, so an escape cannot begin in the first 50 ms of a
    // call.
    side->lastData = Clock::now();
  }
}

void SimModem::LeaveCall(Modem& modem) {
  Modem* peer = modem.peer;
  // Read before the state is cleared, since it decides below whether the peer loses its terminal
  // or just goes idle.
  bool inCall = modem.InCall();
  modem.state = Modem::State::kIdle;
  modem.peer = nullptr;
  if (peer == nullptr) {
    return;
  }
  if (inCall) {
    // The far modem loses its carrier, and its terminal hangs up.
    Renew(*peer);
  } else {
    // The peer keeps its terminal and is sent no result.
    peer->state = Modem::State::kIdle;
    peer->peer = nullptr;
  }
}

void SimModem::Tick(Modem& modem, Clock::time_point now) {
  if (modem.state == Modem::State::kCalled && now >= modem.nextRing) {
    // Counted from this turn, not from the missed time, so a delay does not cause a burst of
    // rings. With S0=2 the call connects at the second ring, about 200 ms after the first.
    modem.nextRing = now + std::chrono::milliseconds(kRingMs);
    ++modem.rings;
    Say(modem, "RING");
    if (modem.rings == 1) {
      Say(*modem.peer, "RINGING");
    }
    if (modem.autoAnswer > 0 && modem.rings >= modem.autoAnswer) {
      Connect(*modem.peer, modem);
    }
  }
  // Exactly three pluses followed by silence; any later byte would have changed the count or
  // restarted the guard time.
  if (modem.state == Modem::State::kOnline && modem.pluses == 3 &&
      now - modem.lastData >= std::chrono::milliseconds(kGuardMs)) {
    modem.pluses = 0;
    modem.state = Modem::State::kOnlineCommand;
    if (!modem.silentAfterEscape) {
      Say(modem, "OK");
    }
  }
}

void SimModem::Say(Modem& modem, const char* result) {
  if (modem.quiet) {
    return;
  }
  if (modem.verbose) {
    modem.Write(std::string("\r\n") + result + "\r\n");
    return;
  }
  for (const Result& known : kResults) {
    if (std::string(known.text) == result) {
      modem.Write(std::to_string(known.code) + "\r");
    }
  }
}

}  // namespace testing_support
