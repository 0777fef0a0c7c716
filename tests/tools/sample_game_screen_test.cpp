// The sample game screen pictures: a 640 x 480 frame for every layout and play mode, with the
// frame where its pieces lie and the hole where only the map shows; every control and editor
// button that a layout makes has its up and down pictures in its place's size; the dialog frames
// hold the game's dialog layout.
#include "tools/sample_game_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "core/resource_archive.h"
#include "core/resource_names.h"
#include "screen/frame/control_buttons.h"
#include "screen/rle_image.h"
#include "screen/screen_layout.h"
#include "tools/sample_colors.h"
#include "tools/sample_resources.h"

namespace tools {
namespace {

class SampleGameScreen : public testing::Test {
 protected:
  SampleGameScreen() : archive_(core::PixelMasks{0xF800, 0x07E0, 0x001F}) {
    EXPECT_EQ(archive_.OpenFile(core::MakeMemoryResourceStream(BuildSampleResourceFile())),
              core::kResourceOk);
  }
  static int Id(const char* name) { return core::FindResourceIds(name).front(); }
  core::ResourceArchive archive_;
};

TEST_F(SampleGameScreen, EveryFramePictureCoversTheScreen) {
  for (const char* name :
       {"FRAMEPIC", "FRAMERT", "FRAMEFUL", "ALNFRAME", "ALNFRRIT", "ALNFRFUL", "FRAMEPICTB",
        "FRAMERTTB", "FRAMEFULTB", "ALNFRAMETB", "ALNFRRITTB", "ALNFRFULTB", "SCENARIO"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(archive_.Kind(Id(name)), core::kResourceKindPalettePicture);
    const std::vector<uint8_t>* data = archive_.GetData(Id(name));
    screen::RleImageHeader header{};
    ASSERT_TRUE(screen::ReadRleImageHeader(data->data(), data->size(), &header));
    EXPECT_EQ(header.width, 640);
    EXPECT_EQ(header.height, 480);
  }
}

TEST_F(SampleGameScreen, TheFrameShowsWhereItsPiecesLieAndTheTurnPieceOnlyInTurnPlay) {
  for (int layout = 0; layout <= screen::kEditorLayout; ++layout) {
    for (bool turnPlay : {false, true}) {
      SCOPED_TRACE(std::to_string(layout) + (turnPlay ? " turn play" : " real time"));
      const Canvas frame = SampleFramePicture(layout, turnPlay);
      auto at = [&frame](int x, int y) {
        return frame.pixels[static_cast<size_t>(y) * frame.width + x];
      };
      const screen::WindowRect piece = screen::StoredLayoutRect(layout, 83);
      EXPECT_NE(at(piece.left + 1, piece.bottom - 1), kBlack) << "the bevel of the first piece";
      // In the compact layouts 2 and 5 the corner piece holds End Turn's place as well.
      const screen::WindowRect turn = screen::StoredLayoutRect(layout, 104);
      if (!screen::IsEmptyLayoutRect(turn) && layout != 2 && layout != 5) {
        EXPECT_EQ(at(turn.right - 1, turn.bottom - 1) != kBlack, turnPlay)
            << "the piece around End Turn";
      }
      // A point of the map view that no piece covers is the hole.
      const screen::WindowRect map = screen::StoredLayoutRect(layout, 94);
      EXPECT_EQ(at((map.left + map.right) / 2, (map.top + map.bottom) / 2), kBlack);
    }
  }
}

TEST_F(SampleGameScreen, EveryButtonALayoutMakesHasItsFacesInItsPlacesSize) {
  int checked = 0;
  for (int layout = 0; layout <= screen::kEditorLayout; ++layout) {
    for (int index = 0; index < screen::kControlButtonCount; ++index) {
      const int picture = screen::ControlButtonPicture(index, layout);
      const int element =
          index == screen::kEndTurnButton ? 105 : screen::kControlButtons[index].element;
      const screen::WindowRect place = screen::StoredLayoutRect(layout, element);
      if (picture == screen::kNoPicture || screen::IsEmptyLayoutRect(place) ||
          screen::IsSpyCamPanelButton(index)) {
        continue;
      }
      SCOPED_TRACE(std::string(core::ResourceName(picture)) + " in layout " +
                   std::to_string(layout));
      const core::ResourcePicture* up = archive_.GetPicture(picture);
      const core::ResourcePicture* down = archive_.GetPicture(picture + 1);
      ASSERT_NE(up, nullptr);
      ASSERT_NE(down, nullptr);
      // Fog shares Hits' pictures by name, and in the mirrored layouts its place is 2 wider.
      EXPECT_NEAR(up->width, place.right - place.left + 1, 2);
      EXPECT_EQ(up->height, place.bottom - place.top + 1);
      EXPECT_EQ(down->width, up->width);
      EXPECT_NE(up->pixels, down->pixels) << "pressed looks different";
      ++checked;
    }
  }
  EXPECT_GT(checked, 90);
  for (const screen::EditorButtonInfo& button : screen::kEditorButtons) {
    const screen::WindowRect place =
        screen::StoredLayoutRect(screen::kEditorLayout, button.element);
    const core::ResourcePicture* up = archive_.GetPicture(button.picture);
    ASSERT_NE(up, nullptr) << button.picture;
    EXPECT_EQ(up->width, place.right - place.left + 1);
    EXPECT_NE(archive_.GetPicture(button.picture + 1), nullptr);
  }
}

TEST_F(SampleGameScreen, TheDialogFramesHoldTheDialogLayout) {
  uint8_t header[core::kWindowHeaderBytes];
  ASSERT_TRUE(archive_.ReadWindowHeader(Id("HELPFRAM"), header));
  const int width = header[4] | header[5] << 8;
  const int height = header[6] | header[7] << 8;
  const core::ResourcePicture* okFrame = archive_.GetPicture(Id("HELPBOVL"));
  const core::ResourcePicture* pagingFrame = archive_.GetPicture(Id("HELPSOVL"));
  const core::ResourcePicture* okButton = archive_.GetPicture(Id("HELPBUP_"));
  const core::ResourcePicture* arrow = archive_.GetPicture(Id("HELPPUP_"));
  ASSERT_TRUE(okFrame != nullptr && pagingFrame != nullptr && okButton != nullptr &&
              arrow != nullptr);
  EXPECT_GT(width, 294) << "the darkened text area's outline fits";
  EXPECT_GT(height - okFrame->height - 10, 192) << "the buttons' frames lie under the text area";
  EXPECT_GE(okFrame->width, okButton->width + 12);
  EXPECT_GE(okFrame->height, okButton->height + 8);
  EXPECT_GE(pagingFrame->width, 38 + arrow->width + 8);
  // Side by side, the paging frame, then the OK frame, then the window's edge.
  const int both = okFrame->width + pagingFrame->width;
  const int d = (width - both) / 4;
  EXPECT_GT(both / 2 + 3 * d, d + pagingFrame->width);
  EXPECT_LE(both / 2 + 3 * d + okFrame->width, width);
  for (const char* icon : {"LIPS", "I_CMPLX"}) {
    EXPECT_NE(archive_.GetPicture(Id(icon)), nullptr) << icon;
  }
}

}  // namespace
}  // namespace tools
