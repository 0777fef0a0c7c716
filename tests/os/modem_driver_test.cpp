// The AT-command driver on a pseudo-terminal whose master plays the modem, and the checks that
// keep a caller's number and init string to one command.
#include "os/modem_driver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace os {
namespace {

using Clock = std::chrono::steady_clock;

// Counted on a steady clock, which changes to the system time do not disturb, and cut down to
// whole milliseconds, so a lower bound that passes has really elapsed.
int MsSince(Clock::time_point start) {
  return static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

TEST(DialableNumber, KeepsDialCharactersDropsSpacingAndRefusesAnythingElse) {
  struct Case {
    const char* number;
    const char* dialable;  // null: refused
  };
  // The limit is 40 characters, counted after spaces, dashes and brackets are dropped: the sixth
  // number has 44 characters but 40 digits and passes, while 41 digits are refused. A carriage
  // return or a semicolon would let further commands follow the number, and a number made only of
  // spacing has nothing left to dial.
  const Case cases[] = {
      {"5550100", "5550100"},
      {"(555) 010-0", "5550100"},
      {"0123456789*#+,WPT@!", "0123456789*#+,WPT@!"},
      {"9W555,,0100", "9W555,,0100"},
      {"1234567890123456789012345678901234567890", "1234567890123456789012345678901234567890"},
      {"1234567890 1234567890-1234567890(1234567890)", "1234567890123456789012345678901234567890"},
      {"12345678901234567890123456789012345678901", nullptr},
      {"123\rATH", nullptr},
      {"123\nATH", nullptr},
      {"123;H", nullptr},
      {"555w0100", nullptr},
      {"ATD123", nullptr},
      {"", nullptr},
      {" -()", nullptr},
      {"555\x7f", nullptr},
  };
  for (const Case& c : cases) {
    std::optional<std::string> dialable = DialableNumber(c.number);
    if (c.dialable == nullptr) {
      EXPECT_FALSE(dialable.has_value()) << c.number;
    } else {
      EXPECT_EQ(dialable, std::optional<std::string>(c.dialable)) << c.number;
    }
  }
}

TEST(IsSafeInitString, OnlyOnePrintableCommandLineBeginningWithAt) {
  EXPECT_TRUE(IsSafeInitString("ATZ"));
  EXPECT_TRUE(IsSafeInitString("AT"));
  // Space and tilde are the ends of the printable ASCII range, so both are accepted, while 0x7f
  // and 0x80 just beyond it are refused below.
  EXPECT_TRUE(IsSafeInitString("AT&F1 E0 S7=60 ~!"));
  EXPECT_FALSE(IsSafeInitString("ATZ\rATD1"));
  EXPECT_FALSE(IsSafeInitString("ATZ\n"));
  EXPECT_FALSE(IsSafeInitString("ATZ\x7f"));
  EXPECT_FALSE(IsSafeInitString("ATZ\x80"));
  EXPECT_FALSE(IsSafeInitString("atz"));
  EXPECT_FALSE(IsSafeInitString(" ATZ"));
  EXPECT_FALSE(IsSafeInitString("A"));
  EXPECT_FALSE(IsSafeInitString(""));
}

// A driver on the slave of a pair; the test writes the modem's side on the master.
class ModemDriverOnTerminal : public testing::Test {
 protected:
  // The driver talks through the port on the slave side, while pair_.master stays with the test as
  // the modem.
  void SetUp() override {
    ASSERT_TRUE(OpenPseudoTerminal(&pair_));
    ASSERT_TRUE(port_.Open(pair_.slavePath));
    ASSERT_EQ(port_.Configure(LineSettings{}), 0);
  }
  void ModemSays(const std::string& text) {
    ASSERT_EQ(pair_.master.Write(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
              static_cast<int>(text.size()));
  }
  // What the driver wrote, within `ms`.
  std::string ModemHeard(size_t bytes, int ms = 1000) {
    std::string heard;
    Clock::time_point start = Clock::now();
    // The loop ends at the time limit even if too little came, so a silent driver gives a short
    // string and a failed comparison instead of a hang.
    while (heard.size() < bytes && MsSince(start) < ms) {
      uint8_t buffer[64];
      size_t got = 0;
      // Each poll waits 5 ms at most, so the limit is checked again often.
      pair_.master.Poll(5, false);
      if (pair_.master.Read(buffer, sizeof buffer, &got) == ReadStatus::Ok) {
        heard.append(buffer, buffer + got);
      }
    }
    return heard;
  }

  PseudoTerminal pair_;
  SerialPort port_;
  // Built from port_, so it has to be declared after it.
  ModemDriver driver_{port_};
};

TEST_F(ModemDriverOnTerminal, ACommandWaitsPastEchoAndInformationForOkOrError) {
  // The answer is already waiting when the command goes out, so Command must not discard input
  // first. The echoed "AT" and the "Modem v1" line are skipped until the OK.
  ModemSays("AT\r\r\nModem v1\r\nOK\r\n");
  EXPECT_EQ(driver_.Command("AT", 1000), ModemReply::kOk);
  // Commands end with a lone carriage return. Reading them here also empties the master, so the
  // next check sees the second command alone.
  EXPECT_EQ(ModemHeard(3), "AT\r");
  ModemSays("\r\nERROR\r\n");
  EXPECT_EQ(driver_.Command("ATX9", 1000), ModemReply::kError);
  EXPECT_EQ(ModemHeard(5), "ATX9\r");
}

TEST_F(ModemDriverOnTerminal, EveryWaitEndsAtItsLimitOrAtTheStopCheck) {
  Clock::time_point start = Clock::now();
  // The lower bound is exact, while the upper one leaves ample room for a slow machine.
  EXPECT_EQ(driver_.Command("AT", 150), ModemReply::kTimedOut);
  int waited = MsSince(start);
  EXPECT_GE(waited, 150);
  EXPECT_LT(waited, 1000);

  std::atomic<bool> stop{false};
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    stop.store(true);
  });
  start = Clock::now();
  ModemResultLine line;
  // A limit of -1 means no limit, so only the stop check, set by the other thread after 100 ms,
  // can end this wait.
  EXPECT_EQ(driver_.NextLine(
                -1, [&] { return stop.load(); }, &line),
            ModemWait::kStopped);
  stopper.join();
  EXPECT_GE(MsSince(start), 100);
  EXPECT_LT(MsSince(start), 1000);
}

TEST_F(ModemDriverOnTerminal, BytesThatNeverEndALineDoNotHoldAWaitPastItsLimit) {
  std::atomic<bool> flooding{true};
  std::thread flood([&] {
    // The noise holds no line end, so bytes keep arriving but no line is ever complete. A time
    // limit restarted by each byte would never run out.
    const std::string noise(4096, 'x');
    Clock::time_point start = Clock::now();
    while (flooding.load() && MsSince(start) < 2000) {
      // The write takes nothing while the terminal's buffer is full, so the thread pauses briefly
      // before it tries again. The 2000 ms cap ends the flood in any case.
      if (pair_.master.Write(reinterpret_cast<const uint8_t*>(noise.data()), noise.size()) <= 0) {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
      }
    }
  });
  Clock::time_point start = Clock::now();
  ModemResultLine line;
  EXPECT_EQ(driver_.NextLine(100, {}, &line), ModemWait::kTimedOut);
  EXPECT_LT(MsSince(start), 1000);
  flooding.store(false);
  flood.join();
}

TEST_F(ModemDriverOnTerminal, ALineReadStopsAtItsEndLeavingTheDataAfterIt) {
  // The literal is split after \xff because a hex escape takes in every hex digit that follows,
  // and the "da" of "data" would become part of it.
  ModemSays(
      "\r\nCONNECT 9600\r\n\xff"
      "data");
  ModemResultLine line;
  // The empty line in front of CONNECT is skipped. Reading stops right at the carriage return,
  // since what follows a connect belongs to the connection and not to the command dialogue.
  ASSERT_EQ(driver_.NextLine(1000, {}, &line), ModemWait::kDone);
  EXPECT_EQ(line.result, ModemResult::kConnect);
  EXPECT_EQ(line.text, "CONNECT 9600");
  // The LF, the mark and the four data bytes are still the port's.
  EXPECT_EQ(port_.BytesWaiting(), 6);
}

TEST_F(ModemDriverOnTerminal, AHungUpLineIsGoneForWaitsSendsAndEscapes) {
  // Closing the master hangs up the line under the port that the driver still has open. Each kind
  // of call then reports this at once instead of waiting for its limit.
  pair_.master.Close();
  pair_.slave.Close();
  ModemResultLine line;
  EXPECT_EQ(driver_.NextLine(1000, {}, &line), ModemWait::kGone);
  EXPECT_EQ(driver_.Send("AT\r", 1000), ModemWait::kGone);
  EXPECT_EQ(driver_.Command("AT", 1000), ModemReply::kGone);
  EXPECT_TRUE(driver_.Gone());
  Clock::time_point start = Clock::now();
  EXPECT_EQ(driver_.Escape(1000, 1000), ModemReply::kGone);
  EXPECT_LT(MsSince(start), 500);  // no guard time is waited out on a dead line
}

TEST_F(ModemDriverOnTerminal, AnEscapeIsSilencePlusesSilenceThenOk) {
  std::string heard;
  Clock::time_point start = Clock::now(), plusesAt;
  // The modem's side needs its own thread because Escape blocks until it has the answer. It
  // replies as soon as it has the pluses, so the OK arrives during the second silence and must not
  // be lost there.
  std::thread modem([&] {
    heard = ModemHeard(3);
    plusesAt = Clock::now();
    ModemSays("+\r\nOK\r\n");  // a stray byte of data, then the answer
  });
  ModemReply reply = driver_.Escape(60, 1000);
  // The thread writes heard and plusesAt, so they may be read only after the join.
  modem.join();
  EXPECT_EQ(reply, ModemReply::kOk);
  EXPECT_EQ(heard, "+++");
  EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(plusesAt - start).count(), 60);
  // Two guard times of 60 ms, one before and one after the pluses, make at least 120 ms.
  EXPECT_GE(MsSince(start), 120);
  // A modem that stays silent.
  start = Clock::now();
  EXPECT_EQ(driver_.Escape(20, 150), ModemReply::kTimedOut);
  // 20 ms of silence before, 20 ms after and 150 ms of waiting for the answer add up to 190.
  EXPECT_GE(MsSince(start), 190);
}

TEST_F(ModemDriverOnTerminal, APseudoTerminalHasNoDtrToDropAndNoCarrierToTell) {
  EXPECT_FALSE(driver_.DropDtr());
  // No value means that the carrier cannot be told, which is different from a known absence of
  // carrier.
  EXPECT_FALSE(driver_.Carrier().has_value());
}

}  // namespace
}  // namespace os
