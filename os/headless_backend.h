// The backend without a display: an in-memory framebuffer, window events that tests push in,
// message boxes that are recorded and answered from a preset, and switches that make the window
// or the display fail so that start-up error paths can be exercised.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "os/backend.h"

namespace os {

class HeadlessBackend : public Backend {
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
  void SetSystemCursorVisible(bool visible) override { systemCursorVisible_ = visible; }
  MessageAnswer ShowMessageBox(const std::string& caption, const std::string& text,
                               MessageIcon icon, MessageButtons buttons) override;

  // Test controls.
  void SetPixelFormat(PixelFormat format) { format_ = format; }  // takes effect at OpenDisplay
  void FailCreateWindow(bool fail) { failCreateWindow_ = fail; }
  void FailOpenDisplay(bool fail) { failOpenDisplay_ = fail; }
  void PushWindowEvent(const WindowEvent& event) { events_.push_back(event); }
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
