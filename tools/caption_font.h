// A small 5 x 7 pixel font of our own, for the captions that the data builder draws into its
// pictures (the game's own fonts are separate files). Capital letters, digits and a few signs;
// small letters are drawn as capitals.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tools {

// A picture of 8-bit palette indexes being drawn: width x height, row by row.
struct Canvas {
  int width;
  int height;
  std::vector<uint8_t> pixels;

  Canvas(int w, int h, uint8_t fill) : width(w), height(h), pixels(size_t(w) * h, fill) {}
  void Set(int x, int y, uint8_t colour);  // outside the canvas: nothing
  void FillRect(int x, int y, int w, int h, uint8_t colour);
  void Frame(int x, int y, int w, int h, int thickness, uint8_t colour);
  void FillCircle(int cx, int cy, int radius, uint8_t colour);
};

// The width of `text` in pixels at `scale` (each font pixel drawn as scale x scale).
int CaptionWidth(std::string_view text, int scale);
constexpr int kCaptionHeight = 7;

// Draws `text` with its top-left corner at (x, y); unknown characters are left blank.
void DrawCaption(Canvas* canvas, int x, int y, std::string_view text, int scale, uint8_t colour);
// The same, centred horizontally on the canvas.
void DrawCaptionCentred(Canvas* canvas, int y, std::string_view text, int scale, uint8_t colour);

}  // namespace tools
