// The modem's result lines: where they end, how long they may be, and which code each is.
#include "os/modem_result.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace os {
namespace {

// Feeds bytes one at a time to a ModemResultReader and gathers the lines it completes, then checks
// their text and their code. The reader keeps a partial line between calls, so several calls with
// one reader act as one stream. The classifier is also tested alone, on whole lines without an
// end.
std::vector<ModemResultLine> Lines(ModemResultReader& reader, const std::string& bytes) {
  std::vector<ModemResultLine> lines;
  for (char c : bytes) {
    if (std::optional<ModemResultLine> line = reader.Add(static_cast<uint8_t>(c))) {
      lines.push_back(*line);
    }
  }
  return lines;
}

TEST(ModemResult, EachVerboseResultIsToldApartAndNearMissesAreOther) {
  struct Case {
    const char* line;
    ModemResult result;
  };
  // Text may follow CONNECT only after a space, so CONNECT 9600 counts and CONNECTED does not. The
  // near misses show that a trailing space, lower case or an extra letter is enough to make a line
  // kOther.
  const Case cases[] = {
      {"OK", ModemResult::kOk},
      {"ERROR", ModemResult::kError},
      {"CONNECT", ModemResult::kConnect},
      {"CONNECT 9600", ModemResult::kConnect},
      {"CONNECT 115200/ARQ", ModemResult::kConnect},
      {"RING", ModemResult::kRing},
      {"RINGING", ModemResult::kRinging},
      {"BUSY", ModemResult::kBusy},
      {"NO CARRIER", ModemResult::kNoCarrier},
      {"NO ANSWER", ModemResult::kNoAnswer},
      {"NO DIALTONE", ModemResult::kNoDialTone},
      {"NO DIAL TONE", ModemResult::kNoDialTone},
      {"CONNECTED", ModemResult::kOther},
      {"OK ", ModemResult::kOther},
      {"ok", ModemResult::kOther},
      {"RINGS", ModemResult::kOther},
      {"ATZ", ModemResult::kOther},
      {"NO", ModemResult::kOther},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClassifyModemResult(c.line), c.result) << c.line;
  }
}

TEST(ModemResultReader, LinesEndAtCrOrLfAndEmptyLinesAreNone) {
  ModemResultReader reader;
  // CR and LF each end a line, so the LF of a CR LF pair ends an empty one, which is not reported.
  // NO DIAL has no end yet, which leaves four lines.
  std::vector<ModemResultLine> lines =
      Lines(reader, "\r\nOK\r\nAT\rCONNECT 9600\n\n\rRING\r\nNO DIAL");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].text, "OK");
  EXPECT_EQ(lines[0].result, ModemResult::kOk);
  EXPECT_EQ(lines[1].text, "AT");
  EXPECT_EQ(lines[1].result, ModemResult::kOther);
  EXPECT_EQ(lines[2].text, "CONNECT 9600");
  EXPECT_EQ(lines[2].result, ModemResult::kConnect);
  EXPECT_EQ(lines[3].result, ModemResult::kRing);
  // The partial line waits for its end, unless the reader is reset.
  lines = Lines(reader, " TONE\r");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].result, ModemResult::kNoDialTone);
  // Without the reset, this pending text would join the next bytes and come out as NO CARRBUSY.
  Lines(reader, "NO CARR");
  reader.Reset();
  lines = Lines(reader, "BUSY\r");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "BUSY");
}

TEST(ModemResultReader, ALineOf80IsKeptAndOneOf81IsDroppedWhole) {
  ModemResultReader reader;
  std::string eighty(80, 'x');
  std::vector<ModemResultLine> lines = Lines(reader, eighty + "\r\n");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, eighty);
  // The 81st byte drops the line, and the next line reads as usual.
  lines = Lines(reader, std::string(79, 'x') + "OK\r\nBUSY\r\n");
  // 79 and the two letters of OK make 81 bytes. The whole line goes, and its tail must not come
  // out as an OK of its own.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].result, ModemResult::kBusy);
  // Dropping lasts until the line's end, however far off: 5000 bytes must not be cut into lines of
  // 80.
  lines = Lines(reader, std::string(5000, 'z') + "\nOK\n");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].result, ModemResult::kOk);
}

}  // namespace
}  // namespace os
