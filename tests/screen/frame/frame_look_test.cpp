// The frame to look at: layouts 0 and 3 in turn play and in real time, written as pictures
// ("frame_<layout>_<mode>.ppm" in QOR2_LOOK_DIR when it is set, else in the test's own folder).
#include <gtest/gtest.h>

#include <string>

#include "tests/screen/frame/frame_fixture.h"

namespace screen {
namespace {

using FrameLookTest = test_support::FrameTest;

TEST_F(FrameLookTest, LayoutsZeroAndThreeInTurnPlayAndRealTime) {
  for (int layout : {0, 3}) {
    for (uint8_t mode : {world::kPlayModeTurns, world::kPlayModeRealTime}) {
      Show(layout, mode);
      TheGameScreen().PrintInPane(2, "Survey", ScreenColours().listText, 5);
      TheGameScreen().PrintInPane(4, "0:45", ScreenColours().listText, 5);
      TheGameScreen().PrintInPane(0, "12-34", ScreenColours().listText, 5);
      TheGameScreen().PrintInPane(1, "007", ScreenColours().listText, 5);
      const std::string name = "frame_" + std::to_string(layout) +
                               (mode == world::kPlayModeTurns ? "_turns" : "_realtime");
      ASSERT_TRUE(backend().WritePpm(LookPath(name + ".ppm").string()));
    }
  }
}

}  // namespace
}  // namespace screen
