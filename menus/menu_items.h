// The item tables of the full-screen menus (options, planet, and the mission, team and briefing
// menus): each item is a picture button or an invisible hot area with a hot key and a click, and
// one loop serves them all. An item answers 0x7000 + index on press, which only plays its click
// (once, however long it is held), and 1000 + index on release, which runs its action; its hot
// key, compared upper-cased, stands for its release.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "screen/button.h"
#include "screen/window_rect.h"

namespace menus {

constexpr int kMenuItemReleaseCode = 1000;

// The press note of the menu loops: a press plays its click once, and the note stays until a
// code of 1 .. 0x6FFF (a key or a release) arrives.
class PressLatch {
 public:
  // Takes a code; true when it is a press code (0x7000 and above) not noted yet.
  bool Take(int code);

 private:
  bool noted_ = false;
};

struct MenuItem {
  int16_t left;
  int16_t top;
  int16_t right;
  int16_t bottom;
  int32_t picture;    // released picture, the pressed one next; -1: an invisible hot area
  const char* label;  // caption of a picture button, or null
  int32_t hotKey;     // 0 none, 13 Enter, 27 Escape, or an upper-case letter
  int32_t clickSound;
};

// A menu of items over the game window. A derived menu creates the items it offers and says
// what each one does; Run takes input until an action set done or cancelled.
class ItemMenu {
 public:
  explicit ItemMenu(const MenuItem* items, int count);
  virtual ~ItemMenu();
  ItemMenu(const ItemMenu&) = delete;
  ItemMenu& operator=(const ItemMenu&) = delete;

  // Hands one input code to the items: a press plays the item's click once until another code
  // (1 .. 0x6FFF) comes, a hot key or a release runs the item's action.
  void HandleCode(int code);
  // Takes input until done or cancelled; with `pollRemote` the remote set-up is polled before
  // each input.
  void RunLoop(bool pollRemote);

  bool done() const { return done_; }
  bool cancelled() const { return cancelled_; }
  // The item's button, null when it was not created.
  screen::Button* button(int index) const { return buttons_[index].get(); }

 protected:
  virtual void ChooseItem(int index) = 0;

  // Creates item `index` in the window of `area`; enabled. `flags` are the library button's
  // (a toggle for the items that stay down).
  void CreateItem(int index, const screen::WindowRect& area, int32_t flags = 0);
  void DestroyItems();
  void SetItemEnabled(int index, bool enable);
  void Finish(bool cancel) { (cancel ? cancelled_ : done_) = true; }
  const MenuItem& item(int index) const { return items_[index]; }
  int count() const { return count_; }

 private:
  const MenuItem* items_;
  int count_;
  std::vector<std::unique_ptr<screen::Button>> buttons_;
  PressLatch latch_;
  bool done_ = false;
  bool cancelled_ = false;
};

// True when the rectangle is one of the screen (left, top, width and height at least 0, left and
// width below 641, top and height below 481) and the point lies in it, its edges included.
bool IsPointInScreenRect(int x, int y, int left, int top, int width, int height);

}  // namespace menus
