// Water ripples over a rectangle of a 16-bit picture (the title screen, a button): mouse presses
// drop disturbances into a height field, the field spreads and fades, and the picture is redrawn
// refracted through it. A mask picture can limit the water to its non-zero pixels. The wave step
// and the refraction are the platform's ripple kernels; this class keeps what they read.
//
// Of the two height fields, the selected one ("current") is the one drops go into and the one the
// next render shows. A step renders it, selects the other one, and computes that from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/blit_ripple.h"
#include "platform/rect_list.h"
#include "screen/window_rect.h"

namespace screen {

class RippleArea {
 public:
  static constexpr uint8_t kDefaultDampingShift = 3;
  static constexpr int32_t kDefaultStrength = 400;
  static constexpr int32_t kDefaultBigDrop = 30;
  static constexpr uint32_t kStepMs = 40;
  // Tuning keys raise these values: they are held where the kernels stay defined, heights stay
  // 16-bit and a drop stays a small loop.
  static constexpr uint8_t kMaxDampingShift = 15;
  static constexpr int32_t kMaxStrength = 8192;

  RippleArea() = default;
  RippleArea(const RippleArea&) = delete;
  RippleArea& operator=(const RippleArea&) = delete;

  // Takes the area (x, y, width, height) of the target picture, and of a second picture drawn
  // the same way when one is given (same pitch): keeps copies of both as backgrounds, makes two
  // height fields at rest and sets the start values. False (nothing attached) when the area does
  // not lie inside both pictures or the pitches differ.
  bool Attach(const WindowRect& target, const WindowRect* second, int x, int y, int width,
              int height);
  // The water becomes the non-zero pixels of run-length picture `id`, decoded at the area's top
  // left; a missing picture removes the mask, one larger than the area leaves it as it is.
  void SetMask(int id);
  // Takes the picture under the area again as its background, and marks the whole area moving.
  void Reset();
  void Free();

  // Adds `strength` to the current heights inside the radius around (x, y) of the area, on water
  // only, and no drop at all when (x, y) is not water.
  void AddDrop(int x, int y, int radius, int32_t strength);

  // Tuning keys first ("A"/"a" waves and strength, "D"/"d" damping, "H"/"h" strength, "R"/"r"
  // big drop, "F" calm, "f" start values and calm). Then, at most every 40 ms: a drop where a
  // button is held over the area (picture coordinates) and the mouse moved since the last one,
  // and while anything moves a render and a step; once the water is at rest again, the picture
  // drawn back whole. 1 when it drew (the owner then puts the refresh rectangle on the screen),
  // else 0.
  int HandleKey(int mouseX, int mouseY, int buttons, int key);

  // The part the last step redrew, in picture coordinates (edges inclusive).
  const platform::Rect& refreshRect() const { return refresh_; }
  const platform::Rect& dirtyBounds() const { return bounds_; }
  bool attached() const { return !heights_.empty(); }
  // The current height at (x, y) of the area.
  int16_t HeightAt(int x, int y) const;
  uint8_t dampingShift() const { return dampingShift_; }
  int32_t strength() const { return strength_; }
  int32_t bigDrop() const { return bigDrop_; }
  bool wavesOn() const { return wavesOn_; }

 private:
  size_t HeightIndex(int x, int y) const {
    return static_cast<size_t>(y + 1) * (width_ + 2) + x + 1;
  }
  int16_t* Field(uint8_t which) { return heights_.data() + (which != 0 ? heights_.size() / 2 : 0); }
  bool IsWater(int x, int y) const;
  void Calm();
  void Restart();
  void FillParameters();
  // Copies the pictures' areas into the backgrounds, or the backgrounds back into the pictures.
  void CopyBackgrounds(bool fromPictures);

  int width_ = 0;
  int height_ = 0;
  platform::Rect bounds_{32767, 32767, 0, 0};
  std::vector<uint16_t> background_;
  std::vector<uint16_t> secondBackground_;
  int x_ = 0;
  int y_ = 0;
  uint16_t* target_ = nullptr;
  uint16_t* secondTarget_ = nullptr;
  int pitch_ = 0;
  platform::Rect refresh_{0, 0, -1, -1};
  std::vector<int16_t>
      heights_;                // two fields of (width + 2) x (height + 2), a border of 0 round each
  std::vector<uint8_t> mask_;  // width x height, 1 for water; empty: all water
  uint32_t lastStep_ = 0;
  uint8_t current_ = 0;
  uint8_t dampingShift_ = kDefaultDampingShift;
  uint8_t defaultDampingShift_ = kDefaultDampingShift;  // what a drop returns to; "D"/"d" move it
  int32_t strength_ = kDefaultStrength;
  int32_t bigDrop_ = kDefaultBigDrop;
  bool wavesOn_ = true;
  bool moving_ = false;  // rendered since the water was last at rest
  int lastDropX_ = 0;
  int lastDropY_ = 0;
  platform::RippleArea parameters_;
};

}  // namespace screen
