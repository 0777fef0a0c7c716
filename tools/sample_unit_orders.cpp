// The unit order pictures, drawn in the game palette.
#include "tools/sample_unit_orders.h"

#include <string>

#include "core/resource_archive.h"
#include "tools/caption_font.h"
#include "tools/sample_colors.h"
#include "tools/sample_widgets.h"

namespace tools {
namespace {

// The pop-up's buttons: wide enough for the longest caption ("X Destruct") from column 14 in the
// body font, one text line high with a bevel round it.
constexpr int kPopupButtonWidth = 84;
constexpr int kPopupButtonHeight = 15;

// The self-destruct window and its parts, at the places the game puts them.
constexpr int kWindowWidth = 300;
constexpr int kWindowHeight = 200;
constexpr int kCoverX = 65;
constexpr int kCoverY = 64;
constexpr int kCoverWidth = 100;
constexpr int kCoverHeight = 92;
constexpr int kSideButtonX = 180;
constexpr int kArmY = 61;
constexpr int kCancelY = 116;
constexpr int kSideButtonWidth = 96;
constexpr int kSideButtonHeight = 40;
constexpr int kCoverFrames = 6;

// A dark steel plate, raised when up and sunk when down, so that the game's blue captions and
// gold hot-key letters stand out on it.
std::vector<uint8_t> PopupButton(WidgetFace face, int colorTable) {
  const bool up = face == WidgetFace::kUp;
  Canvas canvas(kPopupButtonWidth, kPopupButtonHeight, up ? kDarkGrey : kDarkestGrey);
  const uint8_t light = up ? kLightGrey : kBlack;
  const uint8_t dark = up ? kBlack : kGrey;
  canvas.FillRect(0, 0, kPopupButtonWidth, 1, light);
  canvas.FillRect(0, 0, 1, kPopupButtonHeight, light);
  canvas.FillRect(0, kPopupButtonHeight - 1, kPopupButtonWidth, 1, dark);
  canvas.FillRect(kPopupButtonWidth - 1, 0, 1, kPopupButtonHeight, dark);
  return WritePicture(canvas.width, canvas.height, 0, 0, colorTable, canvas.pixels);
}

// A plate with its caption in the middle, yellow when pressed.
std::vector<uint8_t> CaptionedPlate(int width, int height, const std::string& caption,
                                    WidgetFace face, int colorTable) {
  Canvas canvas = WidgetPlate(width, height, face);
  const int x = (width - CaptionWidth(caption, 1)) / 2;
  const int y = (height - kCaptionHeight) / 2 + (face == WidgetFace::kDown ? 1 : 0);
  DrawCaption(&canvas, x + 1, y + 1, caption, 1, kBlack);
  DrawCaption(&canvas, x, y, caption, 1, face == WidgetFace::kDown ? kYellow : kWhite);
  return WritePicture(width, height, 0, 0, colorTable, canvas.pixels);
}

// The red button under the cover, as the cover's last frame leaves it and as the confirm button.
void DrawRedButton(Canvas* canvas, bool pressed) {
  canvas->FillRect(0, 0, kCoverWidth, kCoverHeight, kDarkestGrey);
  canvas->FillCircle(kCoverWidth / 2, kCoverHeight / 2 + (pressed ? 1 : 0), 34, kBlack);
  canvas->FillCircle(kCoverWidth / 2, kCoverHeight / 2 + (pressed ? 1 : 0), 30,
                     pressed ? Cube(3, 0, 0) : kRed);
  const std::string caption = "DESTRUCT";
  const int x = (kCoverWidth - CaptionWidth(caption, 1)) / 2;
  DrawCaption(canvas, x, kCoverHeight / 2 - kCaptionHeight / 2 + (pressed ? 1 : 0), caption, 1,
              kWhite);
}

// Frame `frame` (0 to 5) of the opening cover: a hatched lid sliding up off the red button.
std::vector<uint8_t> CoverFrame(int frame, int colorTable) {
  Canvas canvas(kCoverWidth, kCoverHeight, kDarkestGrey);
  DrawRedButton(&canvas, false);
  const int lid = kCoverHeight - (frame + 1) * kCoverHeight / (kCoverFrames + 1);
  canvas.FillRect(0, 0, kCoverWidth, lid, kYellow);
  for (int stripe = -kCoverHeight; stripe < kCoverWidth; stripe += 12) {
    for (int row = 0; row < lid; ++row) {
      for (int dx = 0; dx < 5; ++dx) {
        canvas.Set(stripe + row + dx, row, kBlack);
      }
    }
  }
  canvas.FillRect(0, lid, kCoverWidth, 2, kGrey);
  return WritePicture(canvas.width, canvas.height, 0, 0, colorTable, canvas.pixels);
}

std::vector<uint8_t> ConfirmButton(bool pressed, int colorTable) {
  Canvas canvas(kCoverWidth, kCoverHeight, kDarkestGrey);
  DrawRedButton(&canvas, pressed);
  return WritePicture(canvas.width, canvas.height, 0, 0, colorTable, canvas.pixels);
}

// The window: a steel panel with its title, the recess of the cover and the sockets of the two
// side buttons.
std::vector<uint8_t> SelfDestructWindow(const std::vector<uint8_t>& palette) {
  Canvas canvas(kWindowWidth, kWindowHeight, kDarkGrey);
  canvas.Frame(0, 0, kWindowWidth, kWindowHeight, 3, kLightGrey);
  const std::string title = "SELF DESTRUCT";
  DrawCaption(&canvas, (kWindowWidth - CaptionWidth(title, 2)) / 2, 18, title, 2, kRed);
  canvas.FillRect(kCoverX - 4, kCoverY - 4, kCoverWidth + 8, kCoverHeight + 8, kBlack);
  for (const int y : {kArmY, kCancelY}) {
    canvas.FillRect(kSideButtonX - 3, y - 3, kSideButtonWidth + 6, kSideButtonHeight + 6, kBlack);
  }
  return WritePalettePicture(0, 0, canvas.width, canvas.height, palette, canvas.pixels);
}

}  // namespace

void AddSampleUnitOrders(ResourceFileWriter* file, int colorTable,
                         const std::vector<uint8_t>& palette) {
  file->Add("UNTBTN_U", core::kResourceKindPicture, PopupButton(WidgetFace::kUp, colorTable));
  file->Add("UNTBTN_D", core::kResourceKindPicture, PopupButton(WidgetFace::kDown, colorTable));
  file->Add("SELFDSTR", core::kResourceKindPalettePicture, SelfDestructWindow(palette));
  const struct {
    const char* up;
    const char* down;
    const char* caption;
  } sideButtons[] = {{"SLFDAR_U", "SLFDAR_D", "ARM"}, {"SLFDCN_U", "SLFDCN_D", "CANCEL"}};
  for (const auto& button : sideButtons) {
    file->Add(button.up, core::kResourceKindPicture,
              CaptionedPlate(kSideButtonWidth, kSideButtonHeight, button.caption, WidgetFace::kUp,
                             colorTable));
    file->Add(button.down, core::kResourceKindPicture,
              CaptionedPlate(kSideButtonWidth, kSideButtonHeight, button.caption, WidgetFace::kDown,
                             colorTable));
  }
  for (int frame = 0; frame < kCoverFrames; ++frame) {
    file->Add("SLFDOPN" + std::to_string(frame + 1), core::kResourceKindPicture,
              CoverFrame(frame, colorTable));
  }
  file->Add("SLFDOK_U", core::kResourceKindPicture, ConfirmButton(false, colorTable));
  file->Add("SLFDOK_D", core::kResourceKindPicture, ConfirmButton(true, colorTable));
}

}  // namespace tools
