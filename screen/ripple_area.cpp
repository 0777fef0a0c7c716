// RippleArea.
#include "screen/ripple_area.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>

#include "core/resources.h"
#include "os/ticks.h"
#include "platform/screen.h"
#include "screen/rle_image.h"

namespace screen {
namespace {

// Left and top start high and right and bottom at 0, so the min and max in AddDrop turn the first
// drop's square into the bounds without a special case.
constexpr platform::Rect kEmptyBounds{32767, 32767, 0, 0};
constexpr int32_t kWeakStrength = 200;
constexpr int32_t kStrengthStep = 40;
constexpr int kLeftRadius = 2;
constexpr int kLeftButtons = 1 | 4;  // pressed or held
constexpr int kRightButtons = 2 | 8;

// The edges are inclusive: left equal to right is still one column, so only a crossed pair counts
// as empty.
bool IsEmpty(const platform::Rect& r) { return r.left > r.right || r.top > r.bottom; }

bool Holds(const WindowRect& picture, int x, int y, int width, int height) {
  const TargetSize size = WritableSize(picture);
  return picture.pixels != nullptr && x >= 0 && y >= 0 && width > 0 && height > 0 &&
         x + width <= size.width && y + height <= size.height;
}

// Both pitches count pixels, not bytes, and may differ: a background is packed at the area's width
// while a picture keeps its own row length.
void CopyArea(const uint16_t* from, int fromPitch, uint16_t* to, int toPitch, int width,
              int height) {
  for (int row = 0; row < height; ++row) {
    std::copy_n(from + static_cast<ptrdiff_t>(row) * fromPitch, width,
                to + static_cast<ptrdiff_t>(row) * toPitch);
  }
}

}  // namespace

bool RippleArea::Attach(const WindowRect& target, const WindowRect* second, int x, int y, int width,
                        int height) {
  // All checks run before Free, so a refused call leaves an area attached earlier untouched. One
  // pitch_ serves both pictures, hence the demand that they match.
  if (!Holds(target, x, y, width, height) ||
      (second != nullptr &&
       (!Holds(*second, x, y, width, height) || second->pitch != target.pitch))) {
    return false;
  }
  // Also drops the old mask and second picture, which the code below does not reset itself.
  Free();
  width_ = width;
  height_ = height;
  x_ = x;
  y_ = y;
  pitch_ = target.pitch;
  target_ = target.pixels + static_cast<ptrdiff_t>(y) * pitch_ + x;
  background_.resize(static_cast<size_t>(width) * height);
  if (second != nullptr) {
    secondTarget_ = second->pixels + static_cast<ptrdiff_t>(y) * pitch_ + x;
    secondBackground_.resize(background_.size());
  }
  CopyBackgrounds(true);
  // Each field has a one-cell border, so neighbours of edge cells exist. A 10 x 5 area takes 12 *
  // 7 = 84 cells a field, 168 in all.
  heights_.assign(2 * static_cast<size_t>(width + 2) * (height + 2), 0);
  current_ = 0;
  dampingShift_ = kDefaultDampingShift;
  defaultDampingShift_ = kDefaultDampingShift;
  strength_ = kDefaultStrength;
  bigDrop_ = kDefaultBigDrop;
  wavesOn_ = true;
  moving_ = false;
  lastDropX_ = 0;
  lastDropY_ = 0;
  bounds_ = kEmptyBounds;
  // Comes last because it stores raw pointers into the vectors sized above.
  FillParameters();
  return true;
}

void RippleArea::CopyBackgrounds(bool fromPictures) {
  auto copy = [this, fromPictures](uint16_t* picture, std::vector<uint16_t>& background) {
    if (fromPictures) {
      CopyArea(picture, pitch_, background.data(), width_, width_, height_);
    } else {
      CopyArea(background.data(), width_, picture, pitch_, width_, height_);
    }
  };
  copy(target_, background_);
  if (secondTarget_ != nullptr) {
    copy(secondTarget_, secondBackground_);
  }
}

// Must run again whenever a vector is resized or a target changes, or the kernels would use old
// pointers. The bounds, the selector and the damping are passed by address, so changes to those
// need no refill. These pointers into the object are also a reason it must not be copied.
void RippleArea::FillParameters() {
  parameters_ = platform::RippleArea{};
  parameters_.active = &bounds_;
  parameters_.width = static_cast<uint16_t>(width_);
  parameters_.height = static_cast<uint16_t>(height_);
  parameters_.pixelCount = static_cast<uint32_t>(width_) * static_cast<uint32_t>(height_);
  parameters_.selector = &current_;
  // The number of cells from the first field to the second, which is half the vector.
  parameters_.distance = static_cast<uint32_t>(heights_.size() / 2);
  parameters_.heights = heights_.data();
  parameters_.stride = static_cast<uint16_t>(width_ + 2);
  parameters_.output1 = target_;
  parameters_.output2 = secondTarget_;
  parameters_.outputPitch = static_cast<uint16_t>(pitch_);
  parameters_.source1 = background_.data();
  parameters_.source2 = secondTarget_ != nullptr ? secondBackground_.data() : nullptr;
  parameters_.mask = mask_.empty() ? nullptr : mask_.data();
  parameters_.dampingShift = &dampingShift_;
}

void RippleArea::SetMask(int id) {
  if (!attached()) {
    return;
  }
  const std::optional<std::string> picture = core::LoadResourceText(id);
  RleImageHeader header;
  if (!picture || !ReadRleImageHeader(reinterpret_cast<const uint8_t*>(picture->data()),
                                      picture->size(), &header)) {
    // Cleared before the refill, so the kernels get a null mask and IsWater takes every pixel of
    // the area as water.
    mask_.clear();
    FillParameters();
    return;
  }
  if (header.width > width_ || header.height > height_) {
    return;
  }
  // Starts at 0, so the part of the area that a smaller picture does not cover is not water.
  std::vector<uint16_t> decoded(static_cast<size_t>(width_) * height_, 0);
  core::PixelMasks masks;
  platform::ScreenGetPixelMasks(&masks.red, &masks.green, &masks.blue);
  DrawRleImageScaled(reinterpret_cast<const uint8_t*>(picture->data()), picture->size(), masks,
                     decoded.data(), 0, 0, width_, 0, 0, width_, height_);
  mask_.resize(decoded.size());
  std::transform(decoded.begin(), decoded.end(), mask_.begin(),
                 [](uint16_t p) { return p != 0 ? 1 : 0; });
  FillParameters();
}

void RippleArea::Reset() {
  if (!attached()) {
    return;
  }
  CopyBackgrounds(true);
  // The heights stay as they are; full bounds make the next step render the whole area over the
  // new background.
  bounds_ = {0, 0, width_ - 1, height_ - 1};
}

void RippleArea::Free() {
  background_.clear();
  secondBackground_.clear();
  // An empty heights_ is what attached() tests, so from here on the other methods return early
  // until the next Attach.
  heights_.clear();
  mask_.clear();
  target_ = nullptr;
  secondTarget_ = nullptr;
  width_ = 0;
  height_ = 0;
  bounds_ = kEmptyBounds;
  FillParameters();
}

// Points outside the area count as not water, which is what clips a drop at the edges in AddDrop.
bool RippleArea::IsWater(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) {
    return false;
  }
  return mask_.empty() || mask_[static_cast<size_t>(y) * width_ + x] != 0;
}

int16_t RippleArea::HeightAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) {
    return 0;
  }
  return heights_[(current_ != 0 ? heights_.size() / 2 : 0) + HeightIndex(x, y)];
}

void RippleArea::AddDrop(int x, int y, int radius, int32_t strength) {
  // Without a mask the centre may lie outside the area, and the part of the drop that reaches
  // inside is still added. With a mask the centre itself must be water.
  if (!attached() || (!mask_.empty() && !IsWater(x, y)) || radius < 1) {
    return;
  }
  int16_t* field = Field(current_);
  for (int i = -radius; i < radius; ++i) {
    for (int j = -radius; j < radius; ++j) {
      // Strictly inside the circle: radius 2 touches the 3 x 3 cells around the centre, since 2 *
      // 2 + 0 is not below 4, and radius 1 only the centre.
      if (i * i + j * j < radius * radius && IsWater(x + j, y + i)) {
        int16_t& h = field[HeightIndex(x + j, y + i)];
        // Summed in 32 bits and then clamped, so 32700 + 400 becomes 32767 instead of wrapping to
        // a negative height.
        h = static_cast<int16_t>(std::clamp<int32_t>(h + strength,
                                                     std::numeric_limits<int16_t>::min(),
                                                     std::numeric_limits<int16_t>::max()));
      }
    }
  }
  // The loops' square clipped to the area: radius 2 at (10, 10) gives 8 to 11 both ways.
  const platform::Rect square{std::max(x - radius, 0), std::max(y - radius, 0),
                              std::min(x + radius - 1, width_ - 1),
                              std::min(y + radius - 1, height_ - 1)};
  // A drop wholly outside the area crosses the clipped edges; merging them would widen the bounds
  // for nothing.
  if (square.left > square.right || square.top > square.bottom) {
    return;
  }
  bounds_ = {std::min(bounds_.left, square.left), std::min(bounds_.top, square.top),
             std::max(bounds_.right, square.right), std::max(bounds_.bottom, square.bottom)};
}

void RippleArea::Calm() { std::fill(heights_.begin(), heights_.end(), 0); }

void RippleArea::Restart() {
  dampingShift_ = kDefaultDampingShift;
  defaultDampingShift_ = kDefaultDampingShift;
  strength_ = kDefaultStrength;
  bigDrop_ = kDefaultBigDrop;
  Calm();
}

int RippleArea::HandleKey(int mouseX, int mouseY, int buttons, int key) {
  if (!attached()) {
    return 0;
  }
  // The radius is half of bigDrop_, so this limit lets it grow to the area's longer side and no
  // further.
  const int32_t largestDrop = 2 * std::max(width_, height_);
  switch (key) {
    case 'A':
    case 'a':
      // Tests the state before the flip below: switching the waves off sets strength 200,
      // switching them on sets 400.
      strength_ = wavesOn_ ? kWeakStrength : kDefaultStrength;
      wavesOn_ = !wavesOn_;
      break;
    case 'D':
      dampingShift_ = static_cast<uint8_t>(std::min<int>(dampingShift_ + 1, kMaxDampingShift));
      defaultDampingShift_ = dampingShift_;
      break;
    case 'd':
      dampingShift_ = static_cast<uint8_t>(dampingShift_ > 0 ? dampingShift_ - 1 : 0);
      defaultDampingShift_ = dampingShift_;
      break;
    case 'H':
      strength_ = std::min(strength_ + kStrengthStep, kMaxStrength);
      break;
    case 'h':
      strength_ = strength_ > 0 ? strength_ - kStrengthStep : strength_;
      break;
    case 'R':
      bigDrop_ = std::min(bigDrop_ + 1, largestDrop);
      break;
    case 'r':
      bigDrop_ = bigDrop_ > 0 ? bigDrop_ - 1 : bigDrop_;
      break;
    case 'F':
      Calm();
      break;
    case 'f':
      Restart();
      break;
    default:
      break;
  }
  const uint32_t now = os::TickMs();
  // Keys are handled above, so none is lost to the wait. The unsigned difference stays right when
  // the tick counter wraps; at exactly 40 ms the call still returns.
  if (now - lastStep_ <= kStepMs) {
    return 0;
  }
  lastStep_ = now;
  const int x = mouseX - x_;
  const int y = mouseY - y_;
  const bool left = (buttons & kLeftButtons) != 0;
  const bool right = (buttons & kRightButtons) != 0;
  // A button held still adds one drop only; the pointer must reach another pixel for the next.
  if (x >= 0 && y >= 0 && x < width_ && y < height_ && (x != lastDropX_ || y != lastDropY_) &&
      (left || right)) {
    // Left wins when both buttons are down. The right button's radius starts at 30 / 2 = 15; a
    // bigDrop_ of 0 or 1 gives radius 0, which AddDrop ignores.
    AddDrop(x, y, left ? kLeftRadius : bigDrop_ / 2, strength_);
    dampingShift_ = defaultDampingShift_;
    lastDropX_ = x;
    lastDropY_ = y;
  }
  // Tested after the drop, so a new drop wakes calm water in this same call.
  if (IsEmpty(bounds_)) {
    if (!moving_) {
      return 0;
    }
    // Come to rest: the last render may have left pixels a little displaced around the calm
    // water, so the picture is drawn back whole, once.
    moving_ = false;
    CopyBackgrounds(false);
    refresh_ = {x_, y_, x_ + width_ - 1, y_ + height_ - 1};
    return 1;
  }
  moving_ = true;
  platform::RippleRender(parameters_);
  // Taken before the step, which is handed a pointer to bounds_, so it describes the pixels just
  // rendered.
  refresh_ = {bounds_.left + x_, bounds_.top + y_, bounds_.right + x_, bounds_.bottom + y_};
  const uint8_t rendered = current_;
  // Flipped between render and step because the kernels read current_ through the selector
  // pointer.
  current_ = rendered != 0 ? 0 : 1;
  if (wavesOn_) {
    platform::RippleStep(parameters_);
  } else {
    // With the waves off the heights are carried over unchanged, so the surface stands still and
    // new drops add to what is shown.
    std::copy_n(Field(rendered), heights_.size() / 2, Field(current_));
  }
  return 1;
}

}  // namespace screen
