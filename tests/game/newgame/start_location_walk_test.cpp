// A new game of two local players set up through the session: each buys its cargo and clicks its
// start square, a click inside another team's exclusion zone is refused, a click near the first
// square told of a proximity zone keeps it, and the game starts with every team's base.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "game/session/play_game_session.h"
#include "tests/game/session_fixture.h"
#include "world/deposits.h"
#include "world/game_flow_state.h"
#include "world/start_records.h"
#include "world/team_info.h"
#include "world/unit_lists.h"
#include "world/unit_type_ids.h"

namespace game {
namespace {

using game_test::SessionTest;

constexpr int kFieldWorld = 4;  // the sample set's 32 x 32 field, plain land but for its corners
using testing_support::CallsNamed;

// The set-up's map clicks come from a queue: in the start selection the game screen stores the
// clicked square in the team's start record and reports the click, as the map's click does. The
// first step of the game itself leaves it.
class StartLocationWalkTest : public SessionTest {
 protected:
  StartLocationWalkTest() {
    world.SetTeam(0, world::kTeamLocalHuman, 2);
    world.SetTeam(1, world::kTeamLocalHuman, 2);
    world.SetSetting(core::SettingKey::world, kFieldWorld);
    world.SetSetting(core::SettingKey::exclude_range, 3);
    world.SetSetting(core::SettingKey::proximity_range, 14);
    world.SetSetting(core::SettingKey::start_gold, 100);
    screen.onDispatch = [this] {
      world::GameFlowState& flow = world::GameFlow();
      if (flow.GameState == world::kGameStateStartSelection) {
        if (clicks.empty()) {
          ADD_FAILURE() << "a click more than the walk has, after " << clickers;
          flow.GameState = world::kGameStateMenus;
          return;
        }
        world::StartRecord& record = world::startRecords[flow.CurrentTeam];
        record.x = clicks.front().x;
        record.y = clicks.front().y;
        clickers += std::to_string(flow.CurrentTeam);
        clicks.pop_front();
        flow.GameState = world::kGameStateMapClick;
      } else if (flow.GameState == world::kGameStatePlayingTurn) {
        started = true;
        for (core::ListNode* node = world::StationaryUnits.Head(); node != nullptr;
             node = node->Next()) {
          const world::UNITINFO& unit = *world::ListUnit(node);
          if (unit.unit_type == world::kMiningStation) {
            stations += std::to_string(unit.team) + "@" + std::to_string(unit.grid_x) + "," +
                        std::to_string(unit.grid_y) + " ";
          }
        }
        depositCount = static_cast<int>(world::deposits.size()) - 1;
        flow.GameState = world::kGameStateMenus;
      }
    };
  }
  ~StartLocationWalkTest() override {
    world::startRecords = {};
    Quit();
  }

  int CountCalls(const std::string& call) {
    int count = 0;
    for (const std::string& entry : world.calls) {
      count += entry == call ? 1 : 0;
    }
    return count;
  }

  std::deque<world::Point> clicks;
  std::string clickers;
  bool started = false;
  std::string stations;  // the mining stations when the game started, as team@x,y
  int depositCount = 0;
};

TEST_F(StartLocationWalkTest, AClickInAnExclusionZoneIsRefusedAndTheOtherTeamChoosesAgain) {
  clicks = {{5, 5}, {7, 7}, {20, 20}, {5, 5}};
  PlayGameSession(kStartNewGame);
  EXPECT_TRUE(started) << "the game started";
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(clickers, "1001") << "team 1 first, team 0 twice, then team 1 again";
  EXPECT_EQ(CountCalls("ShowMessage(Warning: Exclusion zones overlap! Select again.)"), 1);
  EXPECT_EQ(CountCalls("ShowMessage(Select starting location.)"), 2)
      << "a team told to choose again is prompted in a box instead";
  EXPECT_EQ(world::startRecords[1].x, 5);
  EXPECT_EQ(world::startRecords[0].x, 20);
  EXPECT_EQ(world::startRecords[0].state, world::kStartChosen);
  EXPECT_EQ(world::startRecords[1].state, world::kStartChosen);
  EXPECT_NE(stations.find("0@"), std::string::npos) << stations;
  EXPECT_NE(stations.find("1@"), std::string::npos) << stations;
  EXPECT_GT(depositCount, 2);
}

TEST_F(StartLocationWalkTest, AClickNearTheNoticedSquareKeepsItInsideTheProximityZone) {
  clicks = {{5, 5}, {12, 12}, {14, 13}, {7, 6}};
  PlayGameSession(kStartNewGame);
  EXPECT_TRUE(started);
  EXPECT_EQ(clickers, "1001");
  EXPECT_EQ(CountCalls("ShowMessage(Notice: Proximity zones overlap! Select again or\nclick inside "
                       "red circle to remain at current location.)"),
            1);
  EXPECT_EQ(world::startRecords[0].x, 12) << "the noticed square, not the click beside it";
  EXPECT_EQ(world::startRecords[0].y, 12);
  EXPECT_EQ(world::startRecords[1].x, 5);
  EXPECT_EQ(world::startRecords[1].y, 5);
  EXPECT_EQ(world::startRecords[0].state, world::kStartStays);
  EXPECT_EQ(world::startRecords[1].state, world::kStartStays)
      << "both kept their squares: neither is told again";
}

TEST_F(StartLocationWalkTest, EscapeGoesBackToTheCargoAndLeavingForTheMenusEndsTheSetUp) {
  std::vector<int32_t> leaves = {world::kGameStateStartSelectionCancelled, world::kGameStateMenus};
  int asked = 0;
  screen.onDispatch = [&] {
    ASSERT_LT(asked, 2);
    world::GameFlow().GameState = leaves[static_cast<size_t>(asked++)];
  };
  PlayGameSession(kStartNewGame);
  EXPECT_EQ(asked, 2) << "Esc chose the cargo again, and the selection began anew";
  EXPECT_FALSE(started);
  EXPECT_EQ(world::GameFlow().GameState, world::kGameStateMenus);
  EXPECT_TRUE(world::deposits.size() <= 1) << "no map populated";
}

}  // namespace
}  // namespace game
