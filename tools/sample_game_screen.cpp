// The sample game screen pictures, laid out from the game's own screen layout table.
#include "tools/sample_game_screen.h"

#include <algorithm>
#include <set>
#include <string>

#include "core/resource_archive.h"
#include "core/resource_names.h"
#include "screen/frame/control_buttons.h"
#include "screen/frame/game_screen.h"
#include "screen/screen_layout.h"
#include "tools/sample_colors.h"

namespace tools {
namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kFrameElements[] = {83, 84, 85, 86, 87, 88, 89};
constexpr int kTurnFrameElement = 104;
constexpr int kEndTurnElement = 3;
constexpr int kTurnPlayEndTurnElement = 105;
// The SpyCam panel copies elements 106-117 into 63-74 when it opens.
constexpr int kFirstPanelElement = 63;
constexpr int kLastPanelElement = 74;
constexpr int kPanelCopies = 106;
// Slider tracks inside the zoom and tilt panes.
constexpr int kZoomTrack = 18;
constexpr int kTiltTrack = 20;
constexpr int kMinimapElement = 32;

// The colours of one picture set.
struct Look {
  uint8_t base;     // the frame's metal
  uint8_t grain;    // its brushed lines
  uint8_t light;    // bevel edges facing the light
  uint8_t dark;     // bevel edges away from it
  uint8_t well;     // the panes' ground
  uint8_t plate;    // a button's face
  uint8_t pressed;  // a pressed button's face
  uint8_t rivet;
};

constexpr Look kHumanLook{Cube(1, 1, 2), Cube(1, 2, 2), kLightGrey,    kDarkestGrey,
                          Cube(0, 0, 1), Cube(1, 2, 3), Cube(0, 1, 2), kGrey};
constexpr Look kAlienLook{Cube(2, 0, 2), Cube(2, 1, 2), Cube(4, 2, 4), Cube(1, 0, 1),
                          Cube(1, 0, 1), Cube(2, 1, 3), Cube(1, 0, 2), Cube(0, 4, 2)};
constexpr Look kEditorLook{Cube(2, 2, 1), Cube(2, 2, 0), Cube(4, 4, 2), Cube(1, 1, 0),
                           Cube(0, 1, 0), Cube(3, 2, 1), Cube(2, 1, 0), Cube(4, 3, 1)};
constexpr uint8_t kEndTurnPlate = Cube(3, 0, 0);
constexpr uint8_t kEndTurnPressed = Cube(2, 0, 0);

const Look& LookOfLayout(int layout) {
  const int set = screen::PictureSetOfLayout(layout);
  return set == 0 ? kHumanLook : set == 1 ? kAlienLook : kEditorLook;
}

// Width and height of a layout element, whose right and bottom edges are inside it.
int Width(const screen::WindowRect& r) { return r.right - r.left + 1; }
int Height(const screen::WindowRect& r) { return r.bottom - r.top + 1; }

void Bevel(Canvas* canvas, const screen::WindowRect& r, uint8_t light, uint8_t dark,
           int thickness) {
  const int w = Width(r);
  const int h = Height(r);
  canvas->FillRect(r.left, r.top, w, thickness, light);
  canvas->FillRect(r.left, r.top, thickness, h, light);
  canvas->FillRect(r.left, r.bottom - thickness + 1, w, thickness, dark);
  canvas->FillRect(r.right - thickness + 1, r.top, thickness, h, dark);
}

// A piece of the frame: brushed metal with a bevel and a rivet in each corner.
void FramePiece(Canvas* canvas, const screen::WindowRect& r, const Look& look) {
  canvas->FillRect(r.left, r.top, Width(r), Height(r), look.base);
  for (int y = r.top + 3; y < r.bottom; y += 4) {
    canvas->FillRect(r.left, y, Width(r), 1, look.grain);
  }
  Bevel(canvas, r, look.light, look.dark, 2);
  if (Width(r) > 16 && Height(r) > 16) {
    for (int x : {r.left + 5, r.right - 5}) {
      for (int y : {r.top + 5, r.bottom - 5}) {
        canvas->FillCircle(x, y, 1, look.rivet);
      }
    }
  }
}

// A sunken well in the frame: dark ground inside a bevel lit from below.
void Well(Canvas* canvas, const screen::WindowRect& r, const Look& look) {
  canvas->FillRect(r.left - 1, r.top - 1, Width(r) + 2, Height(r) + 2, look.dark);
  canvas->FillRect(r.left, r.top, Width(r), Height(r), look.well);
  canvas->FillRect(r.left - 1, r.bottom + 1, Width(r) + 2, 1, look.light);
  canvas->FillRect(r.right + 1, r.top - 1, 1, Height(r) + 2, look.light);
}

// A slider's track: a groove across the long side of its pane with marks along it.
void Track(Canvas* canvas, const screen::WindowRect& r, const Look& look) {
  const bool upright = Height(r) >= Width(r);
  const int centre = upright ? (r.left + r.right) / 2 : (r.top + r.bottom) / 2;
  if (upright) {
    canvas->FillRect(centre - 1, r.top, 3, Height(r), look.dark);
    for (int y = r.top; y <= r.bottom; y += 8) {
      canvas->FillRect(r.left + 1, y, Width(r) - 2, 1, look.grain);
    }
  } else {
    canvas->FillRect(r.left, centre - 1, Width(r), 3, look.dark);
    for (int x = r.left; x <= r.right; x += 8) {
      canvas->FillRect(x, r.top + 1, 1, Height(r) - 2, look.grain);
    }
  }
}

bool Placed(const screen::WindowRect& r) { return !screen::IsEmptyLayoutRect(r); }

// Where control button `index` lies in a layout (the SpyCam panel's buttons where the panel puts
// them, End Turn where turn play puts it); empty when nowhere.
screen::WindowRect ControlPlace(int index, int layout) {
  int element = screen::kControlButtons[index].element;
  if (element >= kFirstPanelElement && element <= kLastPanelElement) {
    element = kPanelCopies + element - kFirstPanelElement;
  } else if (element == kEndTurnElement) {
    element = kTurnPlayEndTurnElement;
  }
  return screen::StoredLayoutRect(layout, element);
}

// A button plate: a bevelled face, raised when up and sunk when pressed, in a black outline.
Canvas Plate(int width, int height, uint8_t face, bool down, const Look& look) {
  Canvas canvas(width, height, face);
  const uint8_t light = down ? look.dark : look.light;
  const uint8_t dark = down ? look.light : look.dark;
  canvas.FillRect(1, 1, width - 2, 1, light);
  canvas.FillRect(1, 1, 1, height - 2, light);
  canvas.FillRect(1, height - 2, width - 2, 1, dark);
  canvas.FillRect(width - 2, 1, 1, height - 2, dark);
  canvas.Frame(0, 0, width, height, 1, kBlack);
  return canvas;
}

// The marks of the buttons that carry no caption of the game's.
void Mark(Canvas* canvas, int index, bool down) {
  const int lower = down ? 1 : 0;
  if (index >= screen::kFirstCameraButton && index <= screen::kLastCameraButton) {
    const std::string digit(1, static_cast<char>('1' + index - screen::kFirstCameraButton));
    DrawCaption(canvas, (canvas->width - CaptionWidth(digit, 1)) / 2 + 1,
                (canvas->height - kCaptionHeight) / 2 + lower, digit, 1, down ? kYellow : kWhite);
  } else if (index == screen::kPauseButton) {
    // Two bars in the six columns the caption leaves free on the right.
    for (int bar : {canvas->width - 6, canvas->width - 4}) {
      canvas->FillRect(bar, canvas->height / 2 - 3 + lower, 1, 6, down ? kYellow : kLightGrey);
    }
  } else if (index == screen::kMinimapFilterButton) {
    // The minimap filter: a funnel.
    const int cx = canvas->width / 2;
    const int top = (canvas->height - 10) / 2 + lower;
    for (int row = 0; row < 6; ++row) {
      canvas->FillRect(cx - 6 + row, top + row, 13 - 2 * row, 1, down ? kYellow : kWhite);
    }
    canvas->FillRect(cx, top + 6, 1, 4, down ? kYellow : kWhite);
  }
}

std::vector<uint8_t> ButtonFace(int index, int width, int height, bool down, const Look& look,
                                int colorTable) {
  const bool endTurn = index == screen::kEndTurnButton;
  const uint8_t face =
      endTurn ? (down ? kEndTurnPressed : kEndTurnPlate) : (down ? look.pressed : look.plate);
  Canvas canvas = Plate(width, height, face, down, look);
  Mark(&canvas, index, down);
  return WritePicture(width, height, 0, 0, colorTable, canvas.pixels);
}

// Adds the up and down faces of a picture under their names, unless a name is there already
// (layouts share some pictures by name).
void AddFaces(ResourceFileWriter* file, std::set<std::string>* added, int upId,
              const std::vector<uint8_t>& up, const std::vector<uint8_t>& down) {
  for (const auto& [id, bytes] : {std::pair{upId, &up}, std::pair{upId + 1, &down}}) {
    const char* name = core::ResourceName(id);
    if (name != nullptr && added->insert(name).second) {
      file->Add(name, core::kResourceKindPicture, *bytes);
    }
  }
}

// The message log's icons: lips for chat lines, a building for logged screen messages.
std::vector<uint8_t> LipsIcon(int colorTable) {
  Canvas canvas(24, 24, 0);
  for (int x = 3; x <= 20; ++x) {
    const int curve = (x - 12) * (x - 12) / 16;
    canvas.FillRect(x, 8 + curve, 1, 4 - curve / 2, kRed);
    canvas.FillRect(x, 12, 1, 4 - curve, Cube(4, 0, 1));
  }
  canvas.FillRect(5, 12, 14, 1, Cube(2, 0, 0));
  return WritePicture(24, 24, 0, 0, colorTable, canvas.pixels);
}

std::vector<uint8_t> ComplexIcon(int colorTable) {
  Canvas canvas(24, 24, 0);
  canvas.FillRect(3, 10, 8, 11, kGrey);
  canvas.FillRect(12, 4, 9, 17, kLightGrey);
  canvas.FillRect(2, 20, 20, 2, kDarkGrey);
  for (int y = 6; y < 19; y += 4) {
    canvas.FillRect(14, y, 2, 2, kYellow);
    canvas.FillRect(18, y, 2, 2, kYellow);
  }
  canvas.FillRect(5, 13, 3, 3, kCyan);
  return WritePicture(24, 24, 0, 0, colorTable, canvas.pixels);
}

}  // namespace

Canvas SampleFramePicture(int layout, bool turnPlay) {
  const Look& look = LookOfLayout(layout);
  Canvas canvas(kScreenWidth, kScreenHeight, kBlack);  // the hole where the map shows
  std::vector<int> pieces(std::begin(kFrameElements), std::end(kFrameElements));
  if (turnPlay) {
    pieces.push_back(kTurnFrameElement);
  }
  for (int element : pieces) {
    const screen::WindowRect r = screen::StoredLayoutRect(layout, element);
    if (Placed(r)) {
      FramePiece(&canvas, r, look);
    }
  }
  for (int pane = 0; pane < screen::kScreenPaneCount; ++pane) {
    const screen::WindowRect r = screen::StoredLayoutRect(layout, screen::PaneElement(pane));
    if (Placed(r)) {
      Well(&canvas, r, look);
    }
  }
  for (int track : {kZoomTrack, kTiltTrack}) {
    const screen::WindowRect r = screen::StoredLayoutRect(layout, track);
    if (Placed(r)) {
      Track(&canvas, r, look);
    }
  }
  const screen::WindowRect minimap = screen::StoredLayoutRect(layout, kMinimapElement);
  if (Placed(minimap)) {
    canvas.FillRect(minimap.left, minimap.top, Width(minimap), Height(minimap), kBlack);
  }
  // Each button sits in a dark socket.
  for (int index = 0; index < screen::kControlButtonCount; ++index) {
    const screen::WindowRect r = ControlPlace(index, layout);
    const bool shown = screen::ControlButtonPicture(index, layout) != screen::kNoPicture &&
                       !screen::IsSpyCamPanelButton(index) &&
                       (index != screen::kEndTurnButton || turnPlay);
    if (Placed(r) && shown) {
      canvas.Frame(r.left - 1, r.top - 1, Width(r) + 2, Height(r) + 2, 1, look.dark);
    }
  }
  return canvas;
}

void AddSampleGameScreen(ResourceFileWriter* file, int colorTable,
                         const std::vector<uint8_t>& palette) {
  struct FrameNames {
    const char* realTime;
    const char* turnPlay;
  };
  const FrameNames frames[] = {{"FRAMEPIC", "FRAMEPICTB"}, {"FRAMERT", "FRAMERTTB"},
                               {"FRAMEFUL", "FRAMEFULTB"}, {"ALNFRAME", "ALNFRAMETB"},
                               {"ALNFRRIT", "ALNFRRITTB"}, {"ALNFRFUL", "ALNFRFULTB"},
                               {"SCENARIO", nullptr}};
  for (int layout = 0; layout <= screen::kEditorLayout; ++layout) {
    for (bool turnPlay : {false, true}) {
      const char* name = turnPlay ? frames[layout].turnPlay : frames[layout].realTime;
      if (name != nullptr) {
        const Canvas canvas = SampleFramePicture(layout, turnPlay);
        file->Add(name, core::kResourceKindPalettePicture,
                  WritePalettePicture(0, 0, canvas.width, canvas.height, palette, canvas.pixels));
      }
    }
  }

  std::set<std::string> added;
  for (int index = 0; index < screen::kControlButtonCount; ++index) {
    for (int layout = 0; layout <= screen::kEditorLayout; ++layout) {
      const int picture = screen::ControlButtonPicture(index, layout);
      const screen::WindowRect r = ControlPlace(index, layout);
      if (picture == screen::kNoPicture || !Placed(r)) {
        continue;
      }
      const Look& look = LookOfLayout(layout);
      AddFaces(file, &added, picture,
               ButtonFace(index, Width(r), Height(r), false, look, colorTable),
               ButtonFace(index, Width(r), Height(r), true, look, colorTable));
    }
  }
  for (const screen::EditorButtonInfo& button : screen::kEditorButtons) {
    const screen::WindowRect r = screen::StoredLayoutRect(screen::kEditorLayout, button.element);
    const Canvas up = Plate(Width(r), Height(r), kEditorLook.plate, false, kEditorLook);
    const Canvas down = Plate(Width(r), Height(r), kEditorLook.pressed, true, kEditorLook);
    AddFaces(file, &added, button.picture,
             WritePicture(up.width, up.height, 0, 0, colorTable, up.pixels),
             WritePicture(down.width, down.height, 0, 0, colorTable, down.pixels));
  }
  file->Add("LIPS", core::kResourceKindPicture, LipsIcon(colorTable));
  file->Add("I_CMPLX", core::kResourceKindPicture, ComplexIcon(colorTable));
}

}  // namespace tools
