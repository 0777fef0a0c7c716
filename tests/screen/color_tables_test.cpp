// A unit type's colour table in a team's colours: the first table of the picture's file, with its
// marker entry set for the types that carry markers.
#include "screen/color_tables.h"

#include <gtest/gtest.h>

#include "core/resource_names.h"
#include "screen/screen_color.h"
#include "tests/screen/widget_fixture.h"
#include "world/unit_types.h"

namespace screen {
namespace {

constexpr int kMarkedType = 7;    // "Large tape": carries team markers
constexpr int kUnmarkedType = 5;  // "Large Rubble 1"
constexpr int kMissingType = 9;   // its picture is not in the file

class TeamColorTableTest : public test_support::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    saved_ = world::UnitTypes;
    for (int type : {kMarkedType, kUnmarkedType, kMissingType}) {
      world::UnitTypes[type] = world::DefaultUnitTypes[type];
    }
    tools::ResourceFileWriter file;
    for (int type : {kMarkedType, kUnmarkedType}) {
      file.Add(core::ResourceNameTable[type], 2, std::vector<uint8_t>(8, 0));
    }
    OpenResources(std::move(file));
  }
  void TearDown() override {
    world::UnitTypes = saved_;
    WidgetTest::TearDown();
  }

  std::array<world::UnitTypeInfo, world::kUnitTypeCount> saved_;
};

TEST_F(TeamColorTableTest, MarkerEntryTakesTheTeamsColourOrBecomesTransparent) {
  ASSERT_NE(world::UnitTypes[kMarkedType].flags & world::kSelectable, 0u);
  struct Case {
    int team;
    bool marked;
    bool coloured;
  };
  const Case cases[] = {{0, true, true}, {5, true, true}, {6, true, false}, {-1, true, false},
                        {2, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "team " << c.team << (c.marked ? " marked" : ""));
    const uint16_t* table = GetTeamColorTable(kMarkedType, c.team, c.marked);
    ASSERT_EQ(table, core::Resources().ColorTableAt(0)) << "the file's first table, shared";
    EXPECT_EQ(table[1], c.coloured ? ScreenColours().team[c.team] : 0);
    EXPECT_EQ(table[2], PixelOf(2)) << "other entries stay";
  }
}

TEST_F(TeamColorTableTest, TypesWithoutMarkersLeaveTheTableAsItIs) {
  const uint16_t* table = GetTeamColorTable(kUnmarkedType, 0, true);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table[1], PixelOf(1));
  EXPECT_EQ(GetTeamColorTable(kMissingType, 0, true), nullptr);
  EXPECT_EQ(GetTeamColorTable(-1, 0, true), nullptr);
  EXPECT_EQ(GetTeamColorTable(world::kUnitTypeCount, 0, true), nullptr);
}

}  // namespace
}  // namespace screen
