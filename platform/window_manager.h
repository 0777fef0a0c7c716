// The window manager: starts and stops the whole library, keeps up to 50 windows in a z-order,
// each with its own 16-bit buffer and buttons, and puts the visible parts of changed areas on the
// display with the mouse cursor on top. Every operation takes a window id and does nothing, or
// answers -1 or null, for an id not in use or before the library is started.
#pragma once

#include <cstdint>

#include "platform/rect_list.h"

namespace platform {

struct ButtonRecord;
struct MenuBar;

// Window flags.
constexpr int32_t kWindowTakeLibraryFlags = 0x1;  // also take the flags given to WindowSystemInit
constexpr int32_t kWindowNeverRaise = 0x2;        // WindowShow does not raise it
constexpr int32_t kWindowStayOnTop = 0x4;         // keeps above every window without this bit
constexpr int32_t kWindowHidden = 0x8;            // not drawn, covers nothing, no mouse work
constexpr int32_t kWindowModal = 0x10;            // mouse and menu keys stop at this window
constexpr int32_t kWindowNoRaiseOnPress = 0x40;
constexpr int32_t kWindowDragAnywhere = 0x80;
constexpr int32_t kWindowAlignLeftEdge = 0x100;   // left edge on a multiple of 4 pixels

// Text flags of WindowPrintText.
constexpr int32_t kTextFixedPitch = 0x40000;
constexpr int32_t kTextRefresh = 0x1000000;
constexpr int32_t kTextNoBackground = 0x2000000;
constexpr int32_t kTextCutToFit = 0x4000000;

// A colour of 256 selects default colour 0.
constexpr int kDefaultColour = 256;
constexpr int kMaxWindows = 50;

struct WindowRecord {
  int32_t id;  // 0 for the background window
  int32_t flags;
  Rect rect;  // on the screen, right and bottom inclusive
  int32_t width;
  int32_t height;
  int32_t colour;
  uint16_t* pixels;  // width x height, rows width pixels apart; none for the background window
  ButtonRecord* buttons;  // newest first
  ButtonRecord* hoverButton;
  ButtonRecord* pressedButton;
  MenuBar* menuBar;
};

// Start and stop.
using VideoStartFunction = int (*)();
using VideoStopFunction = int (*)();

// Takes the title lock named by the title (once) and keeps the title; a second copy of the
// program holding the lock makes WindowSystemInit answer 9.
void WindowSetTitle(const char* title);
const char* ProgramTitle();

// Answers 0, or 1 video start answered -1, 2 out of memory, 3 fonts failed, 4 already started,
// 7 default file database failed, 8 video start answered 8, 9 another copy holds the title lock,
// 10 no title set, 11 input failed.
int WindowSystemInit(VideoStartFunction videoStart, VideoStopFunction videoStop, int flags);
void WindowSystemExit();  // runs once however it is reached; also an exit routine
bool WindowSystemStarted();
// Forgets the title, its lock and the second-copy flag, as in a fresh process (tests).
void WindowSystemForgetTitle();

// The four default colours: 0 window, 1 light bevel, 2 dark bevel, 3 text of text buttons.
int32_t WindowDefaultColour(int index);

// Windows.
int WindowCreate(int x, int y, int width, int height, int colour, int flags);
int WindowDelete(int id);
int WindowShow(int id);
int WindowMove(int id, int x, int y);
int WindowDrag(int id);
int WindowDraw(int id);
int WindowDrawRect(int id, const Rect& windowArea);

// Drawing into a window's buffer, clipped to the window; none of these refreshes the screen
// (but WindowPrintText with kTextRefresh).
int WindowFill(int id, int x, int y, int width, int height, int colour);
int WindowDrawBorder(int id);
int WindowDrawRectOutline(int id, int x1, int y1, int x2, int y2, int colour);
int WindowPrintText(int id, const char* text, int width, int x, int y, int flags);
int WindowPrintLines(int id, const char* const* lines, int count, int width, int x, int y, int flags);

// Queries.
WindowRecord* WindowGetRecord(int id);
uint16_t* WindowGetBuffer(int id);
int WindowGetWidth(int id);
int WindowGetHeight(int id);
int WindowGetRect(int id, Rect* rect);
int WindowFindAtPoint(int x, int y);  // topmost non-background window holding the point, or 0
// The z-order: index 0 is the background window, WindowCount() - 1 the topmost.
int WindowCount();
WindowRecord* WindowAtIndex(int index);

// The compositor. `area` is in screen coordinates; `target`, when given, is a buffer of the
// area's size to draw into instead of the screen.
void WindowRefreshRect(WindowRecord* window, const Rect& area, uint16_t* target);
void RefreshScreenRect(const Rect& area);
void RefreshUnderCursor(uint16_t* target);

}  // namespace platform
