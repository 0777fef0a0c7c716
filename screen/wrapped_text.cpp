// WrapText and DrawWrappedText over the current font.
#include "screen/wrapped_text.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/font.h"
#include "platform/text.h"

namespace screen {
namespace {

constexpr size_t kShortestCutWord = 4;  // shorter words are never hyphenated
constexpr size_t kShortestCut = 2;      // characters before the hyphen

int Width(const std::string& text) { return platform::TextGetStringWidth(text.c_str()); }

// Reads the word at `text` into `word`, leaving out carriage returns, then the spaces after it and
// one carriage return and one newline. `newline` tells whether that newline was there.
const char* ReadWord(const char* text, std::string* word, bool* newline) {
  word->clear();
  for (; *text != '\0' && *text != ' ' && *text != '\n'; ++text) {
    if (*text != '\r') {
      word->push_back(*text);
    }
  }
  while (*text == ' ') {
    ++text;
  }
  if (*text == '\r') {
    ++text;
  }
  *newline = *text == '\n';
  return *newline ? text + 1 : text;
}

// The most characters of `word` (at least 4 long), at least 2 and fewer than all, whose width
// stays within `room`. Widths add up character by character.
size_t CutIndex(const std::string& word, int room) {
  char one[2] = {};
  int width = 0;
  size_t cut = 0;
  while (cut + 1 < word.size()) {
    one[0] = word[cut];
    width += platform::TextGetStringWidth(one);
    if (width > room && cut >= kShortestCut) {
      break;
    }
    ++cut;
  }
  return cut;
}

}  // namespace

std::vector<core::RefString> WrapText(const char* text, int maxLines, int width) {
  std::vector<core::RefString> lines;
  if (text == nullptr || *text == '\0' || maxLines < 1) {
    return lines;
  }
  const size_t lineLimit = static_cast<size_t>(maxLines);
  const int spaceWidth = Width(" ");
  const int hyphenWidth = Width("-");
  auto lastWidth = [&lines] { return platform::TextGetStringWidth(lines.back().Text()); };
  auto appendToLast = [&lines](const std::string& word) {
    lines.back().Append(' ');
    lines.back().Append(word.c_str());
  };
  std::string word;
  bool startLine = true;  // no line yet, or a newline came after the last word
  bool newline = false;
  while (*text != '\0') {
    text = ReadWord(text, &word, &newline);
    while (word.size() >= kShortestCutWord && Width(word) >= width &&
           lines.size() + 1 < lineLimit) {
      int room = width;
      if (!startLine) {
        room = width - (lastWidth() + spaceWidth);
        if (room < Width(word.substr(0, kShortestCut)) + hyphenWidth) {
          startLine = true;
          room = width;
        }
      }
      const size_t cut = CutIndex(word, room - hyphenWidth);
      const std::string piece = word.substr(0, cut) + "-";
      if (startLine) {
        lines.emplace_back(piece.c_str());
      } else {
        appendToLast(piece);
      }
      startLine = false;
      word.erase(0, cut);
    }
    if (lines.size() >= lineLimit) {
      appendToLast(word);
    } else if (!startLine && lastWidth() + Width(word) + spaceWidth < width) {
      appendToLast(word);
    } else {
      lines.emplace_back(word.c_str());
    }
    startLine = newline;
  }
  return lines;
}

void DrawWrappedText(uint16_t* pixels, int pitch, const char* text, int x, int y, int width,
                     int height, int32_t colour, bool centreAcross, bool centreDown) {
  const int fontHeight = platform::TextGetHeight();
  if (pixels == nullptr || text == nullptr || fontHeight <= 0 || width <= 0 || height <= 0) {
    return;
  }
  const bool shadow = (colour & platform::kTextShadow) != 0;
  const int lineHeight = fontHeight + (shadow ? 1 : 0);
  const int maxLines = height / lineHeight;
  if (maxLines == 0) {
    return;
  }
  const std::vector<core::RefString> lines = WrapText(text, maxLines, width);
  const int count = static_cast<int>(lines.size());
  if (centreDown) {
    y += (height - lineHeight * count + 1) / 2;
  }
  // The shadow falls one column right of a glyph: inside the glyph's advance only when the font
  // spaces its characters, so a font without spacing gets one column less.
  const int shadowColumn = shadow && platform::TextGetSpacing() == 0 ? 1 : 0;
  for (int i = 0; i < count; ++i) {
    int left = x;
    if (centreAcross) {
      left += (width - std::min(width, platform::TextGetStringWidth(lines[i].Text()))) / 2;
    }
    uint16_t* at = pixels + static_cast<ptrdiff_t>(y + i * lineHeight) * pitch + left;
    platform::TextDrawString(at, lines[i].Text(), x + width - left - shadowColumn, pitch, colour);
  }
}

void DrawInBoxClipped(uint16_t* pixels, int pitch, const Rect& box, const Rect& clip,
                      const std::function<void(uint16_t* box, int pitch)>& draw) {
  Rect visible;
  if (pixels == nullptr || !visible.Intersect(box, clip)) {
    return;
  }
  if (visible == box) {
    draw(pixels + static_cast<ptrdiff_t>(box.top) * pitch + box.left, pitch);
    return;
  }
  const int width = box.Width();
  std::vector<uint16_t> copy(static_cast<size_t>(width) * box.Height());
  auto rows = [&](auto each) {
    for (int y = visible.top; y < visible.bottom; ++y) {
      each(pixels + static_cast<ptrdiff_t>(y) * pitch + visible.left,
           copy.data() + static_cast<ptrdiff_t>(y - box.top) * width + (visible.left - box.left));
    }
  };
  rows([&](const uint16_t* from, uint16_t* to) { std::copy_n(from, visible.Width(), to); });
  draw(copy.data(), width);
  rows([&](uint16_t* to, const uint16_t* from) { std::copy_n(from, visible.Width(), to); });
}

void DrawWrappedTextClipped(uint16_t* pixels, int pitch, const char* text, const Rect& box,
                            const Rect& clip, int32_t colour, bool centreAcross) {
  DrawInBoxClipped(pixels, pitch, box, clip, [&](uint16_t* at, int atPitch) {
    DrawWrappedText(at, atPitch, text, 0, 0, box.Width(), box.Height(), colour, centreAcross, true);
  });
}

}  // namespace screen
