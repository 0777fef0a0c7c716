// TextField.
#include "screen/text_field.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <cstring>

#include "os/ticks.h"
#include "platform/rect_list.h"
#include "platform/text.h"
#include "platform/window_manager.h"
#include "screen/screen_color.h"

namespace screen {
namespace {

// Edits a private copy of the caller's text and draws it, with a caret, over a kept background.
// ProcessKey first advances the blink, then handles the editing keys and sends other codes through
// the typed-code table to Insert. The caller's buffer is written only by Commit, which is why
// Escape can reload the old text from it. Drawing erases by putting the background back, so
// SaveBackground has to run before the first Draw.
constexpr const char* kCaret = "|";
constexpr char kPasswordStar = '*';

constexpr int kBackspace = 8;
constexpr int kClear = 24;  // Ctrl-X
constexpr int kEnter = 13;
constexpr int kEscape = 27;
// Codes above 255 lie past the range ProcessKey accepts as characters, so they cannot be taken for
// typed text.
constexpr int kHome = 327;
constexpr int kLeft = 331;
constexpr int kRight = 333;
constexpr int kEnd = 335;
constexpr int kInsert = 338;
constexpr int kDelete = 339;

// Typed codes 128 to 255 as font codes; 0: cannot be typed.
constexpr std::array<unsigned char, 128> kTypedToFont = {
    0,   0,   0,   159, 0,   0,   0,   0,   94,  0,   0,   0,   0,   0,   0,   0,    // 128
    0,   0,   0,   0,   0,   0,   45,  95,  126, 0,   0,   0,   0,   0,   0,   152,  // 144
    0,   173, 155, 156, 214, 157, 124, 213, 215, 0,   166, 174, 170, 0,   0,   0,    // 160
    248, 241, 0,   0,   216, 230, 20,  250, 0,   0,   248, 175, 172, 171, 0,   168,  // 176
    192, 193, 194, 195, 142, 143, 146, 128, 196, 144, 197, 198, 217, 199, 200, 201,  // 192
    0,   165, 202, 203, 204, 205, 153, 218, 0,   206, 207, 208, 154, 209, 0,   225,  // 208
    133, 160, 131, 210, 132, 134, 145, 135, 138, 130, 136, 137, 141, 161, 140, 139,  // 224
    0,   164, 149, 162, 147, 211, 148, 246, 237, 151, 163, 150, 129, 212, 0,   0,    // 240
};

// The text of a caller's buffer: up to its first NUL, never past its end.
std::string CallerText(std::span<const char> buffer) {
  return std::string(buffer.data(), strnlen(buffer.data(), buffer.size()));
}

}  // namespace

unsigned char TranslateTypedCharacter(unsigned char code) {
  // A byte of 128 or more gives an index of 0 to 127, within the table.
  return code < 128 ? code : kTypedToFont[code - 128];
}

TextField::TextField(const WindowRect& target, std::span<char> callerBuffer, int limit, int x,
                     int y, int width, int height, uint16_t colour, int font)
    : area_(target),
      background_(0, 0, width, 0),
      caller_(callerBuffer),
      limit_(std::max(limit, 1)),
      colour_(colour),
      font_(font) {
  // The font must be chosen before its height is measured, since the text calls work on the
  // current font.
  platform::TextSetFont(font_);
  const int fontHeight = platform::TextGetHeight();
  // A height of 20 with a font 12 high puts the text 4 rows below y.
  const int top = y + (height - fontHeight) / 2;
  area_.left = target.left + x;
  area_.top = target.top + top;
  // Right and bottom are the last column and row here: left 10 and width 100 give right 109.
  area_.right = area_.left + width - 1;
  area_.bottom = area_.top + fontHeight - 1;
  area_.pixels = target.pixels != nullptr ? target.pixels + static_cast<ptrdiff_t>(top) * target.pitch + x : nullptr;
  // Made again now that the font's height is known; the initializer could only give it height 0.
  background_ = ImageBuffer(0, 0, width, fontHeight);
  SetText(CallerText(caller_).c_str());
}

TextField::~TextField() {
  // An active field redraws itself here, so the target's pixels and window must outlive it.
  Deactivate();
  // The edit may be a password: it does not stay behind in freed memory.
  std::fill(edit_.begin(), edit_.end(), '\0');
}

void TextField::SaveBackground() { background_.Grab(area_); }

void TextField::SetText(const char* text) {
  // One place of the limit is left for the closing NUL: a limit of 10 keeps 9 characters, a limit
  // of 1 none.
  edit_.assign(text, strnlen(text, static_cast<size_t>(limit_ - 1)));
  caret_ = std::min(caret_, static_cast<int>(edit_.size()));
}

void TextField::Commit() {
  // With an empty buffer, size() - 1 below would wrap round to a huge count.
  if (caller_.empty()) {
    return;
  }
  const size_t count = std::min(edit_.size(), caller_.size() - 1);
  std::copy_n(edit_.begin(), count, caller_.begin());
  caller_[count] = '\0';
}

// Works out the field's offset from its unchanged position and checks it before storing anything,
// so a refusal leaves the old target in use. The kept background is not grabbed again.
bool TextField::Rebind(const WindowRect& target) {
  const int x = area_.left - target.left;
  const int y = area_.top - target.top;
  const TargetSize size = WritableSize(target);
  if (target.pixels == nullptr || x < 0 || y < 0 || x + background_.width() > size.width ||
      y + background_.height() > size.height) {
    return false;
  }
  area_.pixels = target.pixels + static_cast<ptrdiff_t>(y) * target.pitch + x;
  area_.pitch = target.pitch;
  area_.window = target.window;
  return true;
}

std::string TextField::Shown(size_t length) const {
  return mode_ == kPassword ? std::string(length, kPasswordStar) : edit_.substr(0, length);
}

// Turns a field column into an inclusive window rectangle: x 10 and width 3 cover field columns 10
// to 12.
void TextField::Refresh(int x, int width) const {
  platform::WindowDrawRect(area_.window, platform::Rect{area_.left + x, area_.top, area_.left + x + width - 1,
                                                        area_.bottom});
}

void TextField::Draw(bool refresh) {
  if (area_.pixels == nullptr) {
    return;
  }
  platform::TextSetFont(font_);
  // This wipes the old text and also a painted caret, but caretShown_ is left to the caller.
  background_.Draw(area_);
  const uint16_t colour = active_ && marked_ ? ScreenColours().white : colour_;
  platform::TextDrawString(area_.pixels, Shown(edit_.size()).c_str(), background_.width(), area_.pitch, colour);
  if (refresh) {
    Refresh(0, background_.width());
  }
}

// Measures the shown text before the caret, stars included, to find its column. The width is cut
// to the room left: at column 98 of a field 100 wide, at most 2 columns are painted.
int TextField::PaintCaret() {
  platform::TextSetFont(font_);
  const int x = platform::TextGetStringWidth(Shown(static_cast<size_t>(caret_)).c_str());
  const int width = std::min(platform::TextGetStringWidth(kCaret), background_.width() - x);
  if (area_.pixels != nullptr && width > 0) {
    platform::TextDrawString(area_.pixels + x, kCaret, width, area_.pitch, colour_);
  }
  return x;
}

void TextField::DrawCaret() {
  // No copy of the pixels under the caret is kept, so hiding it takes a full redraw.
  if (!caretShown_) {
    Draw(true);
    return;
  }
  const int x = PaintCaret();
  const int width = std::min(platform::TextGetStringWidth(kCaret), background_.width() - x);
  if (width > 0) {
    Refresh(x, width);
  }
}

void TextField::Activate() {
  // Activating an already active field keeps the running blink interval.
  if (!active_) {
    blinkClock_ = os::TickMs();
  }
  active_ = true;
  marked_ = true;
  caretShown_ = false;
  caret_ = static_cast<int>(edit_.size());
  Draw(true);
}

void TextField::Deactivate() {
  if (!active_) {
    return;
  }
  // Cleared before Draw, so that the text returns to its normal colour.
  active_ = false;
  caretShown_ = false;
  Draw(true);
}

void TextField::Clear() {
  caret_ = 0;
  edit_.clear();
  Draw(true);
}

void TextField::MoveCaret(int position) {
  marked_ = false;
  // The clamp lets the arrow keys pass caret_ - 1 or caret_ + 1 without testing the ends.
  caret_ = std::clamp(position, 0, static_cast<int>(edit_.size()));
  // Text and caret are both painted first, then shown by the single refresh below.
  Draw(false);
  caretShown_ = true;
  PaintCaret();
  Refresh(0, background_.width());
}

void TextField::Insert(unsigned char code) {
  if (marked_) {
    // Cleared first, so that the redraw in Clear no longer counts the text as marked.
    marked_ = false;
    Clear();
  }
  const bool fits =
      (mode_ != kDecimalDigits || std::isdigit(code) != 0) &&
      (mode_ != kHexDigits || std::isxdigit(code) != 0) &&
      (mode_ != kNoWhiteSpace || std::isspace(code) == 0) && static_cast<int>(edit_.size()) < limit_ - 1;
  if (!fits) {
    return;
  }
  platform::TextSetFont(font_);
  // The character is tried in a copy, so one that does not fit leaves the text and caret alone.
  // The caret's width is counted too, which keeps room for it at the end.
  std::string longer = edit_;
  longer.insert(longer.begin() + caret_, static_cast<char>(code));
  const std::string shown = (mode_ == kPassword ? std::string(longer.size(), kPasswordStar) : longer) + kCaret;
  if (platform::TextGetStringWidth(shown.c_str()) > background_.width()) {
    return;
  }
  edit_ = std::move(longer);
  ++caret_;
  caretShown_ = false;  // until the next blink
  Draw(true);
}

// Serves Delete directly and Backspace after it has stepped left: in "abc" with the caret at 2,
// Backspace moves to 1 and removes the b.
void TextField::DeleteAtCaret() {
  if (marked_) {
    Clear();
    return;
  }
  if (caret_ >= static_cast<int>(edit_.size())) {
    return;
  }
  edit_.erase(static_cast<size_t>(caret_), 1);
  Draw(false);
  caretShown_ = true;
  PaintCaret();
  Refresh(0, background_.width());
}

bool TextField::ProcessKey(int key) {
  if (!active_) {
    return false;
  }
  // The blink advances only when this is called, so the owner has to keep calling it even when no
  // key is waiting.
  if (os::TickMs() - blinkClock_ >= kBlinkMs) {
    caretShown_ = !caretShown_;
    DrawCaret();
    blinkClock_ = os::TickMs();
  }
  switch (key) {
    case kBackspace:
      if (marked_) {
        Clear();
      } else if (caret_ > 0) {
        --caret_;
        DeleteAtCaret();
      }
      return true;
    case kClear:
      Clear();
      return true;
    case kEnter:
      Commit();
      Deactivate();
      return true;
    case kEscape:
      // The old text is restored before Deactivate, whose redraw then shows it.
      SetText(CallerText(caller_).c_str());
      Deactivate();
      return true;
    case kHome:
      MoveCaret(0);
      return true;
    case kLeft:
      MoveCaret(caret_ - 1);
      return true;
    case kRight:
      MoveCaret(caret_ + 1);
      return true;
    case kEnd:
      MoveCaret(static_cast<int>(edit_.size()));
      return true;
    case kDelete:
      DeleteAtCaret();
      return true;
    case kInsert:
      return true;
    default:
      break;
  }
  // This range makes the cast to a byte below lossless.
  if (key < 32 || key > 255) {
    return false;
  }
  const unsigned char code = TranslateTypedCharacter(static_cast<unsigned char>(key));
  if (code == 0) {
    return false;
  }
  Insert(code);
  return true;
}

}  // namespace screen
