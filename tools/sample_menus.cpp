// The front-end menus' sample pictures, drawn in the game palette.
#include "tools/sample_menus.h"

#include <string>

#include "core/resource_archive.h"
#include "core/resource_names.h"
#include "tools/caption_font.h"
#include "tools/sample_colors.h"
#include "tools/sample_widgets.h"

namespace tools {
namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

std::string Name(int id) { return core::ResourceName(id); }

void AddPalettePicture(ResourceFileWriter* file, int id, const Canvas& canvas,
                       const std::vector<uint8_t>& palette) {
  file->Add(Name(id), core::kResourceKindPalettePicture,
            WritePalettePicture(0, 0, canvas.width, canvas.height, palette, canvas.pixels));
}

// A pair of faces, `id` up and `id` + 1 down, as plates of the size given.
void AddPlatePair(ResourceFileWriter* file, int id, int width, int height, int colorTable) {
  const Canvas up = WidgetPlate(width, height, WidgetFace::kUp);
  const Canvas down = WidgetPlate(width, height, WidgetFace::kDown);
  file->Add(Name(id), core::kResourceKindPicture,
            WritePicture(width, height, 0, 0, colorTable, up.pixels));
  file->Add(Name(id + 1), core::kResourceKindPicture,
            WritePicture(width, height, 0, 0, colorTable, down.pixels));
}

void AddArrowPair(ResourceFileWriter* file, int id, bool up, int colorTable) {
  file->Add(Name(id), core::kResourceKindPicture, ScrollArrowFace(up, WidgetFace::kUp, colorTable));
  file->Add(Name(id + 1), core::kResourceKindPicture,
            ScrollArrowFace(up, WidgetFace::kDown, colorTable));
}

// A starry night over a sea, the screen's name (unless null) on a plate at the top.
Canvas MenuScreen(const char* name) {
  Canvas canvas(kScreenWidth, kScreenHeight, kNavy);
  for (int i = 0; i < 160; ++i) {
    canvas.Set((i * 173) % kScreenWidth, (i * 97) % 200, i % 3 == 0 ? kWhite : kLightGrey);
  }
  canvas.FillRect(0, 200, kScreenWidth, 280, Cube(0, 1, 2));
  for (int y = 206; y < kScreenHeight; y += 9) {
    canvas.FillRect(0, y, kScreenWidth, 2, Cube(0, 2, 3));
  }
  if (name != nullptr) {
    canvas.FillRect(170, 8, 300, 34, Cube(0, 1, 2));
    canvas.Frame(170, 8, 300, 34, 2, Cube(1, 2, 3));
    DrawCaptionCentred(&canvas, 18, name, 2, kPaleCyan);
  }
  canvas.FillRect(0, 466, kScreenWidth, 14, kBlack);
  return canvas;
}

// The front page: a planet rising over the sea, the title plate behind "Main Menu".
Canvas FrontScreen(const char* name) {
  Canvas canvas = MenuScreen(name);
  canvas.FillCircle(320, 110, 62, Cube(0, 2, 4));
  canvas.FillCircle(300, 95, 40, Cube(1, 3, 5));
  DrawCaptionCentred(&canvas, 60, "Q.O.R. 2", 6, kYellow);
  canvas.FillRect(215, 156, 210, 30, kBlack);
  canvas.Frame(215, 156, 210, 30, 1, Cube(1, 2, 3));
  return canvas;
}

// A ripple mask: the water an ellipse of the area (index 0 dry).
Canvas Mask(int width, int height) {
  Canvas canvas(width, height, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const double dx = (x - width / 2.0) / (width / 2.0);
      const double dy = (y - height / 2.0) / (height / 2.0);
      if (dx * dx + dy * dy <= 1.0) {
        canvas.Set(x, y, kWhite);
      }
    }
  }
  return canvas;
}

// A clan's portrait for the credits: a figure on the clan's colour, its name below.
Canvas ClanPortrait(int n, const char* name) {
  const uint8_t colours[] = {Cube(3, 0, 0), Cube(0, 3, 0), Cube(0, 0, 3), Cube(2, 2, 2),
                             Cube(3, 3, 0), Cube(3, 0, 3), Cube(0, 3, 3), Cube(3, 2, 0)};
  Canvas canvas(160, 240, colours[n]);
  canvas.Frame(0, 0, 160, 240, 2, kBlack);
  canvas.FillCircle(80, 90, 34, Cube(4, 3, 2));
  canvas.FillRect(40, 130, 80, 70, Cube(1, 1, 1));
  DrawCaptionCentred(&canvas, 214, name, 1, kWhite);
  return canvas;
}

// A dialog window of the setup and preferences kind: a bevelled panel.
Canvas DialogPanel(int width, int height, const char* name) {
  Canvas canvas(width, height, kGreenGrey);
  canvas.Frame(0, 0, width, height, 3, kLightGrey);
  canvas.Frame(0, 0, width, height, 1, kBlack);
  canvas.FillRect(width / 2 - 80, 8, 160, 26, Cube(1, 1, 1));
  DrawCaptionCentred(&canvas, 18, name, 1, kPaleCyan);
  return canvas;
}

// A track under a slider: left to right (its arrows beside it).
void Track(Canvas* canvas, int left, int top, int right, int bottom) {
  canvas->FillRect(left - 10, top, right - left + 21, bottom - top, kBlack);
  canvas->FillRect(left - 10, (top + bottom) / 2 - 1, right - left + 21, 2, kGrey);
}

Canvas Knob() {
  Canvas canvas(10, 16, kLightGrey);
  canvas.Frame(0, 0, 10, 16, 1, kBlack);
  canvas.FillRect(4, 2, 2, 12, kYellow);
  return canvas;
}

// A planet seen from space.
Canvas Planet(int width, int height, bool close) {
  Canvas canvas(width, height, kBlack);
  const int radius = (width < height ? width : height) / 2 - 4;
  canvas.FillCircle(width / 2, height / 2, radius, close ? Cube(0, 2, 1) : Cube(0, 1, 3));
  canvas.FillCircle(width / 2 - radius / 3, height / 2 - radius / 4, radius / 3, Cube(2, 3, 1));
  canvas.FillCircle(width / 2 + radius / 3, height / 2 + radius / 3, radius / 4, Cube(3, 3, 2));
  return canvas;
}

}  // namespace

void AddSampleFrontMenus(ResourceFileWriter* file, int colorTable,
                         const std::vector<uint8_t>& palette) {
  AddPalettePicture(file, 3330, FrontScreen("MAIN MENU"), palette);  // "SCRNMNUM"
  AddPalettePicture(file, 3331, FrontScreen("NEW GAME"), palette);   // "SCRNMNUN"
  struct MaskSize {
    int id;
    int width;
    int height;
  };
  for (const MaskSize& mask :
       {MaskSize{3310, 219, 140}, MaskSize{3311, 218, 140}, MaskSize{3312, 218, 132},
        MaskSize{3313, 218, 132}, MaskSize{3318, 133, 63}, MaskSize{3319, 133, 62}}) {
    AddPalettePicture(file, mask.id, Mask(mask.width, mask.height), palette);
  }
  // The menus' buttons: large ones 180 x 40, wide ones 270 x 40, the last small.
  struct Plate {
    int id;
    int width;
    int height;
  };
  for (const Plate& plate :
       {Plate{786, 180, 40}, Plate{788, 180, 40}, Plate{790, 272, 40}, Plate{792, 266, 40},
        Plate{794, 180, 40}, Plate{796, 180, 40}, Plate{798, 134, 32}, Plate{800, 272, 40},
        Plate{802, 272, 40}, Plate{804, 266, 40}, Plate{806, 266, 40}, Plate{808, 134, 32},
        Plate{1659, 180, 40}, Plate{1661, 134, 32}}) {
    AddPlatePair(file, plate.id, plate.width, plate.height, colorTable);
  }
  const char* clans[] = {"IRONHOLD", "SEAWATCH",  "SKYBORNE", "DEEPDELVE",
                         "FARSIGHT", "QUICKSTEP", "LONGBOW",  "SHADOWHAND"};
  for (int n = 0; n < 8; ++n) {
    AddPalettePicture(file, 3352 + n, ClanPortrait(n, clans[n]), palette);
  }

  // The options menu: the groups' plates; the game writes the labels.
  Canvas options = MenuScreen("OPTIONS");
  struct Box {
    int left;
    int top;
    int right;
    int bottom;
  };
  for (const Box& box : {Box{16, 52, 180, 152}, Box{235, 52, 401, 152}, Box{458, 52, 621, 112},
                         Box{16, 205, 180, 280}, Box{245, 192, 401, 278}, Box{458, 219, 621, 290},
                         Box{16, 343, 621, 430}}) {
    options.FillRect(box.left, box.top, box.right - box.left, box.bottom - box.top, kBlack);
    options.Frame(box.left, box.top, box.right - box.left, box.bottom - box.top, 1, Cube(1, 2, 3));
  }
  AddPalettePicture(file, 3333, options, palette);  // "SCRNMNUO"
  AddPlatePair(file, 820, 76, 24, colorTable);      // Done
  AddPlatePair(file, 822, 76, 24, colorTable);      // Cancel

  // The planet menu: the big picture, the second picture, six slots and the text box.
  // No plate: the world's large picture fills the top left corner.
  Canvas planet = MenuScreen(nullptr);
  planet.FillRect(15, 25, 265, 199, kBlack);
  planet.FillRect(26, 237, 233, 222, kBlack);
  for (int slot = 0; slot < 6; ++slot) {
    const int x = slot % 2 == 0 ? 336 : 468;
    const int y = 55 + (slot / 2) * 111;
    planet.FillRect(x, y, 134, 113, kBlack);
    planet.Frame(x, y, 134, 113, 1, Cube(1, 2, 3));
  }
  planet.FillRect(300, 395, 322, 48, kBlack);
  AddPalettePicture(file, 3337, planet, palette);                  // "SCRNMNUP"
  AddPlatePair(file, 908, 76, 24, colorTable);                     // Done
  AddPlatePair(file, 910, 76, 24, colorTable);                     // Cancel
  AddArrowPair(file, 912, true, colorTable);                       // previous page
  AddArrowPair(file, 914, false, colorTable);                      // next page
  AddPalettePicture(file, 3364, Planet(265, 199, true), palette);  // "IMGPPV01"
  AddPalettePicture(file, 3396, Planet(233, 222, false), palette);

  // The setup dialog, 520 x 460, with the tracks of its three sliders.
  Canvas setup = DialogPanel(520, 460, "SETUP");
  for (const Box& track :
       {Box{102, 109, 244, 124}, Box{102, 173, 244, 188}, Box{102, 242, 244, 257}}) {
    Track(&setup, track.left, track.top, track.right, track.bottom);
  }
  setup.FillRect(86, 374, 178, 16, kBlack);
  AddPalettePicture(file, 3347, setup, palette);  // "SCRNMNUE"
  AddPlatePair(file, 1120, 76, 24, colorTable);   // Done
  AddPlatePair(file, 1122, 76, 24, colorTable);   // Cancel
  for (int id = 1124; id <= 1132; id += 2) {      // the toggles
    AddPlatePair(file, id, 120, 44, colorTable);
  }
  for (int id = 1134; id <= 1144; id += 2) {  // the sliders' arrows, up then down
    AddArrowPair(file, id, (id - 1134) % 4 == 0, colorTable);
  }
  file->Add(Name(1199), core::kResourceKindPicture, [&] {  // "SLRSLIDE"
    const Canvas knob = Knob();
    return WritePicture(knob.width, knob.height, 0, 0, colorTable, knob.pixels);
  }());

  // The preferences screen, with the tracks of its five sliders and the field boxes; the dialog
  // writes its own title where the plate would be.
  Canvas preferences = MenuScreen(nullptr);
  for (const Box& track : {Box{92, 110, 234, 129}, Box{92, 167, 234, 185}, Box{92, 222, 234, 240},
                           Box{92, 277, 234, 295}, Box{92, 331, 234, 356}}) {
    Track(&preferences, track.left, track.top, track.right, track.bottom);
  }
  for (const Box& field :
       {Box{326, 46, 500, 59}, Box{495, 371, 569, 383}, Box{495, 403, 569, 415}}) {
    preferences.FillRect(field.left - 2, field.top - 2, field.right - field.left + 4,
                         field.bottom - field.top + 4, kBlack);
  }
  AddPalettePicture(file, 3348, preferences, palette);  // "SCRNMNUR"
  AddPlatePair(file, 1076, 76, 24, colorTable);         // Cancel
  AddPlatePair(file, 1078, 76, 24, colorTable);         // Done
  for (int id = 1080; id <= 1098; id += 2) {  // the toggles, clear of the turn time's label
    AddPlatePair(file, id, 152, 26, colorTable);
  }
  for (int id = 1100; id <= 1118; id += 2) {  // the sliders' arrows, up then down
    AddArrowPair(file, id, (id - 1100) % 4 == 0, colorTable);
  }
}

}  // namespace tools
