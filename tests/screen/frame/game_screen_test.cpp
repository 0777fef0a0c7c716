// The game screen's frame: which buttons each layout and play mode makes and with which codes,
// captions and pictures, the frame pieces, the places of the map view and message area, enabling
// the controls as a block, toggles that outlive their widgets, and texts printed into panes.
#include "screen/frame/game_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/resource_archive.h"
#include "core/resource_names.h"
#include "core/resources.h"
#include "platform/button.h"
#include "platform/text.h"
#include "screen/frame/control_buttons.h"
#include "screen/map/map_view.h"
#include "screen/map/minimap.h"
#include "screen/map/spy_cam_view.h"
#include "screen/map/view_geometry.h"
#include "screen/map/view_sliders.h"
#include "screen/screen_color.h"
#include "tests/screen/frame/frame_fixture.h"
#include "world/overview_map.h"
#include "world/screen_state.h"
#include "world/team_info.h"
#include "world/unit.h"

namespace screen {
namespace {

// Puts the one global GameScreen through layouts and play modes and examines what it makes:
// widgets, the platform's button records behind them, layout places and screen pixels. Show sets
// the play mode and then changes the layout, which makes the frame; tests about what outlives the
// widgets call Destroy, Reset and Create themselves. Expected faces are built from the same
// pictures, margins and styles and compared pixel by pixel. Game flow and the network flag are
// global too and are read while the frame is made, so a test sets them before Show.
constexpr int kFilesButton = 0;
constexpr int kReportsButton = 6;
constexpr int kFogButton = 15;
constexpr int kSpyCamButton = 38;
constexpr int kEditorOptionsButton = 25;

class GameScreenTest : public test_support::FrameTest {
 protected:
  // A button that was not made gives a null record, so callers can assert on the record alone.
  static const platform::ButtonRecord* Record(const Button* button) {
    return button != nullptr ? platform::ButtonFind(button->id()) : nullptr;
  }
  // The up face a control button would show with `caption`, made as the frame makes it.
  std::vector<uint16_t> FaceWithCaption(int index, const char* caption) const {
    // Picture, margins and layout come from the game screen as it stands, so the layout under test
    // has to be shown before this is called. The up picture is followed directly by the down
    // picture.
    const int picture = ControlButtonPicture(index, TheGameScreen().layout());
    Button button(SpriteFaces{picture, picture + 1}, 0, 0);
    // Captions are drawn in the current font, so it is chosen before SetCaption.
    platform::TextSetFont(2);
    const CaptionMargins margins = kControlButtons[index].margins[TheGameScreen().pictureSet()];
    button.SetCaption(caption, margins.dx, margins.dy, ControlCaptionStyles());
    // The pixels are copied out because the button, and its faces with it, ends here.
    return {button.UpPixels(), button.UpPixels() + button.width() * button.height()};
  }
  static std::vector<uint16_t> UpFace(const Button* button) {
    return {button->UpPixels(), button->UpPixels() + button->width() * button->height()};
  }
};

TEST_F(GameScreenTest, LayoutAndPlayModeDecideFramePictureEndTurnAndTheChatCaption) {
  struct Case {
    int layout;
    uint8_t mode;
    uint8_t network;
    const char* frame;
    bool endTurn;
    const char* chat;
  };
  // In layouts 0 and 3 turn play and simultaneous play take the frame picture ending in TB and
  // have End Turn, while real time has neither. The chat button reads "Chat" in a network game and
  // "Goal" otherwise, whatever the mode.
  const Case cases[] = {
      {0, world::kPlayModeTurns, 0, "FRAMEPICTB", true, "Goal"},
      {0, world::kPlayModeRealTime, 0, "FRAMEPIC", false, "Goal"},
      {0, world::kPlayModeSimultaneous, 1, "FRAMEPICTB", true, "Chat"},
      {3, world::kPlayModeTurns, 1, "ALNFRAMETB", true, "Chat"},
      {3, world::kPlayModeRealTime, 0, "ALNFRAME", false, "Goal"},
      {1, world::kPlayModeTurns, 0, "FRAMERTTB", true, "Goal"},
      {5, world::kPlayModeRealTime, 0, "ALNFRFUL", false, nullptr},
  };
  for (const Case& c : cases) {
    const std::string name = std::to_string(c.layout) + "/" + std::to_string(c.mode);
    // Set before Show, because the caption is drawn into the button's face when the frame is made.
    net::NetworkGameActive = c.network;
    Show(c.layout, c.mode);
    const GameScreen& frame = TheGameScreen();
    EXPECT_STREQ(core::ResourceName(frame.framePicture()), c.frame) << name;
    EXPECT_EQ(frame.controlButton(kEndTurnButton) != nullptr, c.endTurn) << name;
    // Element 3 is emptied in the layout itself when the mode has no End Turn, so other users of
    // the layout see no place for it either.
    EXPECT_EQ(IsEmptyLayoutRect(*GetLayoutRect(3)), !c.endTurn) << name << ": End Turn's place";
    EXPECT_EQ(frame.slotButton(7) != nullptr, c.endTurn) << name << ": the frame around End Turn";
    EXPECT_NE(frame.controlButton(kPauseButton), nullptr) << name;
    if (c.chat == nullptr) {
      EXPECT_EQ(frame.controlButton(kChatButton), nullptr) << name << ": no place for it";
      continue;
    }
    ASSERT_NE(frame.controlButton(kChatButton), nullptr) << name;
    EXPECT_EQ(UpFace(frame.controlButton(kChatButton)), FaceWithCaption(kChatButton, c.chat))
        << name;
    // If captions were not drawn at all, the comparison above would still hold; differing from the
    // other caption shows that the text is really there.
    EXPECT_NE(UpFace(frame.controlButton(kChatButton)),
              FaceWithCaption(kChatButton, c.network ? "Goal" : "Chat"))
        << name;
  }
}

TEST_F(GameScreenTest, ButtonsTakeTheirPicturesPlacesCodesAndFlags) {
  Show(1, world::kPlayModeTurns);
  struct Case {
    int index;
    int press;
    int release;
    int32_t flags;
    const char* picture;
  };
  // Layout 1 is the human set's second: each picture is the layout 0 one moved on by two.
  const Case cases[] = {
      {kFilesButton, 0x7005, 1005, 0x20, "H3FILEOF"},
      {kReportsButton, 0x700F, 1015, 0x20, "H3REPTOF"},
      {kFogButton, 1027, 1027, 0x21, "H3HITSOF"},
      {kEndTurnButton, 1003, 1003, 0x25, "H3ENDTNU"},
      {kPauseButton, 1004, 1004, 0x21, "H3PAUSEU"},
      {kSpyCamButton, 1014, 1014, 0x21, "H3SPYEUP"},
  };
  for (const Case& c : cases) {
    const Button* button = TheGameScreen().controlButton(c.index);
    ASSERT_NE(button, nullptr) << c.index;
    const platform::ButtonRecord* record = Record(button);
    ASSERT_NE(record, nullptr) << c.index;
    EXPECT_EQ(record->pressCode, c.press) << c.index;
    EXPECT_EQ(record->releaseCode, c.release) << c.index;
    // Only the low byte is compared; higher bits of the record's flags are left out of the check.
    EXPECT_EQ(record->flags & 0xFF, c.flags) << c.index;
    // The index selects the row of kControlButtons, and that row's element names the place in the
    // layout. Index and element are separate numberings.
    const WindowRect* place = GetLayoutRect(kControlButtons[c.index].element);
    EXPECT_EQ(button->x(), place->left) << c.index;
    EXPECT_EQ(button->y(), place->top) << c.index;
    EXPECT_STREQ(core::ResourceName(ControlButtonPicture(c.index, 1)), c.picture) << c.index;
    EXPECT_TRUE(button->enabled()) << c.index;
  }
  // Nothing for the SpyCam panel (its own), nor for buttons without a place or a picture.
  for (int index : {2, 3, 4, 5, 8, 9, 10, 20, 29, 36, 37, kEditorOptionsButton}) {
    EXPECT_EQ(TheGameScreen().controlButton(index), nullptr) << index;
  }
}

TEST_F(GameScreenTest, FramePiecesShowTheFramePictureWhereTheyLie) {
  Show(0, world::kPlayModeTurns);
  const std::vector<uint8_t>* frame = core::GetResourceData(TheGameScreen().framePicture());
  ASSERT_NE(frame, nullptr);
  // The layout element behind each slot, in slot order. The last, 104, is the frame around End
  // Turn, so it depends on the play mode as well as the layout.
  const int elements[] = {83, 84, 85, 86, 87, 88, 89, 104};
  for (int slot = 0; slot < 8; ++slot) {
    const Button* piece = TheGameScreen().slotButton(slot);
    const WindowRect* place = GetLayoutRect(elements[slot]);
    // A piece is made exactly when its place is not empty; the null check that follows then only
    // skips slots this layout does not use.
    ASSERT_EQ(piece != nullptr, !IsEmptyLayoutRect(*place)) << slot;
    if (piece == nullptr) {
      continue;
    }
    EXPECT_FALSE(piece->enabled());
    // Layout rectangles include their right and bottom edges, hence the + 1.
    EXPECT_EQ(piece->width(), place->right - place->left + 1);
    // The expected piece is cut out of the whole frame picture at the piece's own place, so a
    // piece made from the wrong offset would differ.
    const auto expected = ImageBuffer::FromRleImage(frame->data(), frame->size(), place->left,
                                                    place->top, piece->width(), piece->height());
    // The piece is never enabled, so its disabled face is the one on screen. The first 64 pixels
    // are compared here, the last one against the screen below.
    EXPECT_EQ(std::vector<uint16_t>(piece->DisabledUpPixels(), piece->DisabledUpPixels() + 64),
              std::vector<uint16_t>(expected->pixels(), expected->pixels() + 64))
        << slot;
    // The screen shows the piece (its corner, where no button or pane lies over it).
    EXPECT_EQ(ScreenPixel(place->right, place->bottom),
              expected->pixels()[piece->width() * piece->height() - 1])
        << slot;
  }
}

TEST_F(GameScreenTest, MissingPicturesLeaveTheirButtonsUnmade) {
  // An empty archive makes every picture lookup fail. Buttons are then skipped one by one, but
  // panes need no picture and the frame still counts as made.
  core::Resources() = core::ResourceArchive();
  Show(0, world::kPlayModeTurns);
  for (int index = 0; index < kControlButtonCount; ++index) {
    EXPECT_EQ(TheGameScreen().controlButton(index), nullptr) << index;
  }
  for (int slot = 0; slot < kSlotButtonCount; ++slot) {
    EXPECT_EQ(TheGameScreen().slotButton(slot), nullptr) << slot;
  }
  EXPECT_NE(TheGameScreen().GetPane(2), nullptr);
  EXPECT_EQ(TheGameScreen().created(), 1);
}

TEST_F(GameScreenTest, MapViewAndMessageAreaFollowTheLayoutAndTheStartChoice) {
  struct Case {
    int layout;
    int32_t state;
    WindowRect map;
    WindowRect message;
  };
  // The square used while starts are chosen: 543 - 96 + 1 = 448 pixels wide and 463 - 16 + 1 = 448
  // high.
  const WindowRect setup{96, 16, 543, 463};
  const Case cases[] = {
      {0, world::kGameStatePlayingTurn, StoredLayoutRect(0, 94), StoredLayoutRect(0, 95)},
      {3, world::kGameStatePlayingTurn, StoredLayoutRect(3, 94), StoredLayoutRect(3, 95)},
      {0, 7, setup, setup},
      {3, 7, setup, setup},
      // The editor keeps its map view while the starts are chosen; the message area is all of it.
      {6, 7, StoredLayoutRect(6, 94), StoredLayoutRect(6, 94)},
      {6, world::kGameStatePlayingTurn, StoredLayoutRect(6, 94), StoredLayoutRect(6, 95)},
  };
  for (const Case& c : cases) {
    // The state goes first, since SetLayout reads it to decide between the stored places and the
    // setup square.
    world::GameFlow().GameState = c.state;
    TheGameScreen().SetLayout(c.layout);
    const WindowRect* map = GetLayoutRect(94);
    const WindowRect* message = GetLayoutRect(95);
    const std::string name = std::to_string(c.layout) + " in state " + std::to_string(c.state);
    EXPECT_EQ((std::vector<int>{map->left, map->top, map->right, map->bottom}),
              (std::vector<int>{c.map.left, c.map.top, c.map.right, c.map.bottom}))
        << name;
    EXPECT_EQ((std::vector<int>{message->left, message->top, message->right, message->bottom}),
              (std::vector<int>{c.message.left, c.message.top, c.message.right, c.message.bottom}))
        << name;
    // The message area's pixel pointer is its top left corner in the window's buffer, whose rows
    // are 640 pixels long.
    EXPECT_EQ(message->pixels,
              platform::WindowGetBuffer(window) + message->top * 640 + message->left)
        << name;
    const MapViewGeometry& d = GetMapViewGeometry();
    // Both distances are measured from the middle of the map view. For the setup square the middle
    // is (319, 239) after integer division, which gives 319 - 96 = 223 to the left and 463 - 239 =
    // 224 to the bottom.
    EXPECT_EQ(d.messageLeft, (c.map.left + c.map.right) / 2 - c.message.left) << name;
    EXPECT_EQ(d.messageBottom, c.message.bottom - (c.map.top + c.map.bottom) / 2) << name;
    // The map view takes the size of its place.
    EXPECT_EQ(MainMapView().width, c.map.right - c.map.left + 1) << name;
    EXPECT_EQ(MainMapView().height, c.map.bottom - c.map.top + 1) << name;
  }
}

TEST_F(GameScreenTest, ALayoutNumberOutOfRangeIsTakenAsTheFirst) {
  // Layouts run from 0 to 6, so 7 is the first number past the end.
  for (int layout : {-1, 7, 1000}) {
    // Starts from layout 3, whose number and picture set are not 0, so that the zeros below must
    // come from Reset.
    TheGameScreen().SetLayout(3);
    TheGameScreen().Reset(layout);
    EXPECT_EQ(TheGameScreen().layout(), 0) << layout;
    EXPECT_EQ(CurrentLayout(), 0) << layout;
    EXPECT_EQ(TheGameScreen().pictureSet(), 0) << layout;
  }
}

TEST_F(GameScreenTest, ControlsAreEnabledAndDisabledAsABlockOnce) {
  Show(0, world::kPlayModeTurns);
  GameScreen& frame = TheGameScreen();
  // Making the frame does not enable its controls. The answer of both calls tells whether the
  // block changed state, so disabling a block that is not enabled answers false.
  EXPECT_FALSE(frame.DisableControls()) << "not enabled yet";
  EXPECT_TRUE(frame.EnableControls());
  EXPECT_FALSE(frame.EnableControls()) << "already enabled";
  EXPECT_TRUE(frame.DisableControls());
  EXPECT_FALSE(frame.DisableControls());
  for (int index : {kFilesButton, kFogButton, static_cast<int>(kEndTurnButton)}) {
    EXPECT_FALSE(frame.controlButton(index)->enabled()) << index;
  }
  // A single button can't be enabled while the block is disabled; the request is dropped, and the
  // button comes back only with EnableControls.
  frame.EnableControlButton(kFilesButton);
  EXPECT_FALSE(frame.controlButton(kFilesButton)->enabled())
      << "one button only while the block is enabled";
  EXPECT_TRUE(frame.EnableControls());
  EXPECT_TRUE(frame.controlButton(kFilesButton)->enabled());
  frame.DisableControlButton(kFilesButton);
  EXPECT_FALSE(frame.controlButton(kFilesButton)->enabled());
  frame.Destroy();
  // With the widgets gone there is nothing to enable, so the call refuses and does not mark the
  // block as enabled.
  EXPECT_FALSE(frame.EnableControls()) << "not made";
}

TEST_F(GameScreenTest, AToggleComesBackInItsStateWhenTheFrameIsMadeAgain) {
  Show(0, world::kPlayModeTurns);
  GameScreen& frame = TheGameScreen();
  // The state is kept in the game screen as well as in the widget, which is why Destroy followed
  // by Create brings it back.
  frame.SetControlButtonState(kFogButton, true);
  EXPECT_EQ(platform::ButtonIsPressed(frame.controlButton(kFogButton)->id()), 1);
  frame.Destroy();
  EXPECT_EQ(frame.controlButton(kFogButton), nullptr);
  frame.SetControlButtonState(kSpyCamButton, true);  // kept while there is no widget
  frame.Create();
  EXPECT_EQ(platform::ButtonIsPressed(frame.controlButton(kFogButton)->id()), 1);
  EXPECT_EQ(platform::ButtonIsPressed(frame.controlButton(kSpyCamButton)->id()), 1);
  // The neighbouring button was never set, so this shows that states return to their own buttons
  // only.
  EXPECT_EQ(platform::ButtonIsPressed(frame.controlButton(kFogButton + 1)->id()), 0);
  // A new game clears them.
  frame.Destroy();
  // Reset is what forgets the states. Destroy alone keeps them, as the first half of the test
  // shows.
  frame.Reset(0);
  frame.Create();
  EXPECT_EQ(platform::ButtonIsPressed(frame.controlButton(kFogButton)->id()), 0);
  EXPECT_FALSE(frame.controlButtonState(kSpyCamButton));
}

TEST_F(GameScreenTest, TheSpyCamPanelsButtonsAreEnabledOnlyWhileItsViewShows) {
  Show(0, world::kPlayModeTurns);
  GameScreen& frame = TheGameScreen();
  // One round of enabling and disabling with the view hidden leaves the block disabled, so the
  // later EnableControls has a change to make and answers true.
  EXPECT_TRUE(frame.EnableControls());
  EXPECT_TRUE(frame.DisableControls());
  EXPECT_TRUE(frame.controlButton(kSpyCamButton) != nullptr);
  SetSpyCamViewShown(true);
  world::teams[0].spyCamSlots[1].used = 1;
  EXPECT_TRUE(frame.EnableControls());
  EXPECT_TRUE(frame.controlButton(kSpyCamButton)->enabled())
      << "SpyCam itself is always on the frame";
}

TEST_F(GameScreenTest, EndTurnIsRedrawnInTheStateAsked) {
  // Turn play is needed here: in real time there is no End Turn button and the lookups below would
  // give null.
  Show(3, world::kPlayModeTurns);
  TheGameScreen().SetEndTurnButton(true);
  EXPECT_EQ(platform::ButtonIsPressed(TheGameScreen().controlButton(kEndTurnButton)->id()), 1);
  TheGameScreen().SetEndTurnButton(false);
  EXPECT_EQ(platform::ButtonIsPressed(TheGameScreen().controlButton(kEndTurnButton)->id()), 0);
}

TEST_F(GameScreenTest, PrintingIntoAPaneChangesOnlyThePane) {
  Show(0, world::kPlayModeTurns);
  // A copy, so it keeps the screen as it was before any printing and can serve for both
  // comparisons.
  const std::vector<uint16_t> before = backend().pixels();
  TheGameScreen().PrintInPane(2, "Range", ScreenColours().white, 5);
  const std::vector<uint16_t>& after = backend().pixels();
  const WindowRect* pane = GetLayoutRect(PaneElement(2));
  int changed = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (before[y * 640 + x] != after[y * 640 + x]) {
        ++changed;
        // Pane places can be held against screen coordinates directly because the game window
        // starts at (0, 0).
        ASSERT_TRUE(x >= pane->left && x <= pane->right && y >= pane->top && y <= pane->bottom)
            << x << ", " << y;
      }
    }
  }
  // Without a lower bound the loop would also pass if nothing had been printed.
  EXPECT_GT(changed, 10) << "the text shows";
  EXPECT_EQ(TheGameScreen().LastPaneText(2), "Range");
  // A second text replaces the first on the pane's own background.
  TheGameScreen().PrintInPane(2, "", ScreenColours().white, 5);
  EXPECT_EQ(backend().pixels(), before);
}

TEST_F(GameScreenTest, PanesExistWhereTheLayoutPlacesThem) {
  Show(3, world::kPlayModeTurns);
  GameScreen& frame = TheGameScreen();
  for (int pane = 0; pane < kScreenPaneCount; ++pane) {
    const WindowRect* place = GetLayoutRect(PaneElement(pane));
    // Pane 13 never gets a window of its own, even where the layout has a place for it.
    const bool made = pane != 13 && !IsEmptyLayoutRect(*place);
    EXPECT_EQ(frame.pane(pane).rect.window > 0, made) << pane;
    // Pointers are compared, not contents: a pane that was made answers its own rectangle, any
    // other the layout's entry. Callers therefore get a rectangle either way and tell the two
    // apart by its window.
    EXPECT_EQ(frame.GetPane(pane), made ? &frame.pane(pane).rect : place) << pane;
  }
  // Printing into a pane that was not made is ignored, and the text is not remembered either.
  frame.PrintInPane(3, "7", ScreenColours().white, 5);
  EXPECT_EQ(frame.LastPaneText(3), "") << "the turn number's pane has no place";
  // The unit name button lies across the top of the unit picture pane, while a unit is selected.
  const Button* name = frame.unitNameButton();
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->windowId(), frame.pane(kUnitPicturePane).rect.window);
  EXPECT_EQ(name->height(), kUnitNameButtonHeight);
  // A pane's rectangle is relative to its own window and starts at 0, so right + 1 is its full
  // width.
  EXPECT_EQ(name->width(), frame.pane(kUnitPicturePane).rect.right + 1);
  EXPECT_FALSE(name->enabled());
}

TEST_F(GameScreenTest, TheMapViewDrawsIntoTheFramesPanesOnlyWhileTheyExist) {
  Show(0, world::kPlayModeTurns);
  GameScreen& frame = TheGameScreen();
  EXPECT_EQ(SpyCamPane(), &frame.pane(kUnitPicturePane).rect);
  // Copies whole rows of pitch pixels from the top down to and including the bottom row.
  const auto pixelsOf = [](const WindowRect& pane) {
    return std::vector<uint16_t>(pane.pixels, pane.pixels + pane.pitch * (pane.bottom + 1));
  };
  const WindowRect& zoom = frame.pane(10).rect;
  // Taken before the marker is drawn, as the pane's pixels are changed in place.
  const std::vector<uint16_t> bare = pixelsOf(zoom);
  DrawZoomMarker(32);
  EXPECT_NE(pixelsOf(zoom), bare) << "the zoom marker in the zoom pane";
  const uint16_t sea = ScreenColor(0, 0, 255);
  // The whole overview map gets one colour, so any pixel inside the drawn minimap can stand for
  // it, whatever the scaling.
  world::overviewMap.shown.assign(world::kOverviewMapPixels, sea);
  RefreshMinimap();
  const WindowRect& minimap = frame.pane(12).rect;
  EXPECT_EQ(minimap.pixels[60 * minimap.pitch + 60], sea) << "the minimap in its pane";

  // Their windows gone, the map view has nowhere to draw (the sanitizers see any stray write).
  frame.Destroy();
  EXPECT_EQ(SpyCamPane(), nullptr);
  // Marked dirty again first, so that the flag still being set afterwards shows that
  // RefreshMinimap left without drawing.
  InvalidateMinimap();
  RefreshMinimap();
  EXPECT_TRUE(IsMinimapDirty()) << "not drawn without its pane";
  DrawZoomMarker(4);
  DrawTiltIndicator(0);
  world::overviewMap.shown.clear();
  frame.Create();
  EXPECT_EQ(SpyCamPane(), &frame.pane(kUnitPicturePane).rect) << "and again once they are made";
}

TEST_F(GameScreenTest, TheEditorMakesItsButtonsWithTheTeamsClans) {
  // Team and clans are set before Show, since the captions and the pressed row are settled when
  // the editor's buttons are made.
  world::GameFlow().CurrentTeam = 2;
  world::teams[1].clan = 9;
  world::teams[2].clan = 3;
  Show(6, world::kPlayModeTurns);
  GameScreen& frame = TheGameScreen();
  // The editor's frame counts as 2, the game's own as 1.
  EXPECT_EQ(frame.created(), 2);
  // Unlike the game's frame, the editor's comes up with its controls already enabled.
  EXPECT_TRUE(frame.controlsEnabled());
  EXPECT_STREQ(core::ResourceName(frame.framePicture()), "SCENARIO");
  EXPECT_EQ(frame.controlButton(kEndTurnButton), nullptr);
  EXPECT_EQ(frame.controlButton(kPauseButton), nullptr);
  ASSERT_NE(frame.controlButton(kEditorOptionsButton), nullptr);
  for (int row = 0; row < kEditorButtonCount; ++row) {
    const Button* button = frame.editorButton(row);
    ASSERT_NE(button, nullptr) << row;
    // For example, a row with element 10 would release code 1210.
    EXPECT_EQ(Record(button)->releaseCode, 1200 + kEditorButtons[row].element) << row;
    // Row 2 is held down because the current team is 2.
    EXPECT_EQ(platform::ButtonIsPressed(button->id()), row == 2 ? 1 : 0) << row;
  }
  // A clan row's caption is its team's clan; the player rows are numbered.
  auto face = [](int picture, const char* caption, int team) {
    Button made(SpriteFaces{picture, picture + 1}, 0, 0);
    platform::TextSetFont(2);
    made.SetCaption(caption, 2, 2, EditorCaptionStyles(team));
    return std::vector<uint16_t>(made.UpPixels(), made.UpPixels() + made.width() * made.height());
  };
  // The clan row of team t is 6 + t: row 7 shows clan 9 of team 1, row 8 clan 3 of team 2. A
  // player row shows its index plus one, so row 4 reads "5". The team also picks the caption's
  // colours.
  EXPECT_EQ(UpFace(frame.editorButton(7)), face(kEditorButtons[7].picture, "Sheevat", 1));
  EXPECT_EQ(UpFace(frame.editorButton(8)), face(kEditorButtons[8].picture, "Cloaks", 2));
  EXPECT_EQ(UpFace(frame.editorButton(4)), face(kEditorButtons[4].picture, "5", 4));
  frame.DisableControls();
  EXPECT_FALSE(frame.editorButton(0)->enabled());
}

TEST_F(GameScreenTest, ResetClearsStatesAndTheSlotButtons) {
  Show(0, world::kPlayModeTurns);
  GameScreen& frame = TheGameScreen();
  frame.SetControlButtonState(kFogButton, true);
  ASSERT_NE(frame.slotButton(0), nullptr);
  // Called with the frame still standing: Reset itself lets go of the slot buttons and clears the
  // states before it takes the new layout, and layout 3 brings picture set 1.
  frame.Reset(3);
  EXPECT_EQ(frame.slotButton(0), nullptr);
  EXPECT_FALSE(frame.controlButtonState(kFogButton));
  EXPECT_EQ(frame.layout(), 3);
  EXPECT_EQ(frame.pictureSet(), 1);
}

}  // namespace
}  // namespace screen
