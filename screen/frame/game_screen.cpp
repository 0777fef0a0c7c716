// The game screen's frame: layouts, frame and control buttons.
#include "screen/frame/game_screen.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/resources.h"
#include "net/net_state.h"
#include "platform/button.h"
#include "platform/text.h"
#include "platform/window_manager.h"
#include "screen/map/spy_cam_view.h"
#include "screen/map/view_geometry.h"
#include "screen/messages/message_box.h"
#include "screen/rle_image.h"
#include "screen/screen_layout.h"
#include "world/game_flow_state.h"
#include "world/screen_state.h"
#include "world/team_info.h"

namespace screen {
namespace {

constexpr int kControlFont = 2;
constexpr int kEndTurnElement = 3;
constexpr int kTurnPlayEndTurnElement = 105;
constexpr int kFrameTurnElement = 104;  // the frame around End Turn, in turn play only
// The position in this list is the slot number: CreateFrameButtons puts entry i into
// slotButtons_[i], so the eight entries fill slots 0-7 and a longer list would run into the SpyCam
// panel's slots.
constexpr int kFrameElements[] = {83, 84, 85, 86, 87, 88, 89, kFrameTurnElement};
constexpr int kCreatedPanes = 13;  // pane 13 belongs to the SpyCam panel
// A control button's codes are one of these bases plus its screen element. For element 20 a push
// button sends 0x7014 when pressed and 1020 when released.
constexpr int kPushReleaseBase = 1000;
constexpr int kPushPressBase = 0x7000;
// The editor's buttons count from their own base: element 20 gives 1220, and the control buttons'
// release codes stay below it as long as their elements are under 200.
constexpr int kEditorCodeBase = 1200;
constexpr int32_t kControlFlags = platform::kButtonTransparent;
constexpr int32_t kEndTurnFlags = platform::kButtonTransparent | platform::kButtonStayPressed;
// The map view and message area while the starting positions are chosen (game state 7).
constexpr WindowRect kSetupMapArea{96, 16, 543, 463, 640, 0, nullptr};
constexpr int32_t kGameStateChoosingStart = 7;

// Frame pictures by layout: real-time play and the editor, then turn play.
constexpr int kFramePictures[kEditorLayout + 1][2] = {
    {3254, 3260},  // "FRAMEPIC", "FRAMEPICTB"
    {3255, 3261},  // "FRAMERT", "FRAMERTTB"
    {3256, 3262},  // "FRAMEFUL", "FRAMEFULTB"
    {3257, 3263},  // "ALNFRAME", "ALNFRAMETB"
    {3258, 3264},  // "ALNFRRIT", "ALNFRRITTB"
    {3259, 3265},  // "ALNFRFUL", "ALNFRFULTB"
    {3269, 3269},  // "SCENARIO"
};

bool RealTimePlay() { return world::GameFlow().PlayMode == world::kPlayModeRealTime; }

// Copies a rectangle's edges, keeping the target's window and pixels.
void SetEdges(WindowRect* target, const WindowRect& edges) {
  target->left = edges.left;
  target->top = edges.top;
  target->right = edges.right;
  target->bottom = edges.bottom;
}

// SetLayout uses edges of -1 to leave End Turn without a place; window and pixels stay as they
// were.
void ClearEdges(WindowRect* rect) { rect->left = rect->top = rect->right = rect->bottom = -1; }

// Edges are inclusive, hence the + 1: the setup map area runs from 96 to 543 and is 448 pixels
// wide.
int Width(const WindowRect& r) { return r.right - r.left + 1; }
int Height(const WindowRect& r) { return r.bottom - r.top + 1; }

// Takes the button over. When registration fails the button is deleted on return, so callers store
// either a registered widget or null.
std::unique_ptr<Button> RegisteredOrNull(std::unique_ptr<Button> button, int window) {
  if (button == nullptr || !button->Register(window)) {
    return nullptr;
  }
  return button;
}

}  // namespace

// The areas are copied here because SetLayout and PlaceMapView write new edges into the live
// layout rects; later layout changes start again from these copies and not from edges already
// clipped.
GameScreen::GameScreen() {
  for (int layout = 0; layout <= kEditorLayout; ++layout) {
    saved_[layout] = {StoredLayoutRect(layout, kMapViewElement),
                      StoredLayoutRect(layout, kMessageAreaElement),
                      StoredLayoutRect(layout, kInfoAreaElement)};
  }
  // Only the number is set. The frame picture stays at -1 until SetLayout runs.
  layout_ = 0;
}

GameScreen::~GameScreen() = default;

GameScreen& TheGameScreen() {
  // Built on the first call, and the constructor reads the stored layout rects, so the first call
  // must come when those can be read.
  static GameScreen screen;
  return screen;
}

void GameScreen::Reset(int layout) {
  // Clears the kept states only; a widget that already exists shows the change when CreateButtons
  // or EnableControls next sets its toggle.
  states_.fill(0);
  DeleteSlotButtons(0, kSlotButtonCount);
  SetLayout(layout);
}

void GameScreen::SetLayout(int layout) {
  if (layout < 0 || layout > kEditorLayout) {
    layout = 0;
  }
  layout_ = layout;
  // GetLayoutRect takes no layout number, so the current layout is switched before any rect is
  // fetched below.
  SetCurrentLayout(layout);
  WindowRect* endTurn = GetLayoutRect(kEndTurnElement);
  if (RealTimePlay() || pictureSet_ == kEditorPictureSet) {
    framePicture_ = kFramePictures[layout][0];
    ClearEdges(endTurn);
  } else {
    framePicture_ = kFramePictures[layout][1];
    // In turn play End Turn takes its place from element 105. SetEdges moves the edges alone, so
    // the rect is then bound to its window again.
    SetEdges(endTurn, *GetLayoutRect(kTurnPlayEndTurnElement));
    BindLayoutRect(endTurn, endTurn->window);
  }
  pictureSet_ = PictureSetOfLayout(layout);
  backdropPicture_ = kBackdropPicture;

  WindowRect* map = GetLayoutRect(kMapViewElement);
  WindowRect* message = GetLayoutRect(kMessageAreaElement);
  if (layout != kEditorLayout) {
    // While starting positions are chosen, map and message area share one rectangle whatever the
    // layout; otherwise both return to the layout's saved areas, undoing earlier clipping.
    const bool choosingStart = world::GameFlow().GameState == kGameStateChoosingStart;
    SetEdges(map, choosingStart ? kSetupMapArea : saved_[layout].mapView);
    SetEdges(message, choosingStart ? kSetupMapArea : saved_[layout].messageArea);
  }
  PlaceMapView(*map);
  // Measured from the message area as placed, which in the editor's layout is only now set.
  const int centreX = (map->left + map->right) / 2;
  const int centreY = (map->top + map->bottom) / 2;
  MapViewGeometry& view = GetMapViewGeometry();
  // The halves are whole numbers, so the two sides can differ by one. With both areas at 96-543 by
  // 16-463 the centre is 319, 239, and the distances are 223 to the left and top, 224 to the right
  // and bottom.
  view.messageLeft = centreX - message->left;
  view.messageTop = centreY - message->top;
  view.messageRight = message->right - centreX;
  view.messageBottom = message->bottom - centreY;
}

void GameScreen::PlaceMapView(const WindowRect& rect) {
  // The edges are passed on as a new Rect, since the caller's rect is the live map element itself.
  // The element is read again afterwards, and the message area is fitted to what it then holds.
  SetMapRect(platform::Rect{rect.left, rect.top, rect.right, rect.bottom});
  const WindowRect* map = GetLayoutRect(kMapViewElement);
  ClearMessageArea();
  WindowRect* message = GetLayoutRect(kMessageAreaElement);
  if (world::GameFlow().GameState == kGameStateChoosingStart) {
    SetEdges(message, *map);
  } else {
    const WindowRect& area = saved_[layout_].messageArea;
    // The message area becomes the overlap of its saved area and the map: a saved span of 100-500
    // over a map span of 96-480 gives 100-480.
    message->left = std::max(area.left, map->left);
    message->top = std::max(area.top, map->top);
    message->right = std::min(area.right, map->right);
    message->bottom = std::min(area.bottom, map->bottom);
  }
  BindLayoutRect(message, map->window);
}

void GameScreen::DrawBackdrop() const {
  const WindowRect* whole = GetLayoutRect(kWholeScreenElement);
  if (whole->pixels != nullptr) {
    DrawResourceImage(backdropPicture_, *whole, false, -1, -1);
  }
}

// The order matters. The old widgets go first, then the whole screen is painted, and the frame
// buttons come before Create because each pane copies the pixels under it as its background; a
// pane made earlier would keep a stale picture.
void GameScreen::ChangeLayout(int layout) {
  Destroy();
  SetLayout(layout);
  DrawBackdrop();
  PaintControlButtons();
  platform::WindowDraw(GetLayoutRect(kWholeScreenElement)->window);
  CreateFrameButtons();
  Create();
}

// Works without Destroy because each maker deletes its former widget or pane before making the new
// one. Slots 8-11 are not touched, and the backdrop is not painted again.
void GameScreen::Rebuild() {
  SetLayout(layout_);
  CreateFrameButtons();
  Create();
}

void GameScreen::RedrawFrame() {
  DrawBackdrop();
  PaintControlButtons();
  platform::WindowDraw(GetLayoutRect(kWholeScreenElement)->window);
}

void GameScreen::PaintControlButtons() const {
  for (int index = 0; index < kControlButtonCount; ++index) {
    // Made and deleted at once: the library leaves a deleted button's picture in the window.
    MakeControlButton(index, false);
  }
}

std::unique_ptr<Button> GameScreen::MakeControlButton(int index, bool withTurnButtons) const {
  if ((index == kEndTurnButton || index == kPauseButton) && !withTurnButtons) {
    return nullptr;
  }
  if (IsSpyCamPanelButton(index) || (index == kEndTurnButton && RealTimePlay())) {
    return nullptr;
  }
  const ControlButtonInfo& info = kControlButtons[index];
  const WindowRect* place = GetPlacedLayoutRect(info.element);
  const int picture = ControlButtonPicture(index, layout_);
  if (place == nullptr || picture == kNoPicture) {
    return nullptr;
  }
  auto button =
      std::make_unique<Button>(SpriteFaces{picture, picture + 1}, place->left, place->top);
  const bool toggle = IsToggleControlButton(index);
  const int release = kPushReleaseBase + info.element;
  // A toggle sends the same code whether it goes down or comes up, so the receiver cannot tell the
  // direction from the code. A push button has separate press and release codes.
  button->SetCodes(toggle ? release : kPushPressBase + info.element, release);
  int32_t flags = index == kEndTurnButton ? kEndTurnFlags : kControlFlags;
  // End Turn is index 23, past kFirstToggleButton, so it gets the toggle flag on top of its
  // stay-pressed flag.
  button->SetFlags(toggle ? flags | platform::kButtonToggle : flags);
  const char* caption = info.caption;
  // These two captions depend on the game and replace whatever the table holds.
  if (index == kChatButton) {
    caption = net::NetworkGameActive != 0 ? "Chat" : "Goal";
  } else if (index == kMinimap2xButton) {
    caption = pictureSet_ == kEditorPictureSet ? "Base" : "2x";
  }
  if (caption != nullptr) {
    // SetCaption takes no font, so the current text font has to be chosen before it.
    platform::TextSetFont(kControlFont);
    const CaptionMargins margins = info.margins[pictureSet_];
    button->SetCaption(caption, margins.dx, margins.dy,
                       index == kEndTurnButton ? EndTurnCaptionStyles() : ControlCaptionStyles());
  }
  button = RegisteredOrNull(std::move(button), place->window);
  if (button != nullptr) {
    button->Disable(false);
    button->SetEnabled(true, true);
  }
  return button;
}

void GameScreen::Create() {
  if (pictureSet_ == kEditorPictureSet) {
    CreateEditorButtons();
    created_ = 2;
    controlsEnabled_ = true;
  } else {
    // controlsEnabled_ is left alone here. After a Destroy it is false, so EnableControls has to
    // run before EnableControlButton and DisableControlButton have an effect.
    CreateButtons(true);
    created_ = 1;
  }
  for (int pane = 0; pane < kCreatedPanes; ++pane) {
    CreatePane(pane);
  }
  unitNameButton_.reset();
  // The unit name button lies in this pane's own window, at the window's coordinates, so it can
  // only be made after the pane loop; without the window there is no button.
  const ScreenPane& picture = panes_[kUnitPicturePane];
  if (picture.rect.window > 0) {
    auto button = std::make_unique<Button>(0, 0, picture.rect.right + 1, kUnitNameButtonHeight);
    button->SetEnabled(world::GameScreenState().SelectedUnit.Get() != nullptr, false);
    unitNameButton_ = RegisteredOrNull(std::move(button), picture.rect.window);
  }
}

void GameScreen::CreateButtons(bool withTurnButtons) {
  for (int index = 0; index < kControlButtonCount; ++index) {
    // The old widget is deleted before the new one is built. With the assignment alone both would
    // exist for a moment, and the old one would be deleted after the new one was registered in the
    // same place.
    controls_[index].reset();
    controls_[index] = MakeControlButton(index, withTurnButtons);
    if (controls_[index] != nullptr && IsToggleControlButton(index)) {
      controls_[index]->SetToggle(states_[index] != 0);
    }
  }
}

void GameScreen::CreateEditorButtons() {
  CreateButtons(false);
  editorTeam_ = world::GameFlow().CurrentTeam;
  platform::TextSetFont(kControlFont);
  for (int row = 0; row < kEditorButtonCount; ++row) {
    editorButtons_[row].reset();
    const EditorButtonInfo& info = kEditorButtons[row];
    const WindowRect* place = GetPlacedLayoutRect(info.element);
    if (place == nullptr) {
      continue;
    }
    auto button = std::make_unique<Button>(SpriteFaces{info.picture, info.picture + 1}, place->left,
                                           place->top);
    const int code = kEditorCodeBase + info.element;
    button->SetCodes(code, code);
    button->SetFlags(kControlFlags | platform::kButtonToggle);
    // Both halves lead to the same team numbers: with six player teams, row 2 is captioned "3" and
    // row 8 carries the clan name of that same team 2.
    const bool playerRow = row < world::kPlayerTeams;
    const int team = playerRow ? row : row - world::kPlayerTeams;
    const std::string caption =
        playerRow ? std::to_string(row + 1) : std::string(ClanName(world::teams[team].clan));
    button->SetCaption(caption.c_str(), kEditorCaptionMargins.dx, kEditorCaptionMargins.dy,
                       EditorCaptionStyles(team));
    editorButtons_[row] = RegisteredOrNull(std::move(button), place->window);
    if (editorButtons_[row] != nullptr) {
      // Compares the row itself, not the team, so for a current team of 0-5 one player row is down
      // and every clan row starts up.
      editorButtons_[row]->SetToggle(row == editorTeam_);
    }
  }
}

void GameScreen::CreateFrameButtons() {
  // Done before the picture is looked up, so a missing picture leaves slots 0-7 empty instead of
  // showing the former layout's frame.
  DeleteSlotButtons(0, std::size(kFrameElements));
  const std::vector<uint8_t>* picture = core::GetResourceData(framePicture_);
  if (picture == nullptr) {
    return;
  }
  for (size_t slot = 0; slot < std::size(kFrameElements); ++slot) {
    const WindowRect* place = GetPlacedLayoutRect(kFrameElements[slot]);
    if (place == nullptr || (kFrameElements[slot] == kFrameTurnElement && RealTimePlay())) {
      continue;
    }
    auto button = std::make_unique<Button>(place->left, place->top, Width(*place), Height(*place));
    // The frame picture is set as the disabled face and the button is disabled before it is
    // registered. It gets no codes, as it is there only to show the picture.
    button->SetDisabledUpFromPicture(picture->data(), picture->size());
    button->Disable(false);
    slotButtons_[slot] = RegisteredOrNull(std::move(button), place->window);
  }
  // The library draws a new button into its window only: the frame goes on the screen here.
  platform::WindowDraw(GetLayoutRect(kWholeScreenElement)->window);
}

void GameScreen::Destroy() {
  if (created_ == 0) {
    return;
  }
  // This button is registered in the unit picture pane's window, so it goes before FreePane
  // deletes that window.
  unitNameButton_.reset();
  DestroyButtons();
  for (int pane = 0; pane < kScreenPaneCount; ++pane) {
    FreePane(pane);
  }
  DeleteSlotButtons(0, kSlotButtonCount);
  // Cleared only after DestroyButtons, which reads the value 2 to know that the editor's buttons
  // exist.
  created_ = 0;
  controlsEnabled_ = false;
}

void GameScreen::DestroyButtons() {
  for (std::unique_ptr<Button>& button : controls_) {
    button.reset();
  }
  if (created_ == 2) {
    for (std::unique_ptr<Button>& button : editorButtons_) {
      button.reset();
    }
  }
}

void GameScreen::DestroyWithButtons() {
  if (created_ != 0) {
    Destroy();
    DestroyButtons();
  }
}

void GameScreen::Close() {
  Destroy();
  // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
  std::vector<uint16_t>().swap(GetMapViewGeometry().terrainBuffer);
}

// The range is half open: `end` itself is not deleted.
void GameScreen::DeleteSlotButtons(int first, int end) {
  for (int slot = first; slot < end; ++slot) {
    slotButtons_[slot].reset();
  }
}

bool GameScreen::EnableControls() {
  if (controlsEnabled_ || created_ == 0) {
    return false;
  }
  // The remainder keeps a team number of kTeamCount or more from indexing past the array.
  const world::TeamInfo& team = world::teams[world::GameFlow().CurrentTeam % world::kTeamCount];
  for (int index = 0; index < kControlButtonCount; ++index) {
    Button* button = controls_[index].get();
    if (button == nullptr) {
      continue;
    }
    bool allowed = true;
    // Tested before the panel check, which camera buttons pass as well; the other way round the
    // slot's use would never be looked at. Button 31 belongs to slot 2.
    if (index >= kFirstCameraButton && index <= kLastCameraButton) {
      allowed = IsSpyCamViewShown() && team.spyCamSlots[index - kFirstCameraButton].used != 0;
    } else if (IsSpyCamPanelButton(index)) {
      allowed = IsSpyCamViewShown();
    }
    if (allowed) {
      button->SetToggle(states_[index] != 0);
      button->SetEnabled(true, true);
    }
  }
  if (created_ == 2) {
    for (const std::unique_ptr<Button>& button : editorButtons_) {
      if (button != nullptr) {
        button->SetEnabled(true, true);
      }
    }
  }
  controlsEnabled_ = true;
  return true;
}

// The toggle states are not changed, so EnableControls can put each allowed button back as it was.
bool GameScreen::DisableControls() {
  if (!controlsEnabled_) {
    return false;
  }
  for (const std::unique_ptr<Button>& button : controls_) {
    if (button != nullptr) {
      button->SetEnabled(false, true);
    }
  }
  if (created_ == 2) {
    for (const std::unique_ptr<Button>& button : editorButtons_) {
      if (button != nullptr) {
        button->SetEnabled(false, true);
      }
    }
  }
  controlsEnabled_ = false;
  return true;
}

void GameScreen::EnableControlButton(int index) {
  if (controlsEnabled_ && controlButton(index) != nullptr) {
    controls_[index]->SetEnabled(true, true);
  }
}

// Not remembered: after the block is disabled and enabled again, the button is enabled with the
// others if it is allowed.
void GameScreen::DisableControlButton(int index) {
  if (controlsEnabled_ && controlButton(index) != nullptr) {
    controls_[index]->SetEnabled(false, true);
  }
}

void GameScreen::SetControlButtonState(int index, bool state) {
  if (index < 0 || index >= kControlButtonCount) {
    return;
  }
  states_[index] = state ? 1 : 0;
  if (controls_[index] != nullptr) {
    controls_[index]->SetToggle(state);
  }
}

// Works on the widget alone and leaves states_ as it is, so the next CreateButtons or
// EnableControls sets the toggle from the kept state again.
void GameScreen::SetEndTurnButton(bool pressed) {
  Button* button = controls_[kEndTurnButton].get();
  if (button != nullptr) {
    button->Disable(true);
    button->SetEnabled(true, true);
    button->SetToggle(pressed);
  }
}

bool GameScreen::controlButtonState(int index) const {
  return index >= 0 && index < kControlButtonCount && states_[index] != 0;
}

// Null means either a number out of range or a button not made, so callers need a single test.
Button* GameScreen::controlButton(int index) const {
  return index >= 0 && index < kControlButtonCount ? controls_[index].get() : nullptr;
}

Button* GameScreen::editorButton(int row) const {
  return row >= 0 && row < kEditorButtonCount ? editorButtons_[row].get() : nullptr;
}

Button* GameScreen::slotButton(int slot) const {
  return slot >= 0 && slot < kSlotButtonCount ? slotButtons_[slot].get() : nullptr;
}

}  // namespace screen
