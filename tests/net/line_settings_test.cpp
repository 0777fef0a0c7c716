// The serial transport's line settings text.
#include "net/line_settings.h"

#include <gtest/gtest.h>

namespace net {
namespace {

// Feeds ParseLineSettings a table of texts and compares the result field by field. Keys and values
// ignore case, extra spaces are skipped, a repeated key takes its last value, and missing fields
// fall back to no parity, 8 data bits and one stop bit. Only the rate is required. One unknown key
// or bad value rejects the whole text, and no partial settings come back.
TEST(LineSettings, ReadsTheFrontEndsTextAndEveryValueAtItsEdges) {
  struct Case {
    const char* text;
    bool read;
    int baud;
    os::Parity parity;
    int dataBits;
    os::StopBits stopBits;
  };
  using os::Parity;
  using os::StopBits;
  // Rows that must be rejected give only the text and false; their other fields are zeroed by the
  // initialiser and never compared.
  const Case cases[] = {
      {"baud=9600 parity=N data=8 stop=1", true, 9600, Parity::None, 8, StopBits::One},
      {"BAUD=110 Parity=e DATA=5 Stop=1.5", true, 110, Parity::Even, 5, StopBits::OneAndHalf},
      {"baud=115200 parity=o data=7 stop=2", true, 115200, Parity::Odd, 7, StopBits::Two},
      {"baud=300 parity=M", true, 300, Parity::Mark, 8, StopBits::One},
      {"  baud=57600   parity=s  ", true, 57600, Parity::Space, 8, StopBits::One},
      {"baud=9600 xon=on odsr=off octs=ON dtr=hs rts=tg idsr=off", true, 9600, Parity::None, 8,
       StopBits::One},
      {"baud=2400 baud=4800", true, 4800, Parity::None, 8, StopBits::One},
      {"", false},
      {"   ", false},
      {"parity=n data=8 stop=1", false},  // no rate
      {"baud=12345", false},
      {"baud=96000", false},
      {"baud=09600", false},
      {"baud=", false},
      {"baud=9600 parity=x", false},
      {"baud=9600 data=4", false},
      {"baud=9600 data=9", false},
      {"baud=9600 stop=3", false},
      {"baud=9600 stop=1.0", false},
      {"baud=9600 xon=maybe", false},
      {"baud=9600 rts=hs dtr=tg", false},  // tg is a value of rts only
      {"baud=9600 speed=fast", false},
      {"baud=9600 parity", false},
      {"9600,n,8,1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::optional<os::LineSettings> settings = ParseLineSettings(c.text);
    // Stops the test at the first mismatch, which also keeps the lines below from reading an empty
    // optional.
    ASSERT_EQ(settings.has_value(), c.read);
    if (c.read) {
      EXPECT_EQ(settings->baud, c.baud);
      EXPECT_EQ(settings->parity, c.parity);
      EXPECT_EQ(settings->dataBits, c.dataBits);
      EXPECT_EQ(settings->stopBits, c.stopBits);
    }
  }
}

}  // namespace
}  // namespace net
