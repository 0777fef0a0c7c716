// The loading screen of start-up, drawn through the services game flow asks for it: with the
// sample data, the banner and a white "Loading..." reach the screen, each inside its own rows, and
// the mouse is hidden.
#include "menus/loading_banner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/resources.h"
#include "game/menu_services.h"
#include "menus/game_menu_services.h"
#include "platform/mouse_cursor.h"
#include "platform/window_manager.h"
#include "tests/support/window_system_fixture.h"
#include "tools/sample_data.h"

namespace menus {
namespace {

constexpr uint16_t kWhite = 0xFFFF;  // in the headless screen's 565 format

// Where white pixels were found in a band of rows.
struct Band {
  int top;
  int bottom;
  int count = 0;
  int left = 640;
  int right = -1;
};

class LoadingBannerTest : public testing_support::WindowSystemTest {
 protected:
  void SetUp() override {
    WindowSystemTest::SetUp();
    std::string error;
    ASSERT_TRUE(tools::WriteSampleData(folder().string(), &error)) << error;
    StartLibrary();
    ASSERT_GT(platform::WindowCreate(0, 0, 640, 480, 0, platform::kWindowNeverRaise), 0);
  }
  void TearDown() override {
    core::SetResourceHooks(core::ResourceHooks{});
    world::InstallServices<game::MenuServices>(nullptr);
    core::Resources() = core::ResourceArchive();
    WindowSystemTest::TearDown();
  }
};

TEST_F(LoadingBannerTest, StartUpWithTheSampleData_ShowsLoadingInWhiteInRows440To459) {
  InstallGameMenuServices();
  core::ResourceHooks hooks{};
  hooks.drawLoadingBanner = [] {
    world::Services<game::MenuServices>().DrawLoadingBanner(platform::WindowFindAtPoint(320, 240));
  };
  core::SetResourceHooks(hooks);
  ASSERT_EQ(core::InitResources(folder().string() + "/"), 0);

  Band bands[] = {{440, 459}, {469, 478}};  // "Loading...", then the banner's box
  int stray = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (ScreenPixel(x, y) != kWhite) {
        continue;
      }
      Band* band = std::find_if(std::begin(bands), std::end(bands),
                                [y](const Band& b) { return y >= b.top && y <= b.bottom; });
      if (band == std::end(bands)) {
        ++stray;
        continue;
      }
      ++band->count;
      band->left = std::min(band->left, x);
      band->right = std::max(band->right, x);
    }
  }
  EXPECT_EQ(stray, 0);
  for (const Band& band : bands) {
    SCOPED_TRACE(band.top);
    EXPECT_GT(band.count, 50);
    EXPECT_NEAR(band.left + band.right, 639, 2);  // centred across the screen
  }
  EXPECT_GE(bands[1].left, 10);
  EXPECT_LE(bands[1].right, 629);
  EXPECT_NE(platform::MouseIsHidden(), 0);
}

}  // namespace
}  // namespace menus
