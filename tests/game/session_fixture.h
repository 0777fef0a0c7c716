// A running game for tests of the session and turn loop: the sample game of the saved-game tests
// (a human team 0 and an alien computer team 1 in turn 12), with the game screen and the computer
// player played by the test. Each logs what it was asked: the game screen a
// "step T" for every step of team T's turn, the computer player a "computer T" for every turn it
// began; by default both end the turn at once.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/computer_player_services.h"
#include "game/session/end_team_turn.h"
#include "game/session/game_screen_loop.h"
#include "game/victory/victory_state.h"
#include "os/trace.h"
#include "tests/game/saved_game_fixture.h"
#include "world/game_flow_state.h"
#include "world/unit_orders.h"

namespace game_test {

class SessionTest : public SavedGameTest {
 protected:
  struct Screen : game::GameScreenLoop {
    explicit Screen(std::vector<std::string>& log) : log_(log) {}
    void Dispatch() override {
      log_.push_back("step " + std::to_string(world::GameFlow().TurnTeam));
      if (onDispatch) {
        onDispatch();
      } else {
        game::EndTeamTurn(world::GameFlow().TurnTeam);
      }
    }
    bool FrameUpdate(bool redrawAll) override {
      return frameUpdate ? frameUpdate(redrawAll) : true;
    }
    std::function<void()> onDispatch;
    std::function<bool(bool redrawAll)> frameUpdate;

   private:
    std::vector<std::string>& log_;
  };

  struct Computer : game::ComputerPlayerServices {
    explicit Computer(std::vector<std::string>& log) : log_(log) {}
    void BeginComputerTurn(int team) override {
      log_.push_back("computer " + std::to_string(team));
      if (endsTurn) {
        game::EndTeamTurn(team);
      }
    }
    bool endsTurn = true;

   private:
    std::vector<std::string>& log_;
  };

  SessionTest() {
    world.SetSetting(core::SettingKey::auto_save, 1);
    world::InstallServices<game::GameScreenLoop>(&screen);
    world::InstallServices<game::ComputerPlayerServices>(&computer);
    game::Victory() = {};
    os::WatchTrace();
  }
  ~SessionTest() override {
    world::InstallServices<game::GameScreenLoop>(nullptr);
    world::InstallServices<game::ComputerPlayerServices>(nullptr);
    game::Victory() = {};
  }

  // The sample game, running in `playMode`: teams 0 and 1 at the start of turn 12, every unit at
  // rest and in no group (the sample's moving tank and patrolling fighter stand, and no group
  // sets out when a turn ends: no unit loop or path manager moves them here).
  void StartSampleGame(uint8_t playMode) {
    tools::SetUpSampleGame(tools::kSampleGameWorld, 0);
    for (const core::SmartList* list : {&world::MobileUnits, &world::AirborneUnits}) {
      for (core::ListNode* node = list->Head(); node != nullptr; node = node->Next()) {
        world::UNITINFO& unit = *world::ListUnit(node);
        if (world::IsMoveOrder(unit.orders)) {
          unit.orders = world::kOrderAwaiting;
          unit.state = world::kStateStanding;
        }
        unit.DropOutOfGroup();
      }
    }
    world::GameFlow().PlayMode = playMode;
    world::GameFlow().CurrentTeam = 0;
    world::GameFlow().TurnTeam = 0;
  }

  // Trace lines written from now on that contain `text`.
  int CountTraceLines(const std::string& text) {
    int count = 0;
    for (size_t at = traceStart; (at = os::FindTraceLine(at, text)) != 0;) {
      ++count;
    }
    return count;
  }
  // Counting starts after this call.
  void MarkTrace() {
    static int marks = 0;
    const std::string mark = "test mark " + std::to_string(++marks) + ";";
    os::Trace(mark);
    traceStart = os::FindTraceLine(0, mark);
  }

  std::vector<std::string> turns;
  Screen screen{turns};
  Computer computer{turns};
  size_t traceStart = 0;
};

}  // namespace game_test
