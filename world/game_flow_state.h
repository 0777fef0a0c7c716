// Game flow's globals that the world model reads. Game flow owns them and sets them as a game
// starts and runs; the world model only reads them. One record, so a test resets it whole
// (GameFlow() = {}).
#pragma once

#include <cstdint>

namespace world {

// Play modes. Stored in saved games and sent to peers: never renumber.
constexpr uint8_t kPlayModeTurns = 0;         // one team after another
constexpr uint8_t kPlayModeSimultaneous = 1;  // simultaneous turns
constexpr uint8_t kPlayModeRealTime = 2;
constexpr uint8_t kPlayModeEndPhase = 3;

// Game states. Saved with a game: never renumber.
constexpr int32_t kGameStateMenus = 3;           // back to the menus
constexpr int32_t kGameStateNewGameSetUp = 6;    // a new game is being set up in the menus
constexpr int32_t kGameStateStartSelection = 7;  // start locations and cargo are chosen
constexpr int32_t kGameStatePlayingTurn = 8;     // a turn runs
constexpr int32_t kGameStateTurnEnded =
    9;  // the active (or, at once, the local) team ended its turn
constexpr int32_t kGameStateLoading = 10;   // a game is being loaded, or was loaded during play
constexpr int32_t kGameStateStarting = 11;  // a turn or a game is starting
constexpr int32_t kGameStatePlacingStartUnits = 12;
constexpr int32_t kGameStateMapClick = 13;                 // the game screen's map clicks
constexpr int32_t kGameStateStartSelectionCancelled = 14;  // Esc in the start-location selection
constexpr int32_t kGameStateQuit = 16;                     // leave the program

// The fastest game speed: the most ticks a real-time frame advances.
constexpr int16_t kMaxGameSpeed = 20;

// The game loop's state. Each state set is written to the run's trace ("state N"), so that a
// scripted run can follow the game from the menus into a game and back.
class GameStateValue {
 public:
  constexpr GameStateValue() = default;
  GameStateValue& operator=(int32_t state);
  operator int32_t() const { return value_; }

 private:
  int32_t value_ = kGameStateMenus;
};

struct GameFlowState {
  GameStateValue GameState;                   // the game loop's state
  int32_t ResumeGameState = kGameStateMenus;  // the state a loaded game resumes in
  uint8_t PlayMode = kPlayModeTurns;
  uint8_t HotSeat = 0;          // set in hot-seat play
  int16_t GameSpeed = 0;        // ticks a real-time frame advances (1280 to a turn), at most 20
  uint32_t FrameStartTick = 0;  // the tick count (os::TickMs) at the start of the current frame
  int32_t TurnNumber = 0;
  uint8_t TurnTeam = 0;  // the team whose turn the turn loop runs (the active team)
  uint8_t CurrentTeam = 0;
  int16_t WindSpeed = 0;      // 0 calm, up to 2
  int16_t WindDirection = 0;  // 0 north to 7 north-west, clockwise
  int16_t WindCountdown = 0;  // ticks until the wind changes
  // Set while the unit update runs the first pass of a new frame: idle motions (bobbing, a turret
  // looking around) move a unit at most once a frame.
  uint8_t NewFrame = 0;
  // Set while units at rest may start idle animations: the effects are on and the previous frame
  // step left some of its idle-animation budget.
  uint8_t IdleAnimationsOn = 0;
  // The frame step's flags, cleared as each step begins. A shot or explosion plays: in sequential
  // play nothing new fires, and the frame's budgeted work waits.
  uint8_t ShotInProgress = 0;
  // A unit fires, steals or disables: the computer player waits.
  uint8_t UnitActionInProgress = 0;
  // Idle animations that units in view may still start in this step (5 a step); at the end of
  // the step, what the step left.
  int16_t IdleAnimationBudget = 5;
  uint8_t DemoPlayback = 0;       // the game runs from a demo save: the view follows every team
  uint32_t LastAutosaveTick = 0;  // the tick count (os::TickMs) of the last autosave
};

GameFlowState& GameFlow();

// The ticks the running frame advances: GameSpeed held to 0 .. kMaxGameSpeed.
int FrameTicks();

}  // namespace world
