// The world table's names, and the planet menu's Done and Cancel, also for a world the table has
// no row for.
#include "menus/planet_menu.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/settings.h"
#include "menus/menu_buttons.h"
#include "menus/menu_text.h"
#include "tests/menus/front_end_fixture.h"
#include "world/world_table.h"

namespace menus {
namespace {

using core::SettingKey;

// Checks a world table in which world 0 has a name and the other numbers tried have none, then a
// planet menu that must never leave that table. The menu is reached in two ways: whole runs on
// scripted input, which answer 1 for Done and 0 for Cancel, and direct calls on a PlanetMenu after
// Setup for slots and pages. The scripted tests set the world setting first, since the menu opens
// on it and Done writes it.
TEST(WorldTableTest, OnlyWorldZeroHasAName) {
  ASSERT_NE(world::GetWorldName(0), nullptr);
  EXPECT_STREQ(world::GetWorldName(0), "Zuvur EVE");
  EXPECT_EQ(world::GetWorldName(1), nullptr);
  EXPECT_EQ(world::GetWorldName(-1), nullptr);
  EXPECT_EQ(world::GetWorldName(-3547), nullptr);
  EXPECT_STREQ(world::WorldTable()[0].advice,
               "This map works best for two or three players.  All types of units will be "
               "useful.");
}

class PlanetMenuTest : public menus_test::FrontEndTest {
 protected:
  int Run(std::vector<testing_support::InputStep> steps) {
    // The script is stopped again after the run, so steps the menu did not use cannot reach the
    // next one.
    Script(std::move(steps));
    const int result = RunPlanetMenu();
    testing_support::StopInputScript();
    return result;
  }
  int World() { return core::GlobalSettings().GetSettingInt(SettingKey::world); }
};

TEST_F(PlanetMenuTest, DoneStoresTheChosenWorldAndCancelChangesNothing) {
  core::GlobalSettings().SetSettingInt(SettingKey::world, 0);
  EXPECT_EQ(Run({{kMenuPressCode + kPlanetDoneItem}, {kMenuItemReleaseCode + kPlanetDoneItem}}), 1);
  EXPECT_EQ(World(), 0);
  // Press and release of Done together make one sound.
  EXPECT_EQ(sounds, (std::vector<int>{3184}));
  EXPECT_EQ(Run({{27}}), 0);
  EXPECT_EQ(World(), 0);
}

TEST_F(PlanetMenuTest, AWorldWithoutARowOpensOnTheFirstAndDoneStoresThatOne) {
  core::GlobalSettings().SetSettingInt(SettingKey::world, 5);
  // Cancel runs first because Done replaces the 5 that both runs need.
  EXPECT_EQ(Run({{27}}), 0);
  EXPECT_EQ(World(), 5) << "Cancel keeps the setting";
  EXPECT_EQ(Run({{13}}), 1);
  EXPECT_EQ(World(), 0) << "never a world the table has none of";
}

TEST_F(PlanetMenuTest, WhileItRunsOnlyCancelAndDoneTakeInput) {
  core::GlobalSettings().SetSettingInt(SettingKey::world, 0);
  // Had the first code been taken as a click on slot 0, already chosen, the run would have ended
  // with 1.
  EXPECT_EQ(Run({{kMenuItemReleaseCode + 2}, {kMenuItemReleaseCode + 9}, {27}}), 0)
      << "the chosen slot again would have been Done";
}

TEST_F(PlanetMenuTest, SlotsAndPagesStayWithinTheTable) {
  PlanetMenu menu;
  menu.Setup();
  // The table has no row for slot 1, so the choice stays on row 0 and the menu stays open.
  menu.SelectPlanetSlot(1);  // no world there
  EXPECT_EQ(menu.chosenRow(), 0);
  EXPECT_FALSE(menu.done());
  menu.PagePlanetMenu(true);
  EXPECT_EQ(menu.page(), 0);
  menu.PagePlanetMenu(false);
  EXPECT_EQ(menu.page(), 0);
  // Row 0 has been the choice since Setup, so this selection counts as Done.
  menu.SelectPlanetSlot(0);  // the chosen one again
  EXPECT_TRUE(menu.done());
}

TEST_F(PlanetMenuTest, APictureOfTheMenuWithTheChosenWorldFramed) {
  PlanetMenu menu;
  menu.Setup();
  const char* lookDir = std::getenv("QOR2_LOOK_DIR");
  const std::filesystem::path picture =
      std::filesystem::path(lookDir != nullptr ? lookDir : folder()) / "planet_menu.ppm";
  ASSERT_TRUE(backend().WritePpm(picture.string()));
  EXPECT_EQ(ScreenPixel(336, 55), MenuHighlightColour()) << "slot 0 framed";
  // The same spot in two neighbouring slots, 468 - 336 = 132 pixels apart: a picture in one and
  // none in the other.
  EXPECT_NE(ScreenPixel(468 + 60, 55 + 50), ScreenPixel(336 + 60, 55 + 50))
      << "only slot 0 shows a world";
}

}  // namespace
}  // namespace menus
