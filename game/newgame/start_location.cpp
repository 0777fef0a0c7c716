// RunStartSetup, RunCargoSelection, PromptStartLocation, SelectStartLocation and
// ReselectStartLocations.
#include "game/newgame/start_location.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/clan_attributes.h"
#include "core/setting_keys.h"
#include "core/settings.h"
#include "core/timer.h"
#include "game/newgame/new_game_setup.h"
#include "game/newgame/start_zones.h"
#include "game/session/game_screen_loop.h"
#include "game/unit_birth.h"
#include "game/unit_death.h"
#include "game/unit_placement.h"
#include "os/ticks.h"
#include "platform/mouse_cursor.h"
#include "screen/messages/show_message.h"
#include "screen/mouse_cursors.h"
#include "screen/mouse_queue.h"
#include "world/game_flow_state.h"
#include "world/screen_services.h"
#include "world/sound_services.h"
#include "world/start_records.h"
#include "world/team_info.h"
#include "world/team_names.h"
#include "world/unit.h"
#include "world/unit_type_ids.h"
#include "world/unit_values.h"
#include "world/world_map.h"

namespace game {
namespace {

using core::SettingKey;

constexpr int kOverlayRange = 0;
constexpr int kOverlayScan = 2;
constexpr int kStartLocationVoice = 2032;
constexpr int kStayReach = 3;  // squares round the noticed square where a click keeps it
constexpr int kPointerCursor = 1;
constexpr int kOverviewZoom = 4;
// A frame that never comes cannot hold the circles: each of their steps waits at most this long.
constexpr uint32_t kCircleFrameLimitMs = 1000;

int Setting(SettingKey key) { return core::GlobalSettings().GetSettingInt(key); }
world::ScreenServices& Screen() { return world::Services<world::ScreenServices>(); }

bool PlayerLeft(int32_t state) {
  return state == world::kGameStateStartSelectionCancelled || state == world::kGameStateMenus ||
         state == world::kGameStateQuit;
}

// The view at zoom 4 on the map's middle, drawn.
void ShowWholeMap() {
  const int x = world::worldMap.mapWidth * 32;
  const int y = world::worldMap.mapHeight * 32;
  Screen().SetMapView(kOverviewZoom, 0, x, y, 0);
  GameFrameUpdate(true);
}

void WaitForFrame() {
  const uint32_t start = core::TimerNow();
  while (!GameFrameUpdate(false) && core::TimerElapsed(start) < kCircleFrameLimitMs) {
    os::SleepMs(1);
  }
}

// The Constructor that marks the square being chosen: its range circle shows the proximity zone
// and its scan circle the exclusion zone. Its values are the team's, so it puts them back.
class StartMarker {
 public:
  StartMarker(int team, int x, int y)
      : held_(CreateUnit(world::kConstructor, team, x, y, 0, true, true)) {
    if (world::UnitValues* values = Values()) {
      scan_ = values->scan;
      range_ = values->range;
    }
    Screen().SetOverlayToggle(kOverlayRange, true);
    Screen().SetOverlayToggle(kOverlayScan, true);
    Screen().SetOverlayToggle(world::kOverlayFog, false);
  }
  ~StartMarker() {
    if (world::UnitValues* values = Values()) {
      values->scan = scan_;
      values->range = range_;
    }
    Screen().SetOverlayToggle(kOverlayRange, false);
    Screen().SetOverlayToggle(kOverlayScan, false);
    if (Unit() != nullptr) {
      DestroyUnitObject(*Unit());
    }
  }
  StartMarker(const StartMarker&) = delete;
  StartMarker& operator=(const StartMarker&) = delete;

  // The marker on the square, its circles growing out to the two zones.
  void ShowAt(int x, int y) {
    world::UNITINFO* unit = Unit();
    world::UnitValues* values = Values();
    if (unit == nullptr || values == nullptr) {
      return;
    }
    PlaceUnitAtSquare(*unit, x, y);
    Screen().InvalidateMapView();
    const int exclude = Setting(SettingKey::exclude_range);
    const int proximity = Setting(SettingKey::proximity_range);
    values->scan = 0;
    for (int radius = 1; radius <= proximity; ++radius) {
      values->range = static_cast<int16_t>(radius);
      if (values->scan < exclude) {
        ++values->scan;
      }
      Screen().InvalidateMapRect({(x - radius) * 64, (y - radius) * 64, (x + radius + 1) * 64 - 1,
                                  (y + radius + 1) * 64 - 1},
                                 0);
      WaitForFrame();
    }
  }

 private:
  world::UNITINFO* Unit() const { return static_cast<world::UNITINFO*>(held_.Get()); }
  world::UnitValues* Values() const { return Unit() != nullptr ? Unit()->BaseValues() : nullptr; }

  core::SmartPointer held_;
  int16_t scan_ = 0;
  int16_t range_ = 0;
};

// Game-screen steps until the map click changes the state: the square clicked, or the player
// left. True when a square was clicked.
bool AwaitStartClick() {
  world::GameFlowState& flow = world::GameFlow();
  screen::ClearMouseQueue();
  flow.GameState = world::kGameStateStartSelection;
  while (flow.GameState == world::kGameStateStartSelection) {
    GameScreenStep();
  }
  if (PlayerLeft(flow.GameState)) {
    return false;
  }
  flow.GameState = world::kGameStateStartSelection;
  screen::SetMouseCursor(kPointerCursor);
  return true;
}

// The team's new square against every other local human team's: 3 when an exclusion zone
// overlaps (that team chooses again), 2 when a proximity zone does (that team is told), else 0.
int CheckOtherTeams(int team) {
  int result = kZonesApart;
  for (int other = world::kPlayerTeams - 1; other >= 0; --other) {
    if (other == team || world::teams[other].kind != world::kTeamLocalHuman) {
      continue;
    }
    world::StartRecord& record = world::startRecords[other];
    const int zones = CheckStartZones(team, other);
    if (zones == kZonesExclusion) {
      result = kZonesExclusion;
      record.state = world::kStartExcluded;
    } else if (zones == kZonesProximity) {
      if (result != kZonesExclusion) {
        result = kZonesProximity;
      }
      if (record.state == world::kStartChosen || record.state == world::kStartChoose) {
        record.state = world::kStartProximityNotice;
      }
    }
  }
  return result;
}

}  // namespace

void PromptStartLocation(int team) {
  const std::string text =
      std::string(world::StandardTeamName(team)) + ":\nSelect starting location.";
  screen::ShowMessage(text.c_str(), true, true, false);
}

bool RunCargoSelection(int team) {
  if (world::GameFlow().HotSeat != 0) {
    const std::string text =
        std::string(world::StandardTeamName(team)) + ":\nBegin cargo selection.";
    screen::ShowMessage(text.c_str(), true, true, false);
  }
  return Screen().RunCargoMenu(team);
}

bool SelectStartLocation(int team) {
  world::StartRecord& record = world::startRecords[team];
  int32_t state = record.state;
  if (state == world::kStartChoose) {
    Screen().ShowMessage("Select starting location.");
    world::Services<world::SoundServices>().PlayVoice(kStartLocationVoice, kStartLocationVoice, 0);
  }
  std::unique_ptr<StartMarker> marker;
  // The square whose proximity circle a click may stay in: the team's own until told otherwise.
  world::Point noticed{record.x, record.y};
  while (state != world::kStartChosen && state != world::kStartCancelled) {
    if (!AwaitStartClick()) {
      state = world::kStartCancelled;
      break;
    }
    if (!marker) {
      marker = std::make_unique<StartMarker>(team, record.x, record.y);
    }
    if (state == world::kStartProximityNotice) {
      const bool near = std::abs(record.x - noticed.x) <= kStayReach &&
                        std::abs(record.y - noticed.y) <= kStayReach;
      if (near) {
        record.x = noticed.x;
        record.y = noticed.y;
      }
      state = near ? world::kStartStays : world::kStartChoose;
    }
    if (state == world::kStartChoose || state == world::kStartProximityNotice ||
        state == world::kStartExcluded) {
      marker->ShowAt(record.x, record.y);
    }
    record.state = state;
    const int result = CheckOtherTeams(team);
    if (result == kZonesExclusion) {
      Screen().ShowMessage("Warning: Exclusion zones overlap! Select again.");
      state = world::kStartChoose;
    } else if (result == kZonesProximity && state != world::kStartStays) {
      Screen().ShowMessage(
          "Notice: Proximity zones overlap! Select again or\nclick inside red circle to remain at "
          "current location.");
      noticed = {record.x, record.y};
      state = world::kStartProximityNotice;
    } else {
      state = world::kStartChosen;
    }
  }
  // A square kept inside another team's proximity circle stays marked so: when both teams kept
  // theirs, neither is told of the other again.
  if (state != world::kStartChosen || record.state != world::kStartStays) {
    record.state = state;
  }
  marker.reset();
  return state == world::kStartChosen;
}

bool RunStartSetup(int team) {
  world::GameFlowState& flow = world::GameFlow();
  flow.GameState = world::kGameStateStartSelection;
  platform::MouseShow();
  flow.CurrentTeam = static_cast<uint8_t>(team);
  flow.TurnTeam = static_cast<uint8_t>(team);
  const int clan = world::teams[team].clan;
  core::GlobalSettings().SetSettingInt(SettingKey::player_clan, clan);
  if (NewMapLoaded()) {
    ShowWholeMap();
  }
  while (true) {
    flow.GameState = world::kGameStateStartSelection;
    const bool noGold = core::GetClanGold(clan) + Setting(SettingKey::start_gold) == 0;
    if (noGold) {
      world::BuildDefaultCargo(team);
    } else if (!RunCargoSelection(team)) {
      return false;
    }
    if (NewMapLoaded()) {
      GameFrameUpdate(true);
    } else {
      LoadNewMapFor(team);
    }
    if (noGold && flow.HotSeat != 0) {
      PromptStartLocation(team);
    }
    world::startRecords[team].state = world::kStartChoose;
    if (SelectStartLocation(team)) {
      // The credit the purchase menu left is kept: the team starts with it, as a computer team
      // does.
      Screen().ClearMessageArea();
      return true;
    }
    if (flow.GameState == world::kGameStateMenus || flow.GameState == world::kGameStateQuit ||
        noGold) {
      return false;
    }
  }
}

bool ReselectStartLocations() {
  world::GameFlowState& flow = world::GameFlow();
  bool chose = true;
  while (chose) {
    chose = false;
    for (int team = world::kPlayerTeams - 1; team >= 0; --team) {
      const int32_t state = world::startRecords[team].state;
      if (world::teams[team].kind != world::kTeamLocalHuman ||
          (state != world::kStartProximityNotice && state != world::kStartExcluded)) {
        continue;
      }
      flow.CurrentTeam = static_cast<uint8_t>(team);
      flow.TurnTeam = static_cast<uint8_t>(team);
      ShowWholeMap();
      Screen().CopyMainViewToSpyCam();
      PromptStartLocation(team);
      if (!SelectStartLocation(team)) {
        return false;
      }
      chose = true;
    }
  }
  return true;
}

}  // namespace game
