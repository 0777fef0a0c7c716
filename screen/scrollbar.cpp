// Scrollbar and LimitedScrollbar.
#include "screen/scrollbar.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "core/resources.h"
#include "platform/button.h"
#include "platform/mouse_cursor.h"
#include "platform/window_manager.h"
#include "screen/screen_color.h"
#include "screen/wrapped_text.h"
#include "world/indexed_picture.h"

namespace screen {
namespace {

constexpr int kTrackButtonOverhang = 3;

int Width(const platform::Rect& r) { return r.right - r.left; }
int Height(const platform::Rect& r) { return r.bottom - r.top; }

// Whether the area (right and bottom exclusive) lies inside the drawing target: the fill and the
// number are drawn only there, so a track placed partly outside its window draws no fill.
bool Inside(const platform::Rect& area, const WindowRect& target) {
  const TargetSize size = WritableSize(target);
  return target.pixels != nullptr && area.left >= 0 && area.top >= 0 &&
         area.right <= size.width && area.bottom <= size.height &&
         area.left <= area.right && area.top <= area.bottom;
}

platform::Rect Inclusive(const platform::Rect& r) { return {r.left, r.top, r.right - 1, r.bottom - 1}; }

}  // namespace

const int16_t EventScrollbarChange::typeId = NextEventTypeId();

Scrollbar::Scrollbar(Window* owner, const platform::Rect& track, const platform::Rect& numberBox,
                     int knobSprite, int upCode, int downCode, int trackCode, int multiplier,
                     bool vertical)
    : upCode_(upCode),
      downCode_(downCode),
      trackCode_(trackCode),
      track_(track),
      numberBox_(numberBox),
      trackImage_(std::make_unique<ImageBuffer>(track.left, track.top, Width(track), Height(track))),
      knobSprite_(knobSprite),
      owner_(owner),
      multiplier_(static_cast<int16_t>(multiplier)),
      vertical_(vertical) {
  if (multiplier_ != 0) {
    numberImage_ = std::make_unique<ImageBuffer>(numberBox.left, numberBox.top, Width(numberBox),
                                                 Height(numberBox));
  }
}

Scrollbar::~Scrollbar() {
  if (trackButton_ > 0) {
    platform::ButtonDelete(trackButton_);
  }
}

void Scrollbar::Register() {
  WindowRect context;
  owner_->GetContext(&context);
  trackImage_->Grab(context);
  if (numberImage_ != nullptr) {
    numberImage_->Grab(context);
  }
  const int id =
      vertical_ ? platform::ButtonCreate(owner_->id(), track_.left, track_.top - kTrackButtonOverhang,
                                         Width(track_), Height(track_) + 2 * kTrackButtonOverhang, -1,
                                         -1, trackCode_, -1, nullptr, nullptr, nullptr, 0)
                : platform::ButtonCreate(owner_->id(), track_.left - kTrackButtonOverhang, track_.top,
                                         Width(track_) + 2 * kTrackButtonOverhang, Height(track_), -1,
                                         -1, trackCode_, -1, nullptr, nullptr, nullptr, 0);
  trackButton_ = std::max(id, 0);
}

void Scrollbar::DrawValue() {
  WindowRect context;
  owner_->GetContext(&context);
  if (numberImage_ != nullptr) {
    numberImage_->Draw(context);
  }
  trackImage_->Draw(context);
  const int range = maximum_ - minimum_;
  if (Inside(track_, context)) {
    uint16_t* corner = context.pixels + static_cast<ptrdiff_t>(track_.top) * context.pitch + track_.left;
    if (vertical_) {
      if (range > 0) {
        const int rows = std::clamp((value_ - minimum_) * Height(track_) / range, 0, Height(track_));
        DrawSpriteRowsCentred(corner + static_cast<ptrdiff_t>(Height(track_) - rows) * context.pitch,
                              context.pitch, rows, Width(track_), knobSprite_);
      }
    } else {
      const int columns =
          range < 1 ? 0 : std::clamp((value_ - minimum_) * Width(track_) / range, 0, Width(track_));
      world::DrawIndexedPictureCentred(corner, context.pitch, static_cast<int16_t>(Height(track_)),
                                       static_cast<int16_t>(columns), knobSprite_);
    }
  }
  if (numberImage_ != nullptr && Inside(numberBox_, context)) {
    const std::string number = std::to_string(value_ * multiplier_);
    DrawWrappedText(context.pixels, context.pitch, number.c_str(), numberBox_.left, numberBox_.top,
                    Width(numberBox_), Height(numberBox_), ScreenColor(255, 255, 255), true, true);
  }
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
  const int across = vertical_ ? Height(track_) : Width(track_);
  if (across <= 0) {
    return minimum_;
  }
  const int along = vertical_ ? track_.bottom - (mouseY - window.top) : (mouseX - window.left) - track_.left;
  const int value = minimum_ + (along * (maximum_ - minimum_) + across / 2) / across;
  return static_cast<int16_t>(std::clamp<int>(value, minimum_, std::max(minimum_, maximum_)));
}

void Scrollbar::ChangeTo(int16_t value) {
  if (value == value_) {
    return;
  }
  const int16_t previous = value_;
  value_ = value;
  DrawValue();
  EventScrollbarChange event(this, previous);
  owner_->EventHandler(&event);
}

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
  if (code == upCode_ && value() >= upperLimit_) {
    return true;
  }
  if (code == downCode_ && value() <= lowerLimit_) {
    return true;
  }
  if (code == trackCode_) {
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
  const int shift = (width - sprite->width) / 2;
  const int firstColumn = std::max(0, -shift);
  const int endColumn = std::min<int>(sprite->width, width - shift);
  const int count = std::min<int>(rows, sprite->height);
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
