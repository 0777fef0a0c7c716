// The game screen as a game shows it, for tests of the screen's frame, input and overlays: the
// headless window system with the sample data, a clean world model with the screen's own
// services (the layers above it recorded), a fixture world loaded as the game loads worlds, the
// game screen's frame in a layout with its panes, the map view placed, zoomed and centred, a game
// in game state 8 with team 0 a local player, and the virtual clock.
//
// Input goes into the real queues: keys into the input queue, the mouse moved and its buttons set
// on the headless device, and the mouse button queue sampled in the test's own thread where the
// program's 50 ms thread would. Interface and unit sound requests and the cursor shown are
// recorded. Every global of the game screen is put back at the end.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/clan_attributes.h"
#include "core/setting_keys.h"
#include "core/smart_object.h"
#include "os/ticks.h"
#include "platform/input.h"
#include "platform/keyboard_state.h"
#include "platform/mouse_cursor.h"
#include "platform/window_manager.h"
#include "screen/frame/game_screen.h"
#include "screen/input/map_view_control.h"
#include "screen/messages/message_box.h"
#include "screen/mouse_cursors.h"
#include "screen/mouse_queue.h"
#include "screen/screen_layout.h"
#include "screen/unit_type_graphics.h"
#include "screen/world_screen_services.h"
#include "sound/sound_manager.h"
#include "tests/support/screen_globals.h"
#include "tests/support/test_world.h"
#include "tests/support/window_system_fixture.h"
#include "tools/fixture_worlds.h"
#include "world/game_flow_state.h"
#include "world/screen_state.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_types.h"
#include "world/world_map.h"

namespace testing_support {

class GameScreenFixture : public WindowSystemTest {
 protected:
  // The sample set names world 4 "WORLD5.DMO"; fixture worlds are written under that name.
  static constexpr int kSampleWorld = 4;
  static constexpr uint32_t kClockStart = 100000;

  // Key numbers of the keyboard state: the modifiers, the arrows and their keypad twins.
  static constexpr uint8_t kLeftCtrl = 29;
  static constexpr uint8_t kLeftAlt = 56;
  static constexpr uint8_t kKeypadUp = 72;
  static constexpr uint8_t kKeypadLeft = 75;
  static constexpr uint8_t kKeypadRight = 77;
  static constexpr uint8_t kKeypadDown = 80;
  static constexpr uint8_t kArrowUpKey = 72 + 128;
  static constexpr uint8_t kArrowLeftKey = 75 + 128;
  static constexpr uint8_t kArrowRightKey = 77 + 128;
  static constexpr uint8_t kArrowDownKey = 80 + 128;

  void SetUp() override {
    WindowSystemTest::SetUp();
    world_ = std::make_unique<TestWorld>();
    StartWithSampleData();
    core::OpenClanAttributes();
    core::SetUnitTypeNameFunction(world::UnitTypeName);
    world::InstallServices<world::ScreenServices>(&screenServices_);
    world_->SetSetting(core::SettingKey::enhanced_graphics, 1);
    for (int team = 0; team < world::kPlayerTeams; ++team) {
      world_->SetTeam(team, team < 2 ? world::kTeamLocalHuman : world::kTeamNone, 1);
    }
    for (int type = 0; type < world::kUnitTypeCount; ++type) {
      screen::InitUnitTypeFromDefaults(world::UnitTypes[type], world::DefaultUnitTypes[type]);
      screen::LoadUnitTypeGraphics(world::UnitTypes[type], type);
    }
    window_ = platform::WindowCreate(0, 0, 640, 480, 0, platform::kWindowNeverRaise);
    ASSERT_GT(window_, 0);
    platform::WindowShow(window_);
    screen::BindScreenLayouts(window_, platform::WindowGetBuffer(window_));
    ResetScreenGlobals();
    screen::ClearMouseQueue();
    sound::GlobalSoundManager().SetRequestObserver(
        [this](const sound::SoundRequest& request) { soundRequests_.push_back(request); });
  }

  void TearDown() override {
    sound::GlobalSoundManager().SetRequestObserver(nullptr);
    sound::GlobalSoundManager().StopAll();
    world::GameScreenState().SelectedUnit = nullptr;
    screen::ClearMessageArea();
    screen::TheGameScreen().Destroy();
    screen::TheGameScreen().Reset(0);
    screen::SetSpyCamViewShown(false);
    for (int key = 0; key < 256; ++key) {
      platform::Keyboard().keyState[key] = 0;
    }
    platform::InputFlush();
    screen::ClearMouseQueue();
    ForgetUnits();
    world_.reset();
    ResetScreenGlobals();
    screen::BindScreenLayouts(0, nullptr);
    screen::SetCurrentLayout(0);
    WindowSystemTest::TearDown();
  }

  // The fixture world as the game's current map, the teams of a new game (0 and 1 local players)
  // on it, game state 8 in the given play mode with team 0's turn, and the game screen in the
  // layout with the map view at the square size and tilt, centred on world pixel (x, y).
  void StartGame(const tools::FixtureWorld& fixture, int squareSize, int tilt, int centreX,
                 int centreY, int layout = 0, uint8_t playMode = world::kPlayModeTurns) {
    fixture_ = fixture;
    std::string error;
    ASSERT_TRUE(tools::WriteFixtureWorld(fixture, (folder() / "WORLD5.DMO").string(), &error))
        << error;
    world_->gameFlow.programFolder = folder().string() + "/";
    world::LoadWorldMap(kSampleWorld);
    world_->StartGame(world::worldMap.mapWidth, world::worldMap.mapHeight);
    world::GameFlowState& flow = world::GameFlow();
    flow.GameState = world::kGameStatePlayingTurn;
    flow.PlayMode = playMode;
    flow.CurrentTeam = 0;
    flow.TurnTeam = 0;
    flow.TurnNumber = 1;
    flow.FrameStartTick = os::TickMs();
    world::GameScreenState().ViewingTeam = 0;
    screen::TheGameScreen().Reset(layout);
    screen::TheGameScreen().ChangeLayout(layout);
    screen::TheGameScreen().EnableControls();
    screen::SetMapView(screen::kMapViewZoom, squareSize, tilt, true);
    screen::SetMapView(screen::kMapViewCentre, centreX, centreY, true);
  }

  world::UNITINFO* Place(int type, int team, int x, int y, int facing = 0) {
    auto* unit = new world::UNITINFO(type, team, static_cast<uint16_t>(units_.size() + 1), facing);
    units_.emplace_back(unit);
    unit->visible_to.fill(1);
    unit->PlaceAt(x, y, true);
    return unit;
  }

  // Lets go of the placed units (the next world load takes them out of the game). A group list
  // holds its members, so they leave their groups first, or the units and the list would outlive
  // the test.
  void ForgetUnits() {
    for (core::SmartPointer& held : units_) {
      auto* unit = static_cast<world::UNITINFO*>(held.Get());
      unit->DropOutOfGroup();
      unit->ClearUnitLinks();
    }
    units_.clear();
  }

  // A key or button code into the input queue.
  void TypeKey(int code) { platform::InputAddKey(code); }
  // A key of the keyboard state held down or let go.
  void HoldKey(uint8_t keyNumber, bool down) {
    platform::Keyboard().keyState[keyNumber] = down ? 1 : 0;
  }
  // The mouse to a screen point, its buttons as given (bit 0 left, bit 1 right); then the mouse
  // button queue takes what changed, as the 50 ms thread would.
  void Mouse(int x, int y, uint8_t buttons = 0) {
    int atX = 0;
    int atY = 0;
    platform::MouseGetPosition(&atX, &atY);
    backend().InjectMouse(x - atX, y - atY, buttons);
    platform::InputPollMouse();
    screen::PollMouseButtons();
  }
  // The screen point of a map view point (relative to the view's layout element).
  int MapX(int x) const { return screen::GetLayoutRect(screen::kMapViewElement)->left + x; }
  int MapY(int y) const { return screen::GetLayoutRect(screen::kMapViewElement)->top + y; }

  void Advance(uint32_t ms) { clock_.clock().Advance(ms); }

  // The interface sounds asked for since the last call.
  std::vector<int> TakeInterfaceSounds() {
    std::vector<int> ids;
    for (const sound::SoundRequest& request : soundRequests_) {
      if (request.kind == sound::kSoundInterface) {
        ids.push_back(request.soundId);
      }
    }
    soundRequests_.clear();
    return ids;
  }

  int Cursor() const { return screen::GetMouseCursor(); }

  // Where a test writes a picture to look at: QOR2_LOOK_DIR when set, else the test's folder.
  std::filesystem::path LookPath(const std::string& name) const {
    const char* dir = std::getenv("QOR2_LOOK_DIR");
    return (dir != nullptr ? std::filesystem::path(dir) : folder()) / name;
  }

  os::ScopedVirtualClock clock_{kClockStart};
  std::unique_ptr<TestWorld> world_;
  screen::WorldScreenServices screenServices_;
  int window_ = -1;
  tools::FixtureWorld fixture_;
  std::vector<core::SmartPointer> units_;
  std::vector<sound::SoundRequest> soundRequests_;
};

}  // namespace testing_support
