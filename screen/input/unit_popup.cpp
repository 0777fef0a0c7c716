// The unit order pop-up: its placement beside the unit, its buttons and its closing.
#include "screen/input/unit_popup.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/smart_object.h"
#include "platform/text.h"
#include "platform/window_manager.h"
#include "screen/button.h"
#include "screen/image_buffer.h"
#include "screen/map/dirty_rect_list.h"
#include "screen/map/map_view.h"
#include "screen/mouse_queue.h"
#include "screen/screen_layout.h"
#include "world/command_set.h"
#include "world/unit.h"
#include "world/view_projection.h"

namespace screen {
namespace {

// Builds a column of order buttons beside a unit from the shared command set, places it on the
// screen and takes it down again. One static UnitPopup holds the buttons, the rectangles and the
// choice of view. The command set must be filled before OpenUnitPopup is called. Releasing a
// button runs its entry through RunPopupEntry, and that command may itself close the pop-up; the
// count of running commands then decides whether the buttons are freed at once or kept in the
// retired list.
constexpr int kSpyCamElement = 7;
constexpr int kPopupFont = 5;
// The caption starts at this column of a button; the hot key letter ends at the other.
constexpr int kCaptionX = 14;
constexpr int kLetterEndX = 10;

struct UnitPopup {
  std::vector<std::unique_ptr<Button>> buttons;
  // Buttons of a pop-up closed by one of its own commands: out of the library at once, freed
  // once that command has returned.
  std::vector<std::unique_ptr<Button>> retired;
  int running = 0;  // commands of the pop-up running now
  bool inSpyCam = false;
  bool open = false;
  Rect rect;     // screen pixels, right and bottom outside
  Rect mapRect;  // the same in the main view's map pixels
  int step = 0;
};

UnitPopup& Popup() {
  static UnitPopup popup;
  return popup;
}

void SetPopupElement(const Rect& rect) {
  if (WindowRect* element = GetLayoutRect(kPopupElement)) {
    element->left = rect.left;
    element->top = rect.top;
    // A Rect ends one past its last pixel, while the layout entry ends on it: a right edge of 120
    // is stored as 119. The {-1, -1, 0, 0} passed on closing becomes -1 in all four fields.
    element->right = rect.right - 1;
    element->bottom = rect.bottom - 1;
  }
}

// The main view's map pixel at a screen point of the view (relative to its layout entry).
int32_t MapPixel(int32_t viewPixel, int16_t offset, int16_t origin, int32_t worldPerPixel) {
  // The scale is 16.16 fixed point: at 98304 (1.5), a point 10 pixels past the offset lies 15 map
  // pixels past the origin. The product is formed in 64 bits so that it does not overflow before
  // the shift.
  return origin +
         static_cast<int32_t>((static_cast<int64_t>(viewPixel - offset) * worldPerPixel) >> 16);
}

// Runs entry `index` of the open pop-up on its unit.
void RunPopupEntry(int index, const core::SmartPointer& held) {
  world::CommandSet& set = world::UnitCommands();
  auto* unit = static_cast<world::UNITINFO*>(held.Get());
  // The set is read when the button is released, not when it was made, so the index is checked
  // against the present count.
  if (unit == nullptr || index >= set.entryCount || set.entries[index].handler == nullptr) {
    return;
  }
  // Copied out before the call, because the command may close the pop-up and clear the set that
  // holds the entry.
  const world::CommandHandler handler = set.entries[index].handler;
  // The unit is held for the command: a command may take the last other reference.
  const core::SmartPointer keep = held;
  // While this count is above zero, CloseUnitPopup keeps the closed buttons, among them the one
  // whose callback is still running. A count, unlike a flag, also holds when one command leads to
  // another.
  ++Popup().running;
  handler(0, *unit);
  --Popup().running;
}

void AddUnitPopupButton(int index, int x, int y, world::UNITINFO& unit, int window) {
  const world::CommandEntry& entry = world::UnitCommands().entries[index];
  const bool active = entry.mark != 0;
  // A marked entry swaps the two faces, so its button looks pressed while at rest.
  auto button = std::make_unique<Button>(SpriteFaces{active ? kPopupButtonDown : kPopupButtonUp,
                                                     active ? kPopupButtonUp : kPopupButtonDown},
                                         x, y);
  if (button->width() == 0) {
    return;
  }
  const std::string& caption = entry.caption;
  const char letter[2] = {caption.empty() ? ' ' : caption[0], 0};
  // The search starts after the hot key letter: "B Build" gives the letter B and the text "Build".
  // When only blanks or nothing follow, npos is cut down to the caption's size and the text is
  // empty.
  const size_t textStart = std::min(caption.find_first_not_of(' ', 1), caption.size());
  button->SetCaptionAt(caption.c_str() + textStart, kCaptionX, false, DefaultCaptionStyles());
  const ColourStyle highlight = ScreenColours().gold;
  button->SetCaptionAt(letter, kLetterEndX, true, {highlight, highlight, highlight, highlight});
  const core::SmartPointer held(&unit);
  button->SetReleaseCallback([index, held](int, int) { RunPopupEntry(index, held); });
  // A button that cannot be registered is not stored and is freed on return, so there may be fewer
  // buttons than entries.
  if (button->Register(window)) {
    button->SetEnabled(true, false);
    Popup().buttons.push_back(std::move(button));
  }
}

}  // namespace

void OpenUnitPopup(world::UNITINFO& unit) {
  UnitPopup& popup = Popup();
  if (popup.running == 0) {
    popup.retired.clear();
  }
  const int count = world::UnitCommands().entryCount;
  const WindowRect* area = GetLayoutRect(popup.inSpyCam ? kSpyCamElement : kMapViewElement);
  const WindowRect* bounds = GetLayoutRect(popup.inSpyCam ? kSpyCamElement : kMessageAreaElement);
  const std::unique_ptr<ImageBuffer> face = ImageBuffer::FromSprite(kPopupButtonUp, 0, 0);
  // These tests come before the close further down, so when one fails a pop-up that is already
  // open stays.
  if (count == 0 || area == nullptr || bounds == nullptr || IsEmptyLayoutRect(*area) ||
      face == nullptr) {
    return;
  }
  const int buttonWidth = face->width();
  const int buttonHeight = face->height();
  const int areaHeight = area->bottom - area->top + 1;
  const int width = buttonWidth + 4;
  int height = count * (buttonHeight + 2) + 2;
  int step = buttonHeight + 2;
  if (height > areaHeight) {
    height = areaHeight;
    // A single button has no neighbour to overlap.
    if (count > 1) {
      // Buttons overlap when the column is too tall. With 10 buttons of height 22 in an area of
      // 200, the step is 22 - (220 - 196) / 9 - 1 = 19; the last button starts at 173 and ends at
      // 195, inside the area.
      step = buttonHeight - (count * buttonHeight - (areaHeight - 4)) / (count - 1) - 1;
    }
  }

  MapView& view = popup.inSpyCam ? SpyCamMapView() : MainMapView();
  int16_t pointX = static_cast<int16_t>(unit.x + 32);
  int16_t pointY = unit.y;
  {
    // ProjectToScreen is passed no view, so the chosen one is made current for this block; the
    // call changes the point in place.
    ScopedMapView current(view);
    world::ProjectToScreen(pointX, pointY, unit.z);
  }
  int left = area->left + static_cast<int>(ViewX(view, pointX));
  int top = area->top + static_cast<int>(ViewY(view, pointY)) - height / 2;
  left = std::max(left, static_cast<int>(bounds->left));
  top = std::max(top, static_cast<int>(bounds->top));
  if (left + width - 1 > bounds->right) {
    // Past the right edge the pop-up flips to the unit's other side. With a bound of 639, width
    // 100 and square size 64, a left of 600 becomes 436. If that still does not fit, it is aligned
    // with the right edge.
    left -= view.squareSize + width;
    if (left + width - 1 > bounds->right) {
      left = bounds->right - width + 1;
    }
    left = std::max(left, static_cast<int>(bounds->left));
  }
  if (top + height - 1 > bounds->bottom) {
    // The upper bound wins: a pop-up taller than the space starts at the top and runs over the
    // bottom.
    top = std::max(static_cast<int>(bounds->top), static_cast<int>(bounds->bottom) - height + 1);
  }

  // The set must not be cleared here, since the buttons below are made from its entries.
  CloseUnitPopup(false, false);
  popup.rect = {left, top, left + width, top + height};
  popup.step = step;
  popup.open = true;
  SetPopupElement(popup.rect);
  platform::TextSetFont(kPopupFont);
  for (int i = 0; i < count; ++i) {
    AddUnitPopupButton(i, left + 2, top + 2 + i * step, unit, area->window);
  }
  platform::WindowDrawRect(
      area->window,
      platform::Rect{popup.rect.left, popup.rect.top, popup.rect.right - 1, popup.rect.bottom - 1});
  const MapView& main = MainMapView();
  const WindowRect* mainArea = GetLayoutRect(kMapViewElement);
  // Only a pop-up in the main view gets a map rectangle; for the spy cam it stays empty, and
  // CloseUnitPopup then marks nothing dirty in the main view.
  if (!popup.inSpyCam && mainArea != nullptr) {
    const int32_t viewLeft = popup.rect.left - mainArea->left;
    const int32_t viewTop = popup.rect.top - mainArea->top;
    popup.mapRect = {
        MapPixel(viewLeft, main.offsetX, main.originX, main.worldPerPixel),
        MapPixel(viewTop, main.offsetY, main.originY, main.worldPerPixel),
        MapPixel(viewLeft + width, main.offsetX, main.originX, main.worldPerPixel) + 1,
        MapPixel(viewTop + height, main.offsetY, main.originY, main.worldPerPixel) + 1};
  } else {
    popup.mapRect = {};
  }
}

void CloseUnitPopup(bool clearMouse, bool forget) {
  UnitPopup& popup = Popup();
  if (forget) {
    world::UnitCommands().Clear();
  }
  if (popup.running == 0) {
    popup.retired.clear();
  }
  if (popup.open) {
    for (std::unique_ptr<Button>& button : popup.buttons) {
      button->Unregister();
      if (popup.running > 0) {
        popup.retired.push_back(std::move(button));
      }
    }
    popup.buttons.clear();
    if (popup.mapRect.Width() > 0) {
      ScopedMapView main(MainMapView());
      AddDirtyRect(popup.mapRect, MainDirtyRects());
    }
    popup.open = false;
    popup.rect = {};
    popup.mapRect = {};
    SetPopupElement({-1, -1, 0, 0});
  }
  if (clearMouse) {
    ClearMouseQueue();
  }
}

bool IsUnitPopupOpen() { return Popup().open; }

void SetUnitPopupInSpyCam(bool inSpyCam) { Popup().inSpyCam = inSpyCam; }

Rect UnitPopupRect() { return Popup().rect; }

int UnitPopupButtonStep() { return Popup().step; }

int UnitPopupButtonCount() { return static_cast<int>(Popup().buttons.size()); }

}  // namespace screen
