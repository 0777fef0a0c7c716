// The controls and panels.
#include "screen/input/screen_controls.h"

#include "platform/buffer_draw.h"
#include "platform/window_manager.h"
#include "screen/frame/game_screen.h"
#include "screen/input/screen_areas.h"
#include "screen/input/unit_selection.h"
#include "screen/map/spy_cam_view.h"
#include "screen/screen_layout.h"
#include "screen/screen_stand_ins.h"
#include "world/game_flow_state.h"
#include "world/team_info.h"

namespace screen {
namespace {

// Switches the game screen's controls off and on around other screens and draws single panels
// again. Enabling depends on the screen reporting that the controls were off; only then are the
// name button, the End Turn button, the selection and the SpyCam buttons brought up to date. The
// End Turn state is worked out afresh from the game flow each time, not remembered. Panel redraws
// use the layout's rectangles, taking either a pane's own background or a plain colour.
void EnableUnitNameButton(bool enable) {
  if (Button* button = TheGameScreen().unitNameButton()) {
    button->SetEnabled(enable, true);
  }
}

// Lets EnableGameScreenControls select a unit in a game without local humans, where no active team
// would ever pass its test.
bool AnyLocalPlayer() {
  for (int team = 0; team < world::kPlayerTeams; ++team) {
    if (world::teams[team].kind == world::kTeamLocalHuman) {
      return true;
    }
  }
  return false;
}

// The pane an area shows, or -1.
int PaneOfArea(int area) {
  switch (area) {
    case 7:
      return 8;
    case 8:
      return 9;
    case 80:
      return 5;
    case 81:
      return 6;
    case 82:
      return 7;
    default:
      return -1;
  }
}

}  // namespace

bool EndTurnButtonPressed() {
  const world::GameFlowState& flow = world::GameFlow();
  if (flow.PlayMode != world::kPlayModeTurns) {
    return flow.GameState != world::kGameStatePlayingTurn;
  }
  // The range test comes first because TurnTeam indexes the teams; a value past the last team
  // shows the button pressed.
  return flow.TurnTeam >= world::kTeamCount ||
         world::teams[flow.TurnTeam].kind != world::kTeamLocalHuman;
}

void SetEndTurnButtonForTurn() { TheGameScreen().SetEndTurnButton(EndTurnButtonPressed()); }

bool EnableGameScreenControls(world::UNITINFO* unit) {
  if (!TheGameScreen().EnableControls()) {
    return false;
  }
  EnableUnitNameButton(true);
  SetEndTurnButtonForTurn();
  const world::GameFlowState& flow = world::GameFlow();
  // Once the turn has ended in this mode the buttons are back, but no unit is selected and the
  // SpyCam slots are left as they are.
  if (flow.GameState == world::kGameStateTurnEnded && flow.PlayMode == world::kPlayModeEndPhase) {
    return true;
  }
  const bool activeLocal = flow.TurnTeam < world::kTeamCount &&
                           world::teams[flow.TurnTeam].kind == world::kTeamLocalHuman;
  if ((activeLocal || !AnyLocalPlayer()) && unit != nullptr) {
    SelectUnit(unit);
  }
  UpdateSpyCamSlotButtons();
  return true;
}

bool DisableGameScreenControls() {
  const bool wereEnabled = TheGameScreen().DisableControls();
  if (wereEnabled) {
    EnableUnitNameButton(false);
  }
  return wereEnabled;
}

void RedrawScreenPanel(int area, uint16_t colour, bool flush) {
  const WindowRect* rect = GetPlacedLayoutRect(area);
  if (rect == nullptr) {
    return;
  }
  GameScreen& screen = TheGameScreen();
  const int pane = PaneOfArea(area);
  if (pane >= 0) {
    // While the SpyCam view fills the portrait area its pane is not drawn over it, yet a flush
    // below still puts the area on the screen.
    if (!(area == kUnitPortraitArea && IsSpyCamViewShown())) {
      if (WindowRect* target = screen.GetPane(pane)) {
        screen.UpdatePane(pane, *target);
      }
    }
  } else if (rect->pixels != nullptr) {
    // The rectangle's edges are inclusive, hence the + 1: left 10 and right 19 fill 10 pixels.
    platform::BufferFill(rect->pixels, rect->right - rect->left + 1, rect->bottom - rect->top + 1,
                         rect->pitch, colour);
  }
  if (flush) {
    platform::WindowDrawRect(rect->window, {rect->left, rect->top, rect->right, rect->bottom});
  }
}

}  // namespace screen
