// The backend on SDL2: a real window showing the 640x480 16-bit screen, scaled to the window.
// The display is never switched to another mode, so a crash cannot leave the desktop changed.
// SDL is called from the main thread only; other threads write the shadow framebuffer under the
// display lock and mark it dirty, and Present() puts it on the window; drawing done on the main
// thread is also shown as it happens (at most about 60 times a second), so that screens drawn
// during long work without input polls, such as a loading bar, are seen. Keys and mouse activity are
// gathered by PumpEvents into the buffered devices; while the mouse is acquired and the system
// cursor hidden, the window holds the mouse in relative mode.
#pragma once

#include <atomic>
#include <deque>
#include <string>
#include <thread>
#include <vector>

#include "os/input_devices.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace os {

class SdlBackend : public InputDeviceBackend {
 public:
  SdlBackend() = default;
  ~SdlBackend() override;

  bool CreateMainWindow(const std::string& title) override;
  bool HasMainWindow() const override { return window_ != nullptr; }
  void SetWindowTitle(const std::string& title) override;
  bool OpenDisplay(int width, int height, int bitsPerPixel, PixelFormat* format) override;
  void CloseDisplay() override;
  uint16_t* Framebuffer(int* pitchPixels) override;
  void MarkDirty(const ScreenArea& area) override;
  void Present() override;
  void PumpEvents() override;
  bool NextWindowEvent(WindowEvent* event) override;
  void WaitForEvents(uint32_t timeoutMs) override;
  uint8_t LockKeys() override;
  void SetSystemCursorVisible(bool visible) override;
  bool PointerPosition(int32_t* x, int32_t* y) override;
  MessageAnswer ShowMessageBox(const std::string& caption, const std::string& text,
                               MessageIcon icon, MessageButtons buttons,
                               MessageDefault defaultButton = MessageDefault::First,
                               const MessageButtonWords& words = {}) override;
  bool ScriptedAnswer(MessageAnswer*) override { return false; }
  int DotsPerInch() override;

 private:
  void ShowFrame();
  void TakeEvent(const SDL_Event& event);
  void UpdateMouseMode();

  bool videoStarted_ = false;
  std::thread::id mainThread_;
  uint32_t lastFrameMs_ = 0;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  std::vector<uint16_t> pixels_;
  std::atomic<bool> dirty_{false};
  std::deque<WindowEvent> events_;
  bool focused_ = false;
  bool systemCursorVisible_ = true;
  bool relativeMouse_ = false;
  bool pointerInWindow_ = false;
  int32_t pointerX_ = 0;  // in display pixels
  int32_t pointerY_ = 0;
};

}  // namespace os
