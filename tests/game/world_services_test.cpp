// The services the running game gives the world model, and a world loaded through them on the
// headless screen.
#include "game/world_services.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "core/resource_archive.h"
#include "core/resource_stream.h"
#include "core/resources.h"
#include "game/world_game_flow_services.h"
#include "platform/window_manager.h"
#include "screen/load_bar.h"
#include "screen/map/map_view.h"
#include "screen/screen_color.h"
#include "screen/screen_layout.h"
#include "screen/world_screen_services.h"
#include "sound/sound_host_services.h"
#include "sound/sound_manager.h"
#include "tests/support/test_world.h"
#include "tests/support/window_system_fixture.h"
#include "tools/sample_data.h"
#include "world/game_flow_services.h"
#include "world/overview_map.h"
#include "world/screen_services.h"
#include "world/sound_services.h"
#include "world/world_map.h"

namespace game {
namespace {

TEST(InstallWorldServices, TheScreenGameFlowAndSoundAnswerTheWorldsQuestions) {
  InstallWorldServices();
  // The cast to a pointer yields null for another type, so each check proves which implementation
  // was installed.
  EXPECT_NE(dynamic_cast<screen::WorldScreenServices*>(&world::Services<world::ScreenServices>()),
            nullptr);
  EXPECT_NE(dynamic_cast<WorldGameFlowServices*>(&world::Services<world::GameFlowServices>()), nullptr);
  // The world's sounds reach the game's sound manager; the manager's questions reach the game.
  int requests = 0;
  // The observer refers to the local counter and is therefore removed before this test ends.
  sound::GlobalSoundManager().SetRequestObserver([&requests](const sound::SoundRequest&) { ++requests; });
  world::Services<world::SoundServices>().PlayInterfaceSound(sound::kSoundButtonPress);
  sound::GlobalSoundManager().SetRequestObserver(nullptr);
  sound::GlobalSoundManager().StopAll();
  EXPECT_EQ(requests, 1);
  screen::MapView& mainView = screen::MainMapView();
  mainView.left = 10;
  mainView.top = 20;
  mainView.right = 30;
  mainView.bottom = 40;
  // The same four edges are read back by two routes, once through the services of the sound
  // manager and once through those of the world's screen.
  const sound::MapViewArea view = world::Services<sound::SoundHostServices>().MapView();
  EXPECT_EQ(view.left, 10);
  EXPECT_EQ(view.bottom, 40);
  const world::MapViewSquares squares = world::Services<world::ScreenServices>().MainViewSquares();
  EXPECT_EQ(squares.left, 10);
  EXPECT_EQ(squares.top, 20);
  EXPECT_EQ(squares.right, 30);
  EXPECT_EQ(squares.bottom, 40);
  EXPECT_EQ(squares.originX, 0);
  // The view and the installed services are shared by the whole program, so they are put back for
  // the tests that follow.
  screen::MainMapView() = {};
  world::InstallServices<world::ScreenServices>(nullptr);
  world::InstallServices<world::GameFlowServices>(nullptr);
  world::InstallServices<world::SoundServices>(nullptr);
  world::InstallServices<sound::SoundHostServices>(nullptr);
}

// The screen's loading bar, which at 100 percent also writes the screen as an image.
class CapturedLoadBar : public world::LoadProgress {
 public:
  // Takes over the real bar but only refers to the backend, which must outlive it.
  CapturedLoadBar(std::unique_ptr<world::LoadProgress> bar, os::HeadlessBackend& backend)
      : bar_(std::move(bar)), backend_(backend) {}
  void SetPercent(int percent) override {
    // The real bar draws first, so that the image and the pixels read below show it at 100
    // percent.
    bar_->SetPercent(percent);
    // Only the first 100 is captured; a later one would overwrite the pixels the test compares.
    if (percent == 100 && !full) {
      full = true;
      const std::string image = testing::TempDir() + "qor2_world_loading.ppm";
      // A failed assertion here leaves only this method. The load goes on, and the two pixels keep
      // their 0.
      ASSERT_TRUE(backend_.WritePpm(image));
      std::printf("the loading bar over a loaded sample world: %s\n", image.c_str());
      // The bar is centred on the 640 x 480 screen: with a width of 300, say, it starts at (640 -
      // 300) / 2 = 170, and the minimap's offset comes on top.
      const int left = (640 - width) / 2 + screen::kLoadBarMinimapX;
      const int top = (480 - height) / 2 + screen::kLoadBarMinimapY;
      minimapCorner = backend_.Pixel(left, top);
      // The minimap shows one pixel per square, so 56 is the middle of the 112 squares.
      minimapMiddle = backend_.Pixel(left + 56, top + 56);
    }
  }

  // Static because the bar is created and owned inside the load, where the test has no hold on it;
  // the results must outlast the object.
  static inline bool full = false;
  static inline uint16_t minimapCorner = 0;
  static inline uint16_t minimapMiddle = 0;
  static inline int width = 0;
  static inline int height = 0;

 private:
  std::unique_ptr<world::LoadProgress> bar_;
  os::HeadlessBackend& backend_;
};

// The game's own screen services with one change: the bar they open is wrapped in the capturing
// one. The qualified call reaches the base version instead of recursing.
class CapturingScreenServices : public screen::WorldScreenServices {
 public:
  explicit CapturingScreenServices(os::HeadlessBackend& backend) : backend_(backend) {}
  std::unique_ptr<world::LoadProgress> OpenLoadBar(const char* caption) override {
    return std::make_unique<CapturedLoadBar>(WorldScreenServices::OpenLoadBar(caption), backend_);
  }

 private:
  os::HeadlessBackend& backend_;
};

class WorldLoadOnScreenTest : public testing_support::WindowSystemTest {
 protected:
  void SetUp() override {
    WindowSystemTest::SetUp();
    StartLibrary();
  }
  void TearDown() override {
    // The archive and the overview map are globals, emptied before the base class takes its
    // fixture down.
    core::Resources() = core::ResourceArchive();
    world::overviewMap = {};
    WindowSystemTest::TearDown();
  }
};

TEST_F(WorldLoadOnScreenTest, TheLargestSampleWorldLoadsWithItsMinimapInTheLoadingBar) {
  testing_support::TestWorld model;
  std::string error;
  ASSERT_TRUE(tools::WriteSampleData(folder().string(), &error)) << error;
  // The masks of a 16-bit pixel with five bits of red, six of green and five of blue.
  core::Resources() = core::ResourceArchive(core::PixelMasks{0xF800, 0x07E0, 0x001F});
  // OpenFile answers 0 on success.
  ASSERT_EQ(core::Resources().OpenFile(core::OpenResourceStream(folder().string() + "/qor2.res")), 0);
  screen::SetupHiColorFormat();
  const int window = platform::WindowCreate(0, 0, 640, 480, 0, platform::kWindowNeverRaise);
  screen::BindScreenLayouts(window, platform::WindowGetBuffer(window));
  InstallWorldServices();
  // Installed after InstallWorldServices, which would otherwise put the plain screen services back
  // over it.
  CapturingScreenServices screenServices(backend());
  world::InstallServices<world::ScreenServices>(&screenServices);
  uint8_t header[777];
  ASSERT_TRUE(core::ReadWindowResourceHeader(screen::kLoadBarBackground, header));
  // The size is stored low byte first: bytes 44 and 1 give 44 + 256 = 300. Both values must be
  // known before the load, since the capture computes its corner while the map is loading.
  CapturedLoadBar::width = header[4] | header[5] << 8;
  CapturedLoadBar::height = header[6] | header[7] << 8;

  world::LoadWorldMap(0);

  EXPECT_EQ(world::worldMap.mapWidth, 112);
  EXPECT_EQ(world::worldMap.mapHeight, 112);
  ASSERT_TRUE(CapturedLoadBar::full);
  // The bar showed the world's minimap, as the world's palette colours it.
  EXPECT_EQ(CapturedLoadBar::minimapCorner, world::overviewMap.shown[0]);
  // The map is stored row by row, so square (56, 56) lies at 56 * 112 + 56 = 6328.
  EXPECT_EQ(CapturedLoadBar::minimapMiddle, world::overviewMap.shown[56 * 112 + 56]);
  // Without this, a minimap of a single colour would pass the two comparisons above.
  EXPECT_NE(world::overviewMap.shown[0], world::overviewMap.shown[56 * 112 + 56]);  // sea, then land
  // screenServices is local to this test, so the global pointer to it is withdrawn before it is
  // destroyed.
  world::InstallServices<world::ScreenServices>(nullptr);
  world::InstallServices<world::GameFlowServices>(nullptr);
}

}  // namespace
}  // namespace game
