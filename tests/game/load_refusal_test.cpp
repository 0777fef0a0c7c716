// Saves that cannot be loaded: another version, a file cut short at any point, and numbers that
// would index a table out of range. Each is refused with a message and leaves no game behind and
// the settings as they were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/save_slots.h"
#include "game/saved_game.h"
#include "tests/game/saved_game_fixture.h"

namespace game {
namespace {

using game_test::SavedGameTest;

// Offsets in the sample game's save: the header's fields, then the body's fixed sections.
constexpr size_t kSaveTypeAt = 2;
constexpr size_t kWorldAt = 33;
constexpr size_t kHeaderKindAt = 216;
constexpr size_t kHeaderClanAt = 223;
using game_test::kDisabledTypesAt;
using game_test::kOptionsAt;
using game_test::kSquareGridsAt;
using game_test::kTeamBlockBytes;
using game_test::kTeamBlocksAt;
using game_test::kTurnStateAt;
constexpr size_t kPlayModeAt =
    kOptionsAt + 5 * 4;  // world, timer, endturn, pause_max_time, start_gold
constexpr size_t kSampleSquares = 40 * 96;
constexpr size_t kPreferencesAt = kSquareGridsAt + 2 * kSampleSquares;
constexpr size_t kUnitValuesAt = kPreferencesAt + 36;

class LoadRefusalTest : public SavedGameTest {
 protected:
  LoadRefusalTest() {
    tools::SetUpSampleGame(tools::kSampleGameWorld, 0);
    EXPECT_TRUE(SaveGame("save7.dta", "", false));
    good = folder.Read("save7.dta");
    Quit();
    noGame = Describe();
  }

  // Loads `bytes` as save 7 and checks that it is refused with `message`, leaving no game and
  // the settings untouched.
  void ExpectRefused(const std::string& bytes, const std::string& message,
                     const std::string& what) {
    folder.Write("save7.dta", bytes);
    world.calls.clear();
    game_test::IntegerSettingsKept before;
    EXPECT_FALSE(LoadGame(7, kSaveCustom, true, false)) << what;
    EXPECT_EQ(testing_support::CallsNamed(world.calls, "ShowMessage"),
              testing_support::CallLog{"ShowMessage(" + message + ")"})
        << what;
    EXPECT_EQ(Describe(), noGame) << what;
    EXPECT_EQ(before.Changed(), "") << what;
    EXPECT_EQ(world::GameFlow().CurrentTeam, 0) << what;
  }

  std::string Patched(size_t at, std::vector<uint8_t> bytes) const {
    std::string patched = good;
    for (size_t i = 0; i < bytes.size(); ++i) {
      patched[at + i] = static_cast<char>(bytes[i]);
    }
    return patched;
  }

  std::string good;
  std::string noGame;
};

TEST_F(LoadRefusalTest, AnotherVersionIsRefused) {
  ExpectRefused(Patched(0, {129, 0}), kWrongSaveVersionMessage, "version 129");
}

TEST_F(LoadRefusalTest, ASaveCutShortAnywhereIsRefused) {
  std::vector<size_t> lengths = {0,
                                 100,
                                 kOptionsAt,
                                 kDisabledTypesAt,
                                 kTeamBlocksAt,
                                 kTeamBlocksAt + kTeamBlockBytes + 7,
                                 kTurnStateAt,
                                 kSquareGridsAt,
                                 kPreferencesAt,
                                 kUnitValuesAt,
                                 good.size() - 1};
  // And through the units, hash tables, maps, groups, logs and computer players.
  for (size_t length = kUnitValuesAt; length < good.size(); length += good.size() / 97) {
    lengths.push_back(length);
  }
  for (size_t length : lengths) {
    ExpectRefused(good.substr(0, length), kDamagedSaveMessage, "cut at " + std::to_string(length));
  }
}

TEST_F(LoadRefusalTest, NumbersThatWouldIndexATableOutOfRangeAreRefused) {
  const std::vector<std::pair<std::string, std::string>> damaged = {
      {"save type 10", Patched(kSaveTypeAt, {10})},
      {"world 32", Patched(kWorldAt, {32})},
      {"header kind 5", Patched(kHeaderKindAt + 2, {5})},
      {"header clan 10", Patched(kHeaderClanAt + 1, {10})},
      {"play mode 4", Patched(kPlayModeAt, {4})},
      {"team kind 5", Patched(kTeamBlocksAt, {5})},
      {"team clan 10", Patched(kTeamBlocksAt + 2, {10})},
      {"screen layout 7", Patched(kTeamBlocksAt + 109, {7, 0})},
      {"Spy Cam slot 8", Patched(kTeamBlocksAt + 113, {8, 0})},
      {"turn team 7", Patched(kTurnStateAt, {7})},
      {"current team 6", Patched(kTurnStateAt + 1, {6})},
      {"wind speed 3", Patched(kTurnStateAt + 8, {3, 0})},
      {"wind direction 8", Patched(kTurnStateAt + 10, {8, 0})},
  };
  for (const auto& [what, bytes] : damaged) {
    ExpectRefused(bytes, kDamagedSaveMessage, what);
  }
  ExpectRefused(Patched(kWorldAt, {5}), kMissingWorldMessage, "a world the game does not have");
}

TEST_F(LoadRefusalTest, UnitsAndDepositsOffTheMapAreRefused) {
  const std::vector<std::pair<std::string, void (*)()>> damage = {
      {"a unit beyond the map's right edge",
       [] {
         world::UNITINFO* tank = world::unitIdHashTable.FindUnit(5);
         world::mapHashTable.RemoveUnit(tank);
         tank->MoveBy(64 * 40, 0);  // the map is 40 squares wide
         world::mapHashTable.AddUnit(tank, false);
       }},
      {"a deposit below the map", [] { world::deposits[3].y = 96; }},
      {"a square naming a deposit that is not there",
       [] {
         world::worldMap.depositIndexGrid.Cell(1, 1) = static_cast<uint8_t>(world::deposits.size());
       }},
  };
  for (const auto& [what, damageGame] : damage) {
    tools::SetUpSampleGame(tools::kSampleGameWorld, 0);
    damageGame();
    ASSERT_TRUE(SaveGame("save7.dta", "", false)) << what;
    const std::string damaged = folder.Read("save7.dta");
    Quit();
    ExpectRefused(damaged, kDamagedSaveMessage, what);
  }
}

}  // namespace
}  // namespace game
