// The sample widget pictures, drawn with the caption font in the game palette.
#include "tools/sample_widgets.h"

#include <string>

#include "core/resource_archive.h"
#include "tools/caption_font.h"
#include "tools/sample_colors.h"

namespace tools {
namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// The three tones of a caption style: text, where the shadow falls on the text, shadow.
struct Tones {
  uint8_t light;
  uint8_t middle;
  uint8_t dark;
};
constexpr Tones kBlueStyle{Cube(0, 3, 5), Cube(0, 2, 3), Cube(1, 0, 0)};
constexpr Tones kGoldStyle{Cube(5, 4, 1), Cube(5, 3, 0), Cube(2, 1, 0)};
constexpr Tones kGrayGreenStyle{Cube(1, 1, 1), Cube(2, 2, 1), Cube(1, 1, 1)};

// A caption with its shadow one pixel right and down, centred on the canvas.
void ShadowedCaption(Canvas* canvas, int y, const std::string& text, const Tones& tones) {
  const int x = (canvas->width - CaptionWidth(text, 1)) / 2;
  DrawCaption(canvas, x + 1, y + 1, text, 1, tones.dark);
  DrawCaption(canvas, x, y, text, 1, tones.light);
}

constexpr int kButtonWidth = 76;
constexpr int kButtonHeight = 24;

// A button face of the game's styles: the caption blue on the up face, gold and one row lower on
// the down face. (The factory's buttons have no disabled pictures: the game shows the normal ones.)
std::vector<uint8_t> ButtonFace(const std::string& caption, WidgetFace face, int colorTable) {
  constexpr int kWidth = kButtonWidth;
  constexpr int kHeight = kButtonHeight;
  Canvas canvas = WidgetPlate(kWidth, kHeight, face);
  const Tones& tones = face == WidgetFace::kUp ? kBlueStyle : face == WidgetFace::kDown ? kGoldStyle : kGrayGreenStyle;
  ShadowedCaption(&canvas, (kHeight - kCaptionHeight) / 2 + (face == WidgetFace::kDown ? 1 : 0), caption, tones);
  return WritePicture(kWidth, kHeight, 0, 0, colorTable, canvas.pixels);
}

// A text field's frame: a sunken dark box, 160 x 18.
std::vector<uint8_t> TextFieldFrame(int colorTable) {
  Canvas canvas(160, 18, kBlack);
  canvas.FillRect(0, 0, 160, 1, kDarkestGrey);
  canvas.FillRect(0, 0, 1, 18, kDarkestGrey);
  canvas.FillRect(0, 17, 160, 1, kLightGrey);
  canvas.FillRect(159, 0, 1, 18, kLightGrey);
  return WritePicture(canvas.width, canvas.height, 0, 0, colorTable, canvas.pixels);
}

// The factory menu: the unit picture box, the plan list, the type list, a description box with a
// speed track under it, and room for the buttons at their places.
std::vector<uint8_t> FactoryMenu(const std::vector<uint8_t>& palette) {
  Canvas canvas(kScreenWidth, kScreenHeight, kDarkGreen);
  canvas.Frame(0, 0, kScreenWidth, kScreenHeight, 3, kGreenGrey);
  canvas.FillRect(340, 7, 222, 29, kGreenGrey);
  DrawCaption(&canvas, 370, 18, "FACTORY MENU", 1, kYellow);
  auto box = [&canvas](int left, int top, int right, int bottom) {
    canvas.FillRect(left - 2, top - 2, right - left + 4, bottom - top + 4, kGreenGrey);
    canvas.FillRect(left, top, right - left, bottom - top, kBlack);
  };
  box(10, 40, 330, 240);   // the unit's picture: the water of the showcase's ripples
  for (int y = 40; y < 240; y += 8) {
    canvas.FillRect(10, y, 320, 4, y % 16 == 0 ? kNavy : kBlue);
  }
  box(337, 65, 452, 238);  // the plan
  box(480, 75, 605, 389);  // the types that can be built
  box(10, 262, 280, 372);  // the description
  DrawCaption(&canvas, 12, 250, "DESCRIPTION", 1, kPaleCyan);
  box(20, 400, 220, 420);  // the speed track
  DrawCaption(&canvas, 20, 426, "SPEED", 1, kPaleCyan);
  DrawCaption(&canvas, 343, 418, "TURNS", 1, kPaleCyan);
  DrawCaption(&canvas, 403, 418, "COST", 1, kPaleCyan);
  return WritePalettePicture(0, 0, canvas.width, canvas.height, palette, canvas.pixels);
}

// The title picture's lower half is a lake; its mask marks the lake's pixels (index 0, black in
// the palette, is dry land).
std::vector<uint8_t> TitlePicture(const std::vector<uint8_t>& palette) {
  Canvas canvas(kScreenWidth, kScreenHeight, kNavy);
  for (int band = 0; band < 8; ++band) {
    canvas.FillRect(0, 240 + band * 30, kScreenWidth, 30, band % 2 == 0 ? kBlue : Cube(0, 2, 4));
  }
  canvas.FillCircle(500, 120, 50, kOrange);
  DrawCaptionCentred(&canvas, 80, "Q.O.R. 2", 8, kYellow);
  return WritePalettePicture(0, 0, canvas.width, canvas.height, palette, canvas.pixels);
}

std::vector<uint8_t> TitleMask(const std::vector<uint8_t>& palette) {
  Canvas canvas(kScreenWidth, kScreenHeight, 0);
  canvas.FillRect(0, 240, kScreenWidth, 240, kWhite);
  return WritePalettePicture(0, 0, canvas.width, canvas.height, palette, canvas.pixels);
}

// The dialogs' background, 312 x 240: a bevelled stone panel whose upper part the game darkens
// for the text, and a ledge along the bottom for the button frames.
std::vector<uint8_t> DialogFrame(const std::vector<uint8_t>& palette) {
  constexpr int kWidth = 312;
  constexpr int kHeight = 240;
  Canvas canvas(kWidth, kHeight, kGreenGrey);
  for (int y = 0; y < kHeight; y += 12) {
    for (int x = (y / 12) % 2 * 16; x < kWidth; x += 32) {
      canvas.FillRect(x, y, 31, 11, Cube(1, 2, 2));
    }
  }
  canvas.FillRect(0, 194, kWidth, kHeight - 194, Cube(1, 1, 1));
  canvas.FillRect(0, 194, kWidth, 1, kLightGrey);
  canvas.Frame(0, 0, kWidth, kHeight, 2, kLightGrey);
  canvas.FillRect(2, kHeight - 2, kWidth - 2, 2, kDarkestGrey);
  canvas.FillRect(kWidth - 2, 2, 2, kHeight - 2, kDarkestGrey);
  canvas.Frame(0, 0, kWidth, kHeight, 1, kBlack);
  return WritePalettePicture(0, 0, canvas.width, canvas.height, palette, canvas.pixels);
}

// A recessed frame for dialog buttons, its first pixel (the corner) the key colour.
std::vector<uint8_t> ButtonFrame(int width, int height, int colorTable) {
  Canvas canvas(width, height, kDarkestGrey);
  canvas.FillRect(1, 1, width - 2, height - 2, kNavy);
  canvas.FillRect(1, height - 2, width - 2, 1, kGrey);
  canvas.FillRect(width - 2, 1, 1, height - 2, kGrey);
  canvas.Set(0, 0, 0);
  canvas.Set(width - 1, 0, 0);
  canvas.Set(0, height - 1, 0);
  canvas.Set(width - 1, height - 1, 0);
  return WritePicture(width, height, 0, 0, colorTable, canvas.pixels);
}

}  // namespace

Canvas WidgetPlate(int width, int height, WidgetFace face) {
  const uint8_t fill = face == WidgetFace::kDisabled ? kGrey : face == WidgetFace::kUp ? kNavy : Cube(0, 0, 2);
  Canvas canvas(width, height, fill);
  if (face != WidgetFace::kDisabled) {
    const uint8_t light = face == WidgetFace::kUp ? kLightGrey : kDarkestGrey;
    const uint8_t dark = face == WidgetFace::kUp ? kDarkestGrey : kLightGrey;
    canvas.FillRect(0, 0, width, 2, light);
    canvas.FillRect(0, 0, 2, height, light);
    canvas.FillRect(0, height - 2, width, 2, dark);
    canvas.FillRect(width - 2, 0, 2, height, dark);
  }
  canvas.Frame(0, 0, width, height, 1, kBlack);
  return canvas;
}

std::vector<uint8_t> BlankButtonFace(WidgetFace face, int colorTable) {
  const Canvas canvas = WidgetPlate(kButtonWidth, kButtonHeight, face);
  return WritePicture(kButtonWidth, kButtonHeight, 0, 0, colorTable, canvas.pixels);
}

std::vector<uint8_t> ScrollArrowFace(bool up, WidgetFace face, int colorTable) {
  constexpr int kSize = 18;
  Canvas canvas = WidgetPlate(kSize, kSize, face);
  const uint8_t colour = face == WidgetFace::kDisabled ? kDarkGrey : face == WidgetFace::kUp ? kCyan : kYellow;
  for (int row = 0; row < 6; ++row) {
    const int y = up ? 6 + row : 11 - row;
    canvas.FillRect(kSize / 2 - row - 1, y + (face == WidgetFace::kDown ? 1 : 0), 2 * row + 2, 1, colour);
  }
  return WritePicture(kSize, kSize, 0, 0, colorTable, canvas.pixels);
}

void AddSampleWidgets(ResourceFileWriter* file, int colorTable, const std::vector<uint8_t>& palette) {
  file->Add("SCRNMNUF", core::kResourceKindPalettePicture, FactoryMenu(palette));
  struct Caption {
    const char* up;
    const char* down;
    const char* text;
  };
  const Caption buttons[] = {{"BNFUDONE", "BNFDDONE", "DONE"},    {"BNFUCANC", "BNFDCANC", "CANCEL"},
                             {"BNFUBILD", "BNFDBILD", "BUILD"},   {"BNFUDELT", "BNFDDELT", "DELETE"},
                             {"BNFUBLD1", "BNFDBLD1", "BUILD X1"}, {"BNFUBLD2", "BNFDBLD2", "BUILD X2"},
                             {"BNFUBLD4", "BNFDBLD4", "BUILD X4"}};
  for (const Caption& b : buttons) {
    file->Add(b.up, core::kResourceKindPicture, ButtonFace(b.text, WidgetFace::kUp, colorTable));
    file->Add(b.down, core::kResourceKindPicture, ButtonFace(b.text, WidgetFace::kDown, colorTable));
  }
  file->Add("HELPFRAM", core::kResourceKindPalettePicture, DialogFrame(palette));
  // Under one 76 x 24 button; under the two 18 x 18 paging arrows, 30 pixels apart.
  file->Add("HELPBOVL", core::kResourceKindPicture, ButtonFrame(88, 32, colorTable));
  file->Add("HELPSOVL", core::kResourceKindPicture, ButtonFrame(64, 30, colorTable));
  file->Add("HELPBUP_", core::kResourceKindPicture, BlankButtonFace(WidgetFace::kUp, colorTable));
  file->Add("HELPBDN_", core::kResourceKindPicture, BlankButtonFace(WidgetFace::kDown, colorTable));
  // The factory's scroll arrows, and the alien build lists' with their disabled faces.
  struct Arrow {
    const char* up;
    const char* down;
    const char* disabled;  // null for none
    bool pointsUp;
  };
  const Arrow arrows[] = {{"BNFUPOPT", "BNFDPOPT", nullptr, true},
                          {"BNFUNOPT", "BNFDNOPT", nullptr, false},
                          {"BNFUPJOB", "BNFDPJOB", nullptr, true},
                          {"BNFUNJOB", "BNFDNJOB", nullptr, false},
                          {"HELPPUP_", "HELPPDN_", "BLDUP__X", true},
                          {"HELPNUP_", "HELPNDN_", "BLDDWN_X", false},
                          {"A_BLD_SCRL_UP_UP", "A_BLD_SCRL_UP_DOWN", "A_BLD_SCRL_UP_DIS", true},
                          {"A_BLD_SCRL_DOWN_UP", "A_BLD_SCRL_DOWN_DOWN", "A_BLD_SCRL_DOWN_DIS", false}};
  for (const Arrow& arrow : arrows) {
    file->Add(arrow.up, core::kResourceKindPicture, ScrollArrowFace(arrow.pointsUp, WidgetFace::kUp, colorTable));
    file->Add(arrow.down, core::kResourceKindPicture, ScrollArrowFace(arrow.pointsUp, WidgetFace::kDown, colorTable));
    if (arrow.disabled != nullptr) {
      file->Add(arrow.disabled, core::kResourceKindPicture,
                ScrollArrowFace(arrow.pointsUp, WidgetFace::kDisabled, colorTable));
    }
  }
  file->Add("EDITWNDO", core::kResourceKindPicture, TextFieldFrame(colorTable));
  file->Add("LVDPIC", core::kResourceKindPalettePicture, TitlePicture(palette));
  file->Add("LVDMASK", core::kResourceKindPalettePicture, TitleMask(palette));
}

}  // namespace tools
