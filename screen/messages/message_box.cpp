// The message box.
#include "screen/messages/message_box.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/text.h"
#include "platform/window_manager.h"
#include "screen/map/dirty_rect_list.h"
#include "screen/map/map_view.h"
#include "screen/screen_color.h"
#include "screen/screen_layout.h"

namespace screen {
namespace {

// Shows one short message over the map without ever drawing it directly. Showing breaks the text
// into lines, sizes layout element 96 to fit and marks that part of the map dirty; the map's
// redraw then calls DrawMessageBox, which darkens the fresh pixels and writes the lines. Clearing
// marks the same area, so the next redraw restores the map. The element's rectangle and the shown
// flag must both be valid when an area is marked, which fixes the order of steps in showing and
// clearing.
constexpr int kBoxMargin = 20;  // around the lines, and the room kept free at a line's right
constexpr int kTextInset = 10;

struct MessageBoxState {
  bool shown = false;
  std::vector<std::string> lines;
};

MessageBoxState& State() {
  static MessageBoxState state;
  return state;
}

// The map under the box is drawn anew at the next frame, which draws the box again if it is
// still shown.
void MarkBoxDirty() {
  Rect area;
  if (GetMessageBoxMapRect(&area)) {
    const ScopedMapView main(MainMapView());
    AddDirtyRect(area, MainDirtyRects());
  }
}

// Breaks the text as the box shows it; `height` gets the box's height.
std::vector<std::string> BreakIntoLines(const char* text, int available, int* height) {
  std::vector<std::string> lines;
  std::string line;
  *height = kBoxMargin;
  // The limit counts bytes of the input, newlines included.
  const size_t length = std::min(std::strlen(text), static_cast<size_t>(kMessageBoxTextLimit));
  for (size_t i = 0; i < length; ++i) {
    const char c = text[i];
    if (c == '\n') {
      lines.push_back(std::move(line));
      line.clear();
      *height += kMessageLineSpacing;
      continue;
    }
    // Measured with the new character already added. An empty line accepts any character, so even
    // an area narrower than one letter makes progress.
    if (platform::TextGetStringWidth((line + c).c_str()) > available - kBoxMargin &&
        !line.empty()) {
      // At the last space, which ends the line: the new character itself when it is one, else
      // the last in the line. A word wider than the box is broken where it is.
      *height += kMessageLineSpacing;
      if (c == ' ') {
        lines.push_back(std::move(line));
        line.clear();
        continue;
      }
      // The unfinished word moves down. If "hello wo" has no room for "r", "hello" is pushed, "wo"
      // stays as the new line and "r" is added to it below.
      const size_t space = line.rfind(' ');
      if (space != std::string::npos) {
        lines.push_back(line.substr(0, space));
        line.erase(0, space + 1);
      } else {
        lines.push_back(std::move(line));
        line.clear();
      }
    }
    line += c;
  }
  // Pushed even when empty, so a text ending in a newline gets a blank last line and the height
  // for it.
  lines.push_back(std::move(line));
  *height += kMessageLineSpacing;
  return lines;
}

}  // namespace

void ShowMessageBox(const char* text) {
  if (text == nullptr || text[0] == '\0') {
    return;
  }
  // Must come before element 96 is overwritten, since the old box's area is read from there to
  // mark it for redrawing.
  if (State().shown) {
    ClearMessageArea();
  }
  const WindowRect* area = GetLayoutRect(kMessageAreaElement);
  platform::TextSetFont(kMessageFont);
  int height = 0;
  std::vector<std::string> lines = BreakIntoLines(text, area->right - area->left, &height);
  int widest = 0;
  for (const std::string& line : lines) {
    widest = std::max(widest, platform::TextGetStringWidth(line.c_str()));
  }
  WindowRect* box = GetLayoutRect(kInfoAreaElement);
  box->left = area->left;
  box->top = area->top;
  // The margin of 20 is split by the text inset of 10: a widest line of 100 gives a box of 120
  // with 10 free on each side.
  box->right = area->left + widest + kBoxMargin;
  box->bottom = area->top + height;
  BindLayoutRect(box, area->window);
  // The state is set before marking, because no area is reported while the box counts as not
  // shown.
  State() = {true, std::move(lines)};
  MarkBoxDirty();
}

void ClearMessageArea() {
  // Comes first, while the flag and the rectangle still describe the box; after the lines below
  // there would be nothing to mark. The stored lines are kept.
  MarkBoxDirty();
  WindowRect* box = GetLayoutRect(kInfoAreaElement);
  box->left = box->top = box->right = box->bottom = -1;
  box->pixels = nullptr;
  State().shown = false;
}

bool MessageBoxShown() { return State().shown; }

const std::vector<std::string>& MessageBoxLines() { return State().lines; }

void DrawMessageBox() {
  const WindowRect* box = GetLayoutRect(kInfoAreaElement);
  if (!State().shown || box->pixels == nullptr) {
    return;
  }
  const TargetSize room = WritableSize(*box);
  const int width = std::min(box->right - box->left, room.width);
  const int height = std::min(box->bottom - box->top, room.height);
  const uint16_t half = CurrentHiColorFormat().halfMask;
  for (int y = 0; y < height; ++y) {
    uint16_t* row = box->pixels + static_cast<ptrdiff_t>(y) * box->pitch;
    for (int x = 0; x < width; ++x) {
      // Works on whatever is in the buffer, so drawing twice without a map redraw between would
      // leave the box at quarter brightness.
      row[x] = static_cast<uint16_t>((row[x] >> 1) & half);
    }
  }
  const std::vector<std::string>& lines = State().lines;
  // The lines are joined again with newlines because DrawMultilineText takes one string; it breaks
  // only at newlines, so the layout stays as measured.
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    text += i == 0 ? "" : "\n";
    text += lines[i];
  }
  DrawMultilineText(*box, kTextInset, kTextInset, text.c_str(), ScreenColours().white, false);
}

bool GetMessageBoxMapRect(Rect* out) {
  const WindowRect* box = GetLayoutRect(kInfoAreaElement);
  const WindowRect* map = GetLayoutRect(kMapViewElement);
  if (!State().shown || IsEmptyLayoutRect(*box)) {
    return false;
  }
  // Screen pixels of the view, relative to its element, back to world pixels.
  const MapView& view = MainMapView();
  auto world = [&view](int screen, int offset, int origin) {
    // The scale has 16 fraction bits: at 0x20000, two world pixels per screen pixel, a point 100
    // right of the offset lies 200 past the origin. The product is made in 64 bits so it cannot
    // overflow before the shift.
    return origin +
           static_cast<int32_t>(static_cast<int64_t>(screen - offset) * view.worldPerPixel >> 16);
  };
  *out = {world(box->left - map->left, view.offsetX, view.originX),
          world(box->top - map->top, view.offsetY, view.originY),
          world(box->right - map->left, view.offsetX, view.originX),
          world(box->bottom - map->top, view.offsetY, view.originY)};
  return true;
}

void DrawMultilineText(const WindowRect& target, int x, int y, const char* text, uint16_t colour,
                       bool refresh) {
  const TargetSize room = WritableSize(target);
  if (text == nullptr || x < 0 || y < 0 || x >= room.width) {
    return;
  }
  platform::TextSetFont(kMessageFont);
  const int fontHeight = platform::TextGetHeight();
  std::string line;
  for (const char* c = text;; ++c) {
    // The terminating NUL ends a line just as a newline does, so the last line is drawn before the
    // loop stops.
    if (*c != '\n' && *c != '\0') {
      line += *c;
      continue;
    }
    // A line must fit in full height; the first that does not ends the drawing, since later ones
    // lie lower still.
    if (y + fontHeight > room.height) {
      break;
    }
    platform::TextDrawString(target.pixels + static_cast<ptrdiff_t>(y) * target.pitch + x,
                             line.c_str(), room.width - x, target.pitch, colour);
    line.clear();
    y += kMessageLineSpacing;
    if (*c == '\0') {
      break;
    }
  }
  if (refresh) {
    platform::WindowDraw(target.window);
  }
}

}  // namespace screen
