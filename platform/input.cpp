// The input poll, the input ring's users, and the pause and screenshot keys.
#include "platform/input.h"

#include "os/backend.h"
#include "os/ticks.h"
#include "platform/button.h"
#include "platform/color_palette.h"
#include "platform/input_background.h"
#include "platform/input_devices.h"
#include "platform/input_queue.h"
#include "platform/input_recorder.h"
#include "platform/input_script.h"
#include "platform/keyboard.h"
#include "platform/keyboard_repeat.h"
#include "platform/menu.h"
#include "platform/mouse_cursor.h"
#include "platform/program_entry.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "platform/window_manager.h"

namespace platform {
namespace {

// While inactive the poll sleeps in the backend until an event comes, waking this often.
constexpr uint32_t kInactiveWaitMs = 100;
// The screen is shown at most this often (the backend presents only what changed).
constexpr uint32_t kPresentIntervalMs = 10;
// Held buttons are left out, so keeping a button down does not make GetInput answer
// kInputMouseActivity on every pass.
constexpr int kButtonActivity =
    kMouseLeftPressed | kMouseRightPressed | kMouseLeftReleased | kMouseRightReleased;

// InputInit puts everything except lastPresentMs back to these values, so keys and handlers set
// before a start are lost.
struct InputState {
  InputRing ring;
  int eventX = -1;
  int eventY = -1;
  bool paused = false;
  int pauseKey = kKeyAltP;
  PauseHandler pauseHandler = PauseWindowDefault;
  int screenshotKey = kKeyAltC;
  ScreenshotHandler screenshotHandler = ScreenshotWriteBmp;
  uint32_t lastPresentMs = 0;
};

InputState& Input() {
  static InputState state;
  return state;
}

void PresentScreen() {
  InputState& input = Input();
  uint32_t now = os::TickMs();
  // The unsigned difference stays right when the tick counter wraps: last 4294967292 and now 8
  // give 12, which is due.
  if (now - input.lastPresentMs >= kPresentIntervalMs) {
    input.lastPresentMs = now;
    os::GetBackend().Present();
  }
}

// A key that a menu bar of a window answers for runs that menu, and the menu's answer goes on in
// place of the key; the walk goes from the top down and stops after a modal window.
int TranslateMenuKey(int key) {
  if (key == kInputNothing) {
    return key;
  }
  // Index 0 is never asked for a menu. The count is read again on each pass because running a menu
  // may change the number of windows.
  for (int i = WindowCount() - 1; i > 0 && i < WindowCount(); --i) {
    WindowRecord* window = WindowAtIndex(i);
    int answer = 0;
    if (window->menuBar != nullptr && MenuBarKey(window, key, &answer)) {
      // The walk goes on with the answer, so menu bars further down are asked about it and not
      // about the key first pressed.
      key = answer;
    }
    if ((window->flags & kWindowModal) != 0) {
      break;
    }
  }
  return key;
}

void Pause() {
  InputState& input = Input();
  // Set before the nested GetInput calls below: it keeps them from running background processes
  // and makes InputAddKey swallow another pause key instead of pausing again.
  input.paused = true;
  int window = input.pauseHandler();
  // Codes other than Escape are taken from the ring here and dropped.
  while (GetInput() != kKeyEscape) {
  }
  input.paused = false;
  WindowDelete(window);
}

}  // namespace

uint32_t ElapsedMs(uint32_t start) {
  uint32_t now = os::TickMs();
  // A start of 4294967290 and a counter now at 5 give 2147483647, not the 11 ms that really
  // passed, so a wait measured across the wrap ends early instead of hanging.
  return now < start ? 2147483647u : now - start;
}

int InputInit() {
  // DirectInputInit also answers 0 for devices that are already open, so a second start without
  // InputExit fails here and leaves the running state untouched.
  if (DirectInputInit() != 1) {
    return -1;
  }
  if (KeyboardInit() != 0) {
    DirectInputExit();
    return -1;
  }
  if (MouseInit() != 0) {
    KeyboardExit();
    DirectInputExit();
    return -1;
  }
  InputActivate(1);
  KeyRepeatClear();
  BackgroundProcessesClear();
  InputState& input = Input();
  input.ring.Clear();
  input.eventX = -1;
  input.eventY = -1;
  input.paused = false;
  input.pauseKey = kKeyAltP;
  input.pauseHandler = PauseWindowDefault;
  input.screenshotKey = kKeyAltC;
  input.screenshotHandler = ScreenshotWriteBmp;
  return 0;
}

void InputExit() {
  // Comes first because stopping writes out a recording or restores the keyboard layout, and
  // resets the keyboard, which must still be running. InputActivate follows while the devices are
  // open, since releasing them does nothing once they are closed.
  VcrStop();
  InputActivate(0);
  MouseExit();
  KeyboardExit();
  DirectInputExit();
  BackgroundProcessesClear();
}

void InputPump() {
  os::Backend& backend = os::GetBackend();
  backend.PumpEvents();
  if (ProgramActive != 0) {
    os::KeyEvent event;
    while (KeyboardReadEvent(&event) != 0) {
      KeyboardHandleKey(event);
    }
    KeyRepeatStep();
  }
  PumpWindowEvents();
  PresentScreen();
}

// Neither the keyboard nor the ring is touched, so key events wait for the next InputPump.
void InputPollMouse() {
  os::GetBackend().PumpEvents();
  RunBackgroundProcesses();
  MouseUpdate();
  PresentScreen();
}

int GetInput() {
  if (!WindowSystemStarted()) {
    return kInputNothing;
  }
  InputPump();
  while (ProgramActive == 0) {
    os::GetBackend().WaitForEvents(kInactiveWaitMs);
    InputPump();
  }
  InputScriptPoll();
  InputState& input = Input();
  if (!input.paused) {
    RunBackgroundProcesses();
  }
  // A replayed mouse event has already been applied through MouseApply, so the real mouse is not
  // read on top of it in the same pass.
  if (VcrStep() != kVcrReplayedMouse) {
    MouseUpdate();
  }
  int code = WindowsCheckButtons();
  // The keyboard is asked only when no button answered, so this pass offers at most one code to
  // the ring.
  if (code == -1) {
    code = KeyboardGetKey();
  }
  // A pause key runs the whole pause inside this call. The ring may hold older codes, so the one
  // taken below need not be the one added here.
  InputAddKey(code);
  InputEvent event;
  if (!input.ring.Take(&event)) {
    if ((MouseGetButtons() & kButtonActivity) != 0) {
      MouseGetPosition(&input.eventX, &input.eventY);
      return kInputMouseActivity;
    }
    return TranslateMenuKey(kInputNothing);
  }
  input.eventX = event.x;
  input.eventY = event.y;
  return TranslateMenuKey(event.code);
}

void InputGetEventPosition(int* x, int* y) {
  *x = Input().eventX;
  *y = Input().eventY;
}

void InputAddKey(int code) {
  InputState& input = Input();
  // This test must precede the key comparisons: it lets a pause or screenshot key of -1 mean none,
  // where an idle pass would otherwise match it.
  if (code == -1) {
    return;
  }
  if (code == input.pauseKey) {
    if (!input.paused) {
      Pause();
    }
    return;
  }
  if (code == input.screenshotKey) {
    TakeScreenshot(input.screenshotHandler);
    return;
  }
  int x = 0;
  int y = 0;
  MouseGetPosition(&x, &y);
  input.ring.Add({code, x, y});
}

void InputFlush() { Input().ring.Clear(); }

void InputSetPauseHandler(int key, PauseHandler handler) {
  Input().pauseKey = key;
  // The fallback keeps the pointer callable, as Pause calls it without a check.
  Input().pauseHandler = handler != nullptr ? handler : PauseWindowDefault;
}

void InputSetScreenshotHandler(int key, ScreenshotHandler handler) {
  Input().screenshotKey = key;
  Input().screenshotHandler = handler != nullptr ? handler : ScreenshotWriteBmp;
}

int PauseWindowDefault() {
  const char* kText = "Paused";
  const int lineHeight = TextGetHeight();
  const int width = TextGetStringWidth(kText) + 32;
  // With a text 40 wide and 10 high the window is 72 by 46, the text starts at row 8, and the
  // button at row 46 - 10 - 14 = 22.
  const int height = 3 * lineHeight + 16;
  int id = WindowCreate((ScreenRect.Width() - width) / 2, (ScreenRect.Height() - height) / 2, width,
                        height, kDefaultColour, kWindowStayOnTop | kWindowModal);
  if (id == -1) {
    return -1;
  }
  WindowDrawBorder(id);
  int red = ColorFromRGB555(0x7C00);
  // The start is row 8, column 16, so width - 16 is what remains of the row.
  TextDrawString(WindowGetBuffer(id) + 8 * width + 16, kText, width - 16, width, red);
  // A text button is its text's width plus 16 wide.
  const int buttonWidth = TextGetStringWidth("Done") + 16;
  // The button's code is Escape, the one Pause waits for.
  ButtonCreateText(id, (width - buttonWidth) / 2, height - lineHeight - 14, -1, -1, -1, kKeyEscape,
                   "Done", 0);
  WindowDraw(id);
  return id;
}

}  // namespace platform
