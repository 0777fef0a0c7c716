// Clipped drawing into the framebuffer.
#include "uninstaller/ui/canvas.h"

#include <string>

#include "uninstaller/environment/utf8.h"
#include "uninstaller/ui/font.h"

namespace uninstaller::ui {
namespace {

// Draws into a 16-bit framebuffer through an origin and a clip rectangle. Callers give coordinates
// relative to the canvas; Fill and Text add the origin and write pixels only inside the clip, and
// the other drawing calls go through these two. Caption measuring and drawing share one walk over
// the characters, so a caption's width matches what is drawn.
uint16_t Channel(uint8_t value, uint16_t mask) {
  // An empty mask has no set bit, so the shift loop below would never find one.
  if (mask == 0) {
    return 0;
  }
  int shift = 0;
  while (((mask >> shift) & 1) == 0) {
    ++shift;
  }
  uint32_t maximum = mask >> shift;
  // Scales 0..255 to the mask's range, rounding to nearest: with mask 0xF800 the maximum is 31, so
  // 128 gives (3968 + 127) / 255 = 16, shifted left by 11.
  return static_cast<uint16_t>(((value * maximum + 127) / 255) << shift);
}

// Walks a caption: `draw` gets each shown character and whether it is underlined.
template <typename Draw>
void ForEachCaptionCharacter(std::string_view caption, Draw draw) {
  bool underlineNext = false;
  ForEachCharacter(caption, [&](char32_t character) {
    // The first '&' is held back; a second one right after it is drawn plain, and one at the very
    // end draws nothing.
    if (character == '&' && !underlineNext) {
      underlineNext = true;
      return;
    }
    bool underlined = underlineNext && character != '&';
    underlineNext = false;
    draw(character, underlined);
  });
}

}  // namespace

int CaptionWidth(std::string_view caption) {
  int width = 0;
  ForEachCaptionCharacter(caption, [&](char32_t character, bool) { width += ShapeOf(character).advance; });
  return width;
}

Canvas::Canvas(uint16_t* pixels, int pitch, int width, int height, os::PixelFormat format)
    : pixels_(pixels), pitch_(pitch), clip_{0, 0, width, height}, format_(format) {}

Canvas Canvas::Within(const Rect& area) const {
  Canvas inner = *this;
  inner.origin_ = origin_ + Point{area.x, area.y};
  // Intersecting with the current clip means a nested canvas can only narrow the drawable area,
  // even if its area reaches beyond the parent.
  inner.clip_ = clip_.Intersect(area.Moved(origin_));
  return inner;
}

uint16_t Canvas::PixelOf(Rgb color) const {
  return static_cast<uint16_t>(Channel(color.red, format_.red) | Channel(color.green, format_.green) |
                               Channel(color.blue, format_.blue));
}

void Canvas::Fill(const Rect& area, Rgb color) {
  Rect target = area.Moved(origin_).Intersect(clip_);
  uint16_t pixel = PixelOf(color);
  for (int y = target.y; y < target.bottom(); ++y) {
    // The pitch counts 16-bit pixels, not bytes, since it is added to a uint16_t pointer.
    uint16_t* row = pixels_ + static_cast<ptrdiff_t>(y) * pitch_;
    for (int x = target.x; x < target.right(); ++x) {
      row[x] = pixel;
    }
  }
}

void Canvas::HorizontalLine(int x, int y, int length, Rgb color) { Fill({x, y, length, 1}, color); }

void Canvas::VerticalLine(int x, int y, int length, Rgb color) { Fill({x, y, 1, length}, color); }

void Canvas::Dot(Point at, Rgb color) { Fill({at.x, at.y, 1, 1}, color); }

void Canvas::Text(Point at, std::string_view text, Rgb color) {
  uint16_t pixel = PixelOf(color);
  int x = origin_.x + at.x;
  int top = origin_.y + at.y;
  ForEachCharacter(text, [&](char32_t character) {
    GlyphShape shape = ShapeOf(character);
    for (int row = 0; row < kFontHeight; ++row) {
      int y = top + row;
      // Shifts out the unused left columns, so the glyph starts at x: a row 0x30 with first column
      // 2 becomes 0xC0 and sets columns 0 and 1.
      uint8_t bits = static_cast<uint8_t>(shape.rows[row] << shape.firstColumn);
      for (int column = 0; bits != 0; ++column, bits = static_cast<uint8_t>(bits << 1)) {
        // Each pixel is tested, so a character cut by the clip's edge is drawn in part.
        if ((bits & 0x80) != 0 && clip_.Contains({x + column, y})) {
          pixels_[static_cast<ptrdiff_t>(y) * pitch_ + x + column] = pixel;
        }
      }
    }
    x += shape.advance;
  });
}

void Canvas::Caption(Point at, std::string_view caption, Rgb color) {
  int x = at.x;
  ForEachCaptionCharacter(caption, [&](char32_t character, bool underlined) {
    std::string utf8;
    AppendUtf8(character, &utf8);
    Text({x, at.y}, utf8, color);
    int advance = ShapeOf(character).advance;
    if (underlined) {
      // The underline takes the last font row and stops one pixel short of the advance, apart from
      // the next character.
      HorizontalLine(x, at.y + kFontHeight - 1, advance - 1, color);
    }
    x += advance;
  });
}

void Canvas::Edge(const Rect& area, bool raised) {
  // Raised: light above and left, then the dark edges below and right; sunken the other way.
  Rgb outerTopLeft = raised ? kColorFace : kColorShadow;
  Rgb innerTopLeft = raised ? kColorLight : kColorDarkShadow;
  Rgb outerBottomRight = raised ? kColorDarkShadow : kColorLight;
  Rgb innerBottomRight = raised ? kColorShadow : kColorFace;
  const Rect& r = area;
  // The order settles the corners: the bottom and right lines come later and overwrite the
  // top-right and bottom-left pixels.
  HorizontalLine(r.x, r.y, r.width, outerTopLeft);
  VerticalLine(r.x, r.y, r.height, outerTopLeft);
  HorizontalLine(r.x + 1, r.y + 1, r.width - 2, innerTopLeft);
  VerticalLine(r.x + 1, r.y + 1, r.height - 2, innerTopLeft);
  HorizontalLine(r.x, r.bottom() - 1, r.width, outerBottomRight);
  VerticalLine(r.right() - 1, r.y, r.height, outerBottomRight);
  HorizontalLine(r.x + 1, r.bottom() - 2, r.width - 2, innerBottomRight);
  VerticalLine(r.right() - 2, r.y + 1, r.height - 2, innerBottomRight);
}

}  // namespace uninstaller::ui
