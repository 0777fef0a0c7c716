// The game screen's frame: the frame picture of the layout, the 14 panes (small windows of their
// own for the turn clock, coordinates, unit picture, statistics, sliders, minimap and economy
// figures), the 39 control buttons, the scenario editor's buttons, the frame buttons that keep the
// frame picture over the map view, and the unit name button. It lays them out in one of the seven
// screen layouts, makes and deletes their widgets, enables and disables the controls as a block
// while menus are open, and prints texts into the panes. What a button does is the dispatcher's:
// the frame only gives each button its codes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "screen/button.h"
#include "screen/frame/control_buttons.h"
#include "screen/image_buffer.h"
#include "screen/map/view_sliders.h"
#include "screen/rect.h"
#include "screen/window_rect.h"

namespace screen {

constexpr int kScreenPaneCount = 14;
constexpr int kSlotButtonCount = 12;  // 0-7 the frame buttons, 8-11 the SpyCam panel's backgrounds
constexpr int kBackdropPicture = 3266;  // "HMNBKGND"
constexpr int kUnitNameButtonHeight = 14;
constexpr int kTurnNumberPane = 3;  // on an element no layout places, so never shown
constexpr int kUnitPicturePane = 8;

// A pane: a window of its own over a part of the frame, with the frame's pixels under it kept as
// its background, drawn back before each new text.
struct ScreenPane {
  WindowRect rect{0, 0, 0, 0, 0, 0, nullptr};  // left 0, top 0, right w - 1, bottom h - 1, pitch w
  std::unique_ptr<ImageBuffer> background;     // at (0, 0): the frame under the pane
  int16_t screenX = 0;
  int16_t screenY = 0;
};

class GameScreen {
 public:
  // Keeps each layout's map view, message area and information area as the table gives them;
  // ends in layout 0.
  GameScreen();
  ~GameScreen();
  GameScreen(const GameScreen&) = delete;
  GameScreen& operator=(const GameScreen&) = delete;

  // For a game started or loaded: the buttons' states cleared, the slot buttons deleted, and the
  // layout set.
  void Reset(int layout);
  // The layout's frame picture (the real-time one in real-time play and in the editor's picture
  // set, with no place for End Turn), picture set, the places of the map view and the message
  // area within it, and the message area's distances from the view's centre. A layout outside
  // 0-6 is taken as 0.
  void SetLayout(int layout);
  // A team's layout applied: the frame taken down, the backdrop and the control buttons painted
  // over the whole screen, and the frame made anew.
  void ChangeLayout(int layout);
  // SetLayout with the current layout, the frame buttons and Create.
  void Rebuild();
  // The backdrop and the control buttons painted over the whole screen; the panes and buttons
  // themselves are left as they are.
  void RedrawFrame();
  // Makes the control buttons (with the editor's in the editor's picture set), panes 0-12 and
  // the unit name button.
  void Create();
  // Makes the control buttons of the layout anew, End Turn and Pause only with
  // `withTurnButtons`; not those of the SpyCam panel, nor those the layout has no place or
  // picture for, nor End Turn in real-time play. A toggle comes back in its kept state.
  void CreateButtons(bool withTurnButtons);
  // The control buttons without End Turn and Pause, then the editor's; the current team becomes
  // the editor's team, whose player row is shown pressed.
  void CreateEditorButtons();
  // Frame buttons over the layout's frame elements 83-89 (and 104 in turn play), showing the
  // frame picture there.
  void CreateFrameButtons();
  // Pane i as a window of its own over its element, with the screen under it as its background;
  // nothing when the layout has no place for it.
  void CreatePane(int pane);
  void FreePane(int pane);
  // Takes every widget and pane down; the buttons' states are kept.
  void Destroy();
  // Deletes the control buttons' widgets (and the editor's in the editor).
  void DestroyButtons();
  void DestroyWithButtons();
  // Destroy, and the map view's terrain buffer freed.
  void Close();

  // Enable or disable the control buttons as a block (the SpyCam panel's only while its view is
  // shown, a camera slot's only while the slot is used); false when nothing changed.
  bool EnableControls();
  bool DisableControls();
  // One control button, only while the controls are enabled.
  void EnableControlButton(int index);
  void DisableControlButton(int index);
  // Keeps a control button's toggle state and shows it on its widget when there is one.
  void SetControlButtonState(int index, bool state);
  void SetEndTurnButton(bool pressed);

  // Draws the pane's background back, then the text wrapped and centred both ways in the font
  // and colour, and puts the pane on the screen. Nothing while the screen is not made or the
  // pane does not exist.
  void PrintInPane(int pane, const char* text, uint16_t colour, int font);
  // Draws the pane's background at the target's pixels (the pane's own rect to clear it).
  void UpdatePane(int pane, const WindowRect& target);
  // Draws the part `area` of the pane's background at the same place in the target.
  void RestorePaneArea(int pane, const WindowRect& target, const Rect& area);
  // The pane's drawing target while its window exists, else its screen element (callers then
  // draw onto the screen there).
  WindowRect* GetPane(int pane);

  int layout() const { return layout_; }
  int pictureSet() const { return pictureSet_; }
  int framePicture() const { return framePicture_; }
  int backdropPicture() const { return backdropPicture_; }
  int created() const { return created_; }
  bool controlsEnabled() const { return controlsEnabled_; }
  bool controlButtonState(int index) const;
  // The widget of a control button, or null while it is not made.
  Button* controlButton(int index) const;
  Button* editorButton(int row) const;
  Button* slotButton(int slot) const;
  Button* unitNameButton() const { return unitNameButton_.get(); }
  const ScreenPane& pane(int index) const { return panes_[index]; }
  // The text the pane was last given (for tests, which read it rather than pixels).
  const std::string& LastPaneText(int pane) const { return lastPaneText_[pane]; }

 private:
  struct SavedAreas {
    WindowRect mapView;
    WindowRect messageArea;
    WindowRect infoArea;
  };

  // The control button as CreateButtons makes it, registered, or null when it is left out.
  std::unique_ptr<Button> MakeControlButton(int index, bool withTurnButtons) const;
  // Paints the control buttons (but End Turn and Pause) into the screen window and takes them off
  // again, leaving their pictures on the backdrop.
  void PaintControlButtons() const;
  void DrawBackdrop() const;
  // The map view on its element, and the message area within it.
  void PlaceMapView(const WindowRect& rect);
  void DeleteSlotButtons(int first, int end);
  // Tells the map view's sliders, minimap and SpyCam view where their panes now are (or that they
  // are gone).
  void ShowPaneToMapView(int pane);

  int layout_ = 0;
  int pictureSet_ = 0;
  bool controlsEnabled_ = false;
  int created_ = 0;  // 1 made, 2 made with the editor's buttons
  int backdropPicture_ = kBackdropPicture;
  int framePicture_ = -1;
  int editorTeam_ = 0;
  std::array<SavedAreas, kEditorLayout + 1> saved_;
  std::array<ScreenPane, kScreenPaneCount> panes_;
  std::array<SliderPane, 2> sliderPanes_;  // the zoom and tilt panes as the sliders see them
  std::array<std::unique_ptr<Button>, kControlButtonCount> controls_;
  std::array<uint8_t, kControlButtonCount> states_ = {};
  std::array<std::unique_ptr<Button>, kEditorButtonCount> editorButtons_;
  std::array<std::unique_ptr<Button>, kSlotButtonCount> slotButtons_;
  std::unique_ptr<Button> unitNameButton_;
  std::array<std::string, kScreenPaneCount> lastPaneText_;
};

// The one game screen.
GameScreen& TheGameScreen();

// The screen element pane i lies on.
int PaneElement(int pane);

}  // namespace screen
