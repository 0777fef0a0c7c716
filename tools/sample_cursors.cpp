// The sample pointers. Each is drawn as a shape of fill colours on index 0 (transparent); every
// transparent pixel next to the shape then becomes the outline. The first pixel stays
// transparent, since the game takes it as the pointer's transparent colour.
#include "tools/sample_cursors.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "core/resource_archive.h"
#include "tools/caption_font.h"
#include "tools/sample_colors.h"

namespace tools {
namespace {

constexpr uint8_t kClear = 0;
constexpr uint8_t kOutline = kDarkestGrey;

// Square pointers; the target pointers are taller so that the attack bar (rows 32 to 34) fits
// under their drawing, and wide enough for its 35 pixels from column 2.
constexpr int kSize = 32;
constexpr int kTargetSize = 40;
constexpr int kTargetCentreX = 20;
constexpr int kTargetCentreY = 16;

struct Pointer {
  Canvas canvas;
  int hotX;
  int hotY;
};

void Outline(Canvas* canvas) {
  const Canvas shape = *canvas;
  auto filled = [&shape](int x, int y) {
    return x >= 0 && y >= 0 && x < shape.width && y < shape.height &&
           shape.pixels[static_cast<size_t>(y) * shape.width + x] != kClear;
  };
  for (int y = 0; y < shape.height; ++y) {
    for (int x = 0; x < shape.width; ++x) {
      if (filled(x, y)) {
        continue;
      }
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          if (filled(x + dx, y + dy)) {
            canvas->Set(x, y, kOutline);
          }
        }
      }
    }
  }
  canvas->Set(0, 0, kClear);
}

// A ring of `thickness` pixels whose outer radius is `radius`.
void Ring(Canvas* canvas, int cx, int cy, int radius, int thickness, uint8_t colour) {
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      const int d = dx * dx + dy * dy;
      const int inner = radius - thickness;
      if (d <= radius * radius && d > inner * inner) {
        canvas->Set(cx + dx, cy + dy, colour);
      }
    }
  }
}

// The two diagonals through (cx, cy), `reach` pixels each way, three pixels thick.
void Cross(Canvas* canvas, int cx, int cy, int reach, uint8_t colour) {
  for (int d = -reach; d <= reach; ++d) {
    for (int t = -1; t <= 1; ++t) {
      canvas->Set(cx + d + t, cy + d, colour);
      canvas->Set(cx + d + t, cy - d, colour);
    }
  }
}

void Letter(Canvas* canvas, int cx, int cy, const char* text, uint8_t colour) {
  DrawCaption(canvas, cx - CaptionWidth(text, 2) / 2, cy - kCaptionHeight + 1, text, 2, colour);
}

Pointer Hidden() { return {Canvas(4, 4, kClear), 0, 0}; }

// A hand pointing up; the hot spot is the tip of its finger.
Pointer Hand() {
  static const char* const kRows[] = {
      "..................", "......ww..........", ".....wwww.........", ".....wwww.........",
      ".....wwww.........", ".....wwww.........", ".....wwwwgww......", ".....wwwwgwwgww...",
      ".....wwwwgwwgwwgw.", "..ww.wwwwwwwwwwww.", "..wwwwwwwwwwwwwww.", "...wwwwwwwwwwwwww.",
      "...wwwwwwwwwwwwww.", "....wwwwwwwwwwwww.", "....wwwwwwwwwwww..", ".....wwwwwwwwwww..",
      ".....wwwwwwwwww...", "......wwwwwwwww...", "......wwwwwwwww...", "..................",
  };
  Canvas canvas(18, 20, kClear);
  for (int y = 0; y < canvas.height; ++y) {
    for (int x = 0; x < canvas.width; ++x) {
      const char c = kRows[y][x];
      canvas.Set(x, y, c == 'w' ? kWhite : c == 'g' ? kLightGrey : kClear);
    }
  }
  return {canvas, 6, 1};
}

// An arrow through the middle pointing along (dx, dy), its tip the hot spot. Lengths are in
// tenths of a pixel along the arrow; a diagonal step is about 14 of them.
Pointer Arrow(int dx, int dy) {
  const int step = dx != 0 && dy != 0 ? 14 : 10;
  const int centre = kSize / 2;
  Canvas canvas(kSize, kSize, kClear);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const int along = ((x - centre) * dx + (y - centre) * dy) * 10;
      const int across = std::abs((y - centre) * dx - (x - centre) * dy) * 10;
      const bool head = along >= 2 * step && along <= 13 * step && across <= 13 * step - along;
      const bool shaft = along >= -12 * step && along < 2 * step && across <= 2 * step;
      if (head || shaft) {
        canvas.Set(x, y, kYellow);
      }
    }
  }
  return {canvas, centre + dx * 130 / step, centre + dy * 130 / step};
}

Pointer Target(uint8_t colour, bool cross, const char* letter) {
  Canvas canvas(kTargetSize, kTargetSize, kClear);
  Ring(&canvas, kTargetCentreX, kTargetCentreY, 11, 2, colour);
  if (cross) {
    Cross(&canvas, kTargetCentreX, kTargetCentreY, 7, colour);
  } else {
    for (int sign : {-1, 1}) {
      canvas.FillRect(kTargetCentreX - 1, kTargetCentreY + sign * 12 - 2, 3, 5, colour);
      canvas.FillRect(kTargetCentreX + sign * 12 - 2, kTargetCentreY - 1, 5, 3, colour);
    }
    canvas.FillRect(kTargetCentreX - 1, kTargetCentreY - 1, 3, 3, colour);
  }
  if (letter != nullptr) {
    Letter(&canvas, kTargetCentreX, kTargetCentreY, letter, kWhite);
  }
  return {canvas, kTargetCentreX, kTargetCentreY};
}

// Corner brackets round the target's square.
Pointer EnemySelect() {
  Canvas canvas(kTargetSize, kTargetSize, kClear);
  const int left = kTargetCentreX - 13;
  const int top = kTargetCentreY - 13;
  const int right = kTargetCentreX + 11;
  const int bottom = kTargetCentreY + 11;
  for (int x : {left, right}) {
    for (int y : {top, bottom}) {
      canvas.FillRect(x, y, 3, 3, kRed);
      canvas.FillRect(x == left ? x + 3 : x - 5, y, 5, 3, kRed);
      canvas.FillRect(x, y == top ? y + 3 : y - 5, 3, 5, kRed);
    }
  }
  return {canvas, kTargetCentreX, kTargetCentreY};
}

Pointer Centred(Canvas canvas) {
  const int hotX = canvas.width / 2;
  const int hotY = canvas.height / 2;
  return {std::move(canvas), hotX, hotY};
}

Pointer Plus(uint8_t colour) {
  Canvas canvas(kSize, kSize, kClear);
  canvas.FillRect(13, 5, 6, 22, colour);
  canvas.FillRect(5, 13, 22, 6, colour);
  return Centred(canvas);
}

// An open box with an arrow going in.
Pointer Load() {
  Canvas canvas(kSize, kSize, kClear);
  canvas.FillRect(6, 16, 3, 11, kBrightGreen);
  canvas.FillRect(23, 16, 3, 11, kBrightGreen);
  canvas.FillRect(6, 24, 20, 3, kBrightGreen);
  canvas.FillRect(15, 3, 3, 12, kWhite);
  for (int row = 0; row < 5; ++row) {
    canvas.FillRect(12 + row, 15 + row, 9 - 2 * row, 1, kWhite);
  }
  return Centred(canvas);
}

Pointer RingWith(uint8_t colour, const char* letter, uint8_t letterColour) {
  Canvas canvas(kSize, kSize, kClear);
  Ring(&canvas, 16, 16, 12, 3, colour);
  if (letter != nullptr) {
    Letter(&canvas, 16, 16, letter, letterColour);
  }
  return Centred(canvas);
}

// A ring that closes in on the square, four frames one below the other.
Pointer Go() {
  Canvas canvas(kSize, 4 * kSize, kClear);
  for (int frame = 0; frame < 4; ++frame) {
    Ring(&canvas, 16, frame * kSize + 16, 13 - 3 * frame, 3, kBrightGreen);
    canvas.FillRect(15, frame * kSize + 15, 3, 3, kBrightGreen);
  }
  return {canvas, 16, 16};
}

Pointer NoGo() {
  Canvas canvas(kSize, kSize, kClear);
  Ring(&canvas, 16, 16, 12, 3, kRed);
  for (int d = -8; d <= 8; ++d) {
    for (int t = -1; t <= 1; ++t) {
      canvas.Set(16 + d + t, 16 + d, kRed);
    }
  }
  return Centred(canvas);
}

// A pennant on a pole; the hot spot is the pole's foot.
Pointer Waypoint() {
  Canvas canvas(kSize, kSize, kClear);
  canvas.FillRect(8, 4, 3, 24, kWhite);
  for (int row = 0; row < 11; ++row) {
    canvas.FillRect(11, 4 + row, 14 - 2 * std::abs(row - 5) - 2, 1, kCyan);
  }
  return {canvas, 9, 27};
}

Pointer Frame(uint8_t colour, bool crossed) {
  Canvas canvas(kSize, kSize, kClear);
  canvas.Frame(5, 5, 22, 22, 3, colour);
  if (crossed) {
    Cross(&canvas, 16, 16, 6, kRed);
  }
  return Centred(canvas);
}

Pointer Diamond(uint8_t colour) {
  Canvas canvas(kSize, kSize, kClear);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      if (std::abs(x - 16) + std::abs(y - 16) <= 10) {
        canvas.Set(x, y, colour);
      }
    }
  }
  return Centred(canvas);
}

Pointer Coin() {
  Canvas canvas(kSize, kSize, kClear);
  canvas.FillCircle(16, 16, 11, kYellow);
  Letter(&canvas, 16, 16, "G", kOrange);
  return Centred(canvas);
}

Pointer Delete() {
  Canvas canvas(kSize, kSize, kClear);
  Cross(&canvas, 16, 16, 10, kRed);
  return Centred(canvas);
}

// A blade above two tracks.
Pointer Bulldozer() {
  Canvas canvas(kSize, kSize, kClear);
  canvas.FillRect(5, 7, 22, 6, kOrange);
  canvas.FillRect(8, 15, 6, 11, kLightGrey);
  canvas.FillRect(18, 15, 6, 11, kLightGrey);
  return Centred(canvas);
}

}  // namespace

void AddSampleCursors(ResourceFileWriter* file, int colorTable) {
  const struct {
    const char* name;
    Pointer pointer;
  } pointers[] = {
      {"HIDDNPTR", Hidden()},
      {"HANDPTR", Hand()},
      {"ARROW_N", Arrow(0, -1)},
      {"ARROW_NE", Arrow(1, -1)},
      {"ARROW_E", Arrow(1, 0)},
      {"ARROW_SE", Arrow(1, 1)},
      {"ARROW_S", Arrow(0, 1)},
      {"ARROW_SW", Arrow(-1, 1)},
      {"ARROW_W", Arrow(-1, 0)},
      {"ARROW_NW", Arrow(-1, -1)},
      {"FRND_FIX", Plus(kBrightGreen)},
      {"FRND_LOD", Load()},
      {"FRND_PTR", RingWith(kBrightGreen, nullptr, kClear)},
      {"ENMY_PTR", Target(kRed, false, nullptr)},
      {"PTR_FTRG", Target(kOrange, true, nullptr)},
      {"UNIT_GO", Go()},
      {"UNIT_NGO", NoGo()},
      {"WAY_PTR", Waypoint()},
      {"ACTVTPTR", RingWith(kYellow, "A", kYellow)},
      {"BUILD_PTR", Frame(kPaleCyan, false)},
      {"STEALPTR", Target(kViolet, false, "S")},
      {"DISBLPTR", Target(kCyan, false, "D")},
      {"PTR_GOLD", Coin()},
      {"PTR_RAW", Diamond(kOrange)},
      {"PTR_DEL", Delete()},
      {"PTR_BDOZ", Bulldozer()},
      {"ENEMY_SELECT", EnemySelect()},
      {"CANCEL_BUILD", Frame(kPaleCyan, true)},
  };
  for (const auto& [name, pointer] : pointers) {
    Canvas canvas = pointer.canvas;
    Outline(&canvas);
    file->Add(name, core::kResourceKindPicture,
              WritePicture(canvas.width, canvas.height, pointer.hotX, pointer.hotY, colorTable,
                           canvas.pixels));
  }
}

}  // namespace tools
