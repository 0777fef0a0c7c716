// StartGame, ResetGameState, the zoom-in, CountHotSeatPlayers and LoadStartMap.
#include "game/session/game_start.h"

#include <algorithm>
#include <array>

#include "core/resources.h"
#include "core/setting_keys.h"
#include "core/settings.h"
#include "core/timer.h"
#include "game/computer_players.h"
#include "game/newgame/new_game_setup.h"
#include "game/paths/path_manager.h"
#include "game/program_start.h"
#include "game/save_slots.h"
#include "game/saved_game.h"
#include "game/session/game_screen_loop.h"
#include "game/session/start_kind.h"
#include "game/unit_type_start.h"
#include "game/unit_update.h"
#include "game/victory/mission_goals.h"
#include "game/victory/victory_counting.h"
#include "net/net_state.h"
#include "os/ticks.h"
#include "platform/mouse_cursor.h"
#include "screen/mouse_queue.h"
#include "sound/sound_manager.h"
#include "world/build_rules.h"
#include "world/elevation.h"
#include "world/game_flow_state.h"
#include "world/game_timer.h"
#include "world/random.h"
#include "world/scan_coverage.h"
#include "world/screen_services.h"
#include "world/screen_state.h"
#include "world/team_info.h"
#include "world/team_unit_finders.h"
#include "world/team_unit_values.h"
#include "world/unit.h"
#include "world/unit_lists.h"
#include "world/world_map.h"

namespace game {
namespace {

using core::SettingKey;

constexpr int kMusicVolumeKind = 4;
constexpr int kStartZoom = 4;
constexpr int kEndZoom = 32;
constexpr int kLowMemoryEndZoom = 16;
constexpr int kEndTilt = 22;
constexpr int kZoomStep = 3;
// A frame that never comes cannot hold the zoom-in: each of its steps waits at most this long.
constexpr uint32_t kZoomFrameLimitMs = 1000;
// The game's music: a track of the alien picture sets, or of the human ones.
constexpr int kAlienPictureSets = 2;  // picture sets above this one are the aliens'
constexpr int kFirstAlienTrack = 3128;
constexpr int kLastAlienTrack = 3133;
constexpr int kFirstHumanTrack = 3118;
constexpr int kLastHumanTrack = 3124;

int Setting(SettingKey key) { return core::GlobalSettings().GetSettingInt(key); }

world::ScreenServices& Screen() { return world::Services<world::ScreenServices>(); }

// The point the view opens on, and the unit there.
struct ViewTarget {
  world::UNITINFO* unit = nullptr;
  int x = 0;
  int y = 0;
};

// The team's stored selected unit, else its mining station, else its first unit among the mobile,
// airborne and stationary units, else the middle of the map.
ViewTarget FindViewTarget(int team) {
  world::UNITINFO* unit = static_cast<world::UNITINFO*>(world::teams[team].selectedUnit.Get());
  if (unit == nullptr) {
    unit = world::FindTeamMiningStation(team);
  }
  for (const core::SmartList* list :
       {&world::MobileUnits, &world::AirborneUnits, &world::StationaryUnits}) {
    if (unit == nullptr) {
      unit = world::FindTeamUnitInList(team, *list);
    }
  }
  if (unit == nullptr) {
    return {nullptr, world::worldMap.mapWidth * 32, world::worldMap.mapHeight * 32};
  }
  return {unit, unit->x, unit->y};
}

// Waits for the next frame of the game, bounded by the clock.
void WaitForFrame() {
  const uint32_t start = core::TimerNow();
  while (!GameFrameUpdate(false) && core::TimerElapsed(start) < kZoomFrameLimitMs) {
    os::SleepMs(1);
  }
}

int EndZoom() { return LowMemoryFlag() != 0 ? kLowMemoryEndZoom : kEndZoom; }

// From zoom 4 and no tilt down to the end zoom and tilt 22, a frame a step, centred on the target.
void ZoomIn(const ViewTarget& target) {
  const int endZoom = EndZoom();
  const int height = world::GetElevation(target.x, target.y);
  int zoom = kStartZoom;
  int tilt = 0;
  while (zoom < endZoom || tilt < kEndTilt) {
    Screen().SetMapView(zoom, tilt, target.x, target.y, height);
    WaitForFrame();
    tilt = std::min(tilt + 1, kEndTilt);
    zoom = std::min(zoom + kZoomStep, endZoom);
  }
}

// A random track of the game's music, asked to loop.
void StartGameMusic() {
  const bool alien = Screen().PictureSet() > kAlienPictureSets;
  const int first = alien ? kFirstAlienTrack : kFirstHumanTrack;
  const int last = alien ? kLastAlienTrack : kLastHumanTrack;
  sound::GlobalSoundManager().PlayMusic(first + world::GameRandom().Choice(last - first + 1),
                                        false);
}

// The view a loaded game opens on: for a campaign mission or a scenario the zoom-in onto the
// target, which becomes the team's stored view and selection with a Spy Cam camera on it.
void OpenLoadedView(int saveType) {
  world::GameFlowState& flow = world::GameFlow();
  world::TeamInfo& team = world::teams[flow.CurrentTeam];
  Screen().SetMapZoom(kStartZoom);
  const ViewTarget target = FindViewTarget(flow.CurrentTeam);
  if (saveType == kSaveCampaign || saveType == kSaveScenario || saveType == kSaveMps) {
    ZoomIn(target);
    team.viewState = {static_cast<int16_t>(EndZoom()), kEndTilt, static_cast<int16_t>(target.x),
                      static_cast<int16_t>(target.y)};
    team.selectedUnit = target.unit;
    team.spyCamOn = 1;
    Screen().AddSpyCamView(target.unit);
  } else {
    GameFrameUpdate(true);
  }
  Screen().DrawTeamMiningPanes(flow.CurrentTeam);
}

// A new game's view: the zoom-in onto the current team's start square, which becomes its stored
// view.
void OpenNewGameView() {
  world::TeamInfo& team = world::teams[world::GameFlow().CurrentTeam];
  const ViewTarget target{nullptr, team.viewState[2], team.viewState[3]};
  ZoomIn(target);
  team.viewState = {static_cast<int16_t>(EndZoom()), kEndTilt, static_cast<int16_t>(target.x),
                    static_cast<int16_t>(target.y)};
}

}  // namespace

void StartGame(int startKind) {
  world::GameFlowState& flow = world::GameFlow();
  world::ClearDisabledUnitTypes();
  ResetVictoryStatus();
  ResetGameState();
  // A network game would share its new team's clan and seed here; none is played yet.
  ResetComputerPlayers();
  ClearPathRequests();
  screen::ClearMouseQueue();
  Screen().CopyMainViewToSpyCam();
  if (startKind == kStartNewGame) {
    // A new game is no mission, and plays the victory type the player chose.
    MissionNumber() = 0;
    core::CurrentVictoryType = static_cast<int16_t>(Setting(SettingKey::victory_type));
    if (!SetUpNewGame()) {
      if (flow.GameState != world::kGameStateQuit) {
        flow.GameState = world::kGameStateMenus;
      }
      return;
    }
    OpenNewGameView();
  } else {
    flow.GameState = world::kGameStateLoading;
    const int saveType = Setting(SettingKey::game_file_type);
    if (!IsSaveType(saveType) || !LoadGame(Setting(SettingKey::game_file_number), saveType,
                                           net::NetworkGameActive == 0, false)) {
      flow.GameState = world::kGameStateMenus;
      return;
    }
    flow.GameState = world::kGameStateStarting;
    Screen().RebuildGameScreen();
    CountHotSeatPlayers();
    OpenLoadedView(saveType);
  }

  flow.GameState = world::kGameStatePlayingTurn;
  world::SetMapRevealed(world::revealAll);
  world::teams[flow.CurrentTeam].overlays[world::kOverlayFog] = 1;
  Screen().SetOverlayToggle(world::kOverlayFog, true);
  StartGameMusic();
  Screen().ShowGameStarted();
  world::TheGameTimer().Start(false);
  screen::ClearMouseQueue();
}

void ResetGameState() {
  world::GameFlowState& flow = world::GameFlow();
  sound::GlobalSoundManager().SetVolume(kMusicVolumeKind, Setting(SettingKey::music_level) / 3);
  core::FlushResourceCache();
  ResetOrderLists();
  ResetUnitTypes();
  for (int team = world::kNeutralTeam; team >= 0; --team) {
    world::InitTeamUnitValues(team);
  }
  const uint32_t seed = core::TimerNow();
  world::GameRandom().Seed(seed);
  if (net::NetworkGameActive == 0) {
    net::NetworkGameStamp = seed;
  }
  world::TheGameTimer().ResetElapsed(0);
  world::TheGameTimer().Start(false);
  Screen().ResetScreenForNewGame();
  world::ScreenState& screenState = world::GameScreenState();
  screenState.FullRedrawPending = 0;
  world::revealAll = false;
  flow.HotSeat = 0;
  core::GlobalSettings().SetSettingInt(SettingKey::all_visible, 0);
  flow.GameSpeed = static_cast<int16_t>(
      std::clamp(Setting(SettingKey::game_speed), 1, int{world::kMaxGameSpeed}));
  const int playMode = Setting(SettingKey::play_mode);
  flow.PlayMode = playMode >= world::kPlayModeTurns && playMode <= world::kPlayModeRealTime
                      ? static_cast<uint8_t>(playMode)
                      : world::kPlayModeSimultaneous;
  flow.TurnNumber = 1;
  Screen().SelectUnit(nullptr);
  screenState.SelectedUnit = nullptr;
  screenState.PlacementUnit = nullptr;
  screenState.PendingPlacementUnit = nullptr;
  screenState.PendingPlacementFlag = 0;
  screenState.GroupHotkeySlots.fill(nullptr);
  Screen().ClearWaypointList();
  Screen().ResetMapView();
}

void CountHotSeatPlayers() {
  int humans = 0;
  for (int team = 0; team < world::kPlayerTeams; ++team) {
    humans += world::teams[team].kind == world::kTeamLocalHuman ? 1 : 0;
  }
  world::GameFlowState& flow = world::GameFlow();
  flow.HotSeat = static_cast<uint8_t>(humans >= 2 ? humans : 0);
  if (flow.HotSeat != 0) {
    flow.PlayMode = world::kPlayModeTurns;
  }
}

void LoadStartMap() {
  sound::GlobalSoundManager().SetVolume(kMusicVolumeKind, 0);
  platform::MouseHide();
  world::LoadWorldMap(Setting(SettingKey::world));
  world::AllocateTeamMaps(world::worldMap.mapWidth, world::worldMap.mapHeight);
  const int x = world::worldMap.mapWidth * 32;
  const int y = world::worldMap.mapHeight * 32;
  Screen().SetMapView(kStartZoom, 0, x, y, world::GetElevation(x, y));
  GameFrameUpdate(true);
  Screen().CopyMainViewToSpyCam();
  platform::MouseShow();
}

}  // namespace game
