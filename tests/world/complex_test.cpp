// Economy totals: the flows' arithmetic, the totals exchanged with remote players, and both file
// forms.
#include "world/complex.h"

#include <gtest/gtest.h>

#include <string>

#include "core/smart_file_reader.h"
#include "tests/world/file_forms.h"

namespace world {
namespace {

using world_test::Bytes;

// Checks the arithmetic of the resource flows and how a complex's totals are copied, saved and
// loaded. The sample gives its saved fields distinct values, so a swapped or skipped field shows
// up in the expected bytes or text. It is returned as a plain pointer, and both callers put it in
// a smart pointer at once. The binary test compares bytes and reads them back through the object
// reader, while the text test loads into a separate complex.
Complex* SampleComplex() {
  auto* complex = new Complex;
  complex->material = {1, 2, 0x01020304, 0x05060708, 9};
  complex->gold = {-1, -2, -3, -4, -5};
  complex->power_consumption = 10;
  complex->power_production = 11;
  complex->power_capacity = 12;
  complex->power_usable = 99;
  complex->mine_construction = 13;
  complex->buildings = 14;
  return complex;
}

TEST(ResourceFlow, AddTakesYieldsIntoProductionAndUsesIntoConsumption) {
  struct Case {
    int16_t rate;
    int count;
    int production;
    int consumption;
  };
  // The sign of the rate picks the field and the count scales it. Rate 4 with count -1 gives
  // consumption 4, and count 1 takes the same amount off again. In the last case -20000 * -2 =
  // 40000 does not fit 16 bits and wraps to 40000 - 65536 = -25536.
  const Case cases[] = {
      {-3, -1, 3, 0},   // a producer's negated yield
      {4, -1, 0, 4},    // a consumer's negated yield
      {0, -1, 0, 0},
      {-3, 1, -3, 0},   // taken off again
      {4, 1, 0, -4},
      {-20000, -2, -25536, 0},  // 16-bit results
  };
  for (const Case& c : cases) {
    ResourceFlow flow;
    flow.Add(c.rate, c.count);
    EXPECT_EQ(flow.production, c.production) << c.rate << " x " << c.count;
    EXPECT_EQ(flow.consumption, c.consumption) << c.rate << " x " << c.count;
  }
}

TEST(ResourceFlow, ResetKeepsTheFractionOfAUnitWithItsSign) {
  struct Case {
    int32_t storage;
    int32_t kept;
  };
  // A whole unit is 1280, and the remainder keeps the sign of the stock: 9260 leaves 300 and -2565
  // leaves -5. An exact 2560 leaves nothing, and 1279 is less than a unit and stays whole.
  for (const Case& c : {Case{1280 * 7 + 300, 300}, Case{-(1280 * 2 + 5), -5}, Case{2560, 0},
                        Case{1279, 1279}}) {
    // The fields are production, consumption, reserve, storage and capacity. The reserve of 1234
    // has to survive the reset.
    ResourceFlow flow{5, 6, 1234, c.storage, 7};
    flow.Reset();
    EXPECT_EQ(flow.storage, c.kept) << c.storage;
    EXPECT_EQ(flow.production, 0);
    EXPECT_EQ(flow.consumption, 0);
    EXPECT_EQ(flow.capacity, 0);
    EXPECT_EQ(flow.reserve, 1234);
  }
}

TEST(Complex, CopyTotalsTakesEverythingButTheBuildings) {
  ComplexTotals received;
  received.material.storage = 2560;
  received.gold.capacity = 3;
  received.power_usable = 8;
  received.mine_construction = 2;
  Complex complex;
  complex.buildings = 6;
  complex.power_production = 40;
  complex.CopyTotals(received);
  EXPECT_EQ(complex.material.storage, 2560);
  EXPECT_EQ(complex.gold.capacity, 3);
  EXPECT_EQ(complex.power_usable, 8);
  // The 40 set before is replaced by the received zero: totals are copied over, not added or
  // merged.
  EXPECT_EQ(complex.power_production, 0);
  EXPECT_EQ(complex.mine_construction, 2);
  EXPECT_EQ(complex.buildings, 6);
}

TEST(Complex, BinaryFormIs38BytesAndReadingMakesTheCapacityUsable) {
  core::SmartPointer held = SampleComplex();
  const Bytes bytes = world_test::SavedBytes([&](core::SmartFileWriter& writer) {
    writer.WriteObject(static_cast<Complex*>(held.Get()));
  });
  const auto t = static_cast<uint8_t>(Complex::typeIndex);
  // Two 16-bit numbers, low byte first, come before the body: 1 and the class's type index. In the
  // body each flow takes 2 + 2 + 4 + 4 + 2 = 14 bytes and the last five fields take 10, which
  // makes 38.
  const Bytes expected = {1, 0, t, 0,
                          1, 0, 2, 0, 4, 3, 2, 1, 8, 7, 6, 5, 9, 0,  // material
                          0xFF, 0xFF, 0xFE, 0xFF, 0xFD, 0xFF, 0xFF, 0xFF,
                          0xFC, 0xFF, 0xFF, 0xFF, 0xFB, 0xFF,       // gold
                          10, 0, 11, 0, 12, 0, 13, 0, 14, 0};       // power, mines, buildings
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(bytes.size() - 4, 38u);

  core::SmartFileReader reader;
  reader.OpenMemory(bytes.data(), bytes.size());
  core::SmartPointer read = reader.ReadObject();
  ASSERT_FALSE(reader.Failed());
  auto* loaded = dynamic_cast<Complex*>(read.Get());
  ASSERT_NE(loaded, nullptr);
  // The sample's 99 is not in the file; on reading, the usable power is set from the capacity of
  // 12.
  EXPECT_EQ(loaded->power_usable, 12);
  EXPECT_EQ(loaded->material.reserve, 0x01020304);
  EXPECT_EQ(loaded->gold.storage, -4);
  EXPECT_EQ(loaded->buildings, 14);
}

TEST(Complex, TextFormWritesTheStockAndReadsItIntoStockAndReserve) {
  core::SmartPointer held = SampleComplex();
  auto* complex = static_cast<Complex*>(held.Get());
  // Two whole units, in place of the sample's large number.
  complex->material.storage = 2560;
  const std::string text = world_test::SavedText([&](core::TextFileWriter& writer) {
    writer.BeginStructure("totals");
    complex->TextSave(writer);
    writer.EndStructure();
  });
  EXPECT_EQ(text,
            "totals\n{\n  material_production = 1\n  material_consumption = 2\n"
            "  material_storage = 2560\n  material_capacity = 9\n  gold_production = -1\n"
            "  gold_consumption = -2\n  gold_storage = -4\n  gold_capacity = -5\n"
            "  power_production = 11\n  power_consumption = 10\n  power_capacity = 12\n"
            "  mine_construction = 13\n  buildings = 14\n}\n");

  Complex loaded;
  world_test::LoadText(text, "totals", loaded);
  EXPECT_EQ(loaded.material.storage, 2560);
  // The text has no line for the reserve, so loading fills it from the stock; the sample's own
  // reserve is lost in this form.
  EXPECT_EQ(loaded.material.reserve, 2560);
  EXPECT_EQ(loaded.gold.storage, -4);
  EXPECT_EQ(loaded.gold.reserve, -4);
  EXPECT_EQ(loaded.power_capacity, 12);
  EXPECT_EQ(loaded.power_usable, 12);
  EXPECT_EQ(loaded.power_consumption, 10);
  EXPECT_EQ(loaded.buildings, 14);
}

}  // namespace
}  // namespace world
