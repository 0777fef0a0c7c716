// Entering and leaving the SpyCam view: only the outermost entry and leave switch.
#include "screen/map/spy_cam_view.h"

#include <gtest/gtest.h>

#include <vector>

#include "screen/map/map_view.h"
#include "screen/screen_layout.h"
#include "world/screen_state.h"

namespace screen {
namespace {

// Binds a 640 by 480 buffer as the screen and a separate 100 by 80 buffer as the pane, then tells
// which one drawing would reach by the pixels and pitch of the map view's layout entry. The
// current view and the projection state must switch along with that entry. All of this is global,
// so the fixture sets it up before each test and puts it back afterwards.
class SpyCamViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BindScreenLayouts(3, screen_.data());
    SetSpyCamPane(&pane_);
    SpyCamMapView().squareSize = 16;
  }
  void TearDown() override {
    // Entries nest, so one leave may not be enough; whatever a test left open is unwound before
    // the pane is detached.
    while (IsDrawingSpyCamView()) {
      EndSpyCamView();
    }
    SetSpyCamPane(nullptr);
    BindScreenLayouts(0, nullptr);
    SpyCamMapView() = MapView{};
    SpyCamMapView().flat = true;
    world::GameScreenState() = {};
  }

  std::vector<uint16_t> screen_ = std::vector<uint16_t>(640 * 480);
  std::vector<uint16_t> panePixels_ = std::vector<uint16_t>(100 * 80);
  WindowRect pane_{0, 0, 99, 79, 100, 9, panePixels_.data()};
};

TEST_F(SpyCamViewTest, NestedEntriesSwitchOnlyAtTheOutermost) {
  // Copied by value, since entering the view changes the entry itself.
  const WindowRect main = *GetLayoutRect(kMapViewElement);
  BeginSpyCamView();
  BeginSpyCamView();
  EXPECT_EQ(GetLayoutRect(kMapViewElement)->pixels, panePixels_.data());
  EXPECT_EQ(&CurrentMapView(), &SpyCamMapView());
  EXPECT_EQ(world::GameScreenState().projection.flatMode, 1);
  // 64 / 16 = 4 in 16.16 fixed point: 4 * 65536 = 0x40000.
  EXPECT_EQ(world::GameScreenState().placement.scale, 0x40000);  // 64 world pixels over 16
  EndSpyCamView();
  EXPECT_EQ(GetLayoutRect(kMapViewElement)->pixels, panePixels_.data());
  EXPECT_EQ(GetLayoutRect(kMapViewElement)->pitch, 100);
  EndSpyCamView();
  EXPECT_EQ(GetLayoutRect(kMapViewElement)->pixels, main.pixels);
  EXPECT_EQ(GetLayoutRect(kMapViewElement)->pitch, main.pitch);
  EXPECT_EQ(&CurrentMapView(), &MainMapView());
  EXPECT_EQ(world::GameScreenState().projection.flatMode, 0);
}

TEST_F(SpyCamViewTest, ALeaveWithoutAnEntryChangesNothing) {
  const WindowRect main = *GetLayoutRect(kMapViewElement);
  // Must not count below zero, or the scope that follows would not register as an entry.
  EndSpyCamView();
  EXPECT_FALSE(IsDrawingSpyCamView());
  {
    const SpyCamScope scope;
    EXPECT_TRUE(IsDrawingSpyCamView());
  }
  EXPECT_FALSE(IsDrawingSpyCamView());
  EXPECT_EQ(GetLayoutRect(kMapViewElement)->pixels, main.pixels);
}

}  // namespace
}  // namespace screen
