// A slot of the Save/Load menu.
#include "menus/save_slot.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/button.h"
#include "platform/text.h"
#include "screen/screen_color.h"
#include "screen/wrapped_text.h"

namespace menus {
namespace {

// Picture resources: slot i's up and down pictures, and the labels drawn on them.
constexpr int kSlotUpPicture = 3234;    // "FILE1_UP" + i
constexpr int kSlotDownPicture = 3244;  // "FILE1_DN" + i
constexpr int kNameUpLabel = 3220;      // "FNAME_UP"
constexpr int kNameDownLabel = 3221;    // "FNAME_DN"
constexpr int kTypeUpLabel = 3222;      // "FTYPE_UP"
constexpr int kTypeDownLabel = 3223;    // "FTYPE_DN"

constexpr int kColumnWidth = 352;
constexpr int kFirstColumnX = 49;
constexpr int kRowY[5] = {47, 128, 209, 290, 371};

constexpr int kNameFont = 5;
constexpr int kTypeFont = 2;  // the one font whose labels are centred
constexpr int kNumberFont = 1;
constexpr int kLabelMargin = 5;

// The description field inside the picture; it holds 29 characters.
constexpr int kFieldX = 45;
constexpr int kFieldY = 39;
constexpr int kFieldWidth = 143;
constexpr int kFieldHeight = 17;
constexpr int kFieldFont = 5;

// The slot's number is written on the plate left of the labels and the field.
constexpr int kNumberPlateMargin = 3;

uint16_t MenuTextColour() { return screen::ScreenColours().listText; }

// Draws `text` in the box, cut to the target's writable part.
void DrawTextInBox(const screen::WindowRect& dest, const char* text, int x, int y, int width,
                   int height, bool centreAcross) {
  const screen::TargetSize size = screen::WritableSize(dest);
  width = std::min(width, size.width - x);
  height = std::min(height, size.height - y);
  if (x < 0 || y < 0 || width <= 0 || height <= 0) {
    return;
  }
  screen::DrawWrappedText(dest.pixels, dest.pitch, text, x, y, width, height, MenuTextColour(),
                          centreAcross, true);
}

}  // namespace

void DrawSaveLoadLabel(const screen::WindowRect& dest, int pictureId, const char* text, int font) {
  const std::unique_ptr<screen::ImageBuffer> label =
      screen::ImageBuffer::FromSprite(pictureId, screen::kUseHotSpot, screen::kUseHotSpot);
  if (label == nullptr) {
    return;
  }
  label->Draw(dest);
  platform::TextSetFont(font);
  DrawTextInBox(dest, text, label->x() + kLabelMargin, label->y(),
                label->width() - 2 * kLabelMargin, label->height(), font == kTypeFont);
}

SaveSlot::SaveSlot(int window, int index, int number, SlotFile file)
    : window_(window),
      x_(index / 5 * kColumnWidth + kFirstColumnX),
      y_(kRowY[index % 5]),
      up_(screen::ImageBuffer::FromSprite(kSlotUpPicture + index, x_, y_)),
      down_(screen::ImageBuffer::FromSprite(kSlotDownPicture + index, x_, y_)),
      file_(std::move(file)) {
  if (up_ == nullptr || down_ == nullptr || down_->width() != up_->width() ||
      down_->height() != up_->height()) {
    return;
  }
  DrawNumber(number);
  DrawLabels();
  button_ = platform::ButtonCreate(window_, x_, y_, up_->width(), up_->height(), -1, -1,
                                   kSlotPressCode + index, kSlotReleaseCode + index, up_->pixels(),
                                   down_->pixels(), nullptr, platform::kButtonToggle);
  // The field writes the description into both pictures; the background it keeps under the text is
  // the up picture's, which the slot pictures share with the down one.
  field_ = std::make_unique<screen::TextField>(Target(*down_), file_.description,
                                               game::kSaveTextBytes, kFieldX, kFieldY, kFieldWidth,
                                               kFieldHeight, MenuTextColour(), kFieldFont);
  field_->SaveBackground();
  field_->Draw(false);
  field_->Rebind(Target(*up_));
  field_->SaveBackground();
  field_->Draw(false);
}

SaveSlot::~SaveSlot() {
  if (button_ > 0) {
    platform::ButtonDelete(button_);
  }
}

screen::WindowRect SaveSlot::Target(screen::ImageBuffer& picture) const {
  return {x_,
          y_,
          x_ + picture.width() - 1,
          y_ + picture.height() - 1,
          static_cast<int16_t>(picture.width()),
          window_,
          picture.pixels()};
}

void SaveSlot::DrawNumber(int number) {
  const std::string text = std::to_string(number);
  platform::TextSetFont(kNumberFont);
  for (screen::ImageBuffer* picture : {up_.get(), down_.get()}) {
    DrawTextInBox(Target(*picture), text.c_str(), kNumberPlateMargin, kNumberPlateMargin,
                  kFieldX - 2 * kNumberPlateMargin, picture->height() - 2 * kNumberPlateMargin,
                  true);
  }
}

void SaveSlot::DrawLabels() {
  const char* typeName = SaveTypeName(file_.saveType);
  DrawSaveLoadLabel(Target(*up_), kNameUpLabel, file_.valid ? file_.fileName.c_str() : "",
                    kNameFont);
  DrawSaveLoadLabel(Target(*up_), kTypeUpLabel, file_.valid ? typeName : "", kTypeFont);
  DrawSaveLoadLabel(Target(*down_), kNameDownLabel, file_.fileName.c_str(), kNameFont);
  DrawSaveLoadLabel(Target(*down_), kTypeDownLabel, typeName, kTypeFont);
}

void SaveSlot::Choose(bool edit) {
  if (field_ == nullptr) {
    return;
  }
  field_->Rebind(Target(*down_));
  if (edit) {
    field_->Activate();
  }
}

void SaveSlot::Leave() {
  if (field_ == nullptr) {
    return;
  }
  field_->Deactivate();
  field_->Rebind(Target(*up_));
  field_->Draw(true);
}

void SaveSlot::PressButton() const { platform::ButtonSetState(button_, true, false); }

void SaveSlot::MarkSaved(int saveType) {
  file_.valid = true;
  file_.saveType = static_cast<uint8_t>(saveType);
  if (field_ != nullptr) {
    DrawLabels();
  }
}

}  // namespace menus
