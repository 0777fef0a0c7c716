// DialogMenu.
#include "screen/messages/dialog_menu.h"

#include <algorithm>
#include <cstddef>

#include "net/net_state.h"
#include "os/ticks.h"
#include "platform/input.h"
#include "platform/text.h"
#include "platform/window_manager.h"
#include "screen/frame_update.h"
#include "screen/messages/dialog_frame.h"
#include "screen/sprite.h"
#include "screen/wrapped_text.h"
#include "world/game_flow_state.h"

namespace screen {
namespace {

// Runs a modal text box from opening to closing. The constructor opens the window, wraps the text,
// saves the empty text area and draws the first page; Run then feeds input codes to HandleCode
// until the box is closed. Scrolling changes the first shown line step by step and redraws the
// page over the saved background each time. Buttons report through the same code stream as keys,
// with press codes from 0x7000 up and releases below that.
constexpr int kOkPress = 0x700D;
constexpr int kOkRelease = 13;
constexpr int kOkSound = 3164;
constexpr int kUpPress = 0x73E8;
constexpr int kUpRelease = 1000;
constexpr int kDownPress = 0x73E9;
constexpr int kDownRelease = 1001;
constexpr int kPagingSound = 3189;
constexpr SpriteFaces kUpFaces{1337, 1338};    // "HELPPUP_", "HELPPDN_"
constexpr int kUpDisabled = 1358;              // "BLDUP__X"
constexpr SpriteFaces kDownFaces{1340, 1341};  // "HELPNUP_", "HELPNDN_"
constexpr int kDownDisabled = 1361;            // "BLDDWN_X"
constexpr int kUpInFrameX = 8;
constexpr int kDownInFrameX = 38;
constexpr int kArrowInFrameY = 6;
constexpr int kKeyPageUp = 329;
constexpr int kKeyPageDown = 337;
constexpr int kKeyEnter = 13;
constexpr int kKeyEscape = 27;
constexpr int kLastKeyCode = 0x6FFF;
constexpr int kFirstPressCode = 0x7000;
constexpr uint32_t kScrollStepMs = 10;
constexpr uint32_t kIdleMs = 10;
constexpr int kNoLineLimit = 32767;

std::unique_ptr<Button> MakeArrow(const Window& window, SpriteFaces faces, int disabled, int x,
                                  int y, int press, int release) {
  auto button = std::make_unique<Button>(faces, x, y);
  button->SetDisabledUpImage(disabled);
  button->SetDisabledDownImage(disabled);
  button->SetCodes(press, release);
  button->SetPressSound(kPagingSound);
  return button->Register(window.id()) ? std::move(button) : nullptr;
}

}  // namespace

DialogMenu::DialogMenu(const char* text, bool centred) : centred_(centred) {
  window_ = OpenDialogWindow(world::GameFlow().GameState == world::kGameStateMenus);
  // With no window, the box counts as closed from the start, so Run returns at once, and with no
  // lines the paging codes find nothing to scroll.
  if (window_ == nullptr) {
    closed_ = true;
    return;
  }
  WindowRect context;
  window_->GetContext(&context);
  // The height and the wrapping below depend on the current font, so it is set first.
  platform::TextSetFont(kDialogTextFont);
  // The inner max keeps a zero font height from dividing by zero; the outer one keeps a page at
  // one line or more, so paging always advances.
  linesPerPage_ = std::max(1, kDialogTextArea.Height() / std::max(1, platform::TextGetHeight()));
  lines_ = WrapText(text, kNoLineLimit, kDialogTextArea.Width());
  textBackground_ = std::make_unique<ImageBuffer>(
      kDialogTextArea.left, kDialogTextArea.top, kDialogTextArea.Width(), kDialogTextArea.Height());
  // Taken after the darkening and before any text is drawn, so that DrawPage can wipe the old
  // lines by putting this copy back.
  textBackground_->Grab(context);

  const bool paging = lineCount() > linesPerPage_;
  const SpriteSize okFrame = SpriteResourceSize(kButtonFrame);
  const SpriteSize pagingFrame = paging ? SpriteResourceSize(kPagingFrame) : SpriteSize{};
  const int frames = okFrame.width + pagingFrame.width;
  const int h = std::max(okFrame.height, pagingFrame.height);
  // A quarter of the free width is the outer margin. With two frames 60 wide in a window of 300, d
  // is 45 and e is 195: paging spans 45 to 105 and OK 195 to 255, leaving 45 outside each and 90
  // between. Without paging, OK still sits on the right.
  const int d = (window_->width() - frames) / 4;
  const int e = frames / 2 + 3 * d;
  const int frameY = window_->height() - h - kFrameBottomGap;
  DrawSpriteResource(kButtonFrame, e, frameY, true, &context);
  ok_ = MakeDialogButton(*window_, e + kButtonInFrameX, frameY + kButtonInFrameY, "OK", kOkPress,
                         kOkRelease, kOkSound);
  if (paging) {
    DrawSpriteResource(kPagingFrame, d, frameY, true, &context);
    up_ = MakeArrow(*window_, kUpFaces, kUpDisabled, d + kUpInFrameX, frameY + kArrowInFrameY,
                    kUpPress, kUpRelease);
    down_ = MakeArrow(*window_, kDownFaces, kDownDisabled, d + kDownInFrameX,
                      frameY + kArrowInFrameY, kDownPress, kDownRelease);
  }
  DrawPage();
}

DialogMenu::~DialogMenu() {
  // The buttons go before their window.
  ok_.reset();
  up_.reset();
  down_.reset();
}

void DialogMenu::DrawPage() {
  WindowRect context;
  window_->GetContext(&context);
  textBackground_->Draw(context);
  // Set again on every draw, because making the OK button left the caption font current.
  platform::TextSetFont(kDialogTextFont);
  const int lineHeight = platform::TextGetHeight();
  const int shown = std::min(linesPerPage_, lineCount() - first_);
  int y = kDialogTextArea.top;
  // Centres a short text vertically: three lines of 11 take 33 of the 175 pixels, so they start 71
  // lower, at 85. A text that needs paging is taller than the area and starts at its top.
  if (lineCount() * lineHeight < kDialogTextArea.Height()) {
    y += (kDialogTextArea.Height() - lineCount() * lineHeight) / 2;
  }
  for (int i = 0; i < shown; ++i, y += lineHeight) {
    const core::RefString& line = lines_[first_ + i];
    int x = kDialogTextArea.left;
    if (centred_) {
      x += std::max(0, kDialogTextArea.Width() - platform::TextGetStringWidth(line.Text())) / 2;
    }
    platform::TextDrawString(context.pixels + static_cast<ptrdiff_t>(y) * context.pitch + x,
                             line.Text(), kDialogTextArea.right - x, context.pitch,
                             DialogTextColour());
  }
  platform::WindowDraw(window_->id());
}

// The loop ends only on equality and DrawPage indexes the lines from first_, so the target must be
// a valid first line. It blocks while it scrolls: 14 lines mean 14 redraws and at least 140 ms
// without input being read.
void DialogMenu::ScrollTo(int target) {
  while (first_ != target) {
    first_ += first_ < target ? 1 : -1;
    DrawPage();
    os::SleepMs(kScrollStepMs);
  }
}

void DialogMenu::HandleCode(int code) {
  if (code >= 1 && code <= kLastKeyCode) {
    pressSoundPlayed_ = false;
  }
  // The OK button's release code is 13, the same as Enter, so this covers the button too.
  if (code == kKeyEnter || code == kKeyEscape) {
    closed_ = true;
  } else if (code == kKeyPageUp || code == kUpRelease) {
    ScrollTo(std::max(0, first_ - linesPerPage_));
  } else if (code == kKeyPageDown || code == kDownRelease) {
    if (first_ + linesPerPage_ < lineCount()) {
      ScrollTo(std::min(first_ + linesPerPage_, lineCount() - linesPerPage_));
    }
  } else if (code >= kFirstPressCode && !pressSoundPlayed_) {
    // Both arrows have the same press sound, so the up arrow's also serves for the down arrow. It
    // is null when the text fits on one page.
    const Button* sounding = code == kOkPress ? ok_.get() : up_.get();
    if (sounding != nullptr) {
      sounding->PlayPressSound();
    }
    // A press code that comes again before any key or release code stays silent.
    pressSoundPlayed_ = true;
  }
}

void DialogMenu::Run() {
  while (!closed_) {
    const int code = platform::GetInput();
    HandleCode(code);
    if (net::NetworkGameActive != 0) {
      GameTickInDialog();
    }
    // Sleeps only when no code was waiting, so queued input is handled without delay.
    if (code == platform::kInputNothing) {
      os::SleepMs(kIdleMs);
    }
  }
}

}  // namespace screen
