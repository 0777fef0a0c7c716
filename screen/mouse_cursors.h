// The game's 28 mouse pointers: picture resources converted to screen pixels at start-up and
// handed to the library's cursor, one still picture each or, for a picture more than twice as
// high as wide, a vertical strip of square frames shown in turn. The enemy pointers can carry a
// small bar of what an attack would take from the target.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace screen {

// In the order of their pictures; each is named after its picture.
enum MouseCursorId : int32_t {
  HIDDNPTR = 0,
  HANDPTR = 1,
  ARROW_N = 2,
  ARROW_NE = 3,
  ARROW_E = 4,
  ARROW_SE = 5,
  ARROW_S = 6,
  ARROW_SW = 7,
  ARROW_W = 8,
  ARROW_NW = 9,
  FRND_FIX = 10,
  FRND_LOD = 11,
  FRND_PTR = 12,
  ENMY_PTR = 13,
  PTR_FTRG = 14,
  UNIT_GO = 15,
  UNIT_NGO = 16,
  WAY_PTR = 17,
  ACTVTPTR = 18,
  BUILD_PTR = 19,
  STEALPTR = 20,
  DISBLPTR = 21,
  PTR_GOLD = 22,
  PTR_RAW = 23,
  PTR_DEL = 24,
  PTR_BDOZ = 25,
  ENEMY_SELECT = 26,
  CANCEL_BUILD = 27,
};

constexpr int kMouseCursorCount = 28;
// The current number before any pointer is selected.
constexpr int kNoMouseCursor = 28;
// Each frame of an animated pointer stays this long.
constexpr uint32_t kMouseCursorFrameMs = 200;

// The attack bar, the same in every frame: its left end and row, its width and height.
constexpr int kCursorBarX = 2;
constexpr int kCursorBarY = 32;
constexpr int kCursorBarWidth = 35;
constexpr int kCursorBarHeight = 3;

struct MouseCursor {
  int32_t width = 0;
  int32_t height = 0;  // of one frame
  int32_t hotX = 0;
  int32_t hotY = 0;
  int16_t frames = 0;
  // The frames one below the other, width pixels a row; empty when the picture is missing. The
  // first pixel is the transparent colour.
  std::vector<uint16_t> pixels;
};

// Reads the 28 pictures (kind-5 resources) afresh. A picture that is missing, of another kind or
// without pixels leaves its pointer empty. No pointer is current afterwards.
void LoadMouseCursors();

// Hands the pointer to the library's cursor, unless it is the current one already. An empty
// pointer, or a number outside the table, becomes current and changes nothing else.
void SetMouseCursor(int id);
int GetMouseCursor();

const MouseCursor& GetMouseCursorEntry(int id);

// Draws the attack bar into every frame of pointer `id`: of the 35 pixels, the share of `value`
// that an attack of `damage` would leave in green, the share it would take in red, the rest
// transparent, all counted against `maximum`; a maximum of 0 clears the bar. Then shows the
// cursor so the change is seen. A pointer too small for the bar keeps the part that fits.
void SetCursorBar(int value, int damage, int maximum, int id);

// The pointer for a screen area outside the map (a layout rectangle number): the edge-scroll
// areas give the arrow towards their edge, every other area the hand.
int GetAreaCursor(int area);

}  // namespace screen
