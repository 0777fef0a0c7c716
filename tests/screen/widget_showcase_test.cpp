// Every widget together on the sample data set, as a player would see them: one window with
// buttons up, pressed and disabled, a text field being edited, a scrollbar, the unit-type lists
// and rippling water, drawn into the headless screen and written out as a picture to look at
// ("widgets.ppm" in QOR2_LOOK_DIR when it is set, else in the test's own folder).
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/resources.h"
#include "os/ticks.h"
#include "platform/button.h"
#include "platform/mouse_cursor.h"
#include "platform/text.h"
#include "platform/window_manager.h"
#include "screen/button.h"
#include "screen/ripple_area.h"
#include "screen/scrollbar.h"
#include "screen/screen_color.h"
#include "screen/sprite.h"
#include "screen/text_field.h"
#include "screen/unit_type_selector.h"
#include "screen/window.h"
#include "tests/support/window_system_fixture.h"
#include "world/unit_types.h"

namespace screen {
namespace {

constexpr int kFactoryMenu = 3338;  // "SCRNMNUF"
constexpr SpriteFaces kDone{928, 929};
constexpr SpriteFaces kBuild{924, 925};
constexpr SpriteFaces kPlate{1335, 1336};  // "HELPBUP_", "HELPBDN_": captioned by the game
constexpr SpriteFaces kTypesUp{934, 935};
constexpr SpriteFaces kTypesDown{936, 937};
constexpr int kTextFieldFrame = 1545;  // "EDITWNDO"
constexpr int kKnob = 1544;            // "LOADBAR"

class WidgetShowcaseTest : public testing_support::WindowSystemTest {
 protected:
  void SetUp() override {
    WindowSystemTest::SetUp();
    StartWithSampleData();
    saved_ = world::UnitTypes;
    world::UnitTypes = world::DefaultUnitTypes;
  }
  void TearDown() override {
    world::UnitTypes = saved_;
    WindowSystemTest::TearDown();
  }

  std::array<world::UnitTypeInfo, world::kUnitTypeCount> saved_;
};

TEST_F(WidgetShowcaseTest, EveryWidgetOnOneWindow) {
  os::ScopedVirtualClock clock(1000);
  Window window(kFactoryMenu);
  ASSERT_TRUE(window.Open(false));
  WindowRect context;
  window.GetContext(&context);

  // Buttons: up, pressed (a toggle held down) and disabled; two of them captioned by the game.
  platform::TextSetFont(1);
  const CaptionStyles styles = DefaultCaptionStyles();
  Button done(kDone, 551, 451);
  Button build(kBuild, 316, 439);
  build.SetFlags(platform::kButtonToggle);
  Button ok(kPlate, 230, 451);
  ok.SetCaption("OK", 0, 0, styles);
  Button cancel(kPlate, 458, 451);
  cancel.SetDisabledUpImage(kPlate.up);
  cancel.SetDisabledDownImage(kPlate.down);
  cancel.SetCaption("Cancel", 0, 0, styles);
  cancel.Disable(false);
  for (Button* button : {&done, &build, &ok, &cancel}) {
    ASSERT_TRUE(button->Register(window.id()));
  }
  build.SetToggle(true);

  // A text field in its frame, being edited.
  DrawSpriteResource(kTextFieldFrame, 300, 262, false, &context);
  std::array<char, 30> name{"Factory"};
  TextField field(context, name, 30, 304, 262, 152, 18, ScreenColours().listText, 1);
  field.SaveBackground();
  field.Activate();
  for (int key : {335, int{' '}, int{'7'}}) {
    field.ProcessKey(key);
  }
  clock.clock().Advance(TextField::kBlinkMs);
  field.ProcessKey(-1);  // the caret blinks on

  // A scrollbar on the speed track at 60 of 100.
  Scrollbar speed(&window, {20, 400, 220, 420}, {}, kKnob, 1, 2, 3, 0, false);
  speed.Register();
  speed.SetMax(100);
  speed.SetValue(60);
  speed.DrawValue();

  // The lists: what the factory builds, with turns, and its plan.
  Button typesUp(kTypesUp, 475, 410);
  Button typesDown(kTypesDown, 495, 409);
  const WindowRect typeArea{480, 75, 605, 389, context.pitch, context.window,
                            context.pixels + 75 * context.pitch + 480};
  BuildUnitTypeSelector types(&window, typeArea, MakeTypeList({36, 38, 45, 46, 47, 48, 50, 52, 53, 56, 57}), 0,
                              &typesUp, &typesDown, true);
  types.PickRow(1);
  const WindowRect planArea{337, 65, 452, 238, context.pitch, context.window,
                            context.pixels + 65 * context.pitch + 337};
  BuildPlanSelector plan(&window, planArea, MakeTypeList({38, 38, 45}), 0, nullptr, nullptr);
  plan.Draw();

  // Water rippling in the unit picture's box.
  RippleArea water;
  ASSERT_TRUE(water.Attach(context, nullptr, 10, 40, 320, 200));
  water.HandleKey(0, 0, 0, 'R');
  for (auto [x, y, buttons] : {std::array{80, 100, 1}, {220, 160, 2}, {160, 90, 1}}) {
    clock.clock().Advance(41);
    water.HandleKey(x, y, buttons, 0);
  }
  for (int step = 0; step < 6; ++step) {
    clock.clock().Advance(41);
    water.HandleKey(-1, -1, 0, 0);
  }

  platform::WindowDraw(window.id());
  const char* lookDir = std::getenv("QOR2_LOOK_DIR");
  const std::filesystem::path picture = std::filesystem::path(lookDir != nullptr ? lookDir : folder()) / "widgets.ppm";
  ASSERT_TRUE(backend().WritePpm(picture.string()));
  EXPECT_GT(std::filesystem::file_size(picture), 640u * 480u * 3u);

  // What the picture shows, in a few pixels: the build button's down face is not its up face,
  // the disabled button shows its plate, the current type's frame is drawn.
  const Sprite* buildUp = core::GetResourcePicture(kBuild.up);
  ASSERT_NE(buildUp, nullptr);
  EXPECT_NE(ScreenPixel(316 + 3, 439 + 1), buildUp->colors[buildUp->pixels[1 * buildUp->width + 3]]);
  EXPECT_EQ(ScreenPixel(480, 75 + 32), ScreenColours().white) << "the selection frame of row 1";
  EXPECT_TRUE(field.caretShown());
  types.PickRow(0);  // the selectors go before the buttons they were lent
}

}  // namespace
}  // namespace screen
