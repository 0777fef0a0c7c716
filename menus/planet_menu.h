// The planet menu: the worlds of the world table in pages of six pictures, the chosen world's
// pictures, name and texts, and Done storing the chosen world in the setting `world`.
#pragma once

#include <memory>

#include "menus/menu_items.h"
#include "screen/image_buffer.h"
#include "screen/window_rect.h"

namespace menus {

constexpr int kPlanetItemCount = 12;
constexpr int kPlanetSlots = 6;
constexpr int kPlanetCancelItem = 10;
constexpr int kPlanetDoneItem = 11;

class PlanetMenu : public ItemMenu {
 public:
  PlanetMenu();

  // Opens on the world of the setting `world` (the first row when the table has none), draws the
  // menu and creates its items, all enabled.
  void Setup();
  // Only Cancel and Done take input while the menu runs.
  void DisableChoices();
  // The slot's row becomes the chosen one; choosing it again is Done. Nothing for an empty slot.
  void SelectPlanetSlot(int slot);
  // Turns to the page before or after, within the pages that exist.
  void PagePlanetMenu(bool forward);

  int chosenRow() const { return chosenRow_; }
  int page() const { return page_; }
  int result() const { return done() ? 1 : 0; }

 protected:
  void ChooseItem(int index) override;

 private:
  void DrawWorld();
  void DrawPlanetPage();

  screen::WindowRect area_{};
  std::unique_ptr<screen::ImageBuffer> background_;
  int chosenRow_ = 0;
  int page_ = 0;
};

// Runs the menu: 1 after Done (the setting `world` is the chosen world), 0 after Cancel.
int RunPlanetMenu();

}  // namespace menus
