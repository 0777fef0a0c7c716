// The game screen's buttons as data: the 39 control buttons of the frame (file, preferences,
// turn, overlay, camera and economy buttons) with their screen elements, captions, pictures in the
// three picture sets and click sounds; the scenario editor's twelve player and clan buttons; the
// colours their captions are drawn in.
#pragma once

#include <array>
#include <cstdint>

#include "screen/button.h"

namespace screen {

constexpr int kControlButtonCount = 39;
constexpr int kEditorButtonCount = 12;
constexpr int kPictureSets = 3;  // 0 human (layouts 0-2), 1 alien (3-5), 2 scenario editor (6)
constexpr int kEditorPictureSet = 2;
constexpr int kEditorLayout = 6;
constexpr int kNoPicture = -1;

// The control buttons other parts of the game name.
enum ControlButtonIndex : int {
  kChatButton = 7,  // "Goal" outside a network game
  kAreaButton = 8,
  kDeleteButton = 10,
  kFirstToggleButton = 11,
  kMinimap2xButton = 21,  // "Base" in the scenario editor
  kMinimapFilterButton = 22,
  kEndTurnButton = 23,
  kPauseButton = 24,
  kFirstCameraButton = 29,
  kLastCameraButton = 36,
  kCycleButton = 37,
};

// Subtracted from a button's size before its caption is centred, so that the caption sits off
// the centre of the picture by half of them.
struct CaptionMargins {
  int8_t dx = 0;
  int8_t dy = 0;
};

struct ControlButtonInfo {
  int16_t element;      // the screen element the button covers
  const char* caption;  // null for none
  // The up picture in layouts 0, 3 and 6; the down picture is the next resource.
  std::array<int16_t, kPictureSets> pictures;
  std::array<CaptionMargins, kPictureSets> margins;
  int16_t sound;  // played by the screen's dispatcher when it handles the button's code
};

extern const std::array<ControlButtonInfo, kControlButtonCount> kControlButtons;

// Control buttons from 11 on stay down until pressed again.
inline bool IsToggleControlButton(int index) { return index >= kFirstToggleButton; }
// The buttons of the SpyCam panel, which the panel makes: Area, Unit, Delete, the camera slots
// and Cycle.
inline bool IsSpyCamPanelButton(int index) {
  return (index >= kAreaButton && index <= kDeleteButton) ||
         (index >= kFirstCameraButton && index <= kCycleButton);
}

// The picture set of a layout: 0 for 0-2, 1 for 3-5, 2 for 6.
int PictureSetOfLayout(int layout);
// The up picture of a control button in a layout: the set's picture moved on by two for each
// layout after the set's first; kNoPicture when the set has none.
int ControlButtonPicture(int index, int layout);

struct EditorButtonInfo {
  int16_t element;
  int16_t picture;  // up; the down picture is the next resource
};

// Rows 0-5 choose the player (captions "1" to "6"), rows 6-11 the clan of player row - 6.
extern const std::array<EditorButtonInfo, kEditorButtonCount> kEditorButtons;
constexpr CaptionMargins kEditorCaptionMargins{2, 2};

// The clan's name by clan number, 0 "Random" to 9 "Sheevat"; "Random" outside that range.
const char* ClanName(int clan);

// Caption colours in the screen's pixel format, for the up, down and two disabled faces.
CaptionStyles ControlCaptionStyles();
CaptionStyles EndTurnCaptionStyles();
// The control buttons' colours with the team's colour as the up face's middle tone.
CaptionStyles EditorCaptionStyles(int team);

}  // namespace screen
