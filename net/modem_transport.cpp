// The modem transport: choosing a line, the AT dialogue of a call, and ending it.
#include "net/modem_transport.h"

#include <algorithm>

#include "net/net_result.h"

namespace net {

using os::ModemReply;
using os::ModemResult;
using os::ModemWait;

namespace {

// A result that ends a dial or an answer, leaving the modem taking commands again.
bool EndsCallAttempt(ModemResult result) {
  switch (result) {
    case ModemResult::kBusy:
    case ModemResult::kNoCarrier:
    case ModemResult::kNoAnswer:
    case ModemResult::kNoDialTone:
    case ModemResult::kError:
      return true;
    default:
      return false;
  }
}

}  // namespace

tModemTransport::tModemTransport(const NetConfig& config, tNetLog& log, ModemLimits limits)
    : LineTransportBase("Modem", log),
      configured_(config.modemLines),
      limits_(limits),
      modem_(Port()) {}

tModemTransport::~tModemTransport() {
  // Called separately because mShutdown returns early on a transport that was not started, and
  // here because the worker uses members of this class.
  mHangUp();
  mShutdown();
}

os::ModemService& tModemTransport::Service() {
  if (!service_) {
    service_.emplace(configured_);
  }
  return *service_;
}

int tModemTransport::mInitialise() {
  uint32_t count = 0;
  if (Service().Initialize(&count) != 0) {
    log_.Log("modem service unavailable\n");
    return 1;
  }
  return kNetOk;
}

int tModemTransport::mEnumerateDevices(const iString&, uint32_t, std::vector<iString>& devices) {
  devices.clear();
  uint32_t count = 0;
  // A service that fails to start gives an empty list and still answers 0.
  if (Service().Initialize(&count) != 0) {
    return kNetOk;
  }
  for (uint32_t device = 0; device < count; ++device) {
    std::string name;
    // A device without a readable name is left out, so a place in the list need not be the device
    // number; mSetAddress looks lines up by name.
    if (Service().LineName(device, &name) == 0) {
      devices.emplace_back(name.c_str());
    }
  }
  return kNetOk;
}

// Starts a call in two parts. The line is opened and probed here on the caller's thread, and the
// worker then runs the dialogue and, once connected, the frame loop. An answer of 0 means only
// that the dialogue has begun; how the call fares comes later as codes from mReceive.
int tModemTransport::mSetAddress(const iString& lineName, const iString& number) {
  if (number.IsEmpty()) {
    mHangUp();
    return kNetBadLineSettings;
  }
  // Both texts become parts of command lines: they are checked before the line is touched.
  bool answering = number == iString("HOST");
  // "HOST" waits for a call and dials nothing, so its number is an empty string; an empty optional
  // means that the text was refused.
  std::optional<std::string> dialable =
      answering ? std::optional<std::string>("") : os::DialableNumber(number.Text());
  if (!dialable || !os::IsSafeInitString(initString_)) {
    return kNetBadLineSettings;
  }
  const os::ModemLineConfig* line = Service().Find(lineName.Text());
  if (line == nullptr) {
    return kNetUnknownServer;
  }
  if (callInProgress_.load()) {
    log_.Log("A call is already being handled.\n");
    return kNetConnectFailed;
  }
  callInProgress_.store(true);
  // A worker that ended its call itself may still be on its way out.
  StopWorker();
  // Copied while no worker runs, since the worker reads line_ when it checks the carrier or hangs
  // up.
  line_ = *line;
  state_.store(CallState::kCommand);
  int answer = OpenAndProbe();
  if (answer == kNetOk) {
    // The texts are captured as copies, because the worker goes on using them after this call has
    // returned.
    answer = StartWorker([this, answering, init = initString_, dial = *dialable] {
      Dialogue(answering, init, dial);
    });
  }
  // No worker is running after a failure, so the port is closed directly. No status is queued; the
  // returned code tells the caller.
  if (answer != kNetOk) {
    Port().Close();
    callInProgress_.store(false);
  }
  return answer;
}

int tModemTransport::OpenAndProbe() {
  int error = 0;
  switch (Service().OpenLine(line_, Port(), &error)) {
    case os::ModemOpen::kOk:
      break;
    case os::ModemOpen::kInUse:
      log_.Log("Unable to Use Line\n");
      return kNetConnectFailed;
    case os::ModemOpen::kNotCharDevice:
      log_.Log("File handle is not a comm handle.\n");
      return kNetNotCharacterDevice;
    case os::ModemOpen::kRefused:
      log_.Log("Error setting comm state %d\n", error);
      return kNetConnectFailed;
  }
  modem_.Reset();
  if (modem_.Command("AT", limits_.probeMs) != ModemReply::kOk) {
    log_.Log("The selected line doesn't support DATAMODEM capabilities\n");
    return kNetConnectFailed;
  }
  return kNetOk;
}

void tModemTransport::Dialogue(bool answering, const std::string& initString,
                               const std::string& number) {
  // The configured string goes first so that the second command has the last word: E0 turns the
  // echo off, V1 asks for results as words and Q0 has them sent.
  std::vector<std::string> setUp = {initString, "ATE0V1Q0"};
  if (answering) {
    // Turns automatic answering off, so that the modem leaves the ring to the ATA sent in
    // AwaitRing.
    setUp.push_back("ATS0=0");
  }
  for (const std::string& command : setUp) {
    ModemReply reply = modem_.Command(command, limits_.initMs, [this] { return Stopped(); });
    // A stop comes from the thread that is about to join this one, and mHangUp ends the call after
    // the join. The worker just leaves.
    if (reply == ModemReply::kStopped) {
      return;
    }
    if (reply != ModemReply::kOk) {
      EndCall(kModemDisconnected, "Unable to Use Line\n");
      return;
    }
  }
  if (answering) {
    if (!AwaitRing()) {
      return;
    }
  } else {
    // Set before the command goes out, so that ending the call from here on first aborts the dial,
    // even when the sending fails.
    state_.store(CallState::kCalling);
    if (modem_.Send("ATDT" + number + "\r", limits_.initMs) != ModemWait::kDone) {
      EndCall(kModemDisconnected, "Unable to Use Line\n");
      return;
    }
    Queue(kModemDialing, "Dialing\n");
  }
  AwaitConnection();
}

bool tModemTransport::AwaitRing() {
  for (;;) {
    // Waits without a time limit for a ring, a stop or a lost line; other results are read and
    // passed over.
    os::ModemResultLine line;
    ModemWait wait = modem_.NextLine(
        -1, [this] { return Stopped(); }, &line);
    if (wait == ModemWait::kStopped) {
      return false;
    }
    if (wait != ModemWait::kDone) {
      EndCall(kModemDisconnected, "Line selected is now disconnected.\n");
      return false;
    }
    if (line.result == ModemResult::kRing) {
      break;
    }
  }
  Queue(kModemRinging, "Line Ringing.\n");
  Queue(kModemOffering, "Line Offering\n");
  state_.store(CallState::kCalling);
  if (modem_.Send("ATA\r", limits_.initMs) != ModemWait::kDone) {
    EndCall(kModemDisconnected, "Unable to Use Line\n");
    return false;
  }
  Queue(kModemAccepted, "Line Accepted\n");
  return true;
}

void tModemTransport::AwaitConnection() {
  // One limit covers the whole attempt: if it were 60000 ms and a ring-back came after 20000, the
  // next wait would get 40000.
  os::ModemTimer limit(limits_.dialMs);
  for (;;) {
    os::ModemResultLine line;
    switch (modem_.NextLine(
        limit.MsLeft(), [this] { return Stopped(); }, &line)) {
      case ModemWait::kDone:
        break;
      case ModemWait::kStopped:
        return;
      case ModemWait::kTimedOut:
        // Ending a call that is still being set up sends the CR that aborts it.
        EndCall(kModemDisconnected, "No result within the dialling time\n");
        return;
      case ModemWait::kGone:
        EndCall(kModemDisconnected, "Line selected is now disconnected.\n");
        return;
    }
    // After such a result the modem takes commands again, so the hang-up inside EndCall goes
    // straight to ATH0 with no CR to abort a dial.
    if (EndsCallAttempt(line.result)) {
      state_.store(CallState::kCommand);
    }
    switch (line.result) {
      case ModemResult::kRinging:
        Queue(kModemRingBack, "RingBack\n");
        break;
      case ModemResult::kConnect:
        Queue(kModemConnected, "Got message LINECALLSTATE_CONNECTED\n");
        // From now on the modem's carrier decides whether the line is there.
        Port().SetLocal(false);
        // From here a hang-up has to leave data mode first, by dropping DTR or by the escape.
        state_.store(CallState::kData);
        carrierCheck_ = os::ModemTimer(kCarrierCheckMs);
        // The same thread now carries frames. When the loop ends because the line is gone,
        // OnLineGone has already ended the call.
        mModemWorkThread();
        return;
      case ModemResult::kBusy:
        EndCall(kModemBusy, "Line busy, shutting down\n");
        return;
      case ModemResult::kNoCarrier:
      case ModemResult::kNoAnswer:
        EndCall(kModemDisconnected, "Disconnected: No Answer\n");
        return;
      case ModemResult::kNoDialTone:
        EndCall(kModemDisconnected, "Disconnected: No Dial Tone\n");
        return;
      case ModemResult::kError:
        EndCall(kModemDisconnected, "Special Info, probably couldn't dial number\n");
        return;
      default:
        break;
    }
  }
}

void tModemTransport::OnLineGone() { EndCall(kModemDisconnected, "Remote Party Disconnected\n"); }

// The loop asks this at every turn, so the carrier is read only when the timer has run out. A line
// without modem control counts as held, and so does a carrier that cannot be read.
bool tModemTransport::LineHeld() {
  if (!line_.modemControl || !carrierCheck_.Expired()) {
    return true;
  }
  carrierCheck_ = os::ModemTimer(kCarrierCheckMs);
  return modem_.Carrier().value_or(true);
}

// The reason is queued first so that the log shows it ahead of the stopping texts. The code comes
// last: when mReceive returns it, callInProgress_ is already clear and a new mSetAddress is not
// turned away for this call.
void tModemTransport::EndCall(int code, const char* text) {
  Queue(0, text);
  StopCall();
  Queue(code, nullptr);
}

int tModemTransport::mHangUp() {
  // The worker is joined first, since only then may this thread use the port. If the worker has
  // already ended the call, StopCall returns at once.
  StopWorker();
  StopCall();
  Port().Close();
  LogQueuedTexts();
  return kNetOk;
}

void tModemTransport::StopCall() {
  // The exchange lets one caller through; another that comes while the hang-up runs returns
  // without touching the modem.
  if (!callInProgress_.load() || stopping_.exchange(true)) {
    return;
  }
  Queue(0, "Stopping Call in progress\n");
  if (!HangUpLine()) {
    Queue(0, "WAIT TIMED OUT\n");
  }
  Port().Close();
  state_.store(CallState::kCommand);
  stopping_.store(false);
  // Cleared after the port is closed, because a cleared flag lets mSetAddress open a line on the
  // same port.
  callInProgress_.store(false);
  Queue(0, "Call stopped\n");
}

// False means only that the modem did not answer in time. A line found gone counts as hung up, and
// StopCall closes the port in either case.
bool tModemTransport::HangUpLine() {
  os::ModemTimer limit(limits_.hangUpMs);
  // A step gets its own limit or what is left of the total, whichever is less: with 800 ms left, a
  // step of 2000 gets 800.
  auto within = [&](int ms) { return std::min(ms, limit.MsLeft()); };
  CallState state = state_.load();
  if (state == CallState::kCalling) {
    // Any byte aborts a dial or an answer; the modem then tells how the call ended, or that it
    // connected after all.
    if (modem_.Send("\r", within(limits_.initMs)) == ModemWait::kDone) {
      for (;;) {
        os::ModemResultLine line;
        ModemWait wait = modem_.NextLine(within(limits_.initMs), {}, &line);
        if (wait != ModemWait::kDone) {
          return wait != ModemWait::kTimedOut;
        }
        // The connection was made before the CR could abort it, so the modem is in data mode and
        // has to be brought out of it below.
        if (line.result == ModemResult::kConnect) {
          state = CallState::kData;
          break;
        }
        if (line.result == ModemResult::kOk || EndsCallAttempt(line.result)) {
          break;
        }
      }
    }
  }
  if (state == CallState::kData) {
    // A successful drop of DTR ends the call without a command. Otherwise the escape must work
    // first, since in data mode ATH0 would go to the far end as data.
    if (line_.modemControl && modem_.DropDtr()) {
      return true;
    }
    ModemReply escaped = modem_.Escape(line_.guardMs, within(limits_.initMs));
    if (escaped != ModemReply::kOk) {
      return escaped != ModemReply::kTimedOut;
    }
  }
  return modem_.Command("ATH0", within(limits_.initMs)) != ModemReply::kTimedOut;
}

void tModemTransport::Queue(int code, const char* text) {
  std::lock_guard<std::mutex> hold(statusLock_);
  // Only the pointer is kept, so the text has to outlive the queue, as the string literals passed
  // here do.
  status_.push_back({code, text});
}

int tModemTransport::TakeStatus() {
  std::vector<const char*> texts;
  int code = 0;
  {
    std::lock_guard<std::mutex> hold(statusLock_);
    // Stops at the first entry with a code, so one call returns at most one. After a busy line it
    // may log "Line busy", "Stopping Call" and "Call stopped" and then return kModemBusy, leaving
    // later entries queued.
    while (code == 0 && !status_.empty()) {
      Status status = status_.front();
      status_.pop_front();
      if (status.text != nullptr) {
        texts.push_back(status.text);
      }
      code = status.code;
    }
  }
  // Logged after the lock is released, so that the worker can go on queuing meanwhile.
  for (const char* text : texts) {
    log_.Log("%s", text);
  }
  return code;
}

void tModemTransport::LogQueuedTexts() {
  std::vector<const char*> texts;
  {
    std::lock_guard<std::mutex> hold(statusLock_);
    std::deque<Status> codes;
    for (const Status& status : status_) {
      if (status.text != nullptr) {
        texts.push_back(status.text);
      }
      if (status.code != 0) {
        codes.push_back({status.code, nullptr});
      }
    }
    // The texts are taken out for logging now, while the codes stay in their order for later
    // mReceive calls, which then have no text left to repeat.
    status_.swap(codes);
  }
  for (const char* text : texts) {
    log_.Log("%s", text);
  }
}

int tModemTransport::mReceive(uint8_t* buffer, int size, int& length, tNetAddress& sender) {
  length = 0;
  // Status goes ahead of data: a call that finds a code returns it with length 0, and datagrams
  // wait for a call that finds none.
  if (int code = TakeStatus(); code != 0) {
    return code;
  }
  return LineTransportBase::mReceive(buffer, size, length, sender);
}

}  // namespace net
