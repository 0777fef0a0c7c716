// One slot of the Save/Load menu: a picture button (up and down pictures of its own, on which its
// number, its file name and save type labels and its description are drawn) and the text field
// that edits the description inside the picture shown.
#pragma once

#include <memory>

#include "menus/save_slot_scan.h"
#include "screen/image_buffer.h"
#include "screen/text_field.h"
#include "screen/window_rect.h"

namespace menus {

// The menu's slot codes: a slot button's press and release.
constexpr int kSlotPressCode = 1001;    // + the slot's index, 0 to 9
constexpr int kSlotReleaseCode = 1011;  // + the slot's index

// Draws picture resource `pictureId` at the position its header gives into `dest`, then `text`
// in font `font` in the menu text colour, centred on the picture's height and cut to its width
// less 10: centred across in font 2, from 5 pixels in with any other font. Nothing is written
// outside `dest`; nothing at all when the picture is missing.
void DrawSaveLoadLabel(const screen::WindowRect& dest, int pictureId, const char* text, int font);

class SaveSlot {
 public:
  // Slot `index` (0 to 9) of the menu on the window, numbered `number`, showing `file`: its button
  // in the menu's place for the index, drawn into the window's buffer (not yet on the screen).
  // Without the slot's pictures in the resources the slot has no button.
  SaveSlot(int window, int index, int number, SlotFile file);
  // Deletes the button, then the field and the pictures it showed.
  ~SaveSlot();
  SaveSlot(const SaveSlot&) = delete;
  SaveSlot& operator=(const SaveSlot&) = delete;

  // The slot becomes the chosen one: its field moves into the down picture, which its pressed
  // button shows, and is opened for editing with `edit`.
  void Choose(bool edit);
  // The slot is no longer chosen: its field closes and moves back into the up picture.
  void Leave();
  // Presses the button as the chosen one, without queuing its code.
  void PressButton() const;
  // The slot's file was saved as `saveType`: it can be loaded, and its labels say so.
  void MarkSaved(int saveType);

  int button() const { return button_; }
  const SlotFile& file() const { return file_; }
  screen::TextField* field() { return field_.get(); }
  // The description being edited, once the field committed it.
  const char* description() const { return file_.description.data(); }

 private:
  screen::WindowRect Target(screen::ImageBuffer& picture) const;
  void DrawNumber(int number);
  void DrawLabels();

  int window_;
  int x_;
  int y_;
  std::unique_ptr<screen::ImageBuffer> up_;
  std::unique_ptr<screen::ImageBuffer> down_;
  int button_ = 0;
  SlotFile file_;
  std::unique_ptr<screen::TextField> field_;
};

}  // namespace menus
