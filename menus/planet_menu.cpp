// RunPlanetMenu: the pages of worlds, the chosen world and what Done stores.
#include "menus/planet_menu.h"

#include <array>

#include "core/setting_keys.h"
#include "core/settings.h"
#include "menus/menu_background.h"
#include "menus/menu_text.h"
#include "menus/net_front_end.h"
#include "platform/text.h"
#include "platform/window_manager.h"
#include "screen/rle_image.h"
#include "screen/screen_color.h"
#include "screen/wrapped_text.h"
#include "world/world_table.h"

namespace menus {
namespace {

// Lets the player pick a world from the world table, six pictures to a page, and stores the choice
// only when Done is chosen. Setup finds the row and page of the current setting, draws the menu
// and creates its items, so it has to run before the other methods. Chosen items arrive at
// ChooseItem, which passes them on to paging, slot selection or the end of the menu. The chosen
// row and the page shown are kept separately, so paging leaves the choice alone, and the drawing
// methods work from these two values.
constexpr int kBackground = 3337;  // "SCRNMNUP"
constexpr int kPictureItem = 0;
constexpr int kSecondPictureItem = 1;
constexpr int kFirstSlotItem = 2;
constexpr int kPageBackItem = 8;
constexpr int kPageForwardItem = 9;
// A slot box covers 135 by 114 pixels with both edges counted (336 to 470, 55 to 168). A 129 by
// 108 picture set in by 3 leaves 3 pixels on each side, which is where the highlight frames go.
constexpr int kSlotInset = 3;
constexpr int kSlotPictureWidth = 129;
constexpr int kSlotPictureHeight = 108;
constexpr screen::Rect kTextBox{300, 395, 622, 445};

// Positions in this table are the item indices: the two large pictures, six slots, the two page
// arrows, Cancel, Done. Moving an entry means changing the index constants here and in the header.
constexpr std::array<MenuItem, kPlanetItemCount> kItems = {{
    {15, 25, 280, 224, -1, nullptr, 0, 3180},
    {26, 237, 259, 459, -1, nullptr, 0, 3180},
    {336, 55, 470, 168, -1, nullptr, 0, 3180},
    {468, 55, 602, 168, -1, nullptr, 0, 3180},
    {336, 166, 470, 279, -1, nullptr, 0, 3180},
    {468, 166, 602, 279, -1, nullptr, 0, 3180},
    {336, 277, 470, 390, -1, nullptr, 0, 3180},
    {468, 277, 602, 390, -1, nullptr, 0, 3180},
    {304, 198, 304, 198, 912, nullptr, 0, 3179},
    {609, 198, 609, 198, 914, nullptr, 0, 3179},
    {455, 450, 455, 450, 910, "Cancel", 27, 3182},
    {550, 450, 550, 450, 908, "Done", 13, 3184},
}};

int RowCount() { return static_cast<int>(world::WorldTable().size()); }

}  // namespace

PlanetMenu::PlanetMenu() : ItemMenu(kItems.data(), kPlanetItemCount) {}

void PlanetMenu::Setup() {
  chosenRow_ =
      world::WorldTableRowOf(core::GlobalSettings().GetSettingInt(core::SettingKey::world));
  // Integer division rounds down to the first row of a page: row 8 gives 8 / 6 * 6 = 6, the page
  // of rows 6 to 11.
  page_ = chosenRow_ / kPlanetSlots * kPlanetSlots;
  if (!DrawMenuBackground(kBackground, &area_)) {
    return;
  }
  // Grabbed before pictures, text or items are drawn, because later redraws use it to wipe what
  // was there.
  background_ = GrabMenuBackground(area_);
  for (int index = kPlanetItemCount - 1; index >= 0; --index) {
    CreateItem(index, area_);
  }
  DrawWorld();
  DrawPlanetPage();
  platform::WindowDraw(area_.window);
}

void PlanetMenu::DisableChoices() {
  for (int index = 0; index < kPlanetCancelItem; ++index) {
    SetItemEnabled(index, false);
  }
}

void PlanetMenu::DrawWorld() {
  if (area_.pixels == nullptr) {
    return;
  }
  const world::WorldTableRow& row = world::WorldTable()[chosenRow_];
  const MenuItem& picture = kItems[kPictureItem];
  const MenuItem& second = kItems[kSecondPictureItem];
  screen::DrawResourceImage(row.picture, area_, false, picture.left, picture.top);
  screen::DrawResourceImage(row.secondPicture, area_, false, second.left, second.top);
  // Wipes the previous world's name and text, which the new ones would otherwise be written over.
  background_->DrawPart(area_, kTextBox);
  platform::TextSetFont(1);
  DrawLabel(area_, {{kTextBox.left, kTextBox.top, kTextBox.right, kTextBox.top + 16}, row.name},
            MenuTitleColours(), true, true);
  platform::TextSetFont(5);
  const std::string text = std::string(row.advice) + "\n" + row.description;
  screen::DrawWrappedText(area_.pixels, area_.pitch, text.c_str(), kTextBox.left + 4,
                          kTextBox.top + 17, kTextBox.Width() - 8, kTextBox.Height() - 17,
                          MenuLabelColours().light, false, false);
}

void PlanetMenu::DrawPlanetPage() {
  if (area_.pixels == nullptr) {
    return;
  }
  for (int slot = 0; slot < kPlanetSlots; ++slot) {
    const MenuItem& item = kItems[kFirstSlotItem + slot];
    const screen::Rect box{item.left, item.top, item.right, item.bottom};
    // Restored before the row is tested, so a slot with no world on the last page loses the
    // picture of the page before. With 8 worlds, page 6 fills slots 0 and 1 and leaves the other
    // four bare.
    background_->DrawPart(area_, box);
    const int row = page_ + slot;
    if (row >= RowCount()) {
      continue;
    }
    const int x = item.left + kSlotInset;
    const int y = item.top + kSlotInset;
    // The pixel pointer is moved to the slot's inset corner, so the picture is drawn at 0, 0 of a
    // small target; the pitch stays the window's, since the rows still lie in its buffer. The
    // first slot starts at 339, 58.
    const screen::WindowRect target{0,
                                    0,
                                    kSlotPictureWidth - 1,
                                    kSlotPictureHeight - 1,
                                    area_.pitch,
                                    area_.window,
                                    area_.pixels + static_cast<ptrdiff_t>(y) * area_.pitch + x};
    screen::DrawResourceImage(world::WorldTable()[row].secondPicture, target, false, 0, 0);
    if (row == chosenRow_) {
      DrawLabelFrame(area_, {box, nullptr}, MenuHighlightColour());
      DrawLabelFrame(area_, {{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}, nullptr},
                     screen::ScreenColor(200, 120, 20));
    }
  }
}

void PlanetMenu::SelectPlanetSlot(int slot) {
  const int row = page_ + slot;
  if (row >= RowCount()) {
    return;
  }
  if (row == chosenRow_) {
    // Goes through ChooseItem so that the setting is stored in one place.
    ChooseItem(kPlanetDoneItem);
    return;
  }
  // Set before the two draws: one shows this row's pictures and text, the other frames its slot.
  chosenRow_ = row;
  DrawWorld();
  DrawPlanetPage();
  if (area_.pixels != nullptr) {
    platform::WindowDraw(area_.window);
  }
}

void PlanetMenu::PagePlanetMenu(bool forward) {
  const int next = page_ + (forward ? kPlanetSlots : -kPlanetSlots);
  // With 14 worlds the pages start at 0, 6 and 12; forward from 12 gives 18 and back from 0 gives
  // -6, and both are refused.
  if (next < 0 || next >= RowCount()) {
    return;
  }
  page_ = next;
  DrawPlanetPage();
  if (area_.pixels != nullptr) {
    platform::WindowDraw(area_.window);
  }
}

void PlanetMenu::ChooseItem(int index) {
  switch (index) {
    case kPictureItem:
    case kSecondPictureItem:
      DrawWorld();
      break;
    case kPageBackItem:
    case kPageForwardItem:
      PagePlanetMenu(index == kPageForwardItem);
      break;
    case kPlanetCancelItem:
      Finish(true);
      break;
    case kPlanetDoneItem:
      // The chosen row's world: never a number the table has no world for.
      core::GlobalSettings().SetSettingInt(
          core::SettingKey::world,
          world::WorldTable()[chosenRow_].worldResource - world::kFirstWorldResource);
      Finish(false);
      break;
    // The remaining items are the slots: item 2 is slot 0, item 7 is slot 5.
    default:
      SelectPlanetSlot(index - kFirstSlotItem);
      break;
  }
}

int RunPlanetMenu() {
  PlanetMenu menu;
  menu.Setup();
  // Has to follow Setup, which creates the items with input enabled.
  menu.DisableChoices();
  menu.RunLoop(NetFront().NetworkSetup());
  return menu.result();
}

}  // namespace menus
