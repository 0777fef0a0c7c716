// Button records: creation, pictures, state, groups, deletion and drawing.
#include "platform/button.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "os/display_lock.h"
#include "platform/buffer_draw.h"
#include "platform/color_palette.h"
#include "platform/font.h"
#include "platform/guarded_memory.h"
#include "platform/input.h"
#include "platform/text.h"
#include "platform/window_manager.h"

namespace platform {
namespace {

// The table is static and starts zeroed, so each slot begins with no members, which is what marks
// it free.
ButtonGroup (&Groups())[kMaxButtonGroups] {
  static ButtonGroup groups[kMaxButtonGroups] = {};
  return groups;
}

bool IsPressedToggle(const ButtonRecord* button) {
  return (button->flags & kButtonToggle) != 0 && (button->flags & kButtonPressed) != 0;
}

// Collects the ids in use over the windows' lists and returns the first gap. Entry 0 is preset as
// used, so ids start at 1: with 1, 2 and 4 taken the answer is 3. Without a gap, find stops at the
// end, whose index is one past the highest id.
int LowestFreeId() {
  std::vector<bool> used(1, true);
  for (int i = 0; i < WindowCount(); ++i) {
    for (ButtonRecord* b = WindowAtIndex(i)->buttons; b != nullptr; b = b->next) {
      if (b->id >= static_cast<int>(used.size())) {
        used.resize(b->id + 1, false);
      }
      used[b->id] = true;
    }
  }
  return static_cast<int>(std::find(used.begin(), used.end(), false) - used.begin());
}

// The picture shown in place of `image` in the button's state.
const uint16_t* MapImage(const ButtonRecord* button, const uint16_t* image) {
  if (image == nullptr) {
    return nullptr;
  }
  // Callers can ask for the up picture as the resting one without looking at the state: a pressed
  // toggle rests on its down picture.
  if (image == button->upImage && IsPressedToggle(button)) {
    image = button->downImage;
  }
  const bool disabled = (button->flags & kButtonDisabled) != 0;
  const uint16_t* normal[] = {button->upImage, button->downImage, button->hoverImage};
  const uint16_t* dimmed[] = {button->disabledUpImage, button->disabledDownImage,
                              button->disabledHoverImage};
  // Pictures are told apart by address, not content. A disabled button trades a normal picture for
  // the dimmed one of its role, an enabled one trades back. If one picture serves two roles, the
  // first match in the order up, down, hover decides.
  for (int role = 0; role < 3; ++role) {
    if (disabled && image == normal[role]) {
      return dimmed[role] != nullptr ? dimmed[role] : normal[role];
    }
    if (!disabled && image == dimmed[role]) {
      return normal[role];
    }
  }
  return image;
}

// Copies the picture into the window's buffer at the button's place, clipped to `clip` (screen
// coordinates) when given.
void CopyImage(const ButtonRecord* button, WindowRecord* window, const uint16_t* image,
               const Rect* clip) {
  if (image == nullptr || window->pixels == nullptr) {
    return;
  }
  // Button coordinates are relative to the window; the window's corner is added because the clip
  // is in screen coordinates.
  Rect area{button->rect.left + window->rect.left, button->rect.top + window->rect.top,
            button->rect.right + window->rect.left, button->rect.bottom + window->rect.top};
  // RectIntersect answers nonzero when nothing is left to draw, and otherwise narrows area to the
  // common part.
  if (clip != nullptr && RectIntersect(area, *clip, &area) != 0) {
    return;
  }
  // What the clip cut off at the left and top must be skipped in the picture too. With the window
  // at 100, the button at 10 and a clip from 115, sourceX is 5 and the copy lands in column 15 of
  // the window.
  const int sourceX = area.left - window->rect.left - button->rect.left;
  const int sourceY = area.top - window->rect.top - button->rect.top;
  const int pitch = button->rect.Width();
  const uint16_t* source = image + static_cast<ptrdiff_t>(sourceY) * pitch + sourceX;
  uint16_t* target = window->pixels +
                     static_cast<ptrdiff_t>(area.top - window->rect.top) * window->width +
                     (area.left - window->rect.left);
  if ((button->flags & kButtonTransparent) != 0) {
    BufferCopyTransparent(source, area.Width(), area.Height(), pitch, target, window->width);
  } else {
    BufferCopy(source, area.Width(), area.Height(), pitch, target, window->width);
  }
}

// Releases all six roles, the disabled ones included. currentImage is left out because it only
// repeats one of the six. Each picture must therefore be its own MemAlloc block, not shared
// between roles.
void FreeImages(ButtonRecord* button) {
  for (const uint16_t* image : {button->upImage, button->downImage, button->hoverImage,
                                button->disabledUpImage, button->disabledDownImage,
                                button->disabledHoverImage}) {
    MemFree(const_cast<uint16_t*>(image));
  }
}

// Shared by both kinds of button. It takes the pictures as they are and frees none of them on
// failure, so after -1 they still belong to the caller.
int NewButton(int windowId, int x, int y, int width, int height, int enterCode, int exitCode,
              int pressCode, int releaseCode, const uint16_t* up, const uint16_t* down,
              const uint16_t* hover, int flags) {
  WindowRecord* window = WindowGetRecord(windowId);
  if (window == nullptr || window->pixels == nullptr || (up == nullptr && (down != nullptr || hover != nullptr))) {
    return -1;
  }
  // The sums are widened to 64 bits so that a huge x or width cannot wrap round and pass. Touching
  // the edge is allowed: x 600 with width 40 fits a window 640 wide and gives a right edge of 639.
  if (x < 0 || y < 0 || width <= 0 || height <= 0 || int64_t{x} + width > window->width ||
      int64_t{y} + height > window->height) {
    return -1;
  }
  auto* button = static_cast<ButtonRecord*>(MemAlloc(sizeof(ButtonRecord)));
  if (button == nullptr) {
    return -1;
  }
  // These two flags only have a meaning for toggles and are dropped from other buttons.
  if ((flags & kButtonToggle) == 0) {
    flags &= ~(kButtonToggleOnPress | kButtonStayPressed);
  }
  *button = ButtonRecord{};
  button->flags = flags;
  button->rect = {x, y, x + width - 1, y + height - 1};
  button->enterCode = enterCode;
  button->exitCode = exitCode;
  button->pressCode = pressCode;
  button->releaseCode = releaseCode;
  button->upImage = up;
  button->downImage = down;
  button->hoverImage = hover;
  {
    // The id search and the linking happen under one lock. Otherwise another creation could pick
    // the same id before this button is in a list.
    os::DisplayLock lock;
    button->id = LowestFreeId();
    // New buttons go in at the head, which gives the newest-first order that drawing and hit
    // testing build on.
    button->next = window->buttons;
    if (window->buttons != nullptr) {
      window->buttons->previous = button;
    }
    window->buttons = button;
  }
  // This fills the window's buffer only. Without an up picture nothing is drawn and currentImage
  // stays null, which leaves a button that still reacts to the mouse.
  ButtonDraw(button, window, up, false, nullptr);
  return button->id;
}

// A text button's face: the window's colour, the text, two bevels and a black outline.
void DrawTextFace(uint16_t* image, int width, int height, int colour, const char* text, bool up) {
  // The order matters: the fill comes first and the highlight right after it, so that only the
  // bare face is lightened and not the text or the edges.
  BufferFill(image, width, height, width, colour);
  const int light = WindowDefaultColour(1);
  const int dark = WindowDefaultColour(2);
  if (up) {
    BufferHighlight(image, width, height, width);
  }
  // A pressed face has its text one pixel further right and down, which makes it look pushed in.
  const int shift = up ? 0 : 1;
  // The margins of 8 and 3 pixels match the 16 and 6 that ButtonCreateText adds to the size of the
  // text.
  TextDrawString(image + static_cast<ptrdiff_t>(3 + shift) * width + 8 + shift, text, width - 16,
                 width, WindowDefaultColour(3) | kTextShadow);
  // Two nested boxes make a bevel two pixels thick. On a face of 100 by 20 they run from (2,2) to
  // (97,17) and from (1,1) to (98,18), inside the outline on the border. Swapping light and dark
  // turns raised into sunken.
  for (int inset : {2, 1}) {
    BufferDrawBox(image, width, inset, inset, width - 1 - inset, height - 1 - inset,
                  up ? light : dark, up ? dark : light);
  }
  BufferDrawRect(image, width, 0, 0, width - 1, height - 1, ColorFromRGB555(0));
}

}  // namespace

// Searches each window's list in turn. When the id is unknown, the window pointer is left
// untouched, so callers set it to null beforehand.
ButtonRecord* ButtonFind(int id, WindowRecord** window) {
  for (int i = 0; i < WindowCount(); ++i) {
    for (ButtonRecord* button = WindowAtIndex(i)->buttons; button != nullptr; button = button->next) {
      if (button->id == id) {
        if (window != nullptr) {
          *window = WindowAtIndex(i);
        }
        return button;
      }
    }
  }
  return nullptr;
}

int ButtonCreate(int window, int x, int y, int width, int height, int enterCode, int exitCode,
                 int pressCode, int releaseCode, const uint16_t* upImage, const uint16_t* downImage,
                 const uint16_t* hoverImage, int flags) {
  // The added flag keeps ButtonFree from releasing pictures that belong to the caller.
  return NewButton(window, x, y, width, height, enterCode, exitCode, pressCode, releaseCode, upImage,
                   downImage, hoverImage, flags | kButtonCallerImages);
}

int ButtonCreateText(int window, int x, int y, int enterCode, int exitCode, int pressCode,
                     int releaseCode, const char* text, int flags) {
  WindowRecord* record = WindowGetRecord(window);
  if (record == nullptr || text == nullptr) {
    return -1;
  }
  const int width = TextGetStringWidth(text) + 16;
  const int height = TextGetHeight() + 6;
  const size_t bytes = static_cast<size_t>(width) * height * sizeof(uint16_t);
  auto* up = static_cast<uint16_t*>(MemAlloc(bytes));
  auto* down = static_cast<uint16_t*>(MemAlloc(bytes));
  // One of the two allocations may have succeeded, so both pointers are handed back.
  if (up == nullptr || down == nullptr) {
    MemFree(up);
    MemFree(down);
    return -1;
  }
  DrawTextFace(up, width, height, record->colour, text, true);
  DrawTextFace(down, width, height, record->colour, text, false);
  // The flag is cleared even if the caller passed it: these pictures are allocated here, and
  // ButtonFree has to release them with the button.
  int id = NewButton(window, x, y, width, height, enterCode, exitCode, pressCode, releaseCode, up,
                     down, nullptr, flags & ~kButtonCallerImages);
  // No record took the pictures over, for instance because the text does not fit the window at
  // this place, so they are released here.
  if (id == -1) {
    MemFree(up);
    MemFree(down);
  }
  return id;
}

int ButtonSetDisabledImages(int id, const uint16_t* up, const uint16_t* down, const uint16_t* hover) {
  ButtonRecord* button = ButtonFind(id);
  if (button == nullptr) {
    return -1;
  }
  // Only the pointers are stored and nothing is redrawn. On a text button the pictures pass into
  // the button's ownership, since FreeImages releases the disabled roles as well.
  button->disabledUpImage = up;
  button->disabledDownImage = down;
  button->disabledHoverImage = hover;
  return 0;
}

int ButtonSetImages(int id, const uint16_t* up, const uint16_t* down, const uint16_t* hover,
                    bool refresh) {
  WindowRecord* window = nullptr;
  ButtonRecord* button = ButtonFind(id, &window);
  // Text buttons are refused: overwriting their pointers would lose the pictures the library
  // allocated.
  if (button == nullptr || (button->flags & kButtonCallerImages) == 0 ||
      (up == nullptr && (down != nullptr || hover != nullptr))) {
    return -1;
  }
  // The role on show has to be found before the pointers are overwritten, because it is known only
  // by comparing addresses. A button created without pictures has null for both currentImage and
  // upImage, so it counts as showing up and receives the new up picture.
  const uint16_t* shown = button->currentImage;
  const uint16_t* replacement = shown;
  if (shown == button->upImage || shown == button->disabledUpImage) {
    replacement = up;
  } else if (shown == button->downImage || shown == button->disabledDownImage) {
    replacement = down;
  } else if (shown == button->hoverImage || shown == button->disabledHoverImage) {
    replacement = hover;
  }
  button->upImage = up;
  button->downImage = down;
  button->hoverImage = hover;
  // The replacement is a normal picture even for a disabled button; ButtonDraw maps it to the
  // dimmed one where there is one.
  ButtonDraw(button, window, replacement, false, nullptr);
  if (refresh) {
    ButtonDraw(button, window, replacement, true, nullptr);
  }
  return 0;
}

int ButtonSetCallbacks(int id, ButtonCallback enter, ButtonCallback exit, ButtonCallback press,
                       ButtonCallback release, void* user) {
  ButtonRecord* button = ButtonFind(id);
  if (button == nullptr) {
    return -1;
  }
  // All four are replaced together, so passing null removes a callback set before. The user
  // pointer is only stored and must stay valid as long as the callbacks can run.
  button->enterCallback = enter;
  button->exitCallback = exit;
  button->pressCallback = press;
  button->releaseCallback = release;
  button->callbackUser = user;
  return 0;
}

int ButtonIsPressed(int id) {
  ButtonRecord* button = ButtonFind(id);
  // An unknown id gives 0, the same answer as a button that is not pressed.
  return button != nullptr && IsPressedToggle(button) ? 1 : 0;
}

int ButtonDisable(int id) {
  WindowRecord* window = nullptr;
  ButtonRecord* button = ButtonFind(id, &window);
  if (button == nullptr) {
    return -1;
  }
  // The flag is set before drawing because MapImage reads it to choose the dimmed picture.
  button->flags |= kButtonDisabled;
  ButtonDraw(button, window, button->upImage, true, nullptr);
  // The mouse code gives no exit code for a disabled button, so it is queued here while the button
  // is still known as the hovered one.
  if (window->hoverButton == button) {
    InputAddKey(button->exitCode);
    window->hoverButton = nullptr;
  }
  return 0;
}

int ButtonEnable(int id) {
  WindowRecord* window = nullptr;
  ButtonRecord* button = ButtonFind(id, &window);
  if (button == nullptr) {
    return -1;
  }
  // The flag goes first here as well, so that the up picture is not mapped to its dimmed version.
  button->flags &= ~kButtonDisabled;
  ButtonDraw(button, window, button->upImage, true, nullptr);
  return 0;
}

int ButtonSetState(int id, bool pressed, bool queueCode) {
  WindowRecord* window = nullptr;
  ButtonRecord* button = ButtonFind(id, &window);
  if (button == nullptr) {
    return -1;
  }
  // A request for the state it already has ends here, with no code queued. This also keeps the
  // group's count from moving twice for one change.
  if ((button->flags & kButtonToggle) == 0 || IsPressedToggle(button) == pressed) {
    return 0;
  }
  int code = -1;
  if (pressed) {
    button->flags |= kButtonPressed;
    if (button->group != nullptr) {
      // The limit is not tested here, so the count can pass maxPressed. In a group of at most one
      // with two members set this way, the mouse can press no further member until both are
      // released.
      ++button->group->pressedCount;
    }
    ButtonDraw(button, window, button->downImage, true, nullptr);
    code = button->pressCode;
  } else {
    button->flags &= ~kButtonPressed;
    if (button->group != nullptr) {
      --button->group->pressedCount;
    }
    ButtonDraw(button, window, button->upImage, true, nullptr);
    code = button->releaseCode;
  }
  if (queueCode) {
    InputAddKey(code);
  }
  return 0;
}

int ButtonDelete(int id) {
  // Held from the search to the release, so that the button cannot change in between. ButtonFree
  // takes the lock again inside this one.
  os::DisplayLock lock;
  WindowRecord* window = nullptr;
  ButtonRecord* button = ButtonFind(id, &window);
  if (button == nullptr) {
    return -1;
  }
  // A button without a predecessor is the head of the list, so the window's own pointer has to
  // move instead.
  if (button->previous != nullptr) {
    button->previous->next = button->next;
  } else {
    window->buttons = button->next;
  }
  if (button->next != nullptr) {
    button->next->previous = button->previous;
  }
  // The mouse code follows both pointers at the next poll; left in place, they would lead to freed
  // memory.
  if (window->hoverButton == button) {
    window->hoverButton = nullptr;
  }
  if (window->pressedButton == button) {
    window->pressedButton = nullptr;
  }
  ButtonFree(button);
  return 0;
}

// Takes the button out of its group and releases the memory, but not out of its window's list. The
// caller must have unlinked it.
void ButtonFree(ButtonRecord* button) {
  if (button == nullptr) {
    return;
  }
  os::DisplayLock lock;
  if ((button->flags & kButtonCallerImages) == 0) {
    FreeImages(button);
  }
  if (ButtonGroup* group = button->group) {
    ButtonRecord** end = group->members + group->memberCount;
    ButtonRecord** at = std::find(group->members, end, button);
    if (at != end) {
      // The members behind it move up one place, so the array stays without gaps. When the last
      // one leaves, memberCount is 0 and the slot can be used again.
      std::copy(at + 1, end, at);
      --group->memberCount;
    }
    // A pressed member leaving its group no longer counts toward its limit; else the group
    // would refuse presses for good.
    if (IsPressedToggle(button)) {
      --group->pressedCount;
    }
  }
  MemFree(button);
}

void ButtonFreeAll(WindowRecord* window) {
  os::DisplayLock lock;
  while (ButtonRecord* button = window->buttons) {
    // The head moves on before the record is freed, as next cannot be read afterwards.
    window->buttons = button->next;
    ButtonFree(button);
  }
  window->hoverButton = nullptr;
  window->pressedButton = nullptr;
}

int ButtonCreateGroup(int count, const int* ids, int maxPressed, ButtonFullCallback fullCallback) {
  // A count of 0 passes and answers 0, but the slot it fills has no members and so still counts as
  // free.
  if (count < 0 || count > kMaxGroupMembers || (count > 0 && ids == nullptr)) {
    return -1;
  }
  // Every member is checked before any is linked, so that a refusal leaves no group half made.
  ButtonRecord* members[kMaxGroupMembers];
  for (int i = 0; i < count; ++i) {
    members[i] = ButtonFind(ids[i]);
    // The search through the entries before i refuses an id listed twice; the group pointer alone
    // would not show it, since nothing is linked yet.
    if (members[i] == nullptr || members[i]->group != nullptr ||
        std::find(members, members + i, members[i]) != members + i) {
      return -1;
    }
  }
  ButtonGroup* groups = Groups();
  ButtonGroup* group = std::find_if(groups, groups + kMaxButtonGroups,
                                    [](const ButtonGroup& g) { return g.memberCount == 0; });
  if (group == groups + kMaxButtonGroups) {
    return -1;
  }
  *group = ButtonGroup{maxPressed, 0, fullCallback, count, {}};
  for (int i = 0; i < count; ++i) {
    group->members[i] = members[i];
    members[i]->group = group;
    // Members that are already pressed count from the start, even if that exceeds maxPressed.
    if (IsPressedToggle(members[i])) {
      ++group->pressedCount;
    }
  }
  return 0;
}

int ButtonCreateRadioGroup(int count, const int* ids) {
  if (ButtonCreateGroup(count, ids, 1, nullptr) != 0) {
    return -1;
  }
  for (int i = 0; i < count; ++i) {
    // ButtonFind needs no null check here, because ButtonCreateGroup has just found each of these
    // ids.
    ButtonFind(ids[i])->flags |= kButtonRadio;
  }
  return 0;
}

void ButtonDraw(ButtonRecord* button, WindowRecord* window, const uint16_t* image, bool refresh,
                const Rect* clip) {
  const uint16_t* mapped = MapImage(button, image);
  if (mapped == nullptr) {
    return;
  }
  // Recorded before the refresh, because ButtonsDrawInRect paints from currentImage and would
  // otherwise put the old picture back.
  button->currentImage = mapped;
  if (!refresh) {
    CopyImage(button, window, mapped, clip);
    return;
  }
  // The area is passed in screen coordinates. The clip plays no part on this path.
  WindowRefreshRect(window,
                    {button->rect.left + window->rect.left, button->rect.top + window->rect.top,
                     button->rect.right + window->rect.left, button->rect.bottom + window->rect.top},
                    nullptr);
}

void ButtonsDrawInRect(WindowRecord* window, const Rect& screenArea) {
  // The list runs from newest to oldest, so the walk goes to its tail first and returns through
  // previous. Where buttons overlap, the newer one ends on top. An empty list leaves oldest null
  // and draws nothing.
  ButtonRecord* oldest = window->buttons;
  while (oldest != nullptr && oldest->next != nullptr) {
    oldest = oldest->next;
  }
  for (ButtonRecord* button = oldest; button != nullptr; button = button->previous) {
    // currentImage already went through MapImage in ButtonDraw, so it is copied as it is, and
    // CopyImage skips a null one.
    CopyImage(button, window, button->currentImage, &screenArea);
  }
}

}  // namespace platform
