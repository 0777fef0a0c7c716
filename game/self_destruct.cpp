// ConfirmSelfDestruct.
#include "game/self_destruct.h"

#include <memory>
#include <string>

#include "net/net_state.h"
#include "os/ticks.h"
#include "os/trace.h"
#include "platform/input.h"
#include "platform/text.h"
#include "platform/window_manager.h"
#include "screen/button.h"
#include "screen/frame_update.h"
#include "screen/mouse_cursors.h"
#include "screen/mouse_queue.h"
#include "screen/screen_layout.h"
#include "screen/sprite.h"
#include "screen/window.h"
#include "sound/sound_manager.h"
#include "world/game_flow_state.h"
#include "world/game_timer.h"

namespace game {
namespace {

// Asks the player to confirm a self-destruct in two steps: an arm button first, then a confirm
// button that appears once a cover has opened. Both steps wait in a loop on NextCode, which also
// keeps a network game running. Escape, the end of the turn's time or a return to the menus ends
// either loop with the answer false. Only Enter in the second loop gives true, and nothing is done
// to the unit here; the caller acts on the answer.
constexpr int kBackground = 3305;  // "SELFDSTR"
constexpr int kArmUp = 1476;       // "SLFDAR_U"
constexpr int kArmDown = 1477;
constexpr int kCancelUp = 1478;  // "SLFDCN_U"
constexpr int kCancelDown = 1479;
constexpr int kConfirmUp = 1480;  // "SLFDOK_U"
constexpr int kConfirmDown = 1481;
constexpr int kFirstCover = 1482;  // "SLFDOPN1" to "SLFDOPN6"
constexpr int kCoverFrames = 6;
constexpr int kArmX = 180;
constexpr int kArmY = 61;
constexpr int kCancelX = 180;
constexpr int kCancelY = 116;
constexpr int kCoverX = 65;
constexpr int kCoverY = 64;
constexpr int kFont = 5;
constexpr uint32_t kCoverFrameMs = 20;
constexpr uint32_t kIdleMs = 10;

constexpr int kEnter = 13;
constexpr int kEscape = 27;
// Added to a button's release code to make its press code: Enter is 13 on release and 28672 + 13 =
// 28685 on press. Any code from 28672 up is therefore handled as a press.
constexpr int kPressCodes = 0x7000;
constexpr int kArmPress = kPressCodes + kEnter;
constexpr int32_t kSoundCancel = 3162;   // "NCANC0"
constexpr int32_t kSoundConfirm = 3164;  // "NDONE0"

// Gives null when the button cannot be registered, so a caller must test the result before using
// it.
std::unique_ptr<screen::Button> MakeButton(const screen::Window& window, int up, int down, int x,
                                           int y, int release, int sound) {
  auto button = std::make_unique<screen::Button>(screen::SpriteFaces{up, down}, x, y);
  button->SetCodes(kPressCodes + release, release);
  button->SetPressSound(sound);
  if (!button->Register(window.id())) {
    return nullptr;
  }
  return button;
}

// What ends a loop of the dialog without an answer: the turn clock ran out or the game ends.
bool Abandoned() {
  return world::TheGameTimer().IsTimeUp() || world::GameFlow().GameState == world::kGameStateMenus;
}

// The next code of the dialog's loop; a network game goes on behind it.
int NextCode() {
  const int code = platform::GetInput();
  if (net::NetworkGameActive != 0) {
    screen::GameTickInDialog();
  }
  // Sleeps only when no input was waiting, so queued codes are handled without delay and an idle
  // dialog does not keep the processor busy.
  if (code == platform::kInputNothing) {
    os::SleepMs(kIdleMs);
  }
  return code;
}

// The cover opens frame by frame, each shown at least kCoverFrameMs while the game goes on.
void OpenCover(screen::Window& window) {
  screen::WindowRect context;
  window.GetContext(&context);
  for (int frame = 0; frame < kCoverFrames; ++frame) {
    // Draws sprites 1482 to 1487 in turn; at 20 ms or more each, the opening takes at least 120
    // ms.
    screen::DrawSpriteResource(kFirstCover + frame, kCoverX, kCoverY, true, &context);
    platform::WindowDraw(window.id());
    os::Trace("self-destruct-cover " + std::to_string(frame + 1));
    const uint32_t shown = os::TickMs();
    while (os::TickMs() - shown < kCoverFrameMs) {
      screen::GameTickInDialog();
      os::SleepMs(1);
    }
  }
}

}  // namespace

bool ConfirmSelfDestruct(world::UNITINFO& /*unit*/) {
  screen::Window window(kBackground, screen::kMapViewElement);
  if (!window.Open(false)) {
    return false;
  }
  screen::SetMouseCursor(screen::HANDPTR);
  platform::TextSetFont(kFont);
  std::unique_ptr<screen::Button> arm =
      MakeButton(window, kArmUp, kArmDown, kArmX, kArmY, kEnter, sound::kSoundButtonPress);
  // Stays registered through both steps, so the player can still back out after arming.
  std::unique_ptr<screen::Button> cancel =
      MakeButton(window, kCancelUp, kCancelDown, kCancelX, kCancelY, kEscape, kSoundCancel);
  platform::WindowDraw(window.id());

  bool armed = false;
  // Limits each step to one press sound from these loops; it is cleared again before the second
  // step.
  bool pressSounded = false;
  while (!armed) {
    // Tested before input is taken, so an Enter still waiting when the time runs out does not arm.
    if (Abandoned()) {
      break;
    }
    const int code = NextCode();
    if (code == kEscape) {
      break;
    }
    if (code == kEnter) {
      armed = true;
    } else if (code >= kPressCodes && !pressSounded) {
      sound::GlobalSoundManager().PlayInterfaceSound(kSoundCancel);
      pressSounded = true;
    }
  }

  bool confirmed = false;
  if (armed) {
    sound::GlobalSoundManager().PlayInterfaceSound(sound::kSoundButtonPress);
    // The arm and confirm buttons share the release code 13. Left enabled, the arm button could
    // answer the second loop and confirm by itself.
    if (arm != nullptr) {
      arm->Disable(true);
    }
    OpenCover(window);
    // Made only after the cover is open and scoped to this block, so it is gone before the other
    // two buttons are released.
    std::unique_ptr<screen::Button> confirm =
        MakeButton(window, kConfirmUp, kConfirmDown, kCoverX, kCoverY, kEnter, kSoundConfirm);
    platform::WindowDraw(window.id());
    pressSounded = false;
    while (!Abandoned()) {
      const int code = NextCode();
      if (code == kEnter) {
        confirmed = true;
        break;
      }
      if (code == kEscape) {
        break;
      }
      if (code >= kPressCodes && !pressSounded) {
        // The confirm button is built with Enter as well, so its press code equals kArmPress, and
        // that is the one that gets the confirming sound.
        sound::GlobalSoundManager().PlayInterfaceSound(code == kArmPress ? kSoundConfirm
                                                                         : kSoundCancel);
        pressSounded = true;
      }
    }
  }
  arm.reset();
  cancel.reset();
  // Drops mouse events left over from the dialog, so they are not taken up by the screen behind
  // it.
  screen::ClearMouseQueue();
  return confirmed;
}

}  // namespace game
