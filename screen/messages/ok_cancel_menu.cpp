// OKCancelMenu, AskOkCancel and AskYesNo.
#include "screen/messages/ok_cancel_menu.h"

#include "net/net_state.h"
#include "os/ticks.h"
#include "platform/input.h"
#include "platform/text.h"
#include "platform/window_manager.h"
#include "screen/frame/game_screen.h"
#include "screen/frame_update.h"
#include "screen/messages/dialog_frame.h"
#include "screen/messages/system_box.h"
#include "screen/mouse_queue.h"
#include "screen/sprite.h"
#include "screen/wrapped_text.h"
#include "world/game_flow_state.h"

namespace screen {
namespace {

// Asks a question with two answers and returns the choice as a bool. The Ask functions pick the
// wording and the area, then go through one helper that uses the system's box while there is no
// game window and otherwise builds an OKCancelMenu and runs it. The constructor draws everything
// once, and Run only reads codes until one of the two release codes arrives. Those codes equal the
// Enter and Escape keys, so keyboard and buttons share the same branches.
constexpr int kFirstPress = 0x700D;
constexpr int kFirstRelease = 13;
constexpr int kFirstSound = 3164;
constexpr int kSecondPress = 0x701B;
constexpr int kSecondRelease = 27;
constexpr int kSecondSound = 3162;
constexpr int kLastKeyCode = 0x6FFF;
constexpr int kFirstPressCode = 0x7000;
constexpr uint32_t kIdleMs = 10;

bool WholeScreenByDefault() {
  return world::GameFlow().GameState == world::kGameStateMenus || TheGameScreen().created() == 0;
}

bool Ask(const char* question, bool wholeScreen, const char* first, const char* second,
         os::MessageButtons systemButtons) {
  if (!GameWindowExists()) {
    const os::MessageAnswer answer =
        ShowSystemBox(question, os::MessageIcon::Warning, systemButtons);
    // Anything other than Cancel or No counts as agreement.
    return answer != os::MessageAnswer::Cancel && answer != os::MessageAnswer::No;
  }
  // The menu is a temporary that lives until Run has returned, so its window and buttons are gone
  // before the caller acts on the answer.
  return OKCancelMenu(question, wholeScreen, first, second).Run();
}

}  // namespace

OKCancelMenu::OKCancelMenu(const char* question, bool wholeScreen, const char* firstCaption,
                           const char* secondCaption) {
  window_ = OpenDialogWindow(wholeScreen);
  // Without a window, Run skips its loop and returns the initial result_, so the question counts
  // as declined.
  if (window_ == nullptr) {
    done_ = true;
    return;
  }
  WindowRect context;
  window_->GetContext(&context);
  const SpriteSize frame = SpriteResourceSize(kButtonFrame);
  // A quarter of the free width goes outside each frame and half between them. In a window of 320
  // with frames 80 wide, a is 40 and the second frame starts at 200: the gaps are 40, 80 and 40.
  const int a = (window_->width() - 2 * frame.width) / 4;
  const int frameY = window_->height() - frame.height - kFrameBottomGap;
  const int secondX = 3 * a + frame.width;
  DrawSpriteResource(kButtonFrame, a, frameY, true, &context);
  DrawSpriteResource(kButtonFrame, secondX, frameY, true, &context);
  first_ = MakeDialogButton(*window_, a + kButtonInFrameX, frameY + kButtonInFrameY, firstCaption,
                            kFirstPress, kFirstRelease, kFirstSound);
  second_ = MakeDialogButton(*window_, secondX + kButtonInFrameX, frameY + kButtonInFrameY,
                             secondCaption, kSecondPress, kSecondRelease, kSecondSound);
  // Set after the buttons are made, since making them switches to the caption font.
  platform::TextSetFont(kDialogTextFont);
  DrawWrappedText(context.pixels, context.pitch, question, kDialogTextArea.left,
                  kDialogTextArea.top, kDialogTextArea.Width(), kDialogTextArea.Height(),
                  DialogTextColour(), true, true);
  platform::WindowDraw(window_->id());
}

OKCancelMenu::~OKCancelMenu() {
  first_.reset();
  second_.reset();
}

bool OKCancelMenu::Run() {
  while (!done_) {
    const int code = platform::GetInput();
    if (code >= 1 && code <= kLastKeyCode) {
      // Any key or release code arms the sound again for the next press.
      pressSoundPlayed_ = false;
    }
    if (code == kFirstRelease) {
      result_ = true;
      done_ = true;
    } else if (code == kSecondRelease) {
      result_ = false;
      done_ = true;
    } else if (code >= kFirstPressCode && !pressSoundPlayed_) {
      // Every press code but the first button's plays the second button's sound.
      const Button* sounding = code == kFirstPress ? first_.get() : second_.get();
      if (sounding != nullptr) {
        sounding->PlayPressSound();
      }
      pressSoundPlayed_ = true;
    }
    if (net::NetworkGameActive != 0) {
      GameTickInDialog();
    }
    if (code == platform::kInputNothing) {
      os::SleepMs(kIdleMs);
    }
  }
  ClearMouseQueue();
  return result_;
}

bool AskOkCancel(const char* question) { return AskOkCancel(question, WholeScreenByDefault()); }

bool AskOkCancel(const char* question, bool wholeScreen) {
  return Ask(question, wholeScreen, "OK", "Cancel", os::MessageButtons::OkCancel);
}

bool AskYesNo(const char* question) { return AskYesNo(question, WholeScreenByDefault()); }

bool AskYesNo(const char* question, bool wholeScreen) {
  return Ask(question, wholeScreen, "Yes", "No", os::MessageButtons::YesNo);
}

}  // namespace screen
