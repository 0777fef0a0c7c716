// The areas of the game screen under the mouse (the current layout's rectangles) and the help
// texts the name pane shows for them.
#pragma once

namespace screen {

// Areas the input pass names.
constexpr int kPopupArea = 1;         // the unit order pop-up
constexpr int kMenuListArea = 2;      // the list of an open build or transport menu
constexpr int kUnitPortraitArea = 7;  // the SpyCam view while it is shown
constexpr int kUnitInfoArea = 8;
constexpr int kChatArea = 16;
constexpr int kZoomSliderArea = 17;
constexpr int kTiltSliderArea = 19;
constexpr int kSpyCamZoomArea = 21;
constexpr int kMinimapArea = 32;
constexpr int kFirstEdgeArea = 35;  // the screen-edge scroll strips, 35 to 46
constexpr int kLastEdgeArea = 46;
constexpr int kMapArea = 94;
constexpr int kMessageBoxArea = 96;
constexpr int kBriefingArea = 83;  // reached through area 16 outside remote play
constexpr int kNoArea = 97;

inline bool IsEdgeArea(int area) { return area >= kFirstEdgeArea && area <= kLastEdgeArea; }

// The first of the current layout's rectangles 1 to 96 (edges included, empty ones skipped) that
// holds the point: 96 (the message box over the map) counts as the map, none as kNoArea.
int FindScreenAreaAtMouse(int x, int y);

// The scroll direction of an edge strip: (0, -1) for the top strip 35, clockwise round to
// (-1, -1) for the top-left strips 45 and 46; (0, 0) for any other area.
void EdgeScrollDirection(int area, int* dx, int* dy);

// The text the name pane shows for an area; empty for an area without one. Outside remote play
// the Chat button's area tells of the mission briefing instead.
const char* ScreenAreaHelpText(int area, bool remotePlay);

}  // namespace screen
