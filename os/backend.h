// The device edge: the one main window, the 16-bit display, window events, the keyboard and mouse
// devices, and message boxes.
// Two implementations sit behind it, chosen at run time by QOR2_BACKEND: "sdl" (the default, a
// real window through SDL2) and "headless" (an in-memory framebuffer with scripted events, for
// tests and display-less runs). Nothing above os/ sees which one is in use.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "os/message_box.h"

namespace os {

// A screen area with inclusive right and bottom edges, like the library's rectangles.
struct ScreenArea {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = -1;
  int32_t bottom = -1;
};

// The display's 16-bit channel masks.
struct PixelFormat {
  uint16_t red = 0;
  uint16_t green = 0;
  uint16_t blue = 0;
};
constexpr PixelFormat kPixelFormat565{0xF800, 0x07E0, 0x001F};
constexpr PixelFormat kPixelFormat555{0x7C00, 0x03E0, 0x001F};

enum class WindowEventType {
  Activate,    // the program became the active application
  Deactivate,  // another application became active
  Expose,      // an area of the window must be drawn again
  Quit,        // the window was closed
};

struct WindowEvent {
  WindowEventType type = WindowEventType::Expose;
  ScreenArea area;  // for Expose
};

// One buffered keyboard event. The code is the device key code: the PC keyboard's set-1 scan code,
// plus 128 for the keys the keyboard sends after an 0xE0 prefix (right Ctrl 0x9D, Up 0xC8, ...).
struct KeyEvent {
  uint8_t code = 0;
  bool down = false;
};

// The lock keys that are on (Backend::LockKeys).
constexpr uint8_t kLockCaps = 0x1;
constexpr uint8_t kLockNum = 0x2;
constexpr uint8_t kLockScroll = 0x4;

// Mouse buttons as bits: bit 0 left, bit 1 right.
constexpr uint8_t kMouseLeft = 0x1;
constexpr uint8_t kMouseRight = 0x2;

// What the mouse did since it was last read: relative motion in screen pixels and the buttons.
struct MouseSample {
  int32_t dx = 0;
  int32_t dy = 0;
  uint8_t buttons = 0;
};

// The device components that the display, the sound and the input stand on.
enum class DeviceComponent { Display, Sound, Input };
// A component's version as the game checks it: the major and minor number of the product version
// of the multimedia libraries of the game's time, whose 4.05 is the level the game needs.
struct ComponentVersion {
  uint16_t major = 0;
  uint16_t minor = 0;
};
constexpr ComponentVersion kComponentLevel{4, 5};

class Backend {
 public:
  virtual ~Backend() = default;

  // The main window.
  virtual bool CreateMainWindow(const std::string& title) = 0;
  virtual bool HasMainWindow() const = 0;
  virtual void SetWindowTitle(const std::string& title) = 0;

  // The display: 16 bits a pixel only. OpenDisplay reports the pixel format; Framebuffer answers
  // null while the display is closed, and its caller holds the display lock.
  virtual bool OpenDisplay(int width, int height, int bitsPerPixel, PixelFormat* format) = 0;
  virtual void CloseDisplay() = 0;  // harmless when closed
  virtual uint16_t* Framebuffer(int* pitchPixels) = 0;
  virtual void MarkDirty(const ScreenArea& area) = 0;  // any thread
  virtual void Present() = 0;                          // main thread: show what changed

  // Window events, gathered by PumpEvents on the main thread.
  virtual void PumpEvents() = 0;
  virtual bool NextWindowEvent(WindowEvent* event) = 0;
  virtual void WaitForEvents(uint32_t timeoutMs) = 0;

  // The keyboard device. Events are buffered from PumpEvents while the keyboard is acquired (the
  // window system's own key repeat is left out) and read one per call; reads answer false when
  // none is buffered or the device is not acquired. LockKeys tells which lock keys are on.
  virtual bool KeyboardOpen() = 0;
  virtual void KeyboardClose() = 0;
  virtual bool KeyboardAcquire() = 0;  // true also when already acquired
  virtual void KeyboardUnacquire() = 0;
  virtual bool KeyboardRead(KeyEvent* event) = 0;
  virtual void KeyboardFlush() = 0;
  virtual uint8_t LockKeys() = 0;

  // The mouse device: motion and buttons gathered while it is acquired. Unlike everything else
  // here, the two reads may be called from any thread.
  virtual bool MouseOpen() = 0;
  virtual void MouseClose() = 0;
  virtual bool MouseAcquire() = 0;  // true also when already acquired
  virtual void MouseUnacquire() = 0;
  // Takes the motion gathered since the last MouseRead, with the buttons; false when the device
  // is not acquired.
  virtual bool MouseRead(MouseSample* sample) = 0;
  // The buttons alone; the motion stays for the next MouseRead.
  virtual bool MouseReadButtons(uint8_t* buttons) = 0;
  // Where the system's own pointer is over the display, in display pixels, while it shows there
  // (a program with a window of its own may leave the system cursor visible); false when the
  // pointer is outside the display or hidden.
  virtual bool PointerPosition(int32_t* x, int32_t* y) = 0;

  virtual void SetSystemCursorVisible(bool visible) = 0;
  // Shows a box with the buttons' words given (English unless the program speaks another
  // language) and answers the button pressed.
  virtual MessageAnswer ShowMessageBox(const std::string& caption, const std::string& text,
                                       MessageIcon icon, MessageButtons buttons,
                                       MessageDefault defaultButton = MessageDefault::First,
                                       const MessageButtonWords& words = {}) = 0;
  // Asked by a modal window that has nothing left to do before it waits for the user: a backend
  // that plays a script answers in the user's place (true); one with a real user never does.
  virtual bool ScriptedAnswer(MessageAnswer* answer) = 0;
  // The display's dots per inch: 96, the density fixed layouts are drawn for, where the backend
  // has no display of its own or cannot tell.
  virtual int DotsPerInch() { return 96; }
  // A component's version, or none when the backend lacks it. A backend provides all three at
  // the level the game needs.
  virtual std::optional<ComponentVersion> ComponentVersionOf(DeviceComponent /*component*/) {
    return kComponentLevel;
  }
};

// Writes a message box's caption and text as one entry on stderr, for a box no one can see.
void WriteMessageToTerminal(const std::string& caption, const std::string& text);
// The trace line of a message box shown: message "CAPTION" "TEXT" (os/trace.h).
void TraceMessageBox(const std::string& caption, const std::string& text);

// The backend in use, made on first use from QOR2_BACKEND.
Backend& GetBackend();
// Replaces the backend in use (tests); null makes the next GetBackend choose again.
void SetBackend(std::unique_ptr<Backend> backend);

}  // namespace os
