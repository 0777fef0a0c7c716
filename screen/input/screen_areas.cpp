// The screen areas and their help texts.
#include "screen/input/screen_areas.h"

#include <array>

#include "screen/screen_layout.h"

namespace screen {
namespace {

// Turns a mouse position into an area number, and an area number into a scroll direction or a help
// text. The lookup tries the layout's rectangles in rising number and stops at the first hit, so
// the numbers double as the stacking order. The other two functions work from the number alone and
// give a neutral answer, no scroll or an empty text, for areas they do not know. No state is kept
// between calls.
constexpr int kFirstArea = 1;
constexpr int kLastArea = 96;

// One row of the help table; an area without a row gets the empty text.
struct HelpText {
  int area;
  const char* text;
};

// The count must match the rows. With a larger one the spare rows would hold area 0 and a null
// text, which a search for area 0 would return.
constexpr std::array<HelpText, 52> kHelpTexts = {{
    {3, "Click to End Current Turn"},
    {4, "Click to Pause the Game"},
    {5, "Opens the Files Menu"},
    {6, "Opens Preferences"},
    {7, "Selected Unit Portrait"},
    {8, "Unit Information"},
    {9, "Find Selected Unit"},
    {10, "Lock Scan Range On"},
    {11, "Go to Previous Unit"},
    {12, "No more orders for this unit"},
    {13, "Go to Next Unit"},
    {14, "Turn on Spy Cam Display"},
    {15, "Info On All Units/Messages"},
    {16, "Opens the Chat Window"},
    {17, "Zooms the Map in and Out"},
    {18, "Zooms the Map in and Out"},
    {19, "Rotates the Map"},
    {20, "Rotates the Map"},
    {21, "Zooms the Spy Cam Window"},
    {22, "Zooms the Spy Cam Window"},
    {23, "Show Values of Material/Gold"},
    {24, "Shows if Unit Can Fire/Move"},
    {25, "Show Team Colors for All Units"},
    {26, "Display Hits for All Units"},
    {27, "Toggles Fog-of-War"},
    {28, "Toggles Range Shading"},
    {29, "Toggles Scan Range"},
    {30, "Toggles Map Terrain Grid"},
    {31, "Toggles Unit Names"},
    {32, "Mini-Map"},
    {33, "Zoom for Mini-Map"},
    {34, "Toggle Combat Units Only"},
    {63, "Spy Cam 1"},
    {64, "Spy Cam 2"},
    {65, "Spy Cam 3"},
    {66, "Spy Cam 4"},
    {67, "Spy Cam 5"},
    {68, "Spy Cam 6"},
    {69, "Spy Cam 7"},
    {70, "Spy Cam 8"},
    {71, "Adds a Local Spy Cam"},
    {72, "Adds a Unit Spy Cam"},
    {73, "Cycles between Active Spy Cams"},
    {74, "Removes the Current Spy Cam"},
    {75, "Map Coordinates"},
    {76, "Map Elevation"},
    {77, "Displays Unit Name"},
    {78, "Displays Current Turn"},
    {79, "This is the Turn Time"},
    {80, "Your Current Power"},
    {81, "Mining Resource indicator"},
    {83, "Display Mission Briefing"},
}};

}  // namespace

int FindScreenAreaAtMouse(int x, int y) {
  // Where rectangles overlap the lower number wins: the pop-up (1) hides the map (94) beneath it.
  for (int area = kFirstArea; area <= kLastArea; ++area) {
    const WindowRect* rect = GetLayoutRect(area);
    if (rect == nullptr || IsEmptyLayoutRect(*rect)) {
      continue;
    }
    // Right and bottom belong to the area, so a rectangle from 10 to 19 is 10 pixels wide.
    if (x >= rect->left && x <= rect->right && y >= rect->top && y <= rect->bottom) {
      return area == kMessageBoxArea ? kMapArea : area;
    }
  }
  return kNoArea;
}

// Both outputs are written on each call, and the strip's number less 35 indexes the two tables:
// area 38 reads entry 3 and gives (1, 0), a scroll to the right.
void EdgeScrollDirection(int area, int* dx, int* dy) {
  // Per strip 35 to 46: top, top right (two), right, bottom right (two), bottom, bottom left
  // (two), left, top left (two).
  static constexpr std::array<int, 12> kX = {0, 1, 1, 1, 1, 1, 0, -1, -1, -1, -1, -1};
  static constexpr std::array<int, 12> kY = {-1, -1, -1, 0, 1, 1, 1, 1, 1, 0, -1, -1};
  *dx = IsEdgeArea(area) ? kX[area - kFirstEdgeArea] : 0;
  *dy = IsEdgeArea(area) ? kY[area - kFirstEdgeArea] : 0;
}

// The two branches exclude each other. Area 16 outside remote play becomes 83 and goes on to the
// table, while 83 passed in directly gives the empty text. The result points to a string literal
// and is not to be freed.
const char* ScreenAreaHelpText(int area, bool remotePlay) {
  if (area == kChatArea && !remotePlay) {
    area = kBriefingArea;
  } else if (area == kBriefingArea) {
    return "";  // only through the Chat button's area
  }
  for (const HelpText& entry : kHelpTexts) {
    if (entry.area == area) {
      return entry.text;
    }
  }
  return "";
}

}  // namespace screen
