// Menu titles, labels and the connection menus' pictures.
#include "menus/menu_text.h"

#include "platform/text.h"
#include "screen/shadowed_text.h"
#include "screen/sprite.h"
#include "screen/wrapped_text.h"

namespace menus {
namespace {

// Draws the texts, frames and fixed pictures of the menus straight into a target's pixels. The
// title is a label with a fixed box, font and colours, so it takes the same path through DrawLabel
// as the others. Nothing here redraws the window; that is left to the caller.
constexpr int kTitleFont = 1;
constexpr screen::Rect kTitleBox{220, 161, 420, 181};

// A shadowed style from one colour: the shadow in a third of its brightness.
screen::ColourStyle Style(uint8_t red, uint8_t green, uint8_t blue) {
  // Integer division sets the darker tones: 255, 210, 90 gives 127, 105, 45 and then 85, 70, 30.
  return {screen::ScreenColor(red, green, blue), screen::ScreenColor(red / 2, green / 2, blue / 2),
          screen::ScreenColor(red / 3, green / 3, blue / 3)};
}

}  // namespace

screen::ColourStyle MenuTitleColours() { return Style(255, 210, 90); }
screen::ColourStyle MenuLabelColours() { return Style(240, 220, 190); }
screen::ColourStyle MenuDimmedColours() { return Style(110, 110, 100); }
uint16_t MenuHighlightColour() { return screen::ScreenColor(255, 230, 60); }

void DrawMenuTitle(const screen::WindowRect& area, const char* text) {
  platform::TextSetFont(kTitleFont);
  DrawLabel(area, {kTitleBox, text}, MenuTitleColours(), true, true);
}

void DrawLabel(const screen::WindowRect& area, const MenuLabel& label,
               const screen::ColourStyle& colours, bool centred, bool shadowed) {
  if (label.text == nullptr || label.text[0] == '\0' || area.pixels == nullptr) {
    return;
  }
  const screen::Rect& box = label.rect;
  // Uses the height of the font selected at the time, so the caller must set it first. In a box
  // from 161 to 181, a 12-pixel font starts at 165.
  const int top = box.top + (box.Height() - platform::TextGetHeight()) / 2;
  if (shadowed) {
    screen::DrawShadowedText(area, label.text, box.left, top, box.Width(), centred, colours);
    return;
  }
  // Plain text is cut to the part of the target that may be written, so a box reaching past the
  // edge is harmless.
  const screen::TargetSize size = screen::WritableSize(area);
  screen::DrawWrappedTextClipped(area.pixels, area.pitch, label.text, box,
                                 {0, 0, size.width, size.height}, colours.light, centred);
}

void DrawLabelFrame(const screen::WindowRect& area, const MenuLabel& label, uint16_t colour) {
  const screen::Rect& box = label.rect;
  const screen::TargetSize size = screen::WritableSize(area);
  // Each pixel is tested by itself, so a frame partly outside the target still shows the part
  // inside.
  auto put = [&](int x, int y) {
    if (x >= 0 && y >= 0 && x < size.width && y < size.height) {
      area.pixels[static_cast<ptrdiff_t>(y) * area.pitch + x] = colour;
    }
  };
  // Must come before the first put, which writes through area.pixels without testing it.
  if (area.pixels == nullptr || box.Width() <= 0 || box.Height() <= 0) {
    return;
  }
  for (int x = box.left; x < box.right; ++x) {
    put(x, box.top);
    // The right and bottom edges are exclusive: a box from 220 to 420 gets its right line in
    // column 419.
    put(x, box.bottom - 1);
  }
  for (int y = box.top; y < box.bottom; ++y) {
    put(box.left, y);
    put(box.right - 1, y);
  }
}

void DrawBigScreenPictures(const screen::WindowRect& area) {
  screen::DrawSpriteResource(1546, 342, 202, true, &area);  // "BIGSCRNL"
  screen::DrawSpriteResource(1547, 482, 202, true, &area);  // "BIGSCRNR"
}

void DrawSubtitlePicture(const screen::WindowRect& area) {
  screen::DrawSpriteResource(1548, 400, 174, true, &area);  // "SUBTITLE"
}

}  // namespace menus
