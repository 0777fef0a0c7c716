// The uninstaller's screen: a 640x480 desktop in the backend's window on which its forms are
// centred, a popup menu over everything, and the input of the keyboard and the mouse delivered to
// the topmost form; forms below a modal one get no input. The system's own pointer is used, and
// the mouse follows it; while the program is busy an hourglass takes its place.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "os/backend.h"
#include "uninstaller/ui/control.h"

namespace uninstaller::ui {

class Form;
class PopupMenu;

// The modal result of a form closed by its window's close box.
constexpr int kModalClosed = 2;
// The modal result of a form closed by a scripted answer: that of its OK button.
constexpr int kModalScripted = 1;

class Desktop {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;

  explicit Desktop(os::Backend& backend) : backend_(backend) {}

  // Opens the window, the display and the input devices; false when any of them fails.
  bool Open(const std::string& title);

  // Puts the form on top, centred, and draws it.
  void Show(Form& form);
  void Hide(Form& form);
  // Shows the form and handles input until its modal result is set, by the form itself, by the
  // window's close box, or by a scripted answer when the backend plays a script and nothing else
  // is left to do. Answers the modal result.
  int ShowModal(Form& form);

  // Handles the pending window events and input, and draws the screen again when anything asked
  // for it. True when there was anything to handle.
  bool ProcessMessages();
  void Invalidate() { dirty_ = true; }
  bool needsRepaint() const { return dirty_; }
  // Draws the whole screen into the framebuffer now.
  void Repaint();
  // Draws what changed and shows it on the window at once, as before a message box that waits.
  // (Between flushes the backend shows the drawing at its own pace.)
  void Flush();

  void SetBusyCursor(bool busy);
  // Shows a popup menu with its top-left corner at a point of the screen (kept on the screen).
  void ShowPopup(PopupMenu& menu, Point at);
  bool popupOpen() const { return popup_ != nullptr; }

  // Input as the devices bring it; tests call these directly too.
  void MoveMouseTo(Point at);
  void PressMouse(MouseButton button, bool down);
  void PressKey(uint8_t deviceCode, bool down);
  Point mousePosition() const { return mouse_; }
  ShiftState shiftState() const { return shift_; }

 private:
  Control* ControlAtScreen(Point at) const;
  void ClosePopup();
  void DeliverPopupMouse(bool down);
  void ChoosePopupItem(int index);

  os::Backend& backend_;
  bool open_ = false;
  os::PixelFormat format_;
  std::vector<Form*> forms_;  // the topmost last
  PopupMenu* popup_ = nullptr;
  Rect popupArea_;
  int popupHot_ = -1;
  Control* capture_ = nullptr;  // gets the mouse while a button is held
  Point mouse_{kWidth / 2, kHeight / 2};
  uint8_t buttons_ = 0;
  ShiftState shift_;
  bool shiftKeys_[2] = {false, false};    // left, right
  bool controlKeys_[2] = {false, false};  // left, right
  bool busy_ = false;
  bool dirty_ = true;
  bool closeRequested_ = false;
};

}  // namespace uninstaller::ui
