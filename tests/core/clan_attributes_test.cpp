// Clan attributes read from the resource files: names and descriptions with their fallbacks,
// gold, and the unit modifiers a clan line gives.
#include "core/clan_attributes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/resources.h"
#include "tests/core/resource_fixture.h"
#include "tools/resource_writer.h"

namespace core {
namespace {

using test_support::kRgb565;
using test_support::Stream;

// Only these two types have names. The null for all others lets a test check that a type without a
// name finds no line.
const char* UnitName(int type) {
  switch (type) {
    case 38:
      return "Tank";
    case 22:
      return "Gun Turret";
    default:
      return nullptr;
  }
}

// The archive, the opened attributes and the name function are all global, so every test starts by
// loading its own text and TearDown puts everything back.
class ClanAttributesTest : public testing::Test {
 protected:
  // The archive must hold the file before the attributes can be opened from it. A failed ASSERT
  // leaves only this helper, not the test that called it.
  void Open(std::string_view text) {
    tools::ResourceFileWriter file;
    file.Add("CLANATRB", 7, tools::WriteTextResource(text));
    Resources() = ResourceArchive(kRgb565);
    ASSERT_EQ(Resources().OpenFile(Stream(file)), kResourceOk);
    ASSERT_TRUE(OpenClanAttributes());
  }
  void SetUp() override { SetUnitTypeNameFunction(UnitName); }
  void TearDown() override {
    // The attributes are closed while the archive they were read from is still in place.
    CloseClanAttributes();
    SetUnitTypeNameFunction(nullptr);
    Resources() = ResourceArchive();
  }
};

// FindClanUnitEntry sets the reading position, and each ReadClanModifier call takes the next item
// on the line. The text mixes signs, capitals and stray spaces; an unknown word still uses up its
// item and delivers its number.
TEST_F(ClanAttributesTest, ModifiersGiveTheirNumberAndAttribute) {
  Open("[Clan A]\n"
       "Tank=+4 attack,8 turns,+2 SCAN,3 foo,-1 range ,+5storage, +2  hits,1 areas,+7 disable\n");
  ASSERT_TRUE(FindClanUnitEntry(1, 38));
  const std::pair<int16_t, int16_t> expected[] = {
      {kClanAttributeAttack, 4},   {kClanAttributeTurns, 8},   {kClanAttributeScan, 2},
      {kClanAttributeUnknown, 3},  {kClanAttributeRange, -1},  {kClanAttributeUnknown, 5},
      {kClanAttributeHits, 2},     {kClanAttributeUnknown, 1}, {kClanAttributeDisable, 7},
  };
  for (const auto& [attribute, value] : expected) {
    // Starting values that differ from the expected attribute show up a call that succeeds without
    // writing it.
    int16_t readAttribute = -1;
    int16_t readValue = -1;
    ASSERT_TRUE(ReadClanModifier(&readAttribute, &readValue));
    EXPECT_EQ(readAttribute, attribute) << value;
    EXPECT_EQ(readValue, value);
  }
  int16_t attribute = 0;
  int16_t value = 0;
  EXPECT_FALSE(ReadClanModifier(&attribute, &value)) << "the line is used up";
}

// Clan numbers map to section letters, 1 to A and 2 to B, and a lookup never strays into a
// neighbouring section.
TEST_F(ClanAttributesTest, UnitLinesAreFoundByTypeNameInTheirOwnClan) {
  Open("[Clan A]\nName=First\nGun Turret=+1 armor\n[Clan B]\nName=Second\nTank=+1 speed\n");
  EXPECT_TRUE(FindClanUnitEntry(1, 22));
  EXPECT_FALSE(FindClanUnitEntry(1, 38)) << "only clan B improves tanks";
  EXPECT_TRUE(FindClanUnitEntry(2, 38));
  EXPECT_FALSE(FindClanUnitEntry(2, 5)) << "a type without a name";
  EXPECT_FALSE(FindClanUnitEntry(10, 38)) << "no clan 10";
  // The same lookup succeeded above, so its failure now comes from the missing name function
  // alone.
  SetUnitTypeNameFunction(nullptr);
  EXPECT_FALSE(FindClanUnitEntry(2, 38));
}

TEST_F(ClanAttributesTest, NamesTextsAndGoldWithTheirFallbacks) {
  Open("[Clan A]\n"
       "Name=Ironhold\n"
       "Text=Strong walls, slow feet\n"
       "Gold=15\n"
       "[Clan B]\n"
       "Name=A name far too long for the buffer\n"
       "Gold=\n");
  char buffer[64];
  GetClanName(1, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "Ironhold");
  GetClanText(1, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "Strong walls") << "a value ends at its first comma";
  EXPECT_EQ(GetClanGold(1), 15);
  EXPECT_EQ(GetClanGold(2), 0) << "empty value";
  EXPECT_EQ(GetClanGold(3), 0) << "no section";
  EXPECT_EQ(GetClanGold(0), 0);

  // Eight bytes hold seven characters and the terminator, so both the name and the fallback text
  // below are cut after seven.
  char small[8];
  GetClanName(2, small, sizeof small);
  EXPECT_STREQ(small, "A name ");

  // The known content makes it visible that a failed name lookup leaves the buffer alone, while a
  // failed text lookup writes its fallback.
  std::strcpy(buffer, "unchanged");
  GetClanName(0, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "unchanged") << "no section Clan ?";
  GetClanText(0, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "No clan chosen - computer will choose a clan at random.");
  GetClanText(2, small, sizeof small);
  EXPECT_STREQ(small, "No clan") << "the fallback is cut to the buffer too";
}

// GetClanName is called for its side effect of choosing the section. Reading then starts at the
// section's first line, so the name line appears again, and ends before clan B.
TEST_F(ClanAttributesTest, TextLinesRunThroughTheLastClanFound) {
  Open("[Clan A]\nName=Ironhold\nText=Walls\nTank=+1 armor\n\n[Clan B]\nName=Second\n");
  char name[32];
  GetClanName(1, name, sizeof name);
  std::vector<std::string> lines;
  char line[32];
  while (ReadClanTextLine(line, sizeof line)) {
    lines.push_back(line);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"Name=Ironhold", "Text=Walls", "Tank=+1 armor"}));
}

// With no file in the archive the getters must still be callable: the name buffer stays as it was
// and gold is 0. TearDown also closes attributes that were never opened.
TEST_F(ClanAttributesTest, MissingResourceOpensNothing) {
  Resources() = ResourceArchive(kRgb565);
  EXPECT_FALSE(OpenClanAttributes());
  char buffer[8] = "x";
  GetClanName(1, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "x");
  EXPECT_EQ(GetClanGold(1), 0);
}

}  // namespace
}  // namespace core
