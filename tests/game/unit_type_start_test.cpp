// Resource start-up over the sample data set as the game installs it: the minimap pictures, the
// teams' flag bits and the unit types, then the cache flush and the graphics coming back on use.
#include "game/unit_type_start.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/clan_attributes.h"
#include "core/resources.h"
#include "core/settings.h"
#include "screen/minimap_buffer.h"
#include "screen/unit_type_graphics.h"
#include "tests/core/resource_fixture.h"
#include "tests/core/temp_folder.h"
#include "tools/sample_resources.h"
#include "world/overview_map.h"
#include "world/team_unit_values.h"
#include "world/unit_types.h"

namespace game {
namespace {

using world::UnitTypes;

// Runs each test with the enhanced graphics setting at 1 and at 0. SetUp prepares the setting, the
// hooks and a sample resource file in a temporary folder, but leaves the loading to the tests,
// which call core::InitResources themselves before looking at anything.
class UnitTypeStartTest : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    core::GlobalSettings().SetSettingInt(core::SettingKey::enhanced_graphics, GetParam());
    core::ResourceHooks hooks{};
    // The hooks have to be set before InitResources, because it is through them that the core code
    // reaches the unit types: one fills them at the start, the other drops their graphics on a
    // flush.
    hooks.startUnitTypes = StartUnitTypes;
    hooks.dropUnitGraphics = DropUnitGraphics;
    core::SetResourceHooks(hooks);
    core::test_support::WriteBytes(folder_.Path(core::kMainResourceFileName),
                                   tools::BuildSampleResourceFile());
  }
  // All of this is global and would outlive the test, so it is put back by hand. TearDown runs
  // before the members are destroyed, so the archive is replaced while folder_ still exists.
  void TearDown() override {
    core::CloseClanAttributes();
    core::SetUnitTypeNameFunction(nullptr);
    core::SetResourceHooks({});
    core::Resources() = core::ResourceArchive();
    UnitTypes = {};
    core::GlobalSettings().SetSettingInt(core::SettingKey::enhanced_graphics, 1);
  }

  core::test_support::TempFolder folder_;
};

// One picture is enough, since a type may lack some of them: the smoke trail has no shadow.
bool HasGraphics(const world::UnitTypeInfo& record) {
  return record.image != nullptr || record.shadow != nullptr || record.animation != nullptr;
}

TEST_P(UnitTypeStartTest, FillsTheMinimapsTeamFlagsAndUnitTypes) {
  ASSERT_EQ(core::InitResources(folder_.Path("")), core::kResourceOk);

  EXPECT_EQ(world::overviewMap.plain.size(), 112u * 112u);
  EXPECT_EQ(world::overviewMap.shown.size(), 112u * 112u);
  EXPECT_EQ(screen::minimapScreenBuffer.size(), 112u * 112u);

  std::array<uint16_t, world::kTeamValueTables> flags{};
  for (int team = 0; team < world::kTeamValueTables; ++team) {
    flags[team] = world::teamUnitValues[team].teamFlag;
  }
  // Teams 0 to 5 take one bit each from the top down, 0x8000 halved five times to 0x0400. The
  // seventh table gets 1 and does not continue the row.
  EXPECT_EQ(flags, (std::array<uint16_t, 7>{0x8000, 0x4000, 0x2000, 0x1000, 0x0800, 0x0400, 1}));

  for (int type = 0; type < world::kUnitTypeCount; ++type) {
    EXPECT_STREQ(UnitTypes[type].name, world::DefaultUnitTypes[type].name) << type;
    EXPECT_NE(UnitTypes[type].frameData, nullptr) << type;
    // These two types have their graphics right after the start. The others have just a name and
    // frame data until something loads the rest.
    if (type != world::kStasisBubbleType && type != world::kSmokeTrailType) {
      EXPECT_FALSE(HasGraphics(UnitTypes[type])) << type;
    }
  }
  const world::UnitTypeInfo& bubble = UnitTypes[world::kStasisBubbleType];
  EXPECT_NE(bubble.image, nullptr);
  EXPECT_NE(bubble.shadow, nullptr);
  EXPECT_NE(bubble.animation, nullptr);
  const world::UnitTypeInfo& smoke = UnitTypes[world::kSmokeTrailType];
  EXPECT_NE(smoke.image, nullptr);
  EXPECT_EQ(smoke.shadow, nullptr) << "the smoke trail has no shadow";
  EXPECT_NE(smoke.animation, nullptr);
}

TEST_P(UnitTypeStartTest, FlushDropsWhatTheCacheHeldAndGraphicsComeBackOnUse) {
  ASSERT_EQ(core::InitResources(folder_.Path("")), core::kResourceOk);
  core::FlushResourceCache();
  for (int type = 0; type < world::kUnitTypeCount; ++type) {
    EXPECT_FALSE(HasGraphics(UnitTypes[type])) << type;
    // The frame data goes with the graphics, so a pointer kept from before a flush must not be
    // used after it. The names stay.
    EXPECT_EQ(UnitTypes[type].frameData, nullptr) << type;
    EXPECT_STREQ(UnitTypes[type].name, world::DefaultUnitTypes[type].name) << type;
  }
  world::UnitTypeInfo& bubble = UnitTypes[world::kStasisBubbleType];
  screen::LoadUnitTypeGraphics(bubble, world::kStasisBubbleType);
  EXPECT_NE(bubble.image, nullptr);
  // The record shares the cache's own pointer and holds no copy, which is why a flush has to clear
  // it.
  EXPECT_EQ(bubble.image, core::GetResourceData(world::kStasisBubbleType));
  EXPECT_NE(bubble.shadow, nullptr);
  EXPECT_NE(bubble.animation, nullptr);
}

TEST_P(UnitTypeStartTest, ClanLinesAreFoundByTheUnitTypesNames) {
  ASSERT_EQ(core::InitResources(folder_.Path("")), core::kResourceOk);
  // The clan lines are matched by type name, so this function must be set before an entry is
  // looked up by type number.
  core::SetUnitTypeNameFunction(world::UnitTypeName);
  ASSERT_TRUE(core::OpenClanAttributes());
  constexpr int kClanA = 1;
  constexpr int kTank = 38;
  // Finding the entry comes first, as ReadClanModifier takes no clan or type and reads from the
  // entry found last.
  ASSERT_TRUE(core::FindClanUnitEntry(kClanA, kTank));
  int16_t attribute = 0;
  int16_t value = 0;
  ASSERT_TRUE(core::ReadClanModifier(&attribute, &value));
  EXPECT_EQ(attribute, core::kClanAttributeArmor);
  EXPECT_EQ(value, 2);
  // A type without a line for the clan gives false.
  EXPECT_FALSE(core::FindClanUnitEntry(kClanA, world::kStasisBubbleType));
}

INSTANTIATE_TEST_SUITE_P(EnhancedGraphics, UnitTypeStartTest, testing::Values(1, 0),
                         [](const testing::TestParamInfo<int>& param) {
                           // Names the two runs by the setting, so a failure shows which one it
                           // came from.
                           return param.param != 0 ? std::string("On") : std::string("Off");
                         });

}  // namespace
}  // namespace game
