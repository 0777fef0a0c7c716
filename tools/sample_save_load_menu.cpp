// The Save/Load menu's sample pictures, drawn in the game palette.
#include "tools/sample_save_load_menu.h"

#include <string>

#include "core/resource_archive.h"
#include "tools/caption_font.h"
#include "tools/sample_colors.h"
#include "tools/sample_widgets.h"

namespace tools {
namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kSlots = 10;

// Where the game puts the slots, and the picture they show: the number plate at the left, the
// file name and save type labels, and the box of the description field (which the game writes at
// (45, 39), 143 x 17; its pixels are the same in the up and the down picture).
constexpr int kSlotX[2] = {49, 401};
constexpr int kSlotY[5] = {47, 128, 209, 290, 371};
constexpr int kSlotWidth = 200;
constexpr int kSlotHeight = 60;
constexpr int kLabelX = 45;
constexpr int kNameLabelY = 3;
constexpr int kTypeLabelY = 20;
constexpr int kLabelWidth = 150;
constexpr int kLabelHeight = 17;

// The plate behind Quit (270, 450) and Save (364, 450), drawn at (266, 446) with its first
// pixel's colour left out.
constexpr int kPlateWidth = 182;
constexpr int kPlateHeight = 32;
constexpr uint8_t kKey = Cube(5, 0, 5);

struct SlotStyle {
  uint8_t body;
  uint8_t light;
  uint8_t dark;
  uint8_t plate;
  uint8_t plateEdge;
};
constexpr SlotStyle kUpStyle{Cube(0, 1, 2), Cube(1, 3, 4), Cube(0, 0, 1), Cube(0, 0, 1),
                             Cube(1, 2, 3)};
constexpr SlotStyle kDownStyle{Cube(2, 1, 0), Cube(1, 0, 0), Cube(5, 4, 1), Cube(1, 0, 0),
                               Cube(4, 3, 0)};

std::vector<uint8_t> SlotPicture(const SlotStyle& style, int colorTable) {
  Canvas canvas(kSlotWidth, kSlotHeight, style.body);
  canvas.FillRect(0, 0, kSlotWidth, 2, style.light);
  canvas.FillRect(0, 0, 2, kSlotHeight, style.light);
  canvas.FillRect(0, kSlotHeight - 2, kSlotWidth, 2, style.dark);
  canvas.FillRect(kSlotWidth - 2, 0, 2, kSlotHeight, style.dark);
  canvas.Frame(0, 0, kSlotWidth, kSlotHeight, 1, kBlack);
  canvas.FillRect(3, 3, 39, 54, style.plate);  // the number plate
  canvas.Frame(3, 3, 39, 54, 1, style.plateEdge);
  canvas.FillRect(43, 37, 148, 21, kBlack);  // the description box
  canvas.Frame(43, 37, 148, 21, 1, kDarkGrey);
  return WritePicture(canvas.width, canvas.height, 0, 0, colorTable, canvas.pixels);
}

// A label's strip; its hot spot is its place in the slot picture.
std::vector<uint8_t> Label(int y, uint8_t fill, uint8_t edge, int colorTable) {
  Canvas canvas(kLabelWidth, kLabelHeight, fill);
  canvas.Frame(0, 0, kLabelWidth, kLabelHeight, 1, edge);
  return WritePicture(canvas.width, canvas.height, kLabelX, y, colorTable, canvas.pixels);
}

std::vector<uint8_t> SaveQuitPlate(int colorTable) {
  Canvas canvas(kPlateWidth, kPlateHeight, Cube(0, 1, 2));
  canvas.Frame(0, 0, kPlateWidth, kPlateHeight, 2, Cube(1, 2, 3));
  canvas.FillRect(3, 3, 78, 26, kBlack);
  canvas.FillRect(97, 3, 78, 26, kBlack);
  for (int x : {0, kPlateWidth - 1}) {  // cut corners
    for (int y : {0, kPlateHeight - 1}) {
      canvas.Set(x, y, kKey);
    }
  }
  return WritePicture(canvas.width, canvas.height, 0, 0, colorTable, canvas.pixels);
}

// The backdrop: the title plate, a well under every slot, a planet between the columns, and the
// bar of the buttons; the plate behind Quit and Save is a picture of its own.
std::vector<uint8_t> Background(const std::vector<uint8_t>& palette) {
  Canvas canvas(kScreenWidth, kScreenHeight, kNavy);
  for (int x = 0; x < kScreenWidth; x += 40) {
    canvas.FillRect(x, 0, 1, 440, Cube(0, 0, 2));
  }
  for (int y = 0; y < 440; y += 40) {
    canvas.FillRect(0, y, kScreenWidth, 1, Cube(0, 0, 2));
  }
  canvas.FillRect(222, 0, 196, 32, Cube(0, 1, 2));
  canvas.Frame(222, 0, 196, 32, 2, Cube(1, 2, 3));
  canvas.FillRect(229, 5, 181, 21, kNavy);
  for (int x : kSlotX) {
    for (int y : kSlotY) {
      canvas.FillRect(x - 4, y - 4, kSlotWidth + 8, kSlotHeight + 8, kBlack);
      canvas.Frame(x - 4, y - 4, kSlotWidth + 8, kSlotHeight + 8, 1, Cube(1, 2, 3));
    }
  }
  canvas.FillCircle(325, 235, 56, Cube(0, 2, 3));
  canvas.FillCircle(310, 220, 40, Cube(0, 3, 4));
  canvas.FillCircle(300, 210, 14, Cube(1, 4, 5));
  DrawCaption(&canvas, 325 - CaptionWidth("SAVED", 2) / 2, 140, "SAVED", 2, kPaleCyan);
  DrawCaption(&canvas, 325 - CaptionWidth("GAMES", 2) / 2, 310, "GAMES", 2, kPaleCyan);
  canvas.FillRect(0, 440, kScreenWidth, 40, Cube(0, 1, 1));
  canvas.FillRect(0, 440, kScreenWidth, 2, Cube(1, 2, 3));
  canvas.FillRect(51, 454, 22, 22, kBlack);
  canvas.FillRect(81, 454, 22, 22, kBlack);
  DrawCaption(&canvas, 110, 462, "PAGE", 1, kPaleCyan);
  canvas.FillRect(455, 448, 80, 28, kBlack);
  canvas.FillRect(548, 448, 80, 28, kBlack);
  return WritePalettePicture(0, 0, canvas.width, canvas.height, palette, canvas.pixels);
}

}  // namespace

void AddSampleSaveLoadMenu(ResourceFileWriter* file, int colorTable,
                           const std::vector<uint8_t>& palette) {
  file->Add("SCRNMNUL", core::kResourceKindPalettePicture, Background(palette));
  file->Add("SCRNOVLL", core::kResourceKindPicture, SaveQuitPlate(colorTable));
  const std::vector<uint8_t> up = SlotPicture(kUpStyle, colorTable);
  const std::vector<uint8_t> down = SlotPicture(kDownStyle, colorTable);
  for (int slot = 1; slot <= kSlots; ++slot) {
    // "FILE1_UP" to "FILE9_UP", then "FILE10UP"; the same for the down pictures.
    const std::string number = std::to_string(slot);
    const std::string filler = slot < 10 ? "_" : "";
    file->Add("FILE" + number + filler + "UP", core::kResourceKindPicture, up);
    file->Add("FILE" + number + filler + "DN", core::kResourceKindPicture, down);
  }
  file->Add("FNAME_UP", core::kResourceKindPicture,
            Label(kNameLabelY, kNavy, Cube(0, 1, 3), colorTable));
  file->Add("FNAME_DN", core::kResourceKindPicture,
            Label(kNameLabelY, Cube(1, 1, 0), Cube(4, 3, 0), colorTable));
  file->Add("FTYPE_UP", core::kResourceKindPicture,
            Label(kTypeLabelY, kNavy, Cube(0, 1, 3), colorTable));
  file->Add("FTYPE_DN", core::kResourceKindPicture,
            Label(kTypeLabelY, Cube(1, 1, 0), Cube(4, 3, 0), colorTable));
  struct Face {
    const char* up;
    const char* down;
  };
  for (const Face& face : {Face{"BNLUSAVE", "BNLDSAVE"}, Face{"BNLUQUIT", "BNLDQUIT"},
                           Face{"BNLURTCN", "BNLDRTCN"}, Face{"BNLULOAD", "BNLDLOAD"}}) {
    file->Add(face.up, core::kResourceKindPicture, BlankButtonFace(WidgetFace::kUp, colorTable));
    file->Add(face.down, core::kResourceKindPicture,
              BlankButtonFace(WidgetFace::kDown, colorTable));
  }
  file->Add("BNLUPGUP", core::kResourceKindPicture,
            ScrollArrowFace(true, WidgetFace::kUp, colorTable));
  file->Add("BNLDPGUP", core::kResourceKindPicture,
            ScrollArrowFace(true, WidgetFace::kDown, colorTable));
  file->Add("BNLUPGDN", core::kResourceKindPicture,
            ScrollArrowFace(false, WidgetFace::kUp, colorTable));
  file->Add("BNLDPGDN", core::kResourceKindPicture,
            ScrollArrowFace(false, WidgetFace::kDown, colorTable));
}

}  // namespace tools
