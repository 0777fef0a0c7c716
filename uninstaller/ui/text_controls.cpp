// Labels and static texts.
#include "uninstaller/ui/text_controls.h"

#include "uninstaller/environment/utf8.h"
#include "uninstaller/ui/font.h"

namespace uninstaller::ui {

// Draws text either in a label that fits itself to its caption or in a fixed box that wraps it. A
// label starts with width 0 and takes its measured width in SetCaption; a static text keeps its
// bounds and has WrapText split the caption anew at each Paint.
Label::Label(Control* parent, Point at) : Control(parent) { SetBounds({at.x, at.y, 0, kFontHeight}); }

void Label::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  SetBounds({bounds().x, bounds().y, TextWidth(caption_), kFontHeight});
}

void Label::Paint(Canvas& canvas) {
  canvas.Fill({0, 0, bounds().width, bounds().height}, kColorFace);
  canvas.Text({0, 0}, caption_, kColorText);
}

StaticText::StaticText(Control* parent, const Rect& bounds) : Control(parent) { SetBounds(bounds); }

void StaticText::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  Invalidate();
}

void StaticText::Paint(Canvas& canvas) {
  canvas.Fill({0, 0, bounds().width, bounds().height}, kColorFace);
  int y = 0;
  for (const std::string& line : WrapText(caption_, bounds().width)) {
    canvas.Text({0, y}, line, kColorText);
    y += kFontHeight;
  }
}

std::vector<std::string> WrapText(std::string_view text, int width) {
  std::vector<std::string> lines(1);
  int lineWidth = 0;
  size_t lastBlank = std::string::npos;  // in the current line, after the blank
  int widthAtBlank = 0;
  ForEachCharacter(text, [&](char32_t character) {
    std::string& line = lines.back();
    if (character == '\n') {
      lines.emplace_back();
      lineWidth = 0;
      lastBlank = std::string::npos;
      return;
    }
    int advance = ShapeOf(character).advance;
    // A blank stays at the end of its line even past the width, so it never causes a break. The
    // lineWidth test lets a character wider than the box stand alone instead of leaving an empty
    // line before it.
    if (lineWidth + advance > width && lineWidth > 0 && character != ' ') {
      std::string rest;
      if (lastBlank != std::string::npos) {
        rest = line.substr(lastBlank);
        line.resize(lastBlank);
        // What remains is the width of the moved part. With characters 10 wide and a box of 50,
        // "ab cde" breaks at the e: "cd" moves down with width 50 - 30 = 20.
        lineWidth -= widthAtBlank;
      } else {
        lineWidth = 0;
      }
      lines.push_back(std::move(rest));
      lastBlank = std::string::npos;
    }
    AppendUtf8(character, &lines.back());
    lineWidth += advance;
    if (character == ' ') {
      lastBlank = lines.back().size();
      widthAtBlank = lineWidth;
    }
  });
  return lines;
}

}  // namespace uninstaller::ui
