// The modem transport against simulated modems on pseudo-terminals: the service without lines,
// lines that do not open, answering and calling, the outcomes of a dial, the refusals of
// mSetAddress, hang-ups from either end, and status codes before datagrams.
#include "net/modem_transport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "net/net_result.h"
#include "net/netimp.h"
#include "tests/net/transport_test_support.h"
#include "tests/support/sim_modem.h"
#include "tests/support/temp_dir.h"

namespace net {
namespace {

using testing_support::DialReply;
using testing_support::SimModem;
using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;

// Drives tModemTransport through whole calls and checks three views of each: the status codes
// mReceive returns, the lines written to the log, and the exact bytes the simulated modem heard.
// Modem bundles a transport with its log and configuration, and the ModemCalls fixture joins two
// of them through one simulator. Calls proceed in the background after mSetAddress returns, so the
// tests poll for codes or states and do not expect them at once. Codes are used up as they are
// read, which lets a later check compare only what came since. The limits here are short to keep
// the failing cases quick.
constexpr ModemLimits kShortLimits{300, 500, 3000, 1500};
// Longer than the simulator's guard time, so that every escape it is sent takes hold.
constexpr int kLineGuardMs = 100;

// Fractions are cut off, so 299.9 ms counts as 299 and cannot pass a check for at least 300.
int MsSince(Clock::time_point start) {
  return static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// The name must stay the one Modem::Dial asks for, or its calls end as an unknown line.
os::ModemLineConfig SimLine(const SimModem& sim, int modem) {
  return {"Line1", sim.Path(modem), 115200, false, false, kLineGuardMs};
}

// A modem transport of the test's making, with the log lines it wrote.
struct Modem {
  explicit Modem(std::vector<os::ModemLineConfig> modemLines, ModemLimits limits = kShortLimits) {
    // The sink is set before the transport exists, so that lines logged while it is built and
    // initialised are kept. It captures this, so a Modem must stay at the address where it was
    // built; Side hands it out by pointer for that reason.
    log.SetSink([this](const char* line) { lines.emplace_back(line); });
    config.modemLines = std::move(modemLines);
    transport = std::make_unique<tModemTransport>(config, log, limits);
    // The answer is only stored, and start-up follows whatever it was, so a test can examine a
    // transport that has no usable line.
    initialised = transport->mInitialise();
    transport->mStartup();
  }
  tModemTransport* operator->() { return transport.get(); }

  int Dial(const std::string& number) {
    return transport->mSetAddress(iString("Line1"), iString(number.c_str()));
  }
  // The status codes mReceive hands out until `last` came, for up to `ms`.
  std::vector<int> CodesUntil(int last, int ms = 5000) {
    // Polls mReceive and keeps answers other than kNetOk; a datagram that arrives meanwhile is
    // read into the local buffer and lost. When the time runs out the codes gathered so far are
    // returned, possibly none, so callers compare the result and learn of a time-out that way.
    std::vector<int> codes;
    WaitFor(
        [&] {
          uint8_t buffer[500];
          int length = 0;
          tNetAddress sender;
          int answer = transport->mReceive(buffer, sizeof buffer, length, sender);
          if (answer != kNetOk) {
            codes.push_back(answer);
          }
          return answer == last;
        },
        ms);
    return codes;
  }
  // Matches whole lines, so the text must include its trailing newline where the log has one.
  int Count(const std::string& line) const {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }

  // Declared before the log and the transport, and so destroyed after them: anything logged while
  // the transport shuts down still finds this vector alive.
  std::vector<std::string> lines;
  tNetLog log;
  NetConfig config;
  int initialised = -1;
  std::unique_ptr<tModemTransport> transport;
};

int Transmit(tNetTransport& transport, const Bytes& datagram) {
  return transport.mTransmit(tNetAddress(), datagram.data(), static_cast<int>(datagram.size()));
}

TEST(ModemWithoutLines, TheServiceIsUnavailableAndNoLibraryOffersTheModem) {
  Modem modem({});
  EXPECT_EQ(modem.initialised, 1);
  EXPECT_EQ(modem.lines, std::vector<std::string>{"modem service unavailable\n"});

  // The test main leaves the machine's own modems out, so the library has none.
  NetConfig config = NetConfigFromEnvironment();
  ASSERT_TRUE(config.modemLines.empty());
  tNetImp library(config);
  ASSERT_EQ(library.mStartup(), kNetOk);
  library.mSetGameName(iString("qor2"), 1);
  EXPECT_EQ(library.SelectTransport(iString("Modem")), kNetUnknownTransport);

  // One configured line, even one whose device is missing, makes the modem available.
  config.modemLines = {{"Line1", "/nonexistent/modem"}};
  tNetImp withLine(config);
  ASSERT_EQ(withLine.mStartup(), kNetOk);
  withLine.mSetGameName(iString("qor2"), 1);
  ASSERT_EQ(withLine.SelectTransport(iString("Modem")), kNetOk);
  std::vector<iString> devices;
  // The device path does not exist, yet the line is listed: listing must not depend on opening the
  // device.
  EXPECT_EQ(withLine.CurrentTransport()->mEnumerateDevices(iString(), 0, devices), kNetOk);
  EXPECT_EQ(devices, std::vector<iString>{iString("Line1")});
}

TEST(ModemLines, LinesThatDoNotServeAreListedAndRefusedAgainWithNoCallLeft) {
  testing_support::TempDir dir;
  dir.Write("file", "not a line");
  os::PseudoTerminal silent;  // a terminal with no modem behind it
  ASSERT_TRUE(os::OpenPseudoTerminal(&silent));
  Modem modem(
      {{"Gone", dir.Path("missing")}, {"File", dir.Path("file")}, {"Mute", silent.slavePath}});
  // The old entry must disappear, which shows that the list is replaced and not appended to.
  std::vector<iString> devices = {iString("stale")};
  ASSERT_EQ(modem->mEnumerateDevices(iString(), 0, devices), kNetOk);
  EXPECT_EQ(devices, (std::vector<iString>{iString("Gone"), iString("File"), iString("Mute")}));

  struct Case {
    const char* line;
    int answer;
  };
  for (const Case& c : {Case{"Gone", kNetConnectFailed}, Case{"File", kNetNotCharacterDevice},
                        Case{"Mute", kNetConnectFailed}}) {
    SCOPED_TRACE(c.line);
    // The second attempt must fail just like the first; a call left over from the first would be
    // refused as already being handled instead.
    for (int attempt = 0; attempt < 2; ++attempt) {
      Clock::time_point start = Clock::now();
      EXPECT_EQ(modem->mSetAddress(iString(c.line), iString("5550100")), c.answer);
      EXPECT_FALSE(modem->CallInProgress());
      EXPECT_FALSE(modem->DescriptorOpen());
      if (std::string(c.line) == "Mute") {
        // The mute line does open, so the refusal comes only after the probe has waited its full
        // time for an answer.
        EXPECT_GE(MsSince(start), kShortLimits.probeMs);
      }
    }
  }
  EXPECT_EQ(modem.Count("A call is already being handled.\n"), 0);
  // Two of each text, because each line is tried twice.
  EXPECT_EQ(modem.Count("Unable to Use Line\n"), 2);
  EXPECT_EQ(modem.Count("File handle is not a comm handle.\n"), 2);
  EXPECT_EQ(modem.Count("The selected line doesn't support DATAMODEM capabilities\n"), 2);
  uint8_t heard[16];
  size_t got = 0;
  ASSERT_EQ(silent.master.Read(heard, sizeof heard, &got), os::ReadStatus::Ok);
  // One probe per attempt and nothing after it: a modem that never answered is sent no init string
  // and no hang-up.
  EXPECT_EQ(std::string(heard, heard + got), "AT\rAT\r");
}

class ModemCalls : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(sim_.ok()); }

  std::unique_ptr<Modem> Side(int modem, ModemLimits limits = kShortLimits) {
    return std::make_unique<Modem>(std::vector<os::ModemLineConfig>{SimLine(sim_, modem)}, limits);
  }
  // Modem 0 answers, modem 1 calls it; both report the connection.
  void Connect(Modem& host, Modem& caller) {
    // The host must be told to wait first, so that it is there to answer. Reading both sides up to
    // kModemConnected also empties them of set-up codes, so tests that continue from here see only
    // what happens later.
    ASSERT_EQ(host.Dial("HOST"), kNetOk);
    ASSERT_EQ(caller.Dial(SimModem::Number(0)), kNetOk);
    ASSERT_EQ(host.CodesUntil(kModemConnected).back(), kModemConnected);
    ASSERT_EQ(caller.CodesUntil(kModemConnected).back(), kModemConnected);
  }

  // As a fixture member it outlives the Modem objects that the tests hold as locals, whose
  // shutdown may still talk to it.
  SimModem sim_{2};
};

TEST_F(ModemCalls, HostAnswersAtOnceAndAnIncomingCallConnectsInOrderThenDatagramsFlow) {
  auto host = Side(0), caller = Side(1);
  Clock::time_point start = Clock::now();
  ASSERT_EQ(host->Dial("HOST"), kNetOk);
  // Returning sooner than the probe limit shows that the set-up does not hold up the caller.
  EXPECT_LT(MsSince(start), kShortLimits.probeMs);
  EXPECT_TRUE((*host)->CallInProgress());
  // Commands need no carrier.
  ASSERT_TRUE(sim_.LineStateOf(0).has_value());
  EXPECT_TRUE(sim_.LineStateOf(0)->local);

  // The punctuation is dropped before dialling: the modem hears ATDT5550100, as checked below.
  ASSERT_EQ(caller->Dial("(555) 010-0"), kNetOk);
  EXPECT_EQ(host->CodesUntil(kModemConnected),
            (std::vector<int>{kModemRinging, kModemOffering, kModemAccepted, kModemConnected}));
  EXPECT_EQ(caller->CodesUntil(kModemConnected),
            (std::vector<int>{kModemDialing, kModemRingBack, kModemConnected}));
  for (const char* text : {"Line Ringing.\n", "Line Offering\n", "Line Accepted\n",
                           "Got message LINECALLSTATE_CONNECTED\n"}) {
    EXPECT_EQ(host->Count(text), 1) << text;
  }
  EXPECT_EQ(caller->Count("Dialing\n"), 1);
  EXPECT_EQ(caller->Count("RingBack\n"), 1);
  // Every byte each modem heard: the probe, the init string, the set-up, then the call.
  EXPECT_EQ(sim_.Received(0), "AT\rATZ\rATE0V1Q0\rATS0=0\rATA\r");
  EXPECT_EQ(sim_.Received(1), "AT\rATZ\rATE0V1Q0\rATDT5550100\r");
  // In data mode the carrier counts.
  EXPECT_FALSE(sim_.LineStateOf(0)->local);
  EXPECT_FALSE(sim_.LineStateOf(1)->local);

  ASSERT_EQ(Transmit(*caller->transport, {1, 2, 3}), kNetOk);
  EXPECT_EQ(ReceiveWithin(*host->transport, 3000).data, (Bytes{1, 2, 3}));
  ASSERT_EQ(Transmit(*host->transport, {4, 5}), kNetOk);
  EXPECT_EQ(ReceiveWithin(*caller->transport, 3000).data, (Bytes{4, 5}));
  // This simulator is given no line faults, so not a single frame may be damaged.
  EXPECT_EQ((*host)->counters().crcErrors.load(), 0u);
}

TEST_F(ModemCalls, ABusyNumberLeavesNoCallAndTheNextDialWorks) {
  sim_.Script("5559999", DialReply::kBusy);
  auto host = Side(0), caller = Side(1);
  ASSERT_EQ(host->Dial("HOST"), kNetOk);
  ASSERT_EQ(caller->Dial("5559999"), kNetOk);
  std::vector<int> codes;
  ASSERT_TRUE(WaitFor([&] {
    // Reads in slices of 1 ms and joins them. The condition looks only at the newest slice, so the
    // call must already be over when kModemBusy is read; if the code came too early, later slices
    // would be empty and the wait would fail.
    std::vector<int> more = caller->CodesUntil(kModemBusy, 1);
    codes.insert(codes.end(), more.begin(), more.end());
    // The code comes once the call is over.
    return !more.empty() && more.back() == kModemBusy && !(*caller)->CallInProgress();
  }));
  EXPECT_EQ(codes, (std::vector<int>{kModemDialing, kModemBusy}));
  EXPECT_EQ(caller->Count("Line busy, shutting down\n"), 1);
  EXPECT_EQ(caller->Count("Call stopped\n"), 1);
  EXPECT_EQ(sim_.Received(1), "AT\rATZ\rATE0V1Q0\rATDT5559999\rATH0\r");

  // The host has been waiting since before the busy call, so only the caller dials again.
  ASSERT_EQ(caller->Dial(SimModem::Number(0)), kNetOk);
  EXPECT_EQ(caller->CodesUntil(kModemConnected).back(), kModemConnected);
  EXPECT_EQ(host->CodesUntil(kModemConnected).back(), kModemConnected);
}

TEST_F(ModemCalls, AFailedDialTellsItsReasonEndsWith5201AndLeavesNoCall) {
  struct Case {
    const char* number;
    std::optional<DialReply> reply;  // none: a number no modem has
    const char* text;
  };
  const Case cases[] = {
      {"5552001", DialReply::kNoAnswer, "Disconnected: No Answer\n"},
      {"5552002", DialReply::kNoDialTone, "Disconnected: No Dial Tone\n"},
      {"5552003", DialReply::kError, "Special Info, probably couldn't dial number\n"},
      {"5552004", std::nullopt, "Disconnected: No Answer\n"},
  };
  auto caller = Side(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    // The last case scripts nothing, and a number that no modem has must end like one that is not
    // answered.
    if (c.reply) {
      sim_.Script(c.number, *c.reply);
    }
    // Cleared so that the complete log of one call can be compared. All cases share one transport,
    // so each dial after the first also shows that the failed call before it released the line.
    caller->lines.clear();
    ASSERT_EQ(caller->Dial(c.number), kNetOk);
    EXPECT_EQ(caller->CodesUntil(kModemDisconnected),
              (std::vector<int>{kModemDialing, kModemDisconnected}));
    EXPECT_EQ(caller->lines,
              (std::vector<std::string>{"Dialing\n", c.text, "Stopping Call in progress\n",
                                        "Call stopped\n"}));
    EXPECT_FALSE((*caller)->CallInProgress());
  }
}

TEST_F(ModemCalls, AnInitStringTheModemRefusesMakesTheLineUnusable) {
  auto caller = Side(1);
  (*caller)->SetInitString("ATX9");
  // The dial itself is accepted; the modem's refusal of the init string arrives later as a status
  // code.
  ASSERT_EQ(caller->Dial(SimModem::Number(0)), kNetOk);
  // There is no kModemDialing, because the number is never sent: the bytes below go from the
  // refused init string straight to the hang-up.
  EXPECT_EQ(caller->CodesUntil(kModemDisconnected), (std::vector<int>{kModemDisconnected}));
  EXPECT_EQ(caller->Count("Unable to Use Line\n"), 1);
  EXPECT_FALSE((*caller)->CallInProgress());
  EXPECT_EQ(sim_.Received(1), "AT\rATX9\rATH0\r");
}

TEST_F(ModemCalls, ASilentNumberEndsAtTheDialLimitWithTheDialAborted) {
  sim_.Script("5550000", DialReply::kSilent);
  ModemLimits limits = kShortLimits;
  limits.dialMs = 1000;
  auto caller = Side(1, limits);
  Clock::time_point start = Clock::now();
  ASSERT_EQ(caller->Dial("5550000"), kNetOk);
  EXPECT_EQ(caller->CodesUntil(kModemDisconnected),
            (std::vector<int>{kModemDialing, kModemDisconnected}));
  EXPECT_GE(MsSince(start), limits.dialMs);
  // The upper bound leaves room for the set-up before the dial and the hang-up after it, but not
  // for a hang-up that uses its whole limit on top.
  EXPECT_LT(MsSince(start), limits.dialMs + limits.hangUpMs);
  EXPECT_EQ(caller->Count("No result within the dialling time\n"), 1);
  EXPECT_EQ(caller->Count("WAIT TIMED OUT\n"), 0);
  // A CR aborts the dial (the modem says NO CARRIER), then the modem hangs up.
  EXPECT_EQ(sim_.Received(1), "AT\rATZ\rATE0V1Q0\rATDT5550000\r\rATH0\r");
  EXPECT_FALSE((*caller)->CallInProgress());
}

TEST_F(ModemCalls, SetAddressRefusesBadTextsBeforeTouchingTheLineAndASecondCall) {
  sim_.Script("5550000", DialReply::kSilent);
  auto caller = Side(1);
  EXPECT_EQ(caller->Dial(""), kNetBadLineSettings);
  EXPECT_EQ((*caller)->mSetAddress(iString("Line9"), iString("5550100")), kNetUnknownServer);
  // Line names are compared with case: "line1" is not "Line1".
  EXPECT_EQ((*caller)->mSetAddress(iString("line1"), iString("5550100")), kNetUnknownServer);
  // A CR inside the number would end the dial command and let the rest run as a command of its
  // own, here ATH.
  EXPECT_EQ(caller->Dial("123\rATH"), kNetBadLineSettings);
  EXPECT_EQ(caller->Dial("123;H"), kNetBadLineSettings);
  // Only the upper-case word means waiting for a call; in lower case it is just a bad number.
  EXPECT_EQ(caller->Dial("host"), kNetBadLineSettings);
  (*caller)->SetInitString("ATZ\rATD1");
  // The same rule holds for the init string, and it is checked both for calling and for answering.
  EXPECT_EQ(caller->Dial(SimModem::Number(0)), kNetBadLineSettings);
  EXPECT_EQ(caller->Dial("HOST"), kNetBadLineSettings);
  (*caller)->SetInitString("ATZ");
  // Nothing of it reached the modem.
  EXPECT_EQ(sim_.Received(1), "");
  EXPECT_FALSE((*caller)->CallInProgress());

  ASSERT_EQ(caller->Dial("5550000"), kNetOk);
  // Waits until the dial is under way, and the silent number keeps it so, which ensures that the
  // next attempts really meet a call in progress.
  ASSERT_EQ(caller->CodesUntil(kModemDialing), std::vector<int>{kModemDialing});
  EXPECT_EQ(caller->Dial(SimModem::Number(0)), kNetConnectFailed);
  EXPECT_EQ(caller->Dial("HOST"), kNetConnectFailed);
  EXPECT_EQ(caller->Count("A call is already being handled.\n"), 2);
  EXPECT_TRUE((*caller)->CallInProgress());
  // An empty number ends the call in progress.
  EXPECT_EQ(caller->Dial(""), kNetBadLineSettings);
  EXPECT_FALSE((*caller)->CallInProgress());
  // The line is closed by the time Dial returns, so no waiting is needed here.
  EXPECT_FALSE((*caller)->DescriptorOpen());
  EXPECT_EQ(sim_.Received(1), "AT\rATZ\rATE0V1Q0\rATDT5550000\r\rATH0\r");
}

TEST_F(ModemCalls, AStatusCodeWaitingBesideADatagramComesFirst) {
  auto host = Side(0), caller = Side(1);
  ASSERT_EQ(host->Dial("HOST"), kNetOk);
  ASSERT_EQ(caller->Dial(SimModem::Number(0)), kNetOk);
  // Queued while the call is set up, sent once it is connected.
  ASSERT_EQ(Transmit(*caller->transport, {9, 8, 7}), kNetOk);
  // Holds back the first read until the datagram is queued, so that codes and datagram wait side
  // by side; reading earlier would collect the codes before there was anything for them to
  // overtake.
  ASSERT_TRUE(WaitFor([&] { return (*host)->QueuedPackets() == 1; }));
  std::vector<int> answers;
  Received got;
  do {
    got = ReceiveWithin(*host->transport, 100);
    // A status code takes the place of kNetOk as the answer, so the loop ends with the datagram
    // and the list shows its place behind all four codes.
    answers.push_back(got.answer);
  } while (got.answer != kNetOk);
  EXPECT_EQ(answers, (std::vector<int>{kModemRinging, kModemOffering, kModemAccepted,
                                       kModemConnected, kNetOk}));
  EXPECT_EQ(got.data, (Bytes{9, 8, 7}));
}

TEST_F(ModemCalls, AHangUpAtOneEndIsARemoteHangUpAtTheOther) {
  auto host = Side(0), caller = Side(1);
  Connect(*host, *caller);
  // The caller escapes to command mode and hangs up; the host's modem loses its carrier.
  EXPECT_EQ((*caller)->mHangUp(), kNetOk);
  EXPECT_FALSE((*caller)->CallInProgress());
  EXPECT_FALSE((*caller)->DescriptorOpen());
  EXPECT_EQ(caller->Count("WAIT TIMED OUT\n"), 0);
  EXPECT_EQ(caller->Count("Call stopped\n"), 1);
  std::string heard = sim_.Received(1);
  // Eight characters: three of the escape, four of ATH0 and its CR. The escape itself has no CR.
  EXPECT_EQ(heard.substr(heard.size() - 8), "+++ATH0\r");
  os::SerialPort probe;  // closed: anyone may take the line now
  EXPECT_TRUE(probe.Open(sim_.Path(1)));
  probe.Close();

  EXPECT_EQ(host->CodesUntil(kModemDisconnected), (std::vector<int>{kModemDisconnected}));
  EXPECT_EQ(host->Count("Remote Party Disconnected\n"), 1);
  // The host's call ends in its own worker, not in a call made by the test, so the state is
  // checked only after the worker has gone.
  EXPECT_TRUE(WaitFor([&] { return !(*host)->WorkerAlive(); }));
  EXPECT_FALSE((*host)->CallInProgress());
  EXPECT_FALSE((*host)->DescriptorOpen());
}

TEST_F(ModemCalls, ACutLineIsARemoteHangUpAtBothEndsAndTheyCallAgain) {
  auto host = Side(0), caller = Side(1);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Connect(*host, *caller);
    // Round 0 cuts the call at the host's modem and round 1 at the caller's; both sides must
    // report it alike.
    sim_.HangUp(round);
    for (Modem* side : {host.get(), caller.get()}) {
      EXPECT_EQ(side->CodesUntil(kModemDisconnected), (std::vector<int>{kModemDisconnected}));
      // The log is not cleared between rounds, so the count grows from 1 to 2.
      EXPECT_EQ(side->Count("Remote Party Disconnected\n"), round + 1);
      // Also needed before the next round, which dials on the same two transports again.
      EXPECT_TRUE(WaitFor([&] { return !(*side)->WorkerAlive(); }));
      EXPECT_FALSE((*side)->CallInProgress());
      EXPECT_FALSE((*side)->DescriptorOpen());
    }
  }
}

TEST_F(ModemCalls, AModemSilentAfterTheEscapeEndsTheHangUpWithinItsLimit) {
  auto host = Side(0), caller = Side(1);
  Connect(*host, *caller);
  // Set only after the connection, so the call is in data mode and the escape is the first thing
  // left unanswered.
  sim_.SilenceAfterEscape(1);
  Clock::time_point start = Clock::now();
  EXPECT_EQ((*caller)->mHangUp(), kNetOk);
  EXPECT_LT(MsSince(start), kShortLimits.hangUpMs);
  // A guard time on either side of the escape, 2 * 100 = 200 ms, and then the full wait for an
  // answer that never comes.
  EXPECT_GE(MsSince(start), 2 * kLineGuardMs + kShortLimits.initMs);
  EXPECT_EQ(caller->Count("WAIT TIMED OUT\n"), 1);
  EXPECT_EQ(caller->Count("Call stopped\n"), 1);
  EXPECT_FALSE((*caller)->CallInProgress());
  EXPECT_FALSE((*caller)->DescriptorOpen());
  std::string heard = sim_.Received(1);
  // After the unanswered escape no ATH0 follows; the hang-up closes the line without it.
  EXPECT_EQ(heard.substr(heard.size() - 3), "+++");
}

}  // namespace
}  // namespace net
