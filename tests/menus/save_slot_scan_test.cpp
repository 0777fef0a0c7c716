// What a slot of the Save/Load menu reads of its file: saved games by the head of their header,
// scenario files by their "description", all in the one save folder.
#include "menus/save_slot_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/setting_keys.h"
#include "game/save_slots.h"
#include "tests/menus/save_slot_files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_world.h"

namespace menus {
namespace {

using menus_test::HeaderOnlySave;

// Each test writes small files into a temporary folder, points the world's program folder at it,
// and compares what ScanSaveSlot returns for a slot number, a listed save type and the text-mode
// flag. The fixture builds a fresh folder and world for every test, so no file passes from one
// test to the next. The name table's test needs neither and uses no fixture.
class SaveSlotScanTest : public ::testing::Test {
 protected:
  SaveSlotScanTest() {
    world.gameFlow.programFolder = folder.path().string() + "/";
    // Cases whose file gives no save type expect campaign, while the scans pass custom, so a
    // result copied from the argument would fail.
    world.SetSetting(core::SettingKey::game_file_type, game::kSaveCampaign);
  }

  // Declared before the world, so the folder is destroyed after it.
  testing_support::TempDir folder;
  testing_support::TestWorld world;
};

TEST_F(SaveSlotScanTest, SavedGamesAreListedByTheirOwnHeader) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;  // empty: no file
    bool valid;
    int saveType;
    std::string description;
  };
  // Filling all 30 bytes leaves no terminator; the expected text is 29 characters, because the
  // last place must hold the NUL.
  std::vector<uint8_t> noNul = HeaderOnlySave(game::kSaveCustom, "");
  std::fill(noNul.begin() + game::kSaveDescriptionAt, noNul.begin() + game::kSaveDescriptionAt + 30,
            'x');
  // The file starts with the version, low byte first (130, 0), then the type at offset 2 and the
  // text at offset 3. Two bytes are enough for a valid slot, and one is not. The wrong version
  // still yields the file's type, but no description.
  const Case cases[] = {
      {"missing file", {}, false, game::kSaveCampaign, ""},
      {"wrong version", HeaderOnlySave(game::kSaveCustom, "Old", 129), false, game::kSaveCustom,
       ""},
      {"hot-seat save listed as custom", HeaderOnlySave(game::kSaveHotSeat, "Two of us"), true,
       game::kSaveHotSeat, "Two of us"},
      {"30 description bytes without an end", noNul, true, game::kSaveCustom, std::string(29, 'x')},
      {"version only", {130, 0}, true, game::kSaveCampaign, ""},
      {"cut in the description", {130, 0, 9, 'A', 'b'}, true, game::kSaveMps, "Ab"},
      {"one byte", {130}, false, game::kSaveCampaign, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the previous case's file; removing one that does not exist is no error.
    std::filesystem::remove(folder.Path("save7.dta"));
    if (!c.bytes.empty()) {
      folder.Write("save7.dta", c.bytes);
    }
    const SlotFile slot = ScanSaveSlot(7, game::kSaveCustom, false);
    EXPECT_EQ(slot.fileName, "save7.dta");
    EXPECT_EQ(slot.valid, c.valid);
    EXPECT_EQ(slot.saveType, c.saveType);
    EXPECT_EQ(std::string(slot.description.data()), c.description);
    EXPECT_EQ(slot.description.back(), '\0');
  }
}

TEST_F(SaveSlotScanTest, TheListedTypeNamesTheFile) {
  folder.Write("save12.hot", HeaderOnlySave(game::kSaveHotSeat, "Hot"));
  EXPECT_TRUE(ScanSaveSlot(12, game::kSaveHotSeat, false).valid);
  EXPECT_FALSE(ScanSaveSlot(12, game::kSaveCustom, false).valid);
  // The name is filled in even though no such file exists.
  EXPECT_EQ(ScanSaveSlot(12, game::kSaveScenario, false).fileName, "save12.sce");
}

TEST_F(SaveSlotScanTest, TextModeListsScenarioFilesWithTheirDescription) {
  folder.Write("scnrio1.txt",
               "name = \"Island\"\r\ndescription = \"Two bases on an island\"\r\nsize = 3\r\n");
  // The expected text is the first 29 characters, the same limit as for saved games.
  folder.Write("scnrio2.txt",
               "description = \"A description far longer than the field holds\"\r\n");
  // A file without a description is still valid; only the missing fourth one is not.
  folder.Write("scnrio3.txt", "size = 4\r\n");
  struct Case {
    int number;
    bool valid;
    std::string description;
  };
  for (const Case& c :
       {Case{1, true, "Two bases on an island"}, Case{2, true, "A description far longer than"},
        Case{3, true, ""}, Case{4, false, ""}}) {
    SCOPED_TRACE(c.number);
    const SlotFile slot = ScanSaveSlot(c.number, game::kSaveCustom, true);
    EXPECT_EQ(slot.fileName, "scnrio" + std::to_string(c.number) + ".txt");
    EXPECT_EQ(slot.valid, c.valid);
    EXPECT_EQ(std::string(slot.description.data()), c.description);
    EXPECT_EQ(slot.saveType, game::kSaveCampaign);  // a text file holds no save type
  }
}

TEST(SaveTypeName, NamesTheTenTypesAndNothingElse) {
  const char* names[] = {"Custom", "",      "Campaign", "Hot seat", "Multi",
                         "Demo",   "Debug", "Text",     "Scenario", "MPS"};
  for (int type = 0; type < 10; ++type) {
    EXPECT_STREQ(SaveTypeName(type), names[type]) << type;
  }
  // The values just outside both ends, and the largest a type byte can hold.
  for (int type : {-1, 10, 255}) {
    EXPECT_STREQ(SaveTypeName(type), "") << type;
  }
}

}  // namespace
}  // namespace menus
