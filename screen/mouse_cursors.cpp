// The game's mouse pointers.
#include "screen/mouse_cursors.h"

#include <algorithm>
#include <memory>

#include "core/resource_archive.h"
#include "core/resource_names.h"
#include "core/resources.h"
#include "os/display_lock.h"
#include "platform/mouse_cursor.h"
#include "screen/indexed_pixels.h"
#include "screen/screen_color.h"

namespace screen {
namespace {

// The index is the MouseCursorId, so the order must match the enum. A name missing at the end
// would leave a null pointer for ReadCursor to look up.
constexpr const char* kPictureNames[kMouseCursorCount] = {
    "HIDDNPTR", "HANDPTR",  "ARROW_N",   "ARROW_NE", "ARROW_E",  "ARROW_SE",     "ARROW_S",
    "ARROW_SW", "ARROW_W",  "ARROW_NW",  "FRND_FIX", "FRND_LOD", "FRND_PTR",     "ENMY_PTR",
    "PTR_FTRG", "UNIT_GO",  "UNIT_NGO",  "WAY_PTR",  "ACTVTPTR", "BUILD_PTR",    "STEALPTR",
    "DISBLPTR", "PTR_GOLD", "PTR_RAW",   "PTR_DEL",  "PTR_BDOZ", "ENEMY_SELECT", "CANCEL_BUILD",
};

// The start value of current is 28, one past the last index, so IsCursorId rejects it and it can
// never select an entry.
struct CursorSet {
  std::array<MouseCursor, kMouseCursorCount> cursors;
  int current = kNoMouseCursor;
};

// The library's cursor points into these pixels; the background thread reads them under the
// display lock, so every change to them is made under it too.
CursorSet& Cursors() {
  static CursorSet set;
  return set;
}

bool IsCursorId(int id) { return id >= 0 && id < kMouseCursorCount; }

// Each early return hands back the default cursor, whose empty pixels mark the pointer as missing
// for SetMouseCursor and SetCursorBar.
MouseCursor ReadCursor(const char* name) {
  MouseCursor cursor;
  const auto ids = core::FindResourceIds(name);
  if (ids.empty() || core::Resources().Kind(ids.front()) != core::kResourceKindPicture) {
    return cursor;
  }
  std::unique_ptr<core::ResourcePicture> picture = core::LoadResourcePicture(ids.front());
  // A picture without pixels cannot be shown (and would have no transparent colour).
  if (picture == nullptr || picture->width <= 0 || picture->height <= 0) {
    return cursor;
  }
  const int width = picture->width;
  const int height = picture->height;
  cursor.width = width;
  cursor.hotX = picture->hotX;
  cursor.hotY = picture->hotY;
  // A 32 x 64 picture is not more than twice as high as wide and stays one still frame; 32 x 96
  // gives 96 / 32 = 3 frames. The result is at least 1, so the division below is defined.
  cursor.frames = static_cast<int16_t>(height > 2 * width ? height / width : 1);
  cursor.height = height / cursor.frames;
  // Sized for the whole strip, not for one frame, since height here is still the full picture
  // height.
  cursor.pixels.resize(static_cast<size_t>(width) * height);
  ConvertIndexedPixels(picture->pixels.data(), cursor.pixels.data(), picture->colors,
                       cursor.pixels.size());
  return cursor;
}

}  // namespace

void LoadMouseCursors() {
  // The pictures are read into a local array first, so the display lock is held only for the
  // exchange and not during the resource reads.
  std::array<MouseCursor, kMouseCursorCount> loaded;
  for (int id = 0; id < kMouseCursorCount; ++id) {
    loaded[id] = ReadCursor(kPictureNames[id]);
  }
  os::DisplayLock lock;
  CursorSet& set = Cursors();
  if (set.current != kNoMouseCursor) {
    // The library would go on drawing from the pixels about to be freed.
    platform::MouseSetShape(nullptr, 0, 0, 0, 0, 0, 0);
  }
  // The move frees the old pixel vectors, which is why the library's shape had to be dropped
  // first.
  set.cursors = std::move(loaded);
  // With no pointer current, the next SetMouseCursor passes its early return even for the id used
  // before the reload, and hands over the new pixels.
  set.current = kNoMouseCursor;
}

void SetMouseCursor(int id) {
  CursorSet& set = Cursors();
  if (id == set.current) {
    return;
  }
  // Recorded before the checks, so GetMouseCursor reports an empty or unknown id too, while the
  // library keeps the shape it had.
  set.current = id;
  if (!IsCursorId(id) || set.cursors[id].pixels.empty()) {
    return;
  }
  const MouseCursor& c = set.cursors[id];
  const uint16_t transparent = c.pixels.front();
  if (c.frames == 1) {
    platform::MouseSetShape(c.pixels.data(), c.width, c.height, c.width, c.hotX, c.hotY,
                            transparent);
  } else {
    platform::MouseSetAnimatedShape(c.pixels.data(), c.frames, 0, c.width, c.height, c.hotX,
                                    c.hotY, transparent, kMouseCursorFrameMs);
  }
}

int GetMouseCursor() { return Cursors().current; }

const MouseCursor& GetMouseCursorEntry(int id) {
  // A static object, so the reference returned for an unknown id stays valid after the call.
  static const MouseCursor kEmpty;
  return IsCursorId(id) ? Cursors().cursors[id] : kEmpty;
}

void SetCursorBar(int value, int damage, int maximum, int id) {
  if (!IsCursorId(id) || Cursors().cursors[id].pixels.empty()) {
    return;
  }
  int64_t kept = 0;
  int64_t lost = 0;
  if (maximum != 0) {
    // Capping the damage at the value keeps the green share from going below 0 and the red share
    // from exceeding what the target has.
    damage = std::min(damage, value);
    // The product is taken in 64 bits so that large values cannot overflow. With value 20, damage
    // 5 and maximum 40, kept is 35 * 15 / 40 = 13.
    kept = int64_t{kCursorBarWidth} * (int64_t{value} - damage) / maximum;
    // Red is the whole share less the green one, so rounding leaves no gap between them: 35 * 20 /
    // 40 = 17, less 13, gives 4 red pixels and leaves 18 transparent.
    lost = int64_t{kCursorBarWidth} * value / maximum - kept;
    // Values past the maximum or below 0 still draw no more than the bar.
    kept = std::clamp<int64_t>(kept, 0, kCursorBarWidth);
    // Limited to what green leaves free, so both together never pass 35.
    lost = std::clamp<int64_t>(lost, 0, kCursorBarWidth - kept);
  }
  const uint16_t green = ScreenColor(0, 255, 0);
  const uint16_t red = ScreenColor(255, 0, 0);
  {
    // The lock covers only the pixel writes; the inner block ends it before MouseShow is called.
    os::DisplayLock lock;
    MouseCursor& c = Cursors().cursors[id];
    // The bar starts at column 2 and row 32, so it never overwrites this first pixel and the
    // transparent colour survives repeated drawing.
    const uint16_t transparent = c.pixels.front();
    // For a pointer 32 pixels wide, right is min(37, 32) = 32 and 30 columns are drawn. One no
    // more than 32 high gets no rows, and the loops do nothing.
    const int right = std::min(kCursorBarX + kCursorBarWidth, c.width);
    const int bottom = std::min(kCursorBarY + kCursorBarHeight, c.height);
    for (int frame = 0; frame < c.frames; ++frame) {
      uint16_t* pixels = c.pixels.data() + static_cast<size_t>(frame) * c.width * c.height;
      for (int y = kCursorBarY; y < bottom; ++y) {
        for (int x = kCursorBarX; x < right; ++x) {
          const int i = x - kCursorBarX;
          // Every column of the bar is written, the transparent ones too, which wipes what an
          // earlier, longer bar left.
          pixels[static_cast<size_t>(y) * c.width + x] =
              i < kept ? green : i < kept + lost ? red : transparent;
        }
      }
    }
  }
  platform::MouseShow();
}

// Straight arrows have one area each and diagonal arrows two neighbouring ones, so 36 and 37 both
// give ARROW_NE.
int GetAreaCursor(int area) {
  switch (area) {
    case 35:
      return ARROW_N;
    case 36:
    case 37:
      return ARROW_NE;
    case 38:
      return ARROW_E;
    case 39:
    case 40:
      return ARROW_SE;
    case 41:
      return ARROW_S;
    case 42:
    case 43:
      return ARROW_SW;
    case 44:
      return ARROW_W;
    case 45:
    case 46:
      return ARROW_NW;
    default:
      return HANDPTR;
  }
}

}  // namespace screen
