// Buttons of the library's windows: rectangles with up, down and hover pictures that react to
// the mouse by changing their picture, queuing key codes into the input ring and calling
// callbacks. Buttons are plain, toggles, members of a group with a limit on how many may be
// pressed, or radio buttons. Ids are unique over all windows; every operation answers -1 when the
// library is not started or the id is not in use.
#pragma once

#include <cstdint>

#include "platform/rect_list.h"

namespace platform {

struct WindowRecord;
struct ButtonGroup;

// Button flags.
constexpr int32_t kButtonToggle = 0x1;          // stays pressed until clicked again
constexpr int32_t kButtonToggleOnPress = 0x2;   // (toggle) changes on the press, not the release
constexpr int32_t kButtonStayPressed = 0x4;     // (toggle) a click cannot release it
constexpr int32_t kButtonDisabled = 0x8;        // disabled pictures, no mouse work
constexpr int32_t kButtonDragHandle = 0x10;     // pressing it drags the whole window
constexpr int32_t kButtonTransparent = 0x20;    // picture pixels of value 0 are not copied
constexpr int32_t kButtonAlwaysQueue = 0x40;    // the code is queued even when a callback takes it
constexpr int32_t kButtonCallerImages = 0x10000;  // the pictures are not freed with the button
constexpr int32_t kButtonPressed = 0x20000;     // state: the toggle is pressed
constexpr int32_t kButtonRadio = 0x40000;       // member of a radio group
constexpr int32_t kButtonRightToo = 0x80000;    // the right mouse button acts as well

constexpr int kMaxButtonGroups = 64;
constexpr int kMaxGroupMembers = 64;

// Callbacks get the button's id, the key code (-1 for none) and the button's user data (the
// object behind the button, so that no pointer need travel in a 32-bit code); a group's full
// callback the id of the button whose press it refused.
using ButtonCallback = void (*)(int id, int code, void* user);
using ButtonFullCallback = void (*)(int id);

struct ButtonRecord {
  int32_t id;
  int32_t flags;
  Rect rect;  // in its window, right and bottom inclusive
  int32_t enterCode;
  int32_t exitCode;
  int32_t pressCode;
  int32_t releaseCode;
  // Button-sized pictures, rows of the button's width; null for none.
  const uint16_t* upImage;
  const uint16_t* downImage;
  const uint16_t* hoverImage;
  const uint16_t* disabledUpImage;
  const uint16_t* disabledDownImage;
  const uint16_t* disabledHoverImage;
  const uint16_t* currentImage;  // the one drawn last
  ButtonCallback enterCallback;
  ButtonCallback exitCallback;
  ButtonCallback pressCallback;
  ButtonCallback releaseCallback;
  void* callbackUser;  // handed to every callback
  ButtonGroup* group;
  ButtonRecord* previous;  // in the window's list, newest first
  ButtonRecord* next;
};

// A group with no members is free.
struct ButtonGroup {
  int32_t maxPressed;
  int32_t pressedCount;
  ButtonFullCallback fullCallback;
  int32_t memberCount;
  ButtonRecord* members[kMaxGroupMembers];
};

// The pictures belong to the caller. Down or hover pictures without an up picture are refused,
// and so is a button that does not lie inside its window. The up picture is drawn into the
// window's buffer, not on the screen.
int ButtonCreate(int window, int x, int y, int width, int height, int enterCode, int exitCode,
                 int pressCode, int releaseCode, const uint16_t* upImage, const uint16_t* downImage,
                 const uint16_t* hoverImage, int flags);
// A button drawn by the library: the text on a raised face, pressed in when down.
int ButtonCreateText(int window, int x, int y, int enterCode, int exitCode, int pressCode,
                     int releaseCode, const char* text, int flags);
// A disabled button shows these; where one is null it shows the normal picture of the same role.
int ButtonSetDisabledImages(int id, const uint16_t* up, const uint16_t* down, const uint16_t* hover);
// Only for pictures that belong to the caller. The picture shown keeps its role.
int ButtonSetImages(int id, const uint16_t* up, const uint16_t* down, const uint16_t* hover,
                    bool refresh);
int ButtonSetCallbacks(int id, ButtonCallback enter, ButtonCallback exit, ButtonCallback press,
                       ButtonCallback release, void* user = nullptr);
int ButtonIsPressed(int id);  // 1 for a pressed toggle, else 0
int ButtonEnable(int id);
int ButtonDisable(int id);
// Sets a toggle's state without the mouse (other buttons: 0 and nothing); queues the press or
// release code it takes when `queueCode` is set. Other members of a radio group stay as they are.
int ButtonSetState(int id, bool pressed, bool queueCode);
int ButtonDelete(int id);
void ButtonFree(ButtonRecord* button);
// Frees every button of the window (with the window).
void ButtonFreeAll(WindowRecord* window);

// At most 64 members, all existing buttons, none in another group already; 0 or -1.
int ButtonCreateGroup(int count, const int* ids, int maxPressed, ButtonFullCallback fullCallback);
// A group of at most one pressed button whose members release each other.
int ButtonCreateRadioGroup(int count, const int* ids);

ButtonRecord* ButtonFind(int id, WindowRecord** window = nullptr);

// Draws the picture (mapped for the button's state) into the window's buffer, clipped to `clip`
// (screen coordinates) when given; with `refresh`, puts the button's area on the screen instead,
// which draws it into the buffer first.
void ButtonDraw(ButtonRecord* button, WindowRecord* window, const uint16_t* image, bool refresh,
                const Rect* clip);
// Every button of the window with its current picture, oldest first, clipped to the area.
void ButtonsDrawInRect(WindowRecord* window, const Rect& screenArea);

// The input poll's mouse work on the windows' buttons: a key code to queue, or -1.
int WindowsCheckButtons();

}  // namespace platform
