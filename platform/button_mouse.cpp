// The buttons' mouse work, once per input poll: hover, press and release of each window's
// buttons, toggles and groups, window drags, and the code or callback each step yields.
#include <cstdint>

#include "os/display_lock.h"
#include "platform/button.h"
#include "platform/mouse_cursor.h"
#include "platform/window_manager.h"

namespace platform {
namespace {

// A window's edge state from the raw buttons: left pressed now, still down, released now, and
// the same for the right button.
constexpr int kLeftDown = 0x01;
constexpr int kRightDown = 0x02;
constexpr int kLeftStill = 0x04;
constexpr int kRightStill = 0x08;
constexpr int kLeftUp = 0x10;
constexpr int kRightUp = 0x20;

// What has to survive from one poll to the next. It is shared by all windows, because the mouse
// can leave one window and turn up in another.
struct MouseWork {
  int lastHoverWindow = -1;  // the window whose button the mouse touched last
  int previousRaw = 0;       // bit 0 left, bit 1 right
};

MouseWork& Work() {
  static MouseWork work;
  return work;
}

// What one window's step yields: a code (-1 none) and the callback that receives it.
struct Outcome {
  // While this is false, the poll goes on to the next window unless this one is modal.
  bool handled = false;
  int code = -1;
  ButtonCallback callback = nullptr;
  ButtonRecord* button = nullptr;
};

bool Disabled(const ButtonRecord* button) { return (button->flags & kButtonDisabled) != 0; }
bool IsToggle(const ButtonRecord* button) { return (button->flags & kButtonToggle) != 0; }
bool IsPressed(const ButtonRecord* button) { return (button->flags & kButtonPressed) != 0; }

bool HotSpotIn(const WindowRecord* window, const Rect& rect) {
  return MouseHotSpotIn(window->rect.left + rect.left, window->rect.top + rect.top,
                        window->rect.left + rect.right, window->rect.top + rect.bottom) != 0;
}

// Each mouse button gives at most one of its three bits. Going from left held (1) to right held
// (2) gives kLeftUp and kRightDown, 0x12. With neither button down now or before, the result is 0.
int EdgeState(int raw, int previous) {
  int edge = 0;
  const bool left = (raw & 1) != 0, wasLeft = (previous & 1) != 0;
  const bool right = (raw & 2) != 0, wasRight = (previous & 2) != 0;
  edge |= left ? (wasLeft ? kLeftStill : kLeftDown) : (wasLeft ? kLeftUp : 0);
  edge |= right ? (wasRight ? kRightStill : kRightDown) : (wasRight ? kRightUp : 0);
  return edge;
}

// The mouse leaves the window's hover button: its exit code and callback, its resting picture.
Outcome ExitHover(WindowRecord* window) {
  // The window must have a hover button. A disabled one is still redrawn and forgotten, but yields
  // neither code nor callback.
  ButtonRecord* button = window->hoverButton;
  ButtonDraw(button, window, button->upImage, true, nullptr);
  window->hoverButton = nullptr;
  Outcome outcome;
  outcome.button = button;
  if (!Disabled(button)) {
    outcome.code = button->exitCode;
    outcome.callback = button->exitCallback;
  }
  return outcome;
}

// Whether the button may be pressed: a radio member first releases the other pressed members; a
// member of a full group is refused and the group's full callback told.
bool GroupAllows(ButtonRecord* button) {
  ButtonGroup* group = button->group;
  if (group == nullptr) {
    return true;
  }
  // Radio members skip the limit test: the others are released first, even those with
  // kButtonStayPressed.
  if ((button->flags & kButtonRadio) != 0) {
    for (int i = 0; i < group->memberCount; ++i) {
      ButtonRecord* other = group->members[i];
      if (other != button && IsPressed(other)) {
        // The flag is cleared before drawing, or MapImage would turn the up picture back into the
        // down one.
        other->flags &= ~kButtonPressed;
        --group->pressedCount;
        WindowRecord* window = nullptr;
        // Members of a group may sit in different windows, so the window to draw in is looked up
        // for each.
        ButtonFind(other->id, &window);
        ButtonDraw(other, window, other->upImage, true, nullptr);
        // The release code goes to the callback only. It is not queued, as the poll's single
        // result belongs to the button being pressed.
        if (other->releaseCallback != nullptr) {
          other->releaseCallback(other->id, other->releaseCode, other->callbackUser);
        }
      }
    }
  } else if (group->pressedCount >= group->maxPressed) {
    if (group->fullCallback != nullptr) {
      group->fullCallback(button->id);
    }
    return false;
  }
  // The group's count rises here and not in Press, so a caller that gets true must go on with the
  // press.
  if (!IsPressed(button)) {
    ++group->pressedCount;
  }
  return true;
}

// Sets only the flag; GroupAllows must have been asked first and has already counted the button.
// Without withCode, as for the right mouse button, the state changes silently.
void Press(ButtonRecord* button, bool withCode, Outcome* outcome) {
  button->flags |= kButtonPressed;
  if (withCode) {
    outcome->code = button->pressCode;
    outcome->callback = button->pressCallback;
  }
}

// Unlike Press, this adjusts the group's count itself.
void Release(ButtonRecord* button, bool withCode, Outcome* outcome) {
  button->flags &= ~kButtonPressed;
  if (button->group != nullptr) {
    --button->group->pressedCount;
  }
  if (withCode) {
    outcome->code = button->releaseCode;
    outcome->callback = button->releaseCallback;
  }
}

// A press on the hit button; false when it did not take the press.
bool OnPress(WindowRecord* window, ButtonRecord* button, int edge, Outcome* outcome) {
  const bool left = (edge & kLeftDown) != 0;
  // The right mouse button alone does nothing here unless the flag allows it. The false answer
  // lets CheckWindow use the press to drag the window.
  if (!left && (button->flags & kButtonRightToo) == 0) {
    return false;
  }
  // A press counts only on a button that was entered in an earlier poll. Otherwise nothing
  // happens, but true still keeps the window from being dragged.
  if (button != window->hoverButton && button != window->pressedButton) {
    return true;
  }
  window->hoverButton = button;
  window->pressedButton = button;
  if (!IsToggle(button)) {
    if (!GroupAllows(button)) {
      return false;
    }
    // A right press on a plain button shows the down picture but yields no code and no callback.
    outcome->code = left ? button->pressCode : -1;
    outcome->callback = left ? button->pressCallback : nullptr;
  } else if ((button->flags & kButtonToggleOnPress) != 0) {
    if (IsPressed(button)) {
      if ((button->flags & kButtonStayPressed) == 0) {
        Release(button, left, outcome);
      }
    } else if (GroupAllows(button)) {
      Press(button, left, outcome);
    }
  }
  // Toggles that change only on release get the down picture too, as a sign of the press.
  ButtonDraw(button, window, button->downImage, true, nullptr);
  return true;
}

void OnRelease(WindowRecord* window, ButtonRecord* button, int edge, Outcome* outcome) {
  const bool left = (edge & kLeftUp) != 0;
  window->hoverButton = button;
  window->pressedButton = nullptr;
  if (!IsToggle(button)) {
    if (left) {
      outcome->code = button->releaseCode;
      outcome->callback = button->releaseCallback;
    }
  } else if ((button->flags & kButtonToggleOnPress) == 0) {
    if (IsPressed(button)) {
      if ((button->flags & kButtonStayPressed) == 0) {
        Release(button, left, outcome);
      }
    } else if (GroupAllows(button)) {
      Press(button, left, outcome);
    }
  }
  // ButtonDraw ignores a null picture, so without a hover picture the up one is requested. For a
  // pressed toggle, that is mapped to the down picture.
  ButtonDraw(button, window, button->hoverImage != nullptr ? button->hoverImage : button->upImage,
             true, nullptr);
}

// The button under the hot spot: the hover button, else the first enabled one in the list.
ButtonRecord* ButtonUnderHotSpot(WindowRecord* window) {
  // The list is newest first, so among overlapping buttons the one drawn on top is found.
  for (ButtonRecord* button = window->hoverButton != nullptr ? window->hoverButton : window->buttons;
       button != nullptr; button = button->next) {
    if (!Disabled(button) && HotSpotIn(window, button->rect)) {
      return button;
    }
  }
  return nullptr;
}

// Takes at most one hover or click step per poll. Moving from one button straight to its neighbour
// takes two: the first leaves the old button, the second enters the new one.
Outcome CheckWindow(WindowRecord* window) {
  MouseWork& work = Work();
  if ((window->flags & kWindowHidden) != 0) {
    return {};
  }
  const Rect whole{0, 0, window->width - 1, window->height - 1};
  if (!HotSpotIn(window, whole)) {
    if (window->hoverButton == nullptr) {
      return {};
    }
    Outcome outcome = ExitHover(window);
    // With no code to report, the callback runs here and the window counts as not handled, so the
    // next window can still react in the same poll.
    if (outcome.code == -1) {
      if (outcome.callback != nullptr) {
        outcome.callback(outcome.button->id, -1, outcome.button->callbackUser);
      }
      return {};
    }
    work.lastHoverWindow = window->id;
    outcome.handled = true;
    return outcome;
  }
  int raw = 0;
  MouseReadButtonsNow(&raw);
  const int edge = EdgeState(raw, work.previousRaw);
  // Stored at once, so that a press shows as kLeftDown in a single poll and as kLeftStill in the
  // following ones.
  work.previousRaw = raw;
  if ((edge & kLeftDown) != 0 && (window->flags & kWindowNoRaiseOnPress) == 0) {
    WindowShow(window->id);
  }
  // An edge of 0 means that no mouse button is down or was just let go, so no press is pending any
  // more.
  if (edge == 0) {
    window->pressedButton = nullptr;
  }
  Outcome outcome;
  outcome.handled = true;
  ButtonRecord* hover = window->hoverButton;
  ButtonRecord* pressed = window->pressedButton;
  // pressedButton is kept when the mouse slides off with the mouse button held. If it comes back
  // before the release, the next branch makes that button the hover button again.
  if (hover != nullptr && !HotSpotIn(window, hover->rect)) {
    outcome = ExitHover(window);
    outcome.handled = true;
  } else if (hover == nullptr && pressed != nullptr && HotSpotIn(window, pressed->rect)) {
    ButtonDraw(pressed, window, pressed->upImage, true, nullptr);
    window->hoverButton = pressed;
    if (!Disabled(pressed)) {
      outcome.code = pressed->enterCode;
      outcome.callback = pressed->enterCallback;
    }
    outcome.button = pressed;
  } else if (WindowRecord* other = WindowGetRecord(work.lastHoverWindow);
             other != nullptr && other != window && other->hoverButton != nullptr) {
    outcome = ExitHover(other);
    other->pressedButton = nullptr;
    outcome.handled = true;
  } else {
    ButtonRecord* button = ButtonUnderHotSpot(window);
    const bool freshPress = ((edge & kLeftDown) != 0 && (edge & kLeftStill) == 0) ||
                            ((edge & kRightDown) != 0 && (edge & kRightStill) == 0);
    bool taken = false;
    if (button != nullptr) {
      outcome.button = button;
      if ((edge & (kLeftDown | kRightDown)) != 0) {
        taken = OnPress(window, button, edge, &outcome);
      } else if (edge == 0 && button != window->hoverButton && window->hoverButton == nullptr) {
        window->hoverButton = button;
        outcome.code = button->enterCode;
        outcome.callback = button->enterCallback;
        ButtonDraw(button, window, button->hoverImage, true, nullptr);
      } else if ((edge & (kLeftUp | kRightUp)) != 0 && button == window->pressedButton) {
        OnRelease(window, button, edge, &outcome);
      }
    }
    if (button != nullptr && freshPress && (button->flags & kButtonDragHandle) != 0) {
      WindowDrag(window->id);
      // Replaces the down picture that OnPress may have drawn before the drag.
      ButtonDraw(button, window, button->upImage, true, nullptr);
    } else if (!taken && freshPress && (window->flags & kWindowDragAnywhere) != 0) {
      WindowDrag(window->id);
    }
  }
  work.lastHoverWindow = window->id;
  return outcome;
}

}  // namespace

// Asks the windows from the highest index down to 1, leaving out index 0, and stops at the first
// that handled the mouse. A modal window ends the search even when it did nothing, so the ones
// below it get no mouse work.
int WindowsCheckButtons() {
  os::DisplayLock lock;
  for (int i = WindowCount() - 1; i > 0; --i) {
    WindowRecord* window = WindowAtIndex(i);
    const bool modal = (window->flags & kWindowModal) != 0;
    Outcome outcome = CheckWindow(window);
    if (outcome.handled || modal) {
      // Without a callback the code is the result. With one, the callback receives the code and
      // the result is -1, unless the button carries kButtonAlwaysQueue.
      if (outcome.callback == nullptr || outcome.button == nullptr) {
        return outcome.code;
      }
      // The callback may delete the button: what is needed of it is read first.
      const bool queue = (outcome.button->flags & kButtonAlwaysQueue) != 0;
      outcome.callback(outcome.button->id, outcome.code, outcome.button->callbackUser);
      return queue ? outcome.code : -1;
    }
  }
  return -1;
}

}  // namespace platform
