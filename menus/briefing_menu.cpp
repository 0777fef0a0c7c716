// RunBriefingMenu: the mission's texts and the three buttons.
#include "menus/briefing_menu.h"

#include <array>

#include "menus/campaign_progress.h"
#include "menus/description_text.h"
#include "menus/menu_text.h"
#include "os/trace.h"
#include "platform/text.h"
#include "platform/window_manager.h"
#include "screen/rle_image.h"
#include "screen/screen_layout.h"
#include "screen/wrapped_text.h"

namespace menus {
namespace {

// Shows a campaign mission's text before or after play and answers whether the player goes on.
// RunBriefingMenu builds the menu, has Setup draw it and create the items, runs the loop and then
// reads done(); ChooseItem ends the loop through Finish, with true for Quit or Cancel. The result
// selects the captions, the part of the text and whether the time is shown. Campaign progress is
// moved by Skip inside the menu, and by a win after it has closed.
constexpr int kBackground = 3362;  // "BREFCAMU"
constexpr int kTitleFont = 1;
constexpr int kTextFont = 5;
constexpr screen::Rect kTitleBox{155, 4, 485, 32};
constexpr screen::Rect kTextBox{65, 75, 570, 380};

// Captions by result: before the mission, after a win, after a loss.
constexpr std::array<MenuItem, 3> Items(const char* cancel, const char* done) {
  // The order must match kBriefingCancelItem, kBriefingSkipItem and kBriefingDoneItem, since items
  // are created and chosen by index.
  return {{
      {92, 437, 219, 473, 838, cancel, 27, 3162},
      {245, 434, 407, 477, 840, "Skip", 0, 3164},
      {420, 437, 548, 473, 836, done, 13, 3164},
  }};
}
constexpr std::array<MenuItem, 3> kBeforeItems = Items("Cancel", "Continue");
constexpr std::array<MenuItem, 3> kWonItems = Items("Quit", "Continue");
constexpr std::array<MenuItem, 3> kLostItems = Items("Quit", "Retry");

const MenuItem* ItemsFor(int result) {
  switch (result) {
    case kBriefingBefore:
      return kBeforeItems.data();
    case kBriefingLost:
      return kLostItems.data();
    default:
      return kWonItems.data();
  }
}

// The text from `from` to the next "[" (or the end).
std::string UpToTag(const std::string& text, size_t from) {
  const size_t end = text.find('[', from);
  return text.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

}  // namespace

std::string BriefingText(int number, int result) {
  std::string text;
  if (!ReadDescriptionText(number, "cam", &text) || text.empty()) {
    return "Not found.";
  }
  if (result == kBriefingBefore) {
    return UpToTag(text, 0);
  }
  const char* tag = result == kBriefingWon ? "[WIN]" : "[LOSE]";
  const size_t at = text.find(tag);
  if (at == std::string::npos) {
    return "No Info.";
  }
  // With "[WIN]Well done[LOSE]Too bad" and a win, the tag is at 0 and 5 long, so the text runs
  // from 5 to the next bracket: "Well done". A "[" inside a text would therefore cut it short.
  return UpToTag(text, at + std::char_traits<char>::length(tag));
}

// The 3 must stay equal to the length of the arrays that ItemsFor picks from.
BriefingMenu::BriefingMenu(int number, int64_t seconds, int result)
    : ItemMenu(ItemsFor(result), 3), number_(number), seconds_(seconds), result_(result) {}

void BriefingMenu::Setup() {
  const screen::WindowRect* area = screen::GetLayoutRect(0);
  // Without a surface to draw on, no items are created either.
  if (area == nullptr || area->pixels == nullptr) {
    return;
  }
  area_ = *area;
  screen::DrawResourceImage(kBackground, area_, false, 0, 0);
  platform::TextSetFont(kTitleFont);
  DrawLabel(area_, {kTitleBox, "Briefing Menu"}, MenuTitleColours(), true, true);
  CreateItem(kBriefingDoneItem, area_);
  if (IsSkipOffered(result_)) {
    CreateItem(kBriefingSkipItem, area_);
  }
  CreateItem(kBriefingCancelItem, area_);
  DrawBriefingText();
  platform::WindowDraw(area_.window);
}

void BriefingMenu::DrawBriefingText() {
  // Set before the height is asked for below, because the line height is that of the current font.
  platform::TextSetFont(kTextFont);
  // The text keeps a few pixels from the box's frame.
  screen::Rect box{kTextBox.left + 4, kTextBox.top + 4, kTextBox.right - 4, kTextBox.bottom - 4};
  if (result_ != kBriefingBefore) {
    const std::string time = FormatGameTime(seconds_);
    DrawLabel(area_,
              {{box.left, box.top, box.right, box.top + platform::TextGetHeight()}, time.c_str()},
              MenuLabelColours(), false, false);
    // One line for the time and one left blank: with a height of 12 the text's top moves from 79
    // to 103, while the bottom stays.
    box.top += platform::TextGetHeight() * 2;
  }
  const std::string text = BriefingText(number_, result_);
  screen::DrawWrappedText(area_.pixels, area_.pitch, text.c_str(), box.left, box.top, box.Width(),
                          box.Height(), MenuLabelColours().light, false, true);
}

void BriefingMenu::ChooseItem(int index) {
  switch (index) {
    case kBriefingCancelItem:
      Finish(true);
      break;
    case kBriefingSkipItem:  // SkipMission
      // Skip has to advance the campaign itself, as RunBriefingMenu does so only for a win.
      AdvanceCampaign(true);
      Finish(false);
      break;
    default:
      Finish(false);
      break;
  }
}

int RunBriefingMenu(int number, int64_t seconds, int result) {
  os::Trace("briefing " + std::to_string(number) + " " + std::to_string(seconds) + " " +
            std::to_string(result));
  bool goOn = false;
  {
    // The block ends the menu's life before the campaign is advanced, so done() has to be read
    // inside it.
    BriefingMenu menu(number, seconds, result);
    menu.Setup();
    menu.RunLoop(false);
    goOn = menu.done();
  }
  // A won mission counts even when the player quits here.
  if (result == kBriefingWon) {
    AdvanceCampaign(false);
  }
  if (!goOn) {
    // Cleared after the advance above, so a mission that was won and then quit has already
    // counted.
    CurrentMissionCode() = 0;
    return 0;
  }
  return 1;
}

}  // namespace menus
