// The sample resources, drawn with the caption font in the game palette.
#include "tools/sample_resources.h"

#include <string>

#include "core/resource_archive.h"
#include "core/resource_names.h"
#include "platform/rle_frame_set.h"
#include "tools/caption_font.h"
#include "tools/palette_writer.h"
#include "tools/resource_writer.h"
#include "tools/rle_frame_writer.h"
#include "tools/sample_colors.h"
#include "tools/sample_cursors.h"
#include "tools/sample_game_lists.h"
#include "tools/sample_game_screen.h"
#include "tools/sample_map_pictures.h"
#include "tools/sample_menus.h"
#include "tools/sample_mission_report.h"
#include "tools/sample_save_load_menu.h"
#include "tools/sample_sounds.h"
#include "tools/sample_texts.h"
#include "tools/sample_unit_frames.h"
#include "tools/sample_unit_icons.h"
#include "tools/sample_unit_orders.h"
#include "tools/sample_widgets.h"

namespace tools {
namespace {

// Builds the bytes of the sample resource file in memory. Full-screen pictures are drawn on a 640
// x 480 canvas of palette indices and wrapped by ScreenPicture together with the game palette; the
// small animated sets go from frame builders through the RLE writer. BuildSampleResourceFile
// drives it all: it creates one ResourceFileWriter, registers the game palette as a colour table,
// lets the local functions and the AddSample helpers add their entries to that writer, and ends
// with Build. The colour table has to come first because its index is handed to many of the
// helpers.
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
// An inclusive bound: the loop that uses it counts from 1, so the last entry is WORLD_32.
constexpr int kWorldNames = 32;

std::vector<uint8_t> ScreenPicture(const Canvas& canvas) {
  // The canvas holds palette indices, not colours, so the palette written here must be the one the
  // colour constants index; another would recolour the screens.
  return WritePalettePicture(0, 0, canvas.width, canvas.height, GamePalette8(), canvas.pixels);
}

std::vector<uint8_t> WarningScreen() {
  Canvas canvas(kScreenWidth, kScreenHeight, kNavy);
  // The size is the screen less twice the inset, 640 - 80 = 560 by 480 - 80 = 400, which leaves 40
  // pixels free on all four sides.
  canvas.Frame(40, 40, kScreenWidth - 80, kScreenHeight - 80, 4, kOrange);
  DrawCaptionCentred(&canvas, 80, "NOTICE", 6, kYellow);
  const char* lines[] = {"THIS GAME RUNS ON THE SAMPLE DATA SET", "WRITTEN BY ITS OWN DATA BUILDER.",
                         "PICTURES, SOUNDS AND UNIT VALUES", "ARE PLACEHOLDERS OF OUR OWN DESIGN."};
  int y = 190;
  for (const char* line : lines) {
    DrawCaptionCentred(&canvas, y, line, 2, kWhite);
    y += 30;
  }
  DrawCaptionCentred(&canvas, 380, "PRESS ANY KEY OR CLICK TO GO ON", 2, kCyan);
  return ScreenPicture(canvas);
}

std::vector<uint8_t> MakerLogo() {
  Canvas canvas(kScreenWidth, kScreenHeight, kBlack);
  canvas.FillCircle(320, 190, 90, kBlue);
  // Painting a disc of radius 70 over one of radius 90 leaves a blue ring 20 pixels wide; the
  // order of the two calls matters.
  canvas.FillCircle(320, 190, 70, kNavy);
  DrawCaptionCentred(&canvas, 162, "QOR2", 8, kCyan);
  DrawCaptionCentred(&canvas, 320, "THE QOR2 PROJECT", 3, kWhite);
  DrawCaptionCentred(&canvas, 360, "PRESENTS", 2, kLightGrey);
  return ScreenPicture(canvas);
}

// Stays up as the loading screen: the banner and "Loading..." go over its bottom rows.
std::vector<uint8_t> ProductLogo() {
  Canvas canvas(kScreenWidth, kScreenHeight, kBlack);
  for (int band = 0; band < 6; ++band) {
    // Six bands of 25 rows cover rows 250 to 399. The blue level falls from 5 to 0, so a seventh
    // band would pass a negative level to Cube.
    canvas.FillRect(0, 250 + band * 25, kScreenWidth, 25, Cube(0, 0, 5 - band));
  }
  canvas.FillRect(0, 248, kScreenWidth, 2, kOrange);
  DrawCaptionCentred(&canvas, 110, "Q.O.R. 2", 11, kYellow);
  DrawCaptionCentred(&canvas, 330, "A GAME OF SIX TEAMS ON A TILED PLANET", 2, kWhite);
  return ScreenPicture(canvas);
}

// The two pictures the game shows when the player quits.
std::vector<uint8_t> FirstExitPicture() {
  Canvas canvas(kScreenWidth, kScreenHeight, kNavy);
  canvas.FillCircle(320, 200, 120, kBlue);
  DrawCaptionCentred(&canvas, 170, "THANK YOU", 6, kYellow);
  DrawCaptionCentred(&canvas, 360, "FOR PLAYING Q.O.R. 2", 3, kWhite);
  return ScreenPicture(canvas);
}

std::vector<uint8_t> SecondExitPicture() {
  Canvas canvas(kScreenWidth, kScreenHeight, kBlack);
  canvas.Frame(60, 60, kScreenWidth - 120, kScreenHeight - 120, 4, kCyan);
  DrawCaptionCentred(&canvas, 180, "THE QOR2 PROJECT", 4, kCyan);
  DrawCaptionCentred(&canvas, 260, "SEE YOU ON THE PLANET", 2, kWhite);
  return ScreenPicture(canvas);
}

std::vector<uint8_t> WorldLoadingBackground() {
  Canvas canvas(kScreenWidth, kScreenHeight, kDarkGreen);
  // Grid lines fall at x = 0, 32, up to 608 and y = 0, 32, up to 448, giving 20 by 15 cells; the
  // right and bottom edges get no closing line.
  for (int x = 0; x < kScreenWidth; x += 32) {
    canvas.FillRect(x, 0, 1, kScreenHeight, kGreenGrey);
  }
  for (int y = 0; y < kScreenHeight; y += 32) {
    canvas.FillRect(0, y, kScreenWidth, 1, kGreenGrey);
  }
  DrawCaptionCentred(&canvas, 40, "PLANET SURVEY", 4, kGreen);
  return ScreenPicture(canvas);
}

// The loading bar's window, drawn at its own place (0, 0) in the window centred on the screen:
// the minimap shows at (24, 26), 112 x 112; the bar's track is the 130 x 20 pixels from (15, 155).
std::vector<uint8_t> LoadingDialog() {
  Canvas canvas(160, 190, kGrey);
  canvas.Frame(0, 0, 160, 190, 2, kDarkGrey);
  DrawCaptionCentred(&canvas, 10, "LOADING", 1, kBlack);
  // The frame starts 2 pixels outside the minimap's square and is 4 pixels larger each way, so its
  // 2-pixel border just encloses the area filled next. The track below is built the same way: 134
  // x 24 around 130 x 20.
  canvas.Frame(22, 24, 116, 116, 2, kDarkGrey);
  canvas.FillRect(24, 26, 112, 112, kBlack);
  canvas.Frame(13, 153, 134, 24, 2, kDarkGrey);
  canvas.FillRect(15, 155, 130, 20, kBlack);
  return WritePalettePicture(0, 0, canvas.width, canvas.height, GamePalette8(), canvas.pixels);
}

// A bar as long as the track. The bar shows the picture's right-hand end, so the bright right
// edge leads as it grows. Its first pixel's colour (the top and bottom rows) is left out.
std::vector<uint8_t> BarKnob(uint8_t body, uint8_t edge) {
  // The black ground stays visible in rows 0, 1, 18 and 19, since the body covers rows 2 to 17.
  // Pixel (0, 0) must keep a colour that the body and edge do not use, or those parts would be
  // left out too.
  Canvas canvas(130, 20, kBlack);
  canvas.FillRect(0, 2, 130, 16, body);
  canvas.FillRect(0, 2, 130, 2, edge);
  canvas.FillRect(126, 2, 4, 16, edge);
  // The colour table is the constant 0 here, not a parameter, so the bars do not follow if the
  // game palette's table gets another index.
  return WritePicture(canvas.width, canvas.height, 0, 0, 0, canvas.pixels);
}

// Frame sets: a stasis bubble (type 130) that pulses, and a puff of smoke (type 127) that grows.
std::vector<RleFramePicture> RingFrames(int frames, int size, int radius, int growth,
                                        uint8_t colour, bool filled) {
  std::vector<RleFramePicture> out;
  for (int i = 0; i < frames; ++i) {
    Canvas canvas(size, size, 0);
    // The radius grows linearly from frame to frame. The last one, radius + (frames - 1) * growth,
    // should stay below size / 2 to keep the circle inside the square.
    const int r = radius + i * growth;
    canvas.FillCircle(size / 2, size / 2, r, colour);
    if (!filled) {
      // Clearing a disc 2 pixels smaller back to index 0 leaves an outline 2 pixels thick; index 0
      // is what AlphaPlane treats as empty.
      canvas.FillCircle(size / 2, size / 2, r - 2, 0);
    }
    // The two halves name the circle's centre, (28, 28) for a 56-pixel frame, so the frames share
    // one centre while the radius changes.
    out.push_back({static_cast<int16_t>(size), static_cast<int16_t>(size),
                   static_cast<int16_t>(size / 2), static_cast<int16_t>(size / 2), canvas.pixels});
  }
  return out;
}

std::vector<RleFramePicture> ShadowFrames(int frames, int width, int height) {
  std::vector<RleFramePicture> out;
  for (int i = 0; i < frames; ++i) {
    Canvas canvas(width, height, 0);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // Doubled coordinates keep the centre exact in integers when the width is even: for width
        // 48, x = 0 gives -47 and x = 47 gives 47.
        const int dx = 2 * x - width + 1;
        // Scaling by width / height turns the ellipse test into a circle test. Multiplying first
        // keeps the precision: for 48 x 16, row 0 gives -15 * 48 / 16 = -45.
        const int dy = (2 * y - height + 1) * width / height;
        // With 48 x 16 the limit is 2304. Row 0 has dy * dy = 2025, which leaves |dx| up to 15, so
        // x runs from 16 to 31; the middle rows are filled from edge to edge.
        if (dx * dx + dy * dy <= width * width) {
          canvas.Set(x, y, 1);
        }
      }
    }
    out.push_back({static_cast<int16_t>(width), static_cast<int16_t>(height),
                   static_cast<int16_t>(width / 2), static_cast<int16_t>(height / 2),
                   canvas.pixels});
  }
  return out;
}

// The alpha set of a picture: the same frames with each pixel's byte replaced by its opacity, so
// the runs lie at the same offsets as the picture's (the alpha blitter reads them there).
std::vector<RleFramePicture> AlphaPlane(std::vector<RleFramePicture> frames, uint8_t alpha) {
  // The frames were taken by value, so the caller's picture set stays unchanged and can be written
  // as well.
  for (RleFramePicture& frame : frames) {
    for (uint8_t& pixel : frame.pixels) {
      // Empty pixels stay 0 and drawn ones become nonzero, which keeps the outline identical. An
      // alpha of 0 would erase it and break the match with the picture.
      pixel = pixel != 0 ? alpha : 0;
    }
  }
  return frames;
}

}  // namespace

std::vector<uint8_t> BuildSampleResourceFile(const VoiceSpeaker& speak) {
  using core::ResourceNameTable;
  ResourceFileWriter file;
  // The returned index ties the later pictures to this palette, so it is needed before the helpers
  // that take it.
  const int gamePalette = file.AddColorTable(GamePalette8());

  file.Add("WARNING", core::kResourceKindPalettePicture, WarningScreen());
  file.Add("BLOGO", core::kResourceKindPalettePicture, MakerLogo());
  file.Add("QLOGO", core::kResourceKindPalettePicture, ProductLogo());
  file.Add("OEMONE", core::kResourceKindPalettePicture, FirstExitPicture());
  file.Add("OEMTWO", core::kResourceKindPalettePicture, SecondExitPicture());
  file.Add("HMNBKGND", core::kResourceKindPalettePicture, WorldLoadingBackground());
  file.Add("DIALGPIC", core::kResourceKindPalettePicture, LoadingDialog());
  file.Add("SMBRRAW", core::kResourceKindPicture, BarKnob(kLightGrey, kWhite));
  file.Add("LOADBAR", core::kResourceKindPicture, BarKnob(kGreen, kPaleCyan));
  AddSampleCursors(&file, gamePalette);
  AddSampleWidgets(&file, gamePalette, GamePalette8());
  AddSampleUnitOrders(&file, gamePalette, GamePalette8());
  AddSampleGameScreen(&file, gamePalette, GamePalette8());
  AddSampleSaveLoadMenu(&file, gamePalette, GamePalette8());
  AddSampleFrontMenus(&file, gamePalette, GamePalette8());
  AddSampleGameListMenus(&file, gamePalette, GamePalette8());
  AddSampleMissionReport(&file, GamePalette8());
  AddSampleUnitIcons(&file);
  AddSampleUnitFrames(&file);
  AddSampleMapPictures(&file, gamePalette);

  file.Add("ATTRIBS", core::kResourceKindText, WriteTextResource(SampleUnitValuesText()));
  file.Add("CLANATRB", core::kResourceKindText, WriteTextResource(SampleClanAttributesText()));
  file.Add("SOUNDVOL", core::kResourceKindText, WriteTextResource(SampleSoundVolumesText()));

  // Every frame-data record a unit type may name, with the frame counts of its pictures.
  for (int id = 0; id < core::kResourceCount; ++id) {
    const std::string name = ResourceNameTable[id];
    // The name table covers all kinds of resource; the prefix "D_" picks out the frame-data
    // records, and the record's contents are derived from the name alone.
    if (name.starts_with("D_")) {
      file.Add(name, core::kResourceKindRecord, WriteFrameDataRecord(SampleFrameDataRecord(name)));
    }
  }
  // Radii 21, 23, 25 and 27 fit the half size of 28. The same frames feed the picture and its
  // alpha set, and the shadow set is given the same count of 4; change them together.
  const std::vector<RleFramePicture> bubble = RingFrames(4, 56, 21, 2, kPaleCyan, false);
  file.Add("BOBBLE", platform::kRleKindUnit, WriteRleFrameSet(bubble, platform::kRleKindUnit));
  file.Add("S_BOBBLE", platform::kRleKindShadow,
           WriteRleFrameSet(ShadowFrames(4, 48, 16), platform::kRleKindShadow));
  file.Add("AM_BOBBL", platform::kRleKindEffect,
           WriteRleFrameSet(AlphaPlane(bubble, 176), platform::kRleKindEffect));
  // Filled discs of radius 3 to 8 in a 20-pixel square. The alpha set must again come from these
  // same frames; the smoke gets no shadow set.
  const std::vector<RleFramePicture> smoke = RingFrames(6, 20, 3, 1, kGrey, true);
  file.Add("SMOKFIRE", platform::kRleKindUnit, WriteRleFrameSet(smoke, platform::kRleKindUnit));
  file.Add("AM_SMOKF", platform::kRleKindEffect,
           WriteRleFrameSet(AlphaPlane(smoke, 144), platform::kRleKindEffect));

  for (int world = 1; world <= kWorldNames; ++world) {
    // The entry's name has an underscore and the file name inside it has none: WORLD_7 holds
    // "WORLD7.DMO". The numbers are not padded with zeros.
    file.Add("WORLD_" + std::to_string(world), core::kResourceKindFileName,
             WriteFileNameResource("WORLD" + std::to_string(world) + ".DMO"));
  }

  AddSampleSounds(&file);
  // The caller's voice source is used here alone; the rest of the file does not depend on it.
  AddSampleVoices(&file, speak);
  return file.Build();
}

}  // namespace tools
