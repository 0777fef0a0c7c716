// The clan menu: the player of a team chooses one of the eight human clans (1 to 8) by its
// picture, name, text and attributes from the clan file, or looks at the alien clan (9).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "menus/menu_items.h"
#include "screen/image_buffer.h"
#include "screen/window_rect.h"

namespace menus {

constexpr int kClanMenuItemCount = 16;
constexpr int kClanSheevatItem = 12;
constexpr int kClanConcordItem = 13;
constexpr int kClanCancelItem = 14;
constexpr int kClanDoneItem = 15;
constexpr int kClanAttributeColumns = 2;
constexpr int kClanAttributesPerColumn = 5;

// The clan's attribute lines as "key: value": every "key=value" line of its section in the clan
// file but Name and Text, at most the ten the menu has room for.
std::vector<std::string> ClanAttributeLines(int clan);

class ClanMenu : public ItemMenu {
 public:
  explicit ClanMenu(int team);

  // Starts on the team's clan (one outside 0 to 9 counts as 0) and draws the menu.
  void Setup();
  // Closes as Cancel once the network game's set-up ended; true when it did.
  bool CloseIfSetupEnded();

  int startClan() const { return startClan_; }
  int shownClan() const { return shownClan_; }
  int lastHumanClan() const { return lastHumanClan_; }
  bool alienView() const { return shownClan_ == kAlien; }
  // The clan the menu answers: the shown one after Done, else the starting one.
  int result() const { return done() ? shownClan_ : startClan_; }

 protected:
  void ChooseItem(int index) override;

 private:
  static constexpr int kAlien = 9;

  void DrawClanMenuView();
  void DrawClanDescription();
  void SelectClan(int item);

  const int team_;
  int startClan_ = 0;
  int shownClan_ = 0;
  int lastHumanClan_ = 0;
  bool networkSetup_ = false;
  screen::WindowRect area_{};
  std::unique_ptr<screen::ImageBuffer> background_;
};

// Runs the menu for team 0 to 5: the clan chosen, or the starting one when cancelled. The team's
// clan setting and its team record take it.
int RunClanMenu(int team);

}  // namespace menus
