// Shadowed text and right-aligned numbers.
#include "screen/shadowed_text.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/buffer_draw.h"
#include "platform/font.h"
#include "platform/text.h"
#include "screen/wrapped_text.h"

namespace screen {
namespace {

Rect Whole(const WindowRect& target) {
  const TargetSize size = WritableSize(target);
  return {0, 0, size.width, size.height};
}

// One glyph and its shadow in a buffer one pixel wider and taller than the glyph's cell, 0 where
// nothing is drawn. The glyph goes through a mask first, so that its colours never mix with the
// glyph's own pixel values (a front colour of 0, or a shadow of the front's colour).
std::vector<uint16_t> ShadowedGlyph(char code, int advance, int height, const ColourStyle& colours) {
  const int width = advance + 1;
  std::vector<uint16_t> mask(static_cast<size_t>(width) * (height + 1), 0);
  const char one[2] = {code, '\0'};
  platform::TextDrawString(mask.data(), one, advance, width, 1);
  std::vector<uint16_t> out(mask.size(), 0);
  for (size_t i = 0; i < mask.size(); ++i) {
    if (mask[i] != 0) {
      out[i] = colours.light;
    }
  }
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < advance; ++x) {
      if (mask[static_cast<size_t>(y) * width + x] != 0) {
        const size_t below = static_cast<size_t>(y + 1) * width + x + 1;
        out[below] = mask[below] != 0 ? colours.middle : colours.dark;
      }
    }
  }
  return out;
}

}  // namespace

void DrawShadowedText(const WindowRect& target, const char* text, int x, int y, int width,
                      bool centre, const ColourStyle& colours) {
  if (target.pixels == nullptr || text == nullptr) {
    return;
  }
  if (const int room = width - platform::TextGetStringWidth(text); centre && room > 0) {
    x += room / 2;
  }
  const int height = platform::TextGetHeight();
  const Rect clip = Whole(target);
  int position = 0;
  for (const char* c = text; *c != '\0'; ++c) {
    const char one[2] = {*c, '\0'};
    const int advance = platform::TextGetStringWidth(one);
    if (position + advance > width) {
      break;
    }
    const std::vector<uint16_t> glyph = ShadowedGlyph(*c, advance, height, colours);
    const Rect box{x + position, y, x + position + advance + 1, y + height + 1};
    DrawInBoxClipped(target.pixels, target.pitch, box, clip, [&](uint16_t* at, int pitch) {
      platform::BufferCopyTransparent(glyph.data(), advance + 1, height + 1, advance + 1, at, pitch);
    });
    position += advance;
  }
}

void DrawShadowedWrappedText(const WindowRect& target, const char* text, int x, int y, int width,
                             int height, bool centreDown, const ColourStyle& colours) {
  const int lineHeight = platform::TextGetHeight() + 1;
  const int maxLines = lineHeight > 0 ? height / lineHeight : 0;
  const std::vector<core::RefString> lines = WrapText(text, maxLines, width);
  const int count = static_cast<int>(lines.size());
  if (centreDown) {
    y += (height - lineHeight * count + 1) / 2;
  }
  for (int i = 0; i < count; ++i) {
    DrawShadowedText(target, lines[i].Text(), x, y + i * lineHeight, width, true, colours);
  }
}

void DrawNumberRightAligned(const WindowRect& target, int right, int y, int value, int width,
                            int32_t colour) {
  const std::string text = std::to_string(value);
  const int drawn = std::min(width, platform::TextGetStringWidth(text.c_str()));
  if (target.pixels == nullptr || drawn <= 0) {
    return;
  }
  // A shadow falls one pixel right of and below the glyphs.
  const int shadow = (colour & platform::kTextShadow) != 0 ? 1 : 0;
  const Rect box{right - drawn, y, right + shadow, y + platform::TextGetHeight() + shadow};
  DrawInBoxClipped(target.pixels, target.pitch, box, Whole(target), [&](uint16_t* at, int pitch) {
    platform::TextDrawString(at, text.c_str(), drawn, pitch, colour);
  });
}

}  // namespace screen
