// The device edge: the one main window, the 16-bit display, window events and message boxes.
// Two implementations sit behind it, chosen at run time by QOR2_BACKEND: "sdl" (the default, a
// real window through SDL2) and "headless" (an in-memory framebuffer with scripted events, for
// tests and display-less runs). Nothing above os/ sees which one is in use.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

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

enum class MessageIcon { Error, Warning, Information, Question };
enum class MessageButtons { Ok, OkCancel };
enum class MessageAnswer { Ok, Cancel };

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

  virtual void SetSystemCursorVisible(bool visible) = 0;
  virtual MessageAnswer ShowMessageBox(const std::string& caption, const std::string& text,
                                       MessageIcon icon, MessageButtons buttons) = 0;
};

// The backend in use, made on first use from QOR2_BACKEND.
Backend& GetBackend();
// Replaces the backend in use (tests); null makes the next GetBackend choose again.
void SetBackend(std::unique_ptr<Backend> backend);

}  // namespace os
