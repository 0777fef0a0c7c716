// ShowPictureScreen.
#include "game/show_picture_screen.h"

#include "core/timer.h"
#include "game/program_start.h"
#include "os/ticks.h"
#include "os/trace.h"
#include "platform/input.h"
#include "platform/mouse_cursor.h"
#include "platform/window_manager.h"
#include "screen/rle_image.h"
#include "screen/window_rect.h"

namespace game {
namespace {

constexpr int kReleaseBits = 0x10 | 0x20;
constexpr uint32_t kPollMs = 10;

}  // namespace

void ShowPictureScreen(int id, uint32_t timeoutMs) {
  const int window = GameWindow();
  uint16_t* pixels = platform::WindowGetBuffer(window);
  if (pixels == nullptr) {
    return;
  }
  const screen::WindowRect whole{0, 0, 639, 479, 640, window, pixels};
  if (!screen::DrawResourceImage(id, whole, false, -1, -1)) {
    return;
  }
  // A one-pixel cursor of the transparent colour: the pointer stays invisible over the picture.
  static const uint16_t kInvisible = 0;
  platform::MouseHide();
  platform::MouseSetShape(&kInvisible, 1, 1, 1, 0, 0, kInvisible);
  platform::MouseShow();
  platform::WindowDraw(window);
  os::Trace("picture " + std::to_string(id));
  if (platform::GetInput() > 0) {
    return;
  }
  const uint32_t start = core::TimerNow();
  for (;;) {
    os::SleepMs(kPollMs);  // the poll has nothing else to do; do not spin
    // The buttons are read right after the poll that updated them: the background thread's next
    // update, which may come during the sleep, no longer shows a release.
    if (platform::GetInput() > 0 || (platform::MouseGetButtons() & kReleaseBits) != 0) {
      return;
    }
    if (timeoutMs != 0 && core::TimerElapsed(start) >= timeoutMs) {
      return;
    }
  }
}

}  // namespace game
