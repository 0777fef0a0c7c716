// Serial lines on pseudo-terminals: the exclusive open, the line settings as the driver keeps
// them, bytes both ways, a hang-up, and a device without modem lines.
#include "os/serial.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_dir.h"

namespace os {
namespace {

// Reads from the port until `count` bytes came or a second passed.
std::vector<uint8_t> ReadSome(SerialPort& port, size_t count) {
  std::vector<uint8_t> bytes;
  // The deadline keeps a missing byte from hanging the test; the caller then gets a short vector
  // and its comparison fails.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (bytes.size() < count && std::chrono::steady_clock::now() < deadline) {
    if (port.Poll(10, false).readable) {
      uint8_t buffer[64];
      size_t got = 0;
      // Bytes may come in several pieces, so each is appended. A read can also bring more than was
      // asked for, and the surplus is returned too, so an exact comparison catches stray bytes.
      if (port.Read(buffer, sizeof buffer, &got) == ReadStatus::Ok) {
        bytes.insert(bytes.end(), buffer, buffer + got);
      }
    }
  }
  return bytes;
}

TEST(SerialPort, APortOpensOnceAtATimeAndAgainAfterClosing) {
  PseudoTerminal pair;
  ASSERT_TRUE(OpenPseudoTerminal(&pair));
  SerialPort first, second;
  ASSERT_TRUE(first.Open(pair.slavePath));
  EXPECT_TRUE(first.IsCharDevice());
  // From here until first is closed, another open of the same path has to fail.
  EXPECT_TRUE(first.SetExclusive());
  EXPECT_FALSE(second.Open(pair.slavePath));
  EXPECT_FALSE(second.IsOpen());
  first.Close();
  EXPECT_TRUE(second.Open(pair.slavePath));
  // first is closed by now, so this failure is due to the path alone.
  EXPECT_FALSE(first.Open("/nonexistent/tty"));
}

TEST(SerialPort, ARegularFileOpensButIsNoCharacterDevice) {
  testing_support::TempDir dir;
  dir.Write("port", "x");
  SerialPort port;
  // Open does not turn away a regular file. A caller that needs a device has to ask IsCharDevice.
  ASSERT_TRUE(port.Open(dir.Path("port")));
  EXPECT_FALSE(port.IsCharDevice());
  EXPECT_FALSE(port.SetExclusive());
  // Configure returns 0 or an error number, so here, unlike in the calls around it, zero is the
  // success.
  EXPECT_NE(port.Configure(LineSettings{}), 0);
  EXPECT_FALSE(port.ReadLineState().has_value());
}

TEST(SerialPort, EverySettingAsksForItsOwnLineAndFlowControlOnlyWhenAsked) {
  struct Case {
    LineSettings settings;
    bool twoStopBits;
  };
  // A LineState knows only one or two stop bits, so one and a half is expected as two. Only the
  // last case sets rtsCts, the fifth field.
  const Case cases[] = {
      {{9600, Parity::None, 8, StopBits::One}, false},
      {{110, Parity::Even, 7, StopBits::Two}, true},
      {{115200, Parity::Odd, 6, StopBits::OneAndHalf}, true},
      {{300, Parity::Mark, 5, StopBits::One}, false},
      {{57600, Parity::Space, 8, StopBits::One}, false},
      {{115200, Parity::None, 8, StopBits::One, true}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings.baud);
    std::optional<LineState> state = LineStateFor(c.settings);
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->baud, c.settings.baud);
    EXPECT_EQ(state->parity, c.settings.parity);
    EXPECT_EQ(state->dataBits, c.settings.dataBits);
    EXPECT_EQ(state->twoStopBits, c.twoStopBits);
    EXPECT_EQ(state->hardwareFlow, c.settings.rtsCts);
    // From here on the values do not depend on the case: every accepted setting gives a raw line
    // that ignores the carrier, has its receiver on and uses no software flow control.
    EXPECT_FALSE(state->softwareFlow);
    EXPECT_TRUE(state->local);
    EXPECT_TRUE(state->receiverOn);
    EXPECT_TRUE(state->raw);
  }
  // Each has one bad field: a rate that is not a standard one, then 4 and 9 data bits, just
  // outside the accepted 5 to 8. They are refused outright, not rounded to a near value.
  for (const LineSettings& refused : {LineSettings{12345, Parity::None, 8, StopBits::One},
                                      LineSettings{9600, Parity::None, 4, StopBits::One},
                                      LineSettings{9600, Parity::None, 9, StopBits::One}}) {
    EXPECT_FALSE(LineStateFor(refused).has_value()) << refused.dataBits;
  }
}

TEST(SerialPort, APseudoTerminalKeepsTheRateStopBitsAndLocalMode) {
  PseudoTerminal pair;
  ASSERT_TRUE(OpenPseudoTerminal(&pair));
  SerialPort port;
  ASSERT_TRUE(port.Open(pair.slavePath));
  // Even parity and 7 data bits are asked for but not read back below, because a Linux
  // pseudo-terminal stays at 8 bits without parity.
  ASSERT_EQ(port.Configure({110, Parity::Even, 7, StopBits::Two}), 0);
  std::optional<LineState> state = port.ReadLineState();
  ASSERT_TRUE(state.has_value());
  EXPECT_EQ(state->baud, 110);
  EXPECT_TRUE(state->twoStopBits);
  EXPECT_TRUE(state->local);
  EXPECT_TRUE(state->raw);
  EXPECT_FALSE(state->softwareFlow);
  // A refused setting must leave the line as it was, so the rate is still 110 afterwards.
  EXPECT_EQ(port.Configure({12345, Parity::None, 8, StopBits::One}), EINVAL);
  EXPECT_EQ(port.ReadLineState()->baud, 110);

  // Configure has already turned local mode on, so turning it off comes first; the other order
  // would not show a change.
  ASSERT_TRUE(port.SetLocal(false));
  EXPECT_FALSE(port.ReadLineState()->local);
  ASSERT_TRUE(port.SetLocal(true));
  EXPECT_TRUE(port.ReadLineState()->local);
}

TEST(SerialPort, BytesCrossThePairBothWaysAndAHangUpReadsAsGone) {
  PseudoTerminal pair;
  ASSERT_TRUE(OpenPseudoTerminal(&pair));
  SerialPort port;
  ASSERT_TRUE(port.Open(pair.slavePath));
  ASSERT_EQ(port.Configure(LineSettings{}), 0);
  PortReadiness idle = port.Poll(0, true);
  EXPECT_FALSE(idle.readable);
  EXPECT_TRUE(idle.writable);
  // Starts at 7 so that the check below proves that Read sets the count to 0 when nothing waits.
  size_t got = 7;
  uint8_t buffer[8];
  EXPECT_EQ(port.Read(buffer, sizeof buffer, &got), ReadStatus::NothingWaiting);
  EXPECT_EQ(got, 0u);

  // Raw: CR, LF, ^C and the marks pass untouched.
  const std::vector<uint8_t> bytes = {0xFF, 0x0D, 0x0A, 0x03, 0x00, 0xFE, 0x7F};
  ASSERT_EQ(port.Write(bytes.data(), bytes.size()), 7);
  EXPECT_EQ(ReadSome(pair.master, 7), bytes);
  ASSERT_EQ(pair.master.Write(bytes.data(), bytes.size()), 7);
  // Bytes written to the master may take a moment to reach the slave, so the test waits for them
  // before it asks for their number.
  ASSERT_TRUE(port.Poll(1000, false).readable);
  EXPECT_EQ(port.BytesWaiting(), 7);
  EXPECT_EQ(ReadSome(port, 7), bytes);
  EXPECT_EQ(port.BytesWaiting(), 0);
  // Only a lower bound can be checked, since the amount still queued depends on the driver; -1
  // would be a failure.
  EXPECT_GE(port.OutQueue(), 0);

  // Closing the master hangs up the slave. Read then answers Gone and not NothingWaiting, so a
  // caller can tell a dead line from a quiet one.
  pair.master.Close();
  PortReadiness hungUp = port.Poll(1000, false);
  EXPECT_TRUE(hungUp.gone);
  EXPECT_EQ(port.Read(buffer, sizeof buffer, &got), ReadStatus::Gone);
  EXPECT_EQ(port.Write(bytes.data(), 1), -1);
}

TEST(SerialPort, AClosedPortAnswersEveryCallWithAFailure) {
  // The port was never opened. Each call has its own form of failure: Gone, -1, false, an empty
  // optional, or EBADF from Configure.
  SerialPort port;
  uint8_t byte = 0;
  size_t got = 0;
  EXPECT_EQ(port.Read(&byte, 1, &got), ReadStatus::Gone);
  EXPECT_EQ(port.Write(&byte, 1), -1);
  EXPECT_EQ(port.BytesWaiting(), -1);
  EXPECT_EQ(port.OutQueue(), -1);
  EXPECT_TRUE(port.Poll(0, true).gone);
  EXPECT_FALSE(port.GetModemLines().has_value());
  EXPECT_FALSE(port.SetLocal(true));
  EXPECT_EQ(port.Configure(LineSettings{}), EBADF);
}

TEST(SerialPort, APseudoTerminalHasNoModemLines) {
  PseudoTerminal pair;
  ASSERT_TRUE(OpenPseudoTerminal(&pair));
  // The pair comes with its slave already open, so these calls fail for want of modem lines and
  // not because the port is closed.
  EXPECT_FALSE(pair.slave.GetModemLines().has_value());
  EXPECT_FALSE(pair.slave.RaiseModemLines(kModemDtr | kModemRts));
  EXPECT_FALSE(pair.slave.DropModemLines(kModemDtr));
}

TEST(SerialPort, PollingSeveralPortsTellsEachItsOwn) {
  PseudoTerminal a, b;
  ASSERT_TRUE(OpenPseudoTerminal(&a));
  ASSERT_TRUE(OpenPseudoTerminal(&b));
  const uint8_t byte = 0x42;
  ASSERT_EQ(b.slave.Write(&byte, 1), 1);
  // PollPorts fills in the ready field of each entry. Only b's slave has written, so only b's
  // master may become readable.
  PortWait waits[2] = {{&a.master, true, false, {}}, {&b.master, true, false, {}}};
  ASSERT_TRUE(PollPorts(waits, 1000));
  EXPECT_FALSE(waits[0].ready.readable);
  EXPECT_TRUE(waits[1].ready.readable);
  // The byte is still unread, but readiness that is not asked for is not reported. The call
  // returns true all the same, so true does not mean that a port is ready.
  waits[1].wantRead = false;
  ASSERT_TRUE(PollPorts(waits, 0));
  EXPECT_FALSE(waits[1].ready.readable);
}

}  // namespace
}  // namespace os
