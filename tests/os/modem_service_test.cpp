// The modem service: its lines, its answer when it has none, and opening a line for commands.
#include "os/modem_service.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace os {
namespace {

// Checks a service built from a list of line configurations: counting, naming and finding the
// lines, and opening one on a serial port. Names and lookups need no device, so those tests give
// /dev/null and open nothing, while the opening test uses the slave side of a pseudo-terminal.
// OpenLine leaves the port open only when it answers kOk.
TEST(ModemService, WithoutLinesEveryOperationAnswersUnavailable) {
  ModemService service({});
  EXPECT_FALSE(service.Available());
  // A start value that is neither 0 nor a likely count shows that the failed call leaves the
  // output alone.
  uint32_t count = 77;
  EXPECT_EQ(service.Initialize(&count), 0x80000049u);
  EXPECT_EQ(count, 77u);
  std::string name = "untouched";
  EXPECT_EQ(service.LineName(0, &name), 0x80000049u);
  EXPECT_EQ(name, "untouched");
  EXPECT_EQ(service.Find(""), nullptr);
}

TEST(ModemService, LinesAreCountedNamedInOrderAndFoundByTheirExactName) {
  ModemService service({{"Line B", "/dev/null"}, {"Line A", "/dev/null"}});
  uint32_t count = 0;
  ASSERT_EQ(service.Initialize(&count), 0u);
  EXPECT_EQ(count, 2u);
  std::string name;
  ASSERT_EQ(service.LineName(0, &name), 0u);
  EXPECT_EQ(name, "Line B");
  ASSERT_EQ(service.LineName(1, &name), 0u);
  EXPECT_EQ(name, "Line A");
  // Two lines have the indices 0 and 1, so 2 is the first past the end.
  EXPECT_EQ(service.LineName(2, &name), kModemServiceUnavailable);
  ASSERT_NE(service.Find("Line A"), nullptr);
  EXPECT_EQ(service.Find("Line A")->name, "Line A");
  EXPECT_EQ(service.Find("line a"), nullptr);
  EXPECT_EQ(service.Find("Line"), nullptr);
}

TEST(ModemService, ALineOpensRawAtItsSpeedWithCarrierIgnoredOrIsClosedAgain) {
  PseudoTerminal pair;
  ASSERT_TRUE(OpenPseudoTerminal(&pair));
  testing_support::TempDir dir;
  dir.Write("file", "not a line");
  ModemLineConfig line{"Line1", pair.slavePath, 19200, true};
  ModemService service({line});
  SerialPort port;
  int error = -1;
  ASSERT_EQ(service.OpenLine(line, port, &error), ModemOpen::kOk);
  EXPECT_EQ(error, 0);
  std::optional<LineState> state = port.ReadLineState();
  ASSERT_TRUE(state.has_value());
  EXPECT_EQ(state->baud, 19200);
  EXPECT_EQ(state->dataBits, 8);
  EXPECT_EQ(state->parity, Parity::None);
  EXPECT_FALSE(state->twoStopBits);
  EXPECT_TRUE(state->local);
  EXPECT_TRUE(state->raw);
  EXPECT_TRUE(state->hardwareFlow);
  // Ours alone while open.
  SerialPort other;
  EXPECT_EQ(service.OpenLine(line, other, &error), ModemOpen::kInUse);
  EXPECT_FALSE(other.IsOpen());
  port.Close();
  // The service was built with rtsCts on. The configuration handed to OpenLine decides, not the
  // one in the service's list.
  line.rtsCts = false;
  ASSERT_EQ(service.OpenLine(line, port, &error), ModemOpen::kOk);
  EXPECT_FALSE(port.ReadLineState()->hardwareFlow);
  port.Close();

  ModemLineConfig file{"File", dir.Path("file")};
  // The file can be opened but is no device, so the port has to be closed again before the answer.
  EXPECT_EQ(service.OpenLine(file, port, &error), ModemOpen::kNotCharDevice);
  EXPECT_FALSE(port.IsOpen());
  ModemLineConfig missing{"Gone", dir.Path("missing")};
  // A path that cannot be opened gives the same answer as a line in use, so the result alone does
  // not tell the two apart.
  EXPECT_EQ(service.OpenLine(missing, port, &error), ModemOpen::kInUse);
  EXPECT_FALSE(port.IsOpen());
}

}  // namespace
}  // namespace os
