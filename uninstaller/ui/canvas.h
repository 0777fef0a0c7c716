// Drawing into the 16-bit screen: a canvas is a window onto the framebuffer with its own origin
// and a clip rectangle that nothing drawn through it can leave.
#pragma once

#include <cstdint>
#include <string_view>

#include "os/backend.h"
#include "uninstaller/ui/geometry.h"

namespace uninstaller::ui {

struct Rgb {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
};

// The colours of the old desktop's standard scheme.
constexpr Rgb kColorFace{192, 192, 192};
constexpr Rgb kColorLight{255, 255, 255};
constexpr Rgb kColorShadow{128, 128, 128};
constexpr Rgb kColorDarkShadow{0, 0, 0};
constexpr Rgb kColorWindow{255, 255, 255};
constexpr Rgb kColorText{0, 0, 0};
constexpr Rgb kColorGrayText{128, 128, 128};
constexpr Rgb kColorSelection{0, 0, 128};
constexpr Rgb kColorSelectionText{255, 255, 255};
constexpr Rgb kColorDesktop{0, 128, 128};
constexpr Rgb kColorCaption{0, 0, 128};
constexpr Rgb kColorCaptionText{255, 255, 255};

// The caption of a button or a menu item: '&' underlines the character after it; "&&" is one '&'.
int CaptionWidth(std::string_view caption);

class Canvas {
 public:
  Canvas(uint16_t* pixels, int pitch, int width, int height, os::PixelFormat format);

  // A canvas on `area` of this one: its origin at the area's top-left, clipped to the area too.
  Canvas Within(const Rect& area) const;

  void Fill(const Rect& area, Rgb color);
  void HorizontalLine(int x, int y, int length, Rgb color);
  void VerticalLine(int x, int y, int length, Rgb color);
  void Dot(Point at, Rgb color);
  // One line of text with its top-left corner at `at`.
  void Text(Point at, std::string_view text, Rgb color);
  void Caption(Point at, std::string_view caption, Rgb color);
  // The two-pixel edge of a raised (a window, a button) or sunken (a field) area, inside it.
  void Edge(const Rect& area, bool raised);

  uint16_t PixelOf(Rgb color) const;

 private:
  uint16_t* pixels_;
  int pitch_;
  Point origin_;  // of this canvas on the framebuffer
  Rect clip_;     // on the framebuffer
  os::PixelFormat format_;
};

}  // namespace uninstaller::ui
