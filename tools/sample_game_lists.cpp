// The game list, team set-up, clan and briefing menus' sample pictures, in the game palette.
#include "tools/sample_game_lists.h"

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
constexpr uint8_t kPanel = Cube(1, 1, 1);
constexpr uint8_t kEdge = Cube(2, 3, 4);

std::string Name(int id) { return core::ResourceName(id); }

void AddPalettePicture(ResourceFileWriter* file, int id, const Canvas& canvas,
                       const std::vector<uint8_t>& palette) {
  file->Add(Name(id), core::kResourceKindPalettePicture,
            WritePalettePicture(0, 0, canvas.width, canvas.height, palette, canvas.pixels));
}

void AddSprite(ResourceFileWriter* file, int id, const Canvas& canvas, int colorTable) {
  file->Add(Name(id), core::kResourceKindPicture,
            WritePicture(canvas.width, canvas.height, 0, 0, colorTable, canvas.pixels));
}

// A pair of plates, `id` up and `id` + 1 down, with a caption when given.
void AddPlatePair(ResourceFileWriter* file, int id, int width, int height, int colorTable,
                  const char* caption = nullptr, uint8_t colour = kWhite) {
  for (const WidgetFace face : {WidgetFace::kUp, WidgetFace::kDown}) {
    Canvas plate = WidgetPlate(width, height, face);
    if (caption != nullptr) {
      const int lower = face == WidgetFace::kDown ? 1 : 0;
      DrawCaptionCentred(&plate, (height - kCaptionHeight * 2) / 2 + lower, caption, 2, colour);
    }
    AddSprite(file, face == WidgetFace::kUp ? id : id + 1, plate, colorTable);
  }
}

void AddArrowPair(ResourceFileWriter* file, int id, bool up, int colorTable) {
  file->Add(Name(id), core::kResourceKindPicture, ScrollArrowFace(up, WidgetFace::kUp, colorTable));
  file->Add(Name(id + 1), core::kResourceKindPicture,
            ScrollArrowFace(up, WidgetFace::kDown, colorTable));
}

// A dark console: a grid of faint lines, the screen's name on a plate at the top.
Canvas ConsoleScreen(const char* name, uint8_t tint) {
  Canvas canvas(kScreenWidth, kScreenHeight, Cube(0, 0, 1));
  for (int y = 0; y < kScreenHeight; y += 16) {
    canvas.FillRect(0, y, kScreenWidth, 1, tint);
  }
  for (int x = 0; x < kScreenWidth; x += 16) {
    canvas.FillRect(x, 0, 1, kScreenHeight, tint);
  }
  canvas.Frame(2, 2, kScreenWidth - 4, kScreenHeight - 4, 2, kEdge);
  DrawCaption(&canvas, 8, 466, name, 1, kGrey);
  return canvas;
}

// A sunk box for lists and texts.
void Well(Canvas* canvas, int left, int top, int right, int bottom) {
  canvas->FillRect(left, top, right - left, bottom - top, kBlack);
  canvas->Frame(left - 2, top - 2, right - left + 4, bottom - top + 4, 2, kEdge);
}

const char* const kClanNames[] = {"NONE",     "IRONHOLD",  "SEAWATCH", "SKYBORNE",   "DEEPDELVE",
                                  "FARSIGHT", "QUICKSTEP", "LONGBOW",  "SHADOWHAND", "SHEEVAT"};
const uint8_t kClanColours[] = {kGrey,         Cube(3, 0, 0), Cube(0, 3, 0), Cube(0, 0, 3),
                                Cube(2, 2, 2), Cube(3, 3, 0), Cube(3, 0, 3), Cube(0, 3, 3),
                                Cube(3, 2, 0), kViolet};

// A clan's button face: its colour, a round emblem and its name.
Canvas ClanFace(int clan, bool down) {
  Canvas canvas(100, 60, kClanColours[clan]);
  canvas.Frame(0, 0, 100, 60, 2, down ? kYellow : kBlack);
  canvas.FillCircle(50, 22, 14, down ? kYellow : Cube(4, 3, 2));
  DrawCaptionCentred(&canvas, 44, kClanNames[clan], 1, kWhite);
  return canvas;
}

// A clan's logo: the clan's colour with its initial.
Canvas ClanLogo(int clan) {
  Canvas canvas(60, 40, kClanColours[clan]);
  canvas.Frame(0, 0, 60, 40, 1, kBlack);
  DrawCaptionCentred(&canvas, 13, std::string(1, kClanNames[clan][0]), 2, kWhite);
  return canvas;
}

}  // namespace

void AddSampleGameListMenus(ResourceFileWriter* file, int colorTable,
                            const std::vector<uint8_t>& palette) {
  // The mission and scenario lists: the list, the description and their arrows.
  Canvas lists = ConsoleScreen("GAME LIST", Cube(0, 1, 1));
  Well(&lists, 100, 28, 539, 56);
  Well(&lists, 30, 104, 293, 387);
  Well(&lists, 349, 104, 607, 387);
  AddPalettePicture(file, 3363, lists, palette);  // "SCRNSALU"
  AddPlatePair(file, 842, 76, 24, colorTable);    // Start
  AddPlatePair(file, 844, 76, 24, colorTable);    // Cancel
  AddArrowPair(file, 846, true, colorTable);      // page back
  AddArrowPair(file, 848, false, colorTable);     // page forward
  AddArrowPair(file, 850, true, colorTable);      // description up
  AddArrowPair(file, 852, false, colorTable);     // description down

  // The team set-up: rows for red and green.
  Canvas teams = ConsoleScreen("TEAM SETUP", Cube(1, 0, 1));
  Well(&teams, 180, 4, 460, 32);
  teams.FillRect(20, 70, 120, 50, Cube(3, 0, 0));
  teams.FillRect(20, 133, 120, 50, Cube(0, 3, 0));
  AddPalettePicture(file, 3334, teams, palette);  // "SCRNMNUU"
  AddPlatePair(file, 854, 76, 24, colorTable);    // Done
  AddPlatePair(file, 856, 76, 24, colorTable);    // Cancel
  AddPlatePair(file, 858, 104, 44, colorTable, "HUMAN", kPaleCyan);
  AddPlatePair(file, 860, 104, 44, colorTable, "COMPUTER", kOrange);
  AddPlatePair(file, 862, 104, 44, colorTable, "NONE", kGrey);
  AddPlatePair(file, 864, 104, 62, colorTable);  // red's clan
  AddPlatePair(file, 866, 104, 62, colorTable);  // green's clan

  // The clan menu: its human and its alien view, the clan buttons and the logos.
  Canvas human = ConsoleScreen("CLANS", Cube(0, 1, 0));
  Well(&human, 400, 50, 630, 370);
  Well(&human, 27, 376, 630, 444);
  AddPalettePicture(file, 3335, human, palette);  // "SCRNMNUC"
  Canvas alien = ConsoleScreen("SHEEVAT", Cube(1, 0, 1));
  alien.FillCircle(180, 200, 120, Cube(2, 0, 2));
  DrawCaptionCentred(&alien, 190, "THE SHEEVAT", 3, kViolet);
  Well(&alien, 400, 50, 630, 370);
  Well(&alien, 27, 376, 630, 444);
  AddPalettePicture(file, 3336, alien, palette);  // "SCRNMNUV"
  AddPlatePair(file, 876, 76, 24, colorTable);    // Done
  AddPlatePair(file, 878, 76, 24, colorTable);    // Cancel
  for (int clan = 1; clan <= 8; ++clan) {
    AddSprite(file, 878 + 2 * clan, ClanFace(clan, false), colorTable);
    AddSprite(file, 879 + 2 * clan, ClanFace(clan, true), colorTable);
  }
  AddPlatePair(file, 896, 120, 30, colorTable);  // Concord
  AddPlatePair(file, 898, 120, 30, colorTable);  // Sheevat
  for (int clan = 0; clan <= 9; ++clan) {
    AddSprite(file, 1673 + clan, ClanLogo(clan), colorTable);  // "CL60LOGO" ..
  }

  // The campaign mission list: the four campaigns' buttons over the list of nine missions.
  Canvas campaigns = ConsoleScreen("CAMPAIGNS", Cube(0, 1, 1));
  Well(&campaigns, 30, 150, 607, 385);
  AddPalettePicture(file, 3361, campaigns, palette);  // "SCRNCAMU"
  const char* const kCampaignCaptions[] = {"CAMPAIGN 1", "CAMPAIGN 2", "CAMPAIGN 3", "CAMPAIGN 4"};
  for (int n = 0; n < 4; ++n) {
    AddPlatePair(file, 828 + 2 * n, 140, 36, colorTable, kCampaignCaptions[n], kPaleCyan);
  }

  // The briefing: its title plate and text box.
  Canvas briefing = ConsoleScreen("BRIEFING", Cube(1, 1, 0));
  Well(&briefing, 155, 4, 485, 32);
  Well(&briefing, 65, 75, 570, 380);
  AddPalettePicture(file, 3362, briefing, palette);  // "BREFCAMU"
  AddPlatePair(file, 836, 128, 36, colorTable);      // Retry or Continue
  AddPlatePair(file, 838, 127, 36, colorTable);      // Quit or Cancel
  AddPlatePair(file, 840, 162, 43, colorTable);      // Skip
}

}  // namespace tools
