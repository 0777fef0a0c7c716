// Scrollbar and LimitedScrollbar.
#include "screen/scrollbar.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "core/resources.h"
#include "platform/mouse_cursor.h"
#include "platform/window_manager.h"
#include "screen/screen_color.h"
#include "screen/wrapped_text.h"
#include "sound/sound_manager.h"
#include "world/indexed_picture.h"

namespace screen {
namespace {

// Shows a value as a filled track with an optional number, and changes it by key codes. Register
// saves the background under both areas, and DrawValue puts it back before each drawing, so
// Register must run before the first DrawValue. HandleKey turns a code into a new value and
// ChangeTo stores it, redraws and tells the owner window. LimitedScrollbar puts its own narrower
// limits in front of the same path.
constexpr int kTrackButtonOverhang = 3;

// Whether the area (right and bottom exclusive) lies inside the drawing target: the fill and the
// number are drawn only there, so a track placed partly outside its window draws no fill.
bool Inside(const Rect& area, const WindowRect& target) {
  // Since right and bottom are exclusive, an area that ends exactly at the target's width or
  // height still counts as inside. One with its edges swapped does not.
  const TargetSize size = WritableSize(target);
  return target.pixels != nullptr && area.left >= 0 && area.top >= 0 &&
         area.right <= size.width && area.bottom <= size.height &&
         area.left <= area.right && area.top <= area.bottom;
}

// An area from 10 to 30 becomes 10 to 29, as the right and bottom edges of a Rect lie one past its
// last pixel.
platform::Rect Inclusive(const Rect& r) { return {r.left, r.top, r.right - 1, r.bottom - 1}; }

// The track button along a vertical bar: (left, top - 3, width, height + 6); across a horizontal
// one: (left - 3, top, width + 6, height).
Button TrackButton(const Rect& track, bool vertical) {
  // The overhang makes the end values easier to hit: a press just past an end is still taken, and
  // ValueAtMouse holds it to the minimum or maximum.
  return vertical ? Button(track.left, track.top - kTrackButtonOverhang, track.Width(),
                           track.Height() + 2 * kTrackButtonOverhang)
                  : Button(track.left - kTrackButtonOverhang, track.top, track.Width() + 2 * kTrackButtonOverhang,
                           track.Height());
}

}  // namespace

const int16_t EventScrollbarChange::typeId = NextEventTypeId();

Scrollbar::Scrollbar(Window* owner, const Rect& track, const Rect& numberBox, int knobSprite,
                     int upCode, int downCode, int trackCode, int multiplier, bool vertical)
    : upCode_(upCode),
      downCode_(downCode),
      trackCode_(trackCode),
      track_(track),
      numberBox_(numberBox),
      trackImage_(
          std::make_unique<ImageBuffer>(track.left, track.top, track.Width(), track.Height())),
      knobSprite_(knobSprite),
      trackButton_(TrackButton(track, vertical)),
      owner_(owner),
      multiplier_(static_cast<int16_t>(multiplier)),
      vertical_(vertical) {
  // A multiplier of 0 means a bar without a number. From here on the null numberImage_ stands for
  // that, and every use of the number box tests it.
  if (multiplier_ != 0) {
    numberImage_ = std::make_unique<ImageBuffer>(numberBox.left, numberBox.top, numberBox.Width(),
                                                 numberBox.Height());
  }
}

Scrollbar::~Scrollbar() = default;

void Scrollbar::Register() {
  WindowRect context;
  owner_->GetContext(&context);
  trackImage_->Grab(context);
  if (numberImage_ != nullptr) {
    numberImage_->Grab(context);
  }
  trackButton_.SetCodes(trackCode_, -1);
  trackButton_.Register(owner_->id());
}

void Scrollbar::DrawValue() {
  WindowRect context;
  owner_->GetContext(&context);
  if (numberImage_ != nullptr) {
    numberImage_->Draw(context);
  }
  trackImage_->Draw(context);
  const int range = maximum_ - minimum_;
  // A track partly outside the window gets no fill, because the fill is written straight into the
  // window's pixels.
  if (Inside(track_, context)) {
    uint16_t* corner = context.pixels + static_cast<ptrdiff_t>(track_.top) * context.pitch + track_.left;
    if (vertical_) {
      if (range > 0) {
        // Value 25 in a range of 0 to 100 on a track 80 high gives 20 rows. The clamp keeps a
        // value outside the range from filling beyond the track.
        const int rows = std::clamp((value_ - minimum_) * track_.Height() / range, 0, track_.Height());
        // A vertical bar fills from the bottom, so drawing starts below the empty part: 60 rows
        // down for 20 rows in a track of 80.
        DrawSpriteRowsCentred(corner + static_cast<ptrdiff_t>(track_.Height() - rows) * context.pitch,
                              context.pitch, rows, track_.Width(), knobSprite_);
      }
    } else {
      const int columns =
          range < 1 ? 0 : std::clamp((value_ - minimum_) * track_.Width() / range, 0, track_.Width());
      world::DrawIndexedPictureCentred(corner, context.pitch, static_cast<int16_t>(track_.Height()),
                                       static_cast<int16_t>(columns), knobSprite_);
    }
  }
  if (numberImage_ != nullptr && Inside(numberBox_, context)) {
    // The number is the value times the multiplier: 7 with a multiplier of 5 shows as 35.
    const std::string number = std::to_string(value_ * multiplier_);
    DrawWrappedText(context.pixels, context.pitch, number.c_str(), numberBox_.left, numberBox_.top,
                    numberBox_.Width(), numberBox_.Height(), ScreenColours().white, true, true);
  }
  // Everything up to here only changed the window's buffer; these calls bring the track and the
  // number box to the screen.
  platform::WindowDrawRect(owner_->id(), Inclusive(track_));
  if (numberImage_ != nullptr) {
    platform::WindowDrawRect(owner_->id(), Inclusive(numberBox_));
  }
}

int16_t Scrollbar::ValueAtMouse() const {
  int mouseX = 0;
  int mouseY = 0;
  platform::MouseGetPosition(&mouseX, &mouseY);
  platform::Rect window;
  platform::WindowGetRect(owner_->id(), &window);
  const int across = vertical_ ? track_.Height() : track_.Width();
  // A track without length would otherwise divide by zero below.
  if (across <= 0) {
    return minimum_;
  }
  // The mouse position is taken relative to the window, as the track is. A vertical bar is
  // measured upward from its bottom edge, to match its fill.
  const int along = vertical_ ? track_.bottom - (mouseY - window.top) : (mouseX - window.left) - track_.left;
  // Adding half the length rounds to the nearest value. On a track of 80 with values 0 to 10,
  // point 30 gives (300 + 40) / 80 = 4, where plain division would give 3.
  const int value = minimum_ + (along * (maximum_ - minimum_) + across / 2) / across;
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
  // not allow.
  return static_cast<int16_t>(std::clamp<int>(value, minimum_, std::max(minimum_, maximum_)));
}

// An unchanged value makes no sound, no redraw and no event. The new value is stored before the
// event goes out, so the owner reads it from the bar and finds the old one in the event. The event
// lives on the stack and must not be kept after the handler returns.
void Scrollbar::ChangeTo(int16_t value) {
  if (value == value_) {
    return;
  }
  const int16_t previous = value_;
  value_ = value;
  sound::GlobalSoundManager().PlayInterfaceSound(sound::kSoundList);
  DrawValue();
  EventScrollbarChange event(this, previous);
  owner_->EventHandler(&event);
}

// True means that the code belongs to this bar, even when the value is already at its end and
// nothing changes. False leaves the code to others.
bool Scrollbar::HandleKey(int code) {
  if (code == upCode_) {
    if (value_ < maximum_) {
      ChangeTo(static_cast<int16_t>(value_ + 1));
    }
  } else if (code == downCode_) {
    if (value_ > minimum_) {
      ChangeTo(static_cast<int16_t>(value_ - 1));
    }
  } else if (code == trackCode_) {
    ChangeTo(ValueAtMouse());
  } else {
    return false;
  }
  return true;
}

bool LimitedScrollbar::HandleKey(int code) {
  // At a limit the step is refused but still reported as handled, so it does not reach the base
  // class, which knows only the minimum and maximum.
  if (code == upCode_ && value() >= upperLimit_) {
    return true;
  }
  if (code == downCode_ && value() <= lowerLimit_) {
    return true;
  }
  if (code == trackCode_) {
    // With limits of 20 and 60, a mouse value of 75 becomes 60. Should the upper limit lie below
    // the lower one, the lower one wins.
    ChangeTo(std::clamp(ValueAtMouse(), lowerLimit_, std::max(lowerLimit_, upperLimit_)));
    return true;
  }
  return Scrollbar::HandleKey(code);
}

void DrawSpriteRowsCentred(uint16_t* pixels, int pitch, int rows, int width, int spriteId) {
  const core::ResourcePicture* sprite = core::GetResourcePicture(spriteId);
  if (pixels == nullptr || sprite == nullptr || rows <= 0 || sprite->width <= 0 || sprite->height <= 0) {
    return;
  }
  // A sprite wider than the area is cut on both sides: width 20 and sprite 30 give shift -5 and
  // columns 5 to 24. A narrower one of 10 gets shift 5 and is drawn whole.
  const int shift = (width - sprite->width) / 2;
  const int firstColumn = std::max(0, -shift);
  const int endColumn = std::min<int>(sprite->width, width - shift);
  // The sprite is not repeated, so rows beyond its height stay as they were.
  const int count = std::min<int>(rows, sprite->height);
  // The colour index of the sprite's top left pixel counts as transparent throughout the sprite.
  const uint8_t key = sprite->pixels[0];
  for (int y = 0; y < count; ++y) {
    const uint8_t* source = sprite->pixels.data() + static_cast<size_t>(y) * sprite->width;
    uint16_t* target = pixels + static_cast<ptrdiff_t>(y) * pitch + shift;
    for (int x = firstColumn; x < endColumn; ++x) {
      if (source[x] != key) {
        target[x] = sprite->colors[source[x]];
      }
    }
  }
}

}  // namespace screen
