// Unit values: the attribute numbering, the comparison used by upgrades, and both file forms.
#include "world/unit_values.h"

#include <gtest/gtest.h>

#include <string>

#include "core/smart_file_reader.h"
#include "tests/world/file_forms.h"

namespace world {
namespace {

using world_test::Bytes;

// The binary form of a record; the writer holds what it writes, so the record goes on the heap.
Bytes Binary(const UnitValues& values) {
  // The copy starts with a reference count of 0, so this pointer is its only owner here and frees
  // it on return.
  core::SmartPointer held = new UnitValues(values);
  return world_test::SavedBytes([&](core::SmartFileWriter& writer) {
    writer.WriteObject(static_cast<UnitValues*>(held.Get()));
  });
}

UnitValues Sample() {
  UnitValues values;
  values.turns = 1;
  values.build_cost_per_turn = 2;
  values.hits = 3;
  values.shields = 4;
  values.armor = 5;
  values.attack = 6;
  values.speed = 7;
  values.range = 8;
  values.rounds = 9;
  // Neither 0 nor 1 on purpose: the binary form keeps the 2, while the text form reduces it to
  // true.
  values.move_and_fire = 2;
  values.scan = 11;
  // Negative values here and in power check that the sign survives saving and loading.
  values.storage = -12;
  values.training = 13;
  values.power = -14;
  values.attack_radius = 15;
  values.agent_adjust = 16;
  values.experience_multiplier = 17;
  // Four different bytes, so that a wrong byte order or a shortened field shows in the saved form.
  values.missionFlags = 0x12345678;
  return values;
}

TEST(UnitValues, NewRecordIsZeroButTheExperienceMultiplier) {
  const UnitValues values;
  EXPECT_EQ(values.experience_multiplier, 10);
  EXPECT_EQ(values.hits, 0);
  EXPECT_EQ(values.move_and_fire, 0);
  EXPECT_EQ(values.missionFlags, 0);
}

TEST(UnitValues, GetValuePtrNumbersTheUpgradeableAttributes) {
  UnitValues values = Sample();
  // The position in this array is the attribute number, from attack at 0 to scan at 7. Reordering
  // it would change what each number means to callers.
  const int16_t UnitValues::*expected[] = {&UnitValues::attack, &UnitValues::rounds,
                                            &UnitValues::range,  &UnitValues::shields,
                                            &UnitValues::armor,  &UnitValues::hits,
                                            &UnitValues::speed,  &UnitValues::scan};
  for (int index = 0; index < kUpgradeableAttributes; ++index) {
    // Addresses are compared, not values: the call must give the field itself, since callers
    // change the record through it.
    EXPECT_EQ(&values.GetValuePtr(index), &(values.*expected[index])) << index;
  }
  // A number outside 0 to 7 falls back to hits, so writing through a wrong number changes the hits
  // instead of failing.
  for (int other : {-1, 8, 100}) {
    EXPECT_EQ(&values.GetValuePtr(other), &values.hits) << other;
  }
}

TEST(UnitValues, IsAtLeastComparesTheEightFightingValuesOnly) {
  const UnitValues base = Sample();
  UnitValues better = base;
  better.turns = 0;  // not compared
  better.storage = -100;
  EXPECT_TRUE(better.IsAtLeast(base));
  for (int index = 0; index < kUpgradeableAttributes; ++index) {
    UnitValues worse = base;
    // Lowering one attribute by 1 is enough to lose the comparison, whichever it is. The other way
    // round still holds, as equal values count as at least.
    --worse.GetValuePtr(index);
    EXPECT_FALSE(worse.IsAtLeast(base)) << index;
    EXPECT_TRUE(base.IsAtLeast(worse)) << index;
  }
}

TEST(UnitValues, BinaryFormIsItsFieldsInFileOrder) {
  const Bytes bytes = Binary(Sample());
  // The class number is taken from the class, so the test does not fix it, but the zero after it
  // in the expected bytes requires it to fit in one byte.
  const auto t = static_cast<uint8_t>(UnitValues::typeIndex);
  const Bytes expected = {
      1, 0, t, 0,                                           // new object 1 of class UnitValues
      1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0, 9, 0,  // turns .. rounds
      2,                                                    // move_and_fire
      11, 0, 0xF4, 0xFF, 13, 0, 0xF2, 0xFF, 15, 0, 16, 0, 17, 0,  // scan .. experience
      0x78, 0x56, 0x34, 0x12};                              // missionFlags
  EXPECT_EQ(bytes, expected);
  // Leaving out the 4 bytes of object header, nine 16-bit fields, one byte, seven more 16-bit
  // fields and a 32-bit one make 18 + 1 + 14 + 4 = 37.
  EXPECT_EQ(bytes.size() - 4, 37u);

  core::SmartFileReader reader;
  reader.OpenMemory(bytes.data(), bytes.size());
  core::SmartPointer read = reader.ReadObject();
  ASSERT_FALSE(reader.Failed());
  auto* loaded = dynamic_cast<UnitValues*>(read.Get());
  ASSERT_NE(loaded, nullptr);
  // Saving the loaded record again compares all fields at once, without listing them.
  EXPECT_EQ(Binary(*loaded), bytes);
}

TEST(UnitValues, TextFormListsTheFieldsAndKeepsTheLowByteOfTheMissionFlags) {
  UnitValues values = Sample();
  // Written in full as 4660, but read back as 0x34, or 52. The value needs bits above the low byte
  // for the loss to show.
  values.missionFlags = 0x1234;
  const std::string text = world_test::SavedText([&](core::TextFileWriter& writer) {
    writer.BeginStructure("values");
    values.TextSave(writer);
    writer.EndStructure();
  });
  EXPECT_EQ(text,
            "values\n{\n  turns = 1\n  build_cost_per_turn = 2\n  hits = 3\n  shields = 4\n"
            "  armor = 5\n  attack = 6\n  speed = 7\n  range = 8\n  rounds = 9\n"
            "  move_and_fire = true\n  scan = 11\n  storage = -12\n  training = 13\n"
            "  power = -14\n  attack_radius = 15\n  agent_adjust = 16\n"
            "  experience_multiplier = 17\n  missionFlags = 4660\n}\n");

  UnitValues loaded;
  world_test::LoadText(text, "values", loaded);
  EXPECT_EQ(loaded.missionFlags, 0x34);
  EXPECT_EQ(loaded.move_and_fire, 1);  // a boolean in the text form
  // Two fields do not survive the text form, so they are put back by hand; the binary comparison
  // then shows that all the others did.
  loaded.missionFlags = values.missionFlags;
  loaded.move_and_fire = values.move_and_fire;
  EXPECT_EQ(Binary(loaded), Binary(values));
}

TEST(UnitValues, TextFormMissingEntriesReadAsZero) {
  const std::string text = "values\n{\n  hits = 7\n  move_and_fire = false\n}\n";
  // Starts from a filled record, so a zero afterwards shows that loading overwrote the old value
  // and did not merely leave it alone.
  UnitValues loaded = Sample();
  world_test::LoadText(text, "values", loaded);
  EXPECT_EQ(loaded.hits, 7);
  EXPECT_EQ(loaded.move_and_fire, 0);
  EXPECT_EQ(loaded.turns, 0);
  // Loading gives 0 for a missing entry, not the 10 that a new record starts with.
  EXPECT_EQ(loaded.experience_multiplier, 0);
}

TEST(UnitValues, CopyTakesEveryFieldAndStartsUnheld) {
  core::SmartPointer held = new UnitValues(Sample());
  const UnitValues copy(*static_cast<UnitValues*>(held.Get()));
  // The original is held once, but the count belongs to the object and not to its data. A copied
  // count would stand for a holder that does not exist.
  EXPECT_EQ(copy.refs, 0);
  EXPECT_EQ(Binary(copy), Binary(Sample()));
}

}  // namespace
}  // namespace world
