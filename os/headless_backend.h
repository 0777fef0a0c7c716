// The backend without a display: an in-memory framebuffer, window events, keys and mouse activity
// that tests push in, message boxes that are recorded and answered from a preset, and switches
// that make the window, the display or the input devices fail so that start-up error paths can be
// exercised.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "os/input_devices.h"

namespace os {

class HeadlessBackend : public InputDeviceBackend {
 public:
  struct ShownMessage {
    std::string caption;
    std::string text;
    MessageIcon icon;
    MessageButtons buttons;
  };

  // The pixel format comes from QOR2_HEADLESS_PIXELS ("565", the default, or "555").
  HeadlessBackend();
  explicit HeadlessBackend(PixelFormat format);

  bool CreateMainWindow(const std::string& title) override;
  bool HasMainWindow() const override { return hasWindow_; }
  void SetWindowTitle(const std::string& title) override { title_ = title; }
  bool OpenDisplay(int width, int height, int bitsPerPixel, PixelFormat* format) override;
  void CloseDisplay() override;
  uint16_t* Framebuffer(int* pitchPixels) override;
  void MarkDirty(const ScreenArea& area) override;
  void Present() override { ++presents_; }
  void PumpEvents() override {}
  bool NextWindowEvent(WindowEvent* event) override;
  void WaitForEvents(uint32_t timeoutMs) override;
  bool KeyboardOpen() override;
  bool KeyboardAcquire() override;
  uint8_t LockKeys() override { return lockKeys_; }
  bool MouseOpen() override;
  bool MouseAcquire() override;
  void SetSystemCursorVisible(bool visible) override { systemCursorVisible_ = visible; }
  MessageAnswer ShowMessageBox(const std::string& caption, const std::string& text,
                               MessageIcon icon, MessageButtons buttons) override;

  // Test controls.
  void SetPixelFormat(PixelFormat format) { format_ = format; }  // takes effect at OpenDisplay
  void FailCreateWindow(bool fail) { failCreateWindow_ = fail; }
  void FailOpenDisplay(bool fail) { failOpenDisplay_ = fail; }
  void FailKeyboardOpen(bool fail) { failKeyboardOpen_ = fail; }
  void FailKeyboardAcquire(bool fail) { failKeyboardAcquire_ = fail; }
  void FailMouseOpen(bool fail) { failMouseOpen_ = fail; }
  void FailMouseAcquire(bool fail) { failMouseAcquire_ = fail; }
  void PushWindowEvent(const WindowEvent& event) { events_.push_back(event); }
  // A key as the keyboard sends it (dropped unless the keyboard is acquired).
  void InjectKey(uint8_t code, bool down) { AddKeyEvent({code, down}); }
  // Mouse motion and the buttons now down (dropped unless the mouse is acquired).
  void InjectMouse(int32_t dx, int32_t dy, uint8_t buttons);
  void SetLockKeys(uint8_t locks) { lockKeys_ = locks; }
  // Called on every WaitForEvents instead of sleeping, so that a test can bring the awaited
  // event (an activation, say) after a number of waits.
  void OnWait(std::function<void()> hook) { waitHook_ = std::move(hook); }
  void SetMessageAnswer(MessageAnswer answer) { answer_ = answer; }

  // What happened.
  const std::string& title() const { return title_; }
  bool displayOpen() const { return !pixels_.empty(); }
  bool systemCursorVisible() const { return systemCursorVisible_; }
  const std::vector<ShownMessage>& messages() const { return messages_; }
  const std::vector<ScreenArea>& dirtyAreas() const { return dirty_; }
  void ClearDirtyAreas() { dirty_.clear(); }
  int width() const { return width_; }
  int height() const { return height_; }
  uint16_t Pixel(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  const std::vector<uint16_t>& pixels() const { return pixels_; }

  // Writes the framebuffer as a binary PPM picture; false when it cannot be written.
  bool WritePpm(const std::string& path) const;

 private:
  PixelFormat format_;
  bool hasWindow_ = false;
  bool failCreateWindow_ = false;
  bool failOpenDisplay_ = false;
  bool failKeyboardOpen_ = false;
  bool failKeyboardAcquire_ = false;
  bool failMouseOpen_ = false;
  bool failMouseAcquire_ = false;
  uint8_t lockKeys_ = 0;
  std::function<void()> waitHook_;
  bool systemCursorVisible_ = true;
  std::string title_;
  int width_ = 0;
  int height_ = 0;
  std::vector<uint16_t> pixels_;
  std::deque<WindowEvent> events_;
  std::vector<ScreenArea> dirty_;
  std::vector<ShownMessage> messages_;
  MessageAnswer answer_ = MessageAnswer::Ok;
  int presents_ = 0;
};

// The headless backend when it is the one in use, else null.
HeadlessBackend* HeadlessBackendInUse();

}  // namespace os
