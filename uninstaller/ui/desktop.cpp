// The desktop: drawing, input and the modal loop.
#include "uninstaller/ui/desktop.h"

#include <algorithm>

#include "os/display_lock.h"
#include "uninstaller/ui/busy_cursor.h"
#include "uninstaller/ui/form.h"
#include "uninstaller/ui/popup_menu.h"
#include "uninstaller/ui/virtual_keys.h"

namespace uninstaller::ui {
namespace {

// Turns backend events into calls on the topmost form and draws the shown forms into one
// framebuffer. ShowModal repeats ProcessMessages, which takes window events, then keys, then the
// mouse, and repaints at the end if something called Invalidate. An open popup menu gets input
// first; otherwise the mouse goes to the control that captured it or the one under the pointer,
// and keys go to the top form. Handlers run inside these calls, so they may open a menu, hide a
// form or set the modal result before the loop continues.
constexpr uint32_t kIdleWaitMs = 50;

uint8_t ButtonBit(MouseButton button) {
  return button == MouseButton::Left ? os::kMouseLeft : os::kMouseRight;
}

}  // namespace

bool Desktop::Open(const std::string& title) {
  // The chain stops at the first failure, so a device is acquired only after it was opened, and
  // later steps can count on the window and the display.
  open_ = backend_.CreateMainWindow(title) &&
          backend_.OpenDisplay(kWidth, kHeight, 16, &format_) && backend_.KeyboardOpen() &&
          backend_.KeyboardAcquire() && backend_.MouseOpen() && backend_.MouseAcquire();
  if (open_) {
    Repaint();
  }
  return open_;
}

void Desktop::Show(Form& form) {
  // Taking the form out first keeps it from standing in forms_ twice; showing a form again moves
  // it to the top.
  Hide(form);
  const Rect& b = form.bounds();
  // A form of 306 by 200 lands at (167, 140). The form has no desktop yet, so this SetBounds marks
  // nothing for drawing and Show calls Invalidate itself.
  form.SetBounds({(kWidth - b.width) / 2, (kHeight - b.height) / 2, b.width, b.height});
  form.SetDesktop(this);
  forms_.push_back(&form);
  Invalidate();
  ProcessMessages();
}

void Desktop::Hide(Form& form) {
  if (std::find(forms_.begin(), forms_.end(), &form) == forms_.end()) {
    return;
  }
  std::erase(forms_, &form);
  form.SetDesktop(nullptr);
  // The menu and the captured control may belong to the form going away, so both are dropped;
  // otherwise the next mouse event could still reach a control of a hidden form.
  ClosePopup();
  capture_ = nullptr;
  Invalidate();
}

int Desktop::ShowModal(Form& form) {
  // Both are reset before Show, because Show already handles messages: a result or close request
  // that arrives during it must count, while one left from an earlier run must not.
  form.SetModalResult(0);
  closeRequested_ = false;
  Show(form);
  while (form.modalResult() == 0) {
    bool handled = ProcessMessages();
    // Tested before the close request, so a result the form set in the same pass wins.
    if (form.modalResult() != 0) {
      break;
    }
    if (closeRequested_) {
      form.SetModalResult(kModalClosed);
      break;
    }
    // Only a pass that found nothing to handle presents the screen, asks for a scripted answer and
    // waits, so pending input is worked off first.
    if (!handled) {
      Flush();
      os::MessageAnswer ignored;
      if (backend_.ScriptedAnswer(&ignored)) {
        form.SetModalResult(kModalScripted);
        break;
      }
      backend_.WaitForEvents(kIdleWaitMs);
    }
  }
  Hide(form);
  // Hide only marks the screen; this pass draws it without the form before the caller goes on.
  ProcessMessages();
  return form.modalResult();
}

bool Desktop::ProcessMessages() {
  bool handled = false;
  if (open_) {
    backend_.PumpEvents();
    os::WindowEvent event;
    while (backend_.NextWindowEvent(&event)) {
      handled = true;
      if (event.type == os::WindowEventType::Quit) {
        closeRequested_ = true;
      }
      Invalidate();
    }
    os::KeyEvent key;
    while (backend_.KeyboardRead(&key)) {
      handled = true;
      PressKey(key.code, key.down);
    }
    os::MouseSample sample;
    int32_t x;
    int32_t y;
    bool pointerShown = backend_.PointerPosition(&x, &y);
    // A known pointer position is taken as it is, and the relative motion counts only when there
    // is none. Movement is handled before the buttons, so a click lands where the pointer is now.
    if (pointerShown && !(Point{x, y} == mouse_)) {
      handled = true;
      MoveMouseTo({x, y});
    }
    if (backend_.MouseRead(&sample)) {
      if (!pointerShown && (sample.dx != 0 || sample.dy != 0)) {
        handled = true;
        MoveMouseTo(mouse_ + Point{sample.dx, sample.dy});
      }
      for (MouseButton button : {MouseButton::Left, MouseButton::Right}) {
        bool down = (sample.buttons & ButtonBit(button)) != 0;
        // Comparing with the last known state turns a held button into one press and one release,
        // however many samples report it.
        if (down != ((buttons_ & ButtonBit(button)) != 0)) {
          handled = true;
          PressMouse(button, down);
        }
      }
    }
  }
  if (dirty_) {
    Repaint();
  }
  return handled;
}

void Desktop::Repaint() {
  // Cleared before painting, so an Invalidate made by a Paint leads to another pass instead of
  // being lost.
  dirty_ = false;
  if (!open_) {
    return;
  }
  {
    // Held while the framebuffer pointer is in use; the inner block ends it before MarkDirty is
    // called.
    os::DisplayLock lock;
    int pitch = 0;
    uint16_t* pixels = backend_.Framebuffer(&pitch);
    if (pixels == nullptr) {
      return;
    }
    Canvas screen(pixels, pitch, kWidth, kHeight, format_);
    screen.Fill({0, 0, kWidth, kHeight}, kColorDesktop);
    for (Form* form : forms_) {
      Canvas canvas = screen.Within(form->bounds());
      form->PaintTree(canvas);
    }
    if (popup_ != nullptr) {
      Canvas canvas = screen.Within(popupArea_);
      popup_->Paint(canvas, popupHot_);
    }
    if (busy_) {
      DrawBusyCursor(screen, mouse_);
    }
  }
  backend_.MarkDirty({0, 0, kWidth - 1, kHeight - 1});
}

void Desktop::Flush() {
  if (dirty_) {
    Repaint();
  }
  backend_.Present();
}

void Desktop::SetBusyCursor(bool busy) {
  busy_ = busy;
  backend_.SetSystemCursorVisible(!busy);
  Invalidate();
  ProcessMessages();
}

void Desktop::ShowPopup(PopupMenu& menu, Point at) {
  // Runs before the menu is measured, so the handler may still change items and captions.
  if (menu.onPopup) {
    menu.onPopup();
  }
  Point size = menu.Size();
  // A menu 100 wide asked for at x 600 opens at 540. The inner max keeps the upper limit from
  // falling below 0 for an oversized menu, since std::clamp needs ordered limits.
  at.x = std::clamp(at.x, 0, std::max(0, kWidth - size.x));
  at.y = std::clamp(at.y, 0, std::max(0, kHeight - size.y));
  popup_ = &menu;
  popupArea_ = {at.x, at.y, size.x, size.y};
  popupHot_ = -1;
  capture_ = nullptr;
  Invalidate();
}

void Desktop::ClosePopup() {
  if (popup_ != nullptr) {
    popup_ = nullptr;
    Invalidate();
  }
}

void Desktop::ChoosePopupItem(int index) {
  // The menu is closed before its handler runs, so a handler that opens another menu does not have
  // that one closed again. The local pointer is needed because ClosePopup resets popup_.
  PopupMenu* menu = popup_;
  ClosePopup();
  if (index >= 0 && menu->items[index].enabled && menu->items[index].onClick) {
    menu->items[index].onClick();
  }
}

Control* Desktop::ControlAtScreen(Point at) const {
  // Only the topmost form is searched: a point on a visible part of a lower form gives null.
  if (forms_.empty() || !forms_.back()->bounds().Contains(at)) {
    return nullptr;
  }
  Form* top = forms_.back();
  return top->ControlAt(at - Point{top->bounds().x, top->bounds().y});
}

void Desktop::MoveMouseTo(Point at) {
  at.x = std::clamp(at.x, 0, kWidth - 1);
  at.y = std::clamp(at.y, 0, kHeight - 1);
  if (at == mouse_) {
    return;
  }
  mouse_ = at;
  Invalidate();
  if (popup_ != nullptr) {
    popupHot_ = popupArea_.Contains(at) ? popup_->ItemAt(at - Point{popupArea_.x, popupArea_.y}) : -1;
    return;
  }
  Control* target = capture_ != nullptr ? capture_ : ControlAtScreen(at);
  if (target != nullptr && target->enabled()) {
    target->MouseMove(at - target->ScreenOrigin(), shift_);
  }
}

void Desktop::PressMouse(MouseButton button, bool down) {
  uint8_t bit = ButtonBit(button);
  buttons_ = static_cast<uint8_t>(down ? buttons_ | bit : buttons_ & ~bit);
  // A release that opens a menu from MouseUp is already past this test, so it cannot also choose
  // an item; that takes a later release inside the menu.
  if (popup_ != nullptr) {
    bool inside = popupArea_.Contains(mouse_);
    if (!inside && down) {
      ClosePopup();  // the click that closes a menu does nothing else
    } else if (inside && !down) {
      int index = popup_->ItemAt(mouse_ - Point{popupArea_.x, popupArea_.y});
      if (index >= 0 && popup_->items[index].enabled) {
        ChoosePopupItem(index);
      }
    }
    return;
  }
  // A release goes to the control that took the press, even when the pointer has left it.
  Control* target = !down && capture_ != nullptr ? capture_ : ControlAtScreen(mouse_);
  if (down) {
    // Set before the enabled test below, so a drag that starts on a disabled control does not
    // reach its neighbours.
    capture_ = target;
  } else if (buttons_ == 0) {
    capture_ = nullptr;
  }
  if (target == nullptr || !target->enabled()) {
    return;
  }
  Point local = mouse_ - target->ScreenOrigin();
  if (down) {
    target->MouseDown(button, local, shift_);
  } else {
    target->MouseUp(button, local, shift_);
  }
}

void Desktop::PressKey(uint8_t deviceCode, bool down) {
  int key = VirtualKeyOf(deviceCode);
  bool right = deviceCode >= 0x80 || deviceCode == 0x36;
  if (key == kVkShift) {
    // The two sides are kept apart so that letting go of one Shift while the other is held leaves
    // the modifier on.
    shiftKeys_[right ? 1 : 0] = down;
  } else if (key == kVkControl) {
    controlKeys_[right ? 1 : 0] = down;
  }
  // Updated before a menu can take the key, so the modifiers are still right once it closes.
  shift_ = {shiftKeys_[0] || shiftKeys_[1], controlKeys_[0] || controlKeys_[1]};
  if (key == 0) {
    return;
  }
  if (popup_ != nullptr) {
    if (!down) {
      return;
    }
    if (key == kVkEscape) {
      ClosePopup();
    } else if (key == kVkReturn && popupHot_ >= 0) {
      ChoosePopupItem(popupHot_);
    } else if (int index = popup_->ItemWithAccelerator(key); index >= 0) {
      ChoosePopupItem(index);
    }
    return;
  }
  if (forms_.empty()) {
    return;
  }
  if (down) {
    forms_.back()->KeyDown(&key, shift_);
  } else {
    forms_.back()->KeyUp(&key, shift_);
  }
}

}  // namespace uninstaller::ui
