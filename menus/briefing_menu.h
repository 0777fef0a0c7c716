// The briefing menu of campaign missions: before a mission its briefing, after it the winning or
// losing text with the time played, and Quit (or Cancel), Skip and Retry (or Continue).
#pragma once

#include <cstdint>
#include <string>

#include "menus/menu_items.h"
#include "screen/window_rect.h"

namespace menus {

constexpr int kBriefingBefore = 0;
constexpr int kBriefingWon = 1;
constexpr int kBriefingLost = 2;

constexpr int kBriefingCancelItem = 0;
constexpr int kBriefingSkipItem = 1;
constexpr int kBriefingDoneItem = 2;

// The part of "descr<number>.cam" for the result: before a game from the start to the first
// "[", after it from behind "[WIN]" or "[LOSE]" to the next "["; "No Info." without the tag,
// "Not found." without the file or with an empty one.
std::string BriefingText(int number, int result);

class BriefingMenu : public ItemMenu {
 public:
  BriefingMenu(int number, int64_t seconds, int result);

  // Draws the menu and creates its items (Skip only when IsSkipOffered).
  void Setup();

 protected:
  void ChooseItem(int index) override;

 private:
  void DrawBriefingText();

  const int number_;
  const int64_t seconds_;
  const int result_;
  screen::WindowRect area_{};
};

// Writes "briefing NUMBER SECONDS RESULT" to the trace and runs the menu: 1 to go on (Continue,
// Retry or Skip), 0 when the player quit or cancelled, which ends the mission (code 0). A won
// mission advances the campaign once the menu has closed.
int RunBriefingMenu(int number, int64_t seconds, int result);

}  // namespace menus
