// qor2data check-save: a save read with the game's own loader, described in plain facts, or the
// game's reason to refuse it.
#include "tools/check_save.h"

#include <gtest/gtest.h>

#include <string>

#include "game/saved_game.h"
#include "tests/game/saved_game_fixture.h"
#include "tools/sample_resources.h"
#include "world/complex.h"
#include "world/team_unit_values.h"

namespace tools {
namespace {

// Checks the text that CheckSaveFile gives for good saves and the error it gives for bad ones. The
// constructor sets up a sample game, saves it as save1.dta, keeps the file's bytes in saved and
// quits, so a test begins with a save on disk and no game running. The tests then pass in that
// file, a save with changed stocks, or damaged copies made from the kept bytes.
class CheckSaveTest : public game_test::SavedGameTest {
 protected:
  CheckSaveTest() {
    folder.Write("qor2.res", BuildSampleResourceFile());
    SetUpSampleGame(kSampleGameWorld, 0);
    EXPECT_TRUE(game::SaveGame("save1.dta", "River valley", false));
    saved = folder.Read("save1.dta");
    Quit();
  }
  std::string saved;
};

TEST_F(CheckSaveTest, ASaveIsDescribedAsTheGameLoadsIt) {
  std::string facts;
  std::string error;
  ASSERT_TRUE(CheckSaveFile(folder.Path("save1.dta"), &facts, &error)) << error;
  // The whole text is compared, so the order of the lines counts too. Team 6 has units but no
  // stock line.
  EXPECT_EQ(facts,
            "type 0 (dta)\n"
            "version 130\n"
            "description \"River valley\"\n"
            "world 2 (WORLD3.DMO)\n"
            "team 0: kind 1, clan 2, \"\"\n"
            "team 1: kind 2, clan 9, \"\"\n"
            "team 0 stock: material 20, gold 500\n"
            "team 1 stock: material 0, gold 0\n"
            "seconds played 5\n"
            "turn 12\n"
            "units 15\n"
            "team 0 units: Depot 1, Road 1, Mining Station 1, Constructor 1, Tank 4, Fighter 2\n"
            "team 1 units: Hive 1, Spawn 1\n"
            "team 6 units: Tree 1, Eenok 1, Baby Eenok 1\n");
  EXPECT_EQ(world::MobileUnits.count, 0);  // nothing of it stays
}

TEST_F(CheckSaveTest, EachTeamsStockIsGivenInWholeUnits) {
  SetUpSampleGame(kSampleGameWorld, 0);
  // One short of eight whole units: the stock must be rounded down to 7, where rounding to the
  // nearest would give 8. Team 1 below holds exactly one unit.
  world::teamUnitValues[0].Totals()->material.storage =
      7 * world::kStockScale + world::kStockScale - 1;
  world::teamUnitValues[1].Totals()->material.storage = world::kStockScale;
  // Gold comes from credit and is not scaled; team 0 keeps the sample game's 500.
  world::teamUnitValues[1].credit = 42;
  ASSERT_TRUE(game::SaveGame("save5.dta", "", false));
  Quit();
  std::string facts;
  std::string error;
  ASSERT_TRUE(CheckSaveFile(folder.Path("save5.dta"), &facts, &error)) << error;
  EXPECT_NE(facts.find("team 0 stock: material 7, gold 500\nteam 1 stock: material 1, gold 42\n"),
            std::string::npos)
      << facts;
}

TEST_F(CheckSaveTest, ARefusedSaveGivesTheGamesReason) {
  std::string facts;
  std::string error;
  // The first half still begins with the right version, so the refusal is for damage.
  folder.Write("save2.dta", saved.substr(0, saved.size() / 2));
  EXPECT_FALSE(CheckSaveFile(folder.Path("save2.dta"), &facts, &error));
  EXPECT_EQ(error, folder.Path("save2.dta") + ": Damaged save file - Can't load.");
  // A load that fails part of the way must leave no units behind either.
  EXPECT_EQ(world::MobileUnits.count, 0);
  std::string other = saved;
  // Changing the first byte is enough to get the version message, though the rest is whole.
  other[0] = 1;
  folder.Write("save3.dta", other);
  EXPECT_FALSE(CheckSaveFile(folder.Path("save3.dta"), &facts, &error));
  EXPECT_EQ(error, folder.Path("save3.dta") + ": Wrong save version - Can't load.");
  EXPECT_FALSE(CheckSaveFile(folder.Path("save4.dta"), &facts, &error));
  EXPECT_EQ(error, "cannot read " + folder.Path("save4.dta"));
}

}  // namespace
}  // namespace tools
