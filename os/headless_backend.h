// The backend without a display: an in-memory framebuffer, window events, keys and mouse activity
// that tests push in, message boxes that are recorded and answered from a preset or a script, and
// switches that make the window, the display or the input devices fail so that start-up error
// paths can be exercised.
//
// A script of answers (QOR2_MESSAGE_ANSWERS, such as "yes,ok,ok", or SetScriptedAnswers) lets a
// whole program run unattended: message boxes and waiting modal windows take its answers in
// order, and when it runs out while one waits, the process ends with kNoScriptedAnswerStatus
// rather than waiting for ever.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "os/input_devices.h"

namespace os {

constexpr int kNoScriptedAnswerStatus = 3;

// Reads a comma-separated list of "yes", "no", "ok" and "cancel" (any letter case, blanks around
// the words ignored; an empty text is an empty list). False at the first other word.
bool ParseMessageAnswers(std::string_view text, std::vector<MessageAnswer>* answers);

// The answer as the box's own buttons give it: "yes" and "ok" press the first button, "no" and
// "cancel" the second, and a box with OK alone is always answered OK.
MessageAnswer FitAnswerToButtons(MessageAnswer answer, MessageButtons buttons);

class HeadlessBackend : public InputDeviceBackend {
 public:
  struct ShownMessage {
    std::string caption;
    std::string text;
    MessageIcon icon;
    MessageButtons buttons;
    MessageDefault defaultButton;
    std::vector<std::string> buttonTexts;  // from the first button to the last
  };

  // The pixel format comes from QOR2_HEADLESS_PIXELS ("565", the default, or "555"), and a script
  // of answers from QOR2_MESSAGE_ANSWERS when it is set; a script that cannot be read ends the
  // process with kNoScriptedAnswerStatus.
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
  bool PointerPosition(int32_t* x, int32_t* y) override;
  MessageAnswer ShowMessageBox(const std::string& caption, const std::string& text,
                               MessageIcon icon, MessageButtons buttons,
                               MessageDefault defaultButton = MessageDefault::First,
                               const MessageButtonWords& words = {}) override;
  // Without a script, false while a test plays the user through OnWait; with neither, no one ever
  // could answer, and the process ends as when a script runs out.
  bool ScriptedAnswer(MessageAnswer* answer) override;
  std::optional<ComponentVersion> ComponentVersionOf(DeviceComponent component) override {
    return components_[static_cast<int>(component)];
  }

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
  // Puts the system pointer over the display at a point, or (negative) takes it away.
  void SetPointer(int32_t x, int32_t y) {
    pointerX_ = x;
    pointerY_ = y;
  }
  void SetLockKeys(uint8_t locks) { lockKeys_ = locks; }
  // A component of another version, or (none) missing.
  void SetComponentVersion(DeviceComponent component, std::optional<ComponentVersion> version) {
    components_[static_cast<int>(component)] = version;
  }
  // Called on every WaitForEvents instead of sleeping, so that a test can bring the awaited
  // event (an activation, say) after a number of waits.
  void OnWait(std::function<void()> hook) { waitHook_ = std::move(hook); }
  // The answer of every box while no script is set (fitted to the box's buttons); without one,
  // each box is answered with its preselected button, as Enter would.
  void SetMessageAnswer(MessageAnswer answer) { answer_ = answer; }
  void SetScriptedAnswers(std::vector<MessageAnswer> answers);

  // What happened.
  const std::string& title() const { return title_; }
  bool displayOpen() const { return !pixels_.empty(); }
  bool systemCursorVisible() const { return systemCursorVisible_; }
  const std::vector<ShownMessage>& messages() const { return messages_; }
  size_t scriptedAnswersLeft() const { return script_.size(); }
  const std::vector<ScreenArea>& dirtyAreas() const { return dirty_; }
  void ClearDirtyAreas() { dirty_.clear(); }
  int width() const { return width_; }
  int height() const { return height_; }
  uint16_t Pixel(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  const std::vector<uint16_t>& pixels() const { return pixels_; }

  // Writes the framebuffer as a binary PPM picture; false when it cannot be written.
  bool WritePpm(const std::string& path) const;

 private:
  MessageAnswer NextScriptedAnswer(const std::string& waiter);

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
  int32_t pointerX_ = -1;
  int32_t pointerY_ = -1;
  std::string title_;
  int width_ = 0;
  int height_ = 0;
  std::vector<uint16_t> pixels_;
  std::deque<WindowEvent> events_;
  std::vector<ScreenArea> dirty_;
  std::vector<ShownMessage> messages_;
  std::optional<MessageAnswer> answer_;  // unset: the preselected button
  bool scripted_ = false;
  std::deque<MessageAnswer> script_;
  int presents_ = 0;
  std::optional<ComponentVersion> components_[3] = {kComponentLevel, kComponentLevel,
                                                    kComponentLevel};
};

// The headless backend when it is the one in use, else null.
HeadlessBackend* HeadlessBackendInUse();

}  // namespace os
