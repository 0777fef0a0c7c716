// The game screen to look at, through the game's own screenshots: the frame in layouts 0 and 3,
// in turn play and in real time, with a message box over the map, then a long DialogMenu on its
// second page. Alt+C writes each as QOR%4.4i.PCX; the test keeps them as "<case>.pcx" beside a
// PPM twin of the screen in QOR2_LOOK_DIR when it is set, else in the test's own folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/window_manager.h"
#include "screen/messages/dialog_menu.h"
#include "screen/messages/message_box.h"
#include "screen/messages/show_message.h"
#include "screen/screen_color.h"
#include "screen/screenshot/screenshot.h"
#include "tests/screen/frame/frame_fixture.h"
#include "tests/support/input_script.h"

namespace screen {
namespace {

namespace fs = std::filesystem;

class ScreenLookTest : public test_support::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    platform::InputSetScreenshotHandler(kScreenshotKey, SaveScreenshot);
  }
  void TearDown() override {
    testing_support::StopInputScript();
    platform::InputSetScreenshotHandler(-1, nullptr);
    FrameTest::TearDown();
  }

  // Alt+C as the keyboard sends it; the next polls take the screenshot.
  void PressAltC() {
    backend().InjectKey(0x38, true);
    backend().InjectKey(0x2E, true);
    backend().InjectKey(0x2E, false);
    backend().InjectKey(0x38, false);
  }
  // Keeps the screenshot numbered `number` as `name`.pcx, with the screen as `name`.ppm.
  void Keep(int number, const std::string& name) {
    char shot[16];
    std::snprintf(shot, sizeof shot, "QOR%4.4i.PCX", number);
    ASSERT_TRUE(fs::exists(folder() / shot)) << name;
    fs::copy_file(folder() / shot, LookPath(name + ".pcx"), fs::copy_options::overwrite_existing);
    ASSERT_TRUE(backend().WritePpm(LookPath(name + ".ppm").string()));
  }
};

TEST_F(ScreenLookTest, FramesMessageBoxAndDialogThroughTheScreenshotKey) {
  int number = 0;
  for (int layout : {0, 3}) {
    for (uint8_t mode : {world::kPlayModeTurns, world::kPlayModeRealTime}) {
      Show(layout, mode);
      TheGameScreen().EnableControls();
      TheGameScreen().SetControlButtonState(15, true);  // Fog
      TheGameScreen().PrintInPane(2, "Fog", ScreenColours().listText, 5);
      TheGameScreen().PrintInPane(4, mode == world::kPlayModeTurns ? "0:45" : "12:07",
                                  ScreenColours().listText, 5);
      ShowMessage(
          "Tank 3 will be available in 2 turns.\nMore power needed.  Build more power plants.",
          false, false, false);
      // The map view's redraw draws the box and puts it on the screen.
      DrawMessageBox();
      platform::WindowDraw(window);
      PressAltC();
      for (int pass = 0; pass < 4; ++pass) {
        platform::GetInput();
      }
      Keep(number++, "screen_" + std::to_string(layout) +
                         (mode == world::kPlayModeTurns ? "_turns" : "_realtime"));
    }
  }

  // A briefing too long for one page, on its second page when Alt+C is pressed.
  std::string briefing;
  for (int i = 1; i <= 40; ++i) {
    briefing += "Line " + std::to_string(i) + " of the briefing: hold the ridge.\n";
  }
  using testing_support::InputStep;
  testing_support::StartInputScript({InputStep{337},
                                     InputStep{-1, -1, -1, 0, [this] { PressAltC(); }}, InputStep{},
                                     InputStep{}, InputStep{27}});
  ShowMessage(briefing.c_str(), true, true, false);
  Keep(number, "dialog_menu");
  EXPECT_TRUE(testing_support::InputScriptDone());
}

}  // namespace
}  // namespace screen
