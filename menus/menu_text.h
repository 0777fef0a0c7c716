// What the full-screen menus draw besides their buttons: the title, labels with or without a
// frame, and the pictures of the connection menus' screens.
#pragma once

#include <cstdint>

#include "screen/rect.h"
#include "screen/screen_color.h"
#include "screen/window_rect.h"

namespace menus {

// A label: its rectangle (right and bottom exclusive) and its text.
struct MenuLabel {
  screen::Rect rect;
  const char* text;
};

// The menus' colours: title, label, the framed choice and labels that do not apply.
screen::ColourStyle MenuTitleColours();
screen::ColourStyle MenuLabelColours();
screen::ColourStyle MenuDimmedColours();
uint16_t MenuHighlightColour();

// The title in font 1, centred in (220, 161, 200 x 20).
void DrawMenuTitle(const screen::WindowRect& area, const char* text);
// The label's text in the current font: centred across the rectangle or from its left, always
// centred in its height; shadowed or plain (the style's light tone). Empty texts draw nothing.
void DrawLabel(const screen::WindowRect& area, const MenuLabel& label,
               const screen::ColourStyle& colours, bool centred, bool shadowed);
// The label's rectangle outlined one pixel wide.
void DrawLabelFrame(const screen::WindowRect& area, const MenuLabel& label, uint16_t colour);

// The two halves of the big screen, "BIGSCRNL" at (342, 202) and "BIGSCRNR" at (482, 202), and
// the subtitle plate "SUBTITLE" at (400, 174).
void DrawBigScreenPictures(const screen::WindowRect& area);
void DrawSubtitlePicture(const screen::WindowRect& area);

}  // namespace menus
