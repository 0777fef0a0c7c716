// Scrollbars of the menus: a value between a minimum and a maximum shown as a bar filled from the
// left (or from the bottom), optionally with the number in a box beside it. The value changes by
// the owner's up and down codes and by clicks on the track; each change is told to the owner
// window as an EventScrollbarChange.
#pragma once

#include <cstdint>
#include <memory>

#include "screen/button.h"
#include "screen/event.h"
#include "screen/image_buffer.h"
#include "screen/rect.h"
#include "screen/window.h"

namespace screen {

class Scrollbar;

class EventScrollbarChange : public Event {
 public:
  static const int16_t typeId;

  EventScrollbarChange(Scrollbar* changed, int16_t previous) : scrollbar(changed), previousValue(previous) {}
  const int16_t* GetType() const override { return &typeId; }

  Scrollbar* scrollbar;
  int16_t previousValue;
};

class Scrollbar {
 public:
  // `track` and `numberBox` are in the owner window's coordinates (right and bottom one past the
  // end). The number box is used only with a multiplier other than 0. The track button reaches 3
  // pixels past both ends of the track along the bar and sends the track code when pressed.
  Scrollbar(Window* owner, const Rect& track, const Rect& numberBox, int knobSprite, int upCode,
            int downCode, int trackCode, int multiplier, bool vertical);
  virtual ~Scrollbar();

  Scrollbar(const Scrollbar&) = delete;
  Scrollbar& operator=(const Scrollbar&) = delete;

  // Keeps the owner window's pixels under the track (and the number box) and registers the track
  // button on it. Call once the owner's window is open.
  virtual void Register();
  // Puts back the kept background, draws the fill for the value (and the number) and puts the
  // track and the box on the screen.
  virtual void DrawValue();
  // True when `code` is one of the scrollbar's three codes. Each change of the value plays the
  // list sound, redraws and tells the owner.
  virtual bool HandleKey(int code);

  // Store without drawing.
  void SetValue(int16_t value) { value_ = value; }
  void SetMax(int16_t maximum) { maximum_ = maximum; }
  void SetKnob(int knobSprite) { knobSprite_ = knobSprite; }

  int16_t value() const { return value_; }
  int16_t maximum() const { return maximum_; }
  int trackButton() const { return trackButton_.id(); }

 protected:
  // The value under the mouse on the track, held between the minimum and the maximum.
  int16_t ValueAtMouse() const;
  // Makes `value` the value; when it differs, plays the list sound, redraws and tells the owner.
  void ChangeTo(int16_t value);

  int upCode_;
  int downCode_;
  int trackCode_;

 private:
  int16_t maximum_ = 0;
  int16_t minimum_ = 0;
  int16_t value_ = 0;
  Rect track_;
  Rect numberBox_;
  std::unique_ptr<ImageBuffer> trackImage_;
  std::unique_ptr<ImageBuffer> numberImage_;  // null without a number
  int knobSprite_;
  Button trackButton_;
  Window* owner_;
  int16_t multiplier_;
  bool vertical_;
};

// A scrollbar whose value is also held between a lower and an upper limit that the owner sets.
class LimitedScrollbar : public Scrollbar {
 public:
  static constexpr int16_t kInitialUpperLimit = 0;
  static constexpr int16_t kInitialLowerLimit = -28672;

  using Scrollbar::Scrollbar;

  // The up code does nothing at or above the upper limit, the down code at or below the lower
  // one; both still count as handled. A click on the track is held between the limits.
  bool HandleKey(int code) override;

  void SetLimits(int16_t lower, int16_t upper) {
    lowerLimit_ = lower;
    upperLimit_ = upper;
  }

 private:
  int16_t upperLimit_ = kInitialUpperLimit;
  int16_t lowerLimit_ = kInitialLowerLimit;
};

// Draws the first min(rows, picture height) rows of sprite resource `spriteId` keyed by its first
// pixel, shifted right by (width - sprite width) / 2, and only inside the `width` columns. Nothing
// for rows <= 0 or an absent sprite.
void DrawSpriteRowsCentred(uint16_t* pixels, int pitch, int rows, int width, int spriteId);

}  // namespace screen
