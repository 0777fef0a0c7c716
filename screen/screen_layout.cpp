// The screen layout table.
#include "screen/screen_layout.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "platform/window_manager.h"

namespace screen {
namespace {

constexpr int kScreenPitch = 640;
constexpr int kLastColumn = 639;

struct Stored {
  int element;
  int left, top, right, bottom;
};

using Layout = std::array<WindowRect, kLayoutElements>;

constexpr WindowRect kEmpty{-1, -1, -1, -1, kScreenPitch, 0, nullptr};

// clang-format off
// Layout 0, the human panel on the left.
constexpr Stored kLayout0[] = {
    {0, 0, 0, 640, 480},       {4, 533, 1, 586, 26},     {5, 7, 2, 72, 14},
    {6, 86, 2, 151, 14},       {7, 8, 23, 153, 129},     {8, 12, 130, 153, 176},
    {14, 160, 1, 229, 16},     {15, 80, 382, 146, 394},  {16, 8, 382, 74, 394},
    {17, 151, 246, 165, 362},  {18, 151, 256, 165, 352}, {19, 135, 253, 144, 352},
    {20, 135, 265, 144, 342},  {23, 2, 403, 49, 424},    {24, 51, 403, 99, 424},
    {25, 100, 403, 147, 424},  {26, 2, 426, 49, 447},    {27, 51, 426, 99, 447},
    {28, 101, 426, 147, 447},  {29, 2, 450, 49, 471},    {30, 51, 450, 99, 471},
    {31, 101, 450, 147, 471},  {32, 4, 235, 115, 346},   {33, 87, 352, 112, 370},
    {34, 12, 352, 48, 373},    {75, 183, 465, 231, 476}, {76, 517, 465, 565, 476},
    {77, 247, 461, 496, 473},  {79, 595, 4, 627, 14},    {80, 9, 188, 145, 197},
    {81, 9, 202, 145, 211},    {82, 9, 216, 145, 226},   {83, 0, 0, 159, 233},
    {84, 160, 0, 232, 20},     {85, 528, 0, 639, 30},    {86, 0, 234, 172, 479},
    {87, 173, 447, 582, 479},  {94, 131, 0, 639, 479},   {95, 233, 34, 530, 447},
    {97, 233, 34, 574, 447},   {98, 156, 19, 232, 104},  {99, 156, 105, 200, 181},
    {102, 184, 108, 194, 176}, {103, 184, 115, 194, 169}, {104, 585, 31, 639, 60},
    {105, 589, 34, 637, 54},   {106, 160, 29, 171, 43},  {107, 160, 47, 171, 61},
    {108, 160, 65, 171, 79},   {109, 160, 83, 171, 97},  {110, 160, 101, 171, 115},
    {111, 160, 119, 171, 133}, {112, 160, 137, 171, 151}, {113, 160, 155, 171, 169},
    {114, 178, 21, 229, 39},   {115, 178, 43, 229, 61},  {116, 178, 62, 229, 80},
    {117, 178, 83, 229, 103},
};

// Layout 3, the alien panel on the left.
constexpr Stored kLayout3[] = {
    {0, 0, 0, 640, 480},       {4, 550, 1, 599, 17},     {5, 1, 1, 67, 12},
    {6, 81, 1, 148, 12},       {7, 10, 21, 166, 131},    {8, 10, 132, 166, 177},
    {14, 165, 1, 230, 12},     {15, 80, 394, 146, 407},  {16, 1, 394, 67, 407},
    {17, 174, 247, 196, 384},  {18, 174, 265, 196, 369}, {19, 150, 258, 164, 357},
    {20, 150, 270, 164, 349},  {23, 1, 413, 44, 435},    {24, 53, 413, 98, 435},
    {25, 110, 413, 154, 435},  {26, 28, 434, 73, 457},   {27, 81, 434, 126, 457},
    {28, 137, 434, 182, 457},  {29, 1, 456, 44, 478},    {30, 53, 456, 98, 478},
    {31, 110, 456, 154, 478},  {32, 18, 246, 129, 357},  {33, 12, 369, 48, 391},
    {34, 96, 369, 120, 391},   {75, 191, 467, 239, 476}, {76, 524, 467, 571, 476},
    {77, 255, 466, 504, 477},  {79, 606, 11, 639, 21},   {80, 10, 187, 166, 201},
    {81, 10, 202, 166, 216},   {82, 10, 227, 166, 241},  {83, 0, 238, 203, 392},
    {84, 0, 0, 186, 237},      {85, 187, 0, 260, 42},    {86, 592, 0, 639, 43},
    {87, 0, 393, 194, 479},    {88, 195, 446, 584, 479}, {89, 544, 0, 591, 32},
    {94, 0, 0, 639, 479},      {95, 233, 43, 545, 445},  {97, 233, 43, 639, 445},
    {98, 231, 0, 364, 39},     {99, 165, 11, 230, 75},   {100, 165, 76, 192, 223},
    {101, 193, 82, 210, 195},  {102, 188, 88, 207, 190}, {103, 188, 100, 207, 174},
    {104, 489, 0, 543, 24},    {105, 494, 1, 544, 17},   {106, 169, 69, 184, 83},
    {107, 169, 88, 184, 102},  {108, 169, 107, 184, 121}, {109, 169, 126, 184, 139},
    {110, 169, 144, 184, 157}, {111, 169, 163, 184, 176}, {112, 169, 182, 184, 194},
    {113, 169, 200, 184, 213}, {114, 170, 18, 220, 36},  {115, 170, 42, 220, 60},
    {116, 244, 1, 294, 19},    {117, 303, 1, 353, 19},
};

// Layout 2, the human set's compact form: the map over the whole screen, the controls in a strip
// along the top (y 0 to 79) with the minimap, the sliders and the map buttons in a column at the
// left (x 0 to 154) under it, where the message area leaves room. No unit picture, statistics,
// overlay toggles or SpyCam.
constexpr Stored kLayout2[] = {
    {0, 0, 0, 640, 480},      {4, 533, 1, 586, 26},    {5, 7, 2, 72, 14},
    {6, 86, 2, 151, 14},      {17, 137, 84, 151, 200}, {18, 137, 94, 151, 190},
    {19, 122, 91, 131, 190},  {20, 122, 103, 131, 180}, {32, 4, 84, 115, 195},
    {33, 87, 201, 112, 219},  {34, 12, 201, 48, 222},  {77, 160, 60, 409, 72},
    {79, 595, 4, 627, 14},    {80, 9, 20, 145, 29},    {81, 9, 34, 145, 43},
    {82, 9, 48, 145, 58},     {83, 0, 0, 154, 79},     {84, 155, 0, 527, 19},
    {85, 528, 0, 639, 79},    {86, 0, 80, 154, 229},   {87, 155, 20, 527, 79},
    {94, 0, 0, 639, 479},     {95, 155, 80, 639, 479}, {97, 155, 80, 639, 479},
    {104, 585, 31, 639, 60},  {105, 589, 34, 637, 54},
};

// Layout 5, the alien set's compact form, on the same plan with the alien strip 93 rows high and
// the column 156 wide.
constexpr Stored kLayout5[] = {
    {0, 0, 0, 640, 480},      {4, 550, 1, 599, 17},    {5, 1, 1, 67, 12},
    {6, 81, 1, 148, 12},      {17, 133, 97, 155, 234}, {18, 133, 115, 155, 219},
    {19, 117, 104, 131, 203}, {20, 117, 116, 131, 195}, {32, 4, 97, 115, 208},
    {33, 4, 220, 40, 242},    {34, 82, 220, 106, 242}, {77, 165, 70, 414, 81},
    {79, 606, 11, 639, 21},   {80, 10, 18, 146, 32},   {81, 10, 36, 146, 50},
    {82, 10, 54, 146, 68},    {83, 0, 0, 155, 92},     {84, 156, 0, 543, 68},
    {85, 544, 0, 639, 92},    {86, 0, 93, 155, 250},   {87, 156, 69, 543, 92},
    {94, 0, 0, 639, 479},     {95, 156, 93, 639, 479}, {97, 156, 93, 639, 479},
    {104, 489, 0, 543, 24},   {105, 494, 1, 544, 17},
};

// Layout 6, the scenario editor: the panel on the left as in layout 0 without tilt, turn clock
// and reports; the editor's four toggles under the minimap; the twelve player and clan buttons
// in a column at the right of the map, beside the message area; the coordinates and status
// under it.
constexpr Stored kLayout6[] = {
    {0, 0, 0, 640, 480},      {5, 7, 2, 72, 14},       {6, 86, 2, 151, 14},
    {7, 8, 23, 153, 129},     {8, 12, 130, 153, 176},  {17, 120, 235, 134, 351},
    {18, 120, 245, 134, 341}, {23, 2, 403, 49, 424},   {24, 51, 403, 99, 424},
    {25, 100, 403, 147, 424}, {26, 2, 426, 49, 447},   {27, 51, 426, 99, 447},
    {28, 101, 426, 147, 447}, {29, 2, 450, 49, 471},   {30, 51, 450, 99, 471},
    {31, 101, 450, 147, 471}, {32, 4, 235, 115, 346},  {47, 4, 352, 39, 372},
    {48, 43, 352, 78, 372},   {49, 82, 352, 117, 372}, {50, 121, 352, 156, 372},
    {51, 566, 4, 637, 25},    {52, 566, 28, 637, 49},  {53, 566, 52, 637, 73},
    {54, 566, 76, 637, 97},   {55, 566, 100, 637, 121}, {56, 566, 124, 637, 145},
    {57, 566, 156, 637, 177}, {58, 566, 180, 637, 201}, {59, 566, 204, 637, 225},
    {60, 566, 228, 637, 249}, {61, 566, 252, 637, 273}, {62, 566, 276, 637, 297},
    {75, 200, 462, 248, 473}, {76, 517, 462, 565, 473}, {77, 262, 461, 500, 473},
    {80, 9, 188, 145, 197},   {81, 9, 202, 145, 211},  {83, 0, 0, 163, 233},
    {84, 0, 234, 163, 479},   {85, 164, 450, 639, 479}, {86, 564, 0, 639, 449},
    {94, 164, 0, 639, 479},   {95, 227, 0, 563, 449},  {97, 191, 0, 639, 448},
};

// The twelve strips of the screen's edge, the same in every layout: the edge-scroll areas,
// clockwise from the top.
constexpr Stored kEdgeStrips[] = {
    {35, 50, 0, 590, 2},   {36, 590, 0, 639, 2},   {37, 638, 0, 639, 50},
    {38, 638, 50, 639, 430}, {39, 638, 430, 639, 479}, {40, 590, 478, 639, 479},
    {41, 50, 478, 590, 479}, {42, 0, 478, 50, 479},  {43, 0, 430, 2, 479},
    {44, 0, 50, 2, 430},   {45, 0, 0, 2, 50},      {46, 0, 0, 50, 2},
};

// Pairs of side-by-side entries that trade places in a mirrored layout, so that the panel's
// buttons keep their reading order from left to right: the Files and Preferences pair, Reports
// and Chat, the two minimap buttons, and the columns of the 3 x 3 block of overlay toggles.
constexpr std::pair<int, int> kMirrorSwaps[] = {{5, 6}, {15, 16}, {33, 34}, {23, 25}, {26, 28}, {29, 31}};

constexpr int kMirrorKept[] = {kWholeScreenElement, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46};

// The telling rows of the mirrored layouts: map view, message area, wide message area.
constexpr Stored kLayout1Rows[] = {{94, 0, 0, 509, 479}, {95, 110, 34, 407, 447}, {97, 66, 34, 407, 447}};
constexpr Stored kLayout4Rows[] = {{94, 0, 0, 639, 479}, {95, 90, 43, 406, 445}, {97, 0, 43, 406, 445}};
// clang-format on

template <size_t N>
void Put(Layout* layout, const Stored (&entries)[N]) {
  for (const Stored& e : entries) {
    (*layout)[e.element] = WindowRect{e.left, e.top, e.right, e.bottom, kScreenPitch, 0, nullptr};
  }
}

template <size_t N>
Layout Compose(const Stored (&entries)[N]) {
  Layout layout;
  layout.fill(kEmpty);
  Put(&layout, entries);
  Put(&layout, kEdgeStrips);
  return layout;
}

// The left-right mirror image of a layout: x becomes `axis` - x, held on the screen. The human
// set mirrors about 640, the alien set about 639, as their telling rows show.
Layout Mirror(const Layout& source, int axis) {
  Layout mirrored = source;
  for (int element = 0; element < kLayoutElements; ++element) {
    WindowRect& r = mirrored[element];
    if (IsEmptyLayoutRect(r) || std::ranges::find(kMirrorKept, element) != std::end(kMirrorKept)) {
      continue;
    }
    const int left = std::clamp(axis - source[element].right, 0, kLastColumn);
    r.right = std::clamp(axis - source[element].left, 0, kLastColumn);
    r.left = left;
  }
  for (const auto& [a, b] : kMirrorSwaps) {
    std::swap(mirrored[a], mirrored[b]);
  }
  return mirrored;
}

std::array<Layout, kLayoutCount> StoredLayouts() {
  const Layout human = Compose(kLayout0);
  const Layout alien = Compose(kLayout3);
  Layout humanMirror = Mirror(human, 640);
  Put(&humanMirror, kLayout1Rows);
  Layout alienMirror = Mirror(alien, 639);
  Put(&alienMirror, kLayout4Rows);
  return {human, humanMirror, Compose(kLayout2), alien, alienMirror, Compose(kLayout5), Compose(kLayout6)};
}

struct LayoutState {
  std::array<Layout, kLayoutCount> layouts = StoredLayouts();
  int current = 0;
};

LayoutState& State() {
  static LayoutState state;
  return state;
}

}  // namespace

void BindScreenLayouts(int window, uint16_t* pixels) {
  LayoutState& state = State();
  state.layouts = StoredLayouts();
  for (Layout& layout : state.layouts) {
    for (WindowRect& rect : layout) {
      rect.window = window;
      if (!IsEmptyLayoutRect(rect) && pixels != nullptr) {
        rect.pixels = pixels + static_cast<ptrdiff_t>(rect.top) * kScreenPitch + rect.left;
      }
    }
  }
}

WindowRect StoredLayoutRect(int layout, int element) {
  if (layout < 0 || layout >= kLayoutCount || element < 0 || element >= kLayoutElements) {
    return kEmpty;
  }
  static const std::array<Layout, kLayoutCount> stored = StoredLayouts();
  WindowRect rect = stored[layout][element];
  rect.window = 0;
  return rect;
}

void BindLayoutRect(WindowRect* rect, int window) {
  rect->window = window;
  uint16_t* buffer = platform::WindowGetBuffer(window);
  const int width = platform::WindowGetWidth(window);
  rect->pitch = static_cast<int16_t>(width > 0 ? width : kScreenPitch);
  rect->pixels = buffer != nullptr && !IsEmptyLayoutRect(*rect)
                     ? buffer + static_cast<ptrdiff_t>(rect->top) * rect->pitch + rect->left
                     : nullptr;
}

void SetCurrentLayout(int layout) {
  if (layout >= 0 && layout < kLayoutCount) {
    State().current = layout;
  }
}

int CurrentLayout() { return State().current; }

WindowRect* GetLayoutRect(int element) {
  if (element < 0 || element >= kLayoutElements) {
    return nullptr;
  }
  LayoutState& state = State();
  return &state.layouts[state.current][element];
}

WindowRect* GetPlacedLayoutRect(int element) {
  WindowRect* rect = GetLayoutRect(element);
  return rect != nullptr && !IsEmptyLayoutRect(*rect) ? rect : nullptr;
}

}  // namespace screen
