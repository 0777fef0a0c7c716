// RunClanMenu: the clans' buttons, the human and the alien view, and the clan's description.
#include "menus/clan_menu.h"

#include <array>
#include <cstring>

#include "core/clan_attributes.h"
#include "core/setting_keys.h"
#include "core/settings.h"
#include "menus/menu_background.h"
#include "menus/menu_text.h"
#include "menus/net_front_end.h"
#include "os/ticks.h"
#include "platform/button.h"
#include "platform/input.h"
#include "platform/text.h"
#include "platform/window_manager.h"
#include "screen/rle_image.h"
#include "screen/wrapped_text.h"
#include "world/team_info.h"

namespace menus {
namespace {

constexpr int kHumanBackground = 3335;   // "SCRNMNUC"
constexpr int kAlienBackground = 3336;   // "SCRNMNUV"
constexpr int kFirstClanPicture = 3351;  // + clan: "IMGCAVEN" .. "IMGCBEKR" for clans 1 to 8
constexpr int kClanButtons = 8;
constexpr int kTitleFont = 1;
constexpr int kTextFont = 5;
constexpr uint32_t kIdleMs = 10;
// A clan file line longer than this is cut; a section is read for at most this many lines.
constexpr size_t kLineLength = 120;
constexpr int kMaxSectionLines = 64;

// The buttons are 100 x 60; each clan's name stands under its button.
constexpr int kNameTop = 62;
constexpr int kNameHeight = 14;
constexpr int kButtonWidth = 100;
constexpr screen::Rect kTitleBox{27, 16, 340, 44};
constexpr screen::Rect kPictureBox{400, 50, 630, 370};
constexpr screen::Rect kAttributeBox{27, 376, 630, 444};
constexpr int kTextInset = 4;  // between the attribute box's edge and its lines

// Code refers to these by index, so the order must hold: 0 to 7 are the buttons of clans 1 to 8,
// and 12 to 15 match the kClan...Item constants of the header.
constexpr std::array<MenuItem, kClanMenuItemCount> kItems = {{
    {27, 62, 27, 62, 880, nullptr, 0, 3165},
    {151, 62, 151, 62, 882, nullptr, 0, 3166},
    {275, 62, 275, 62, 884, nullptr, 0, 3167},
    {27, 167, 27, 167, 886, nullptr, 0, 3168},
    {151, 167, 151, 167, 888, nullptr, 0, 3169},
    {275, 167, 275, 167, 890, nullptr, 0, 3170},
    {89, 271, 89, 271, 892, nullptr, 0, 3171},
    {213, 271, 213, 271, 894, nullptr, 0, 3172},
    {496, 12, 496, 12, 898, "Sheevat", 0, 3173},
    {352, 11, 352, 11, 896, "Concord", 0, 3173},
    {458, 451, 458, 451, 878, "Cancel", 27, 3174},
    {551, 451, 551, 451, 876, "Done", 13, 3176},
    {496, 12, 496, 12, 898, "Sheevat", 0, 3173},
    {352, 11, 352, 11, 896, "Concord", 0, 3173},
    {458, 451, 458, 451, 878, "Cancel", 27, 3174},
    {551, 451, 551, 451, 876, "Done", 13, 3176},
}};

// Needs the teams' clan keys to be consecutive values in team order; `team` is not checked here.
core::SettingKey ClanKey(int team) {
  return static_cast<core::SettingKey>(static_cast<int>(core::SettingKey::red_team_clan) + team);
}

// The buffer starts zeroed, so a reader that writes nothing gives an empty string. `read` is one
// of the core functions that fill a text for a clan number.
std::string ClanText(int clan, void (*read)(int, char*, size_t)) {
  char text[256] = {};
  read(clan, text, sizeof text);
  return text;
}

screen::ColourStyle Highlighted() {
  screen::ColourStyle colours = MenuLabelColours();
  colours.light = MenuHighlightColour();
  return colours;
}

}  // namespace

std::vector<std::string> ClanAttributeLines(int clan) {
  std::vector<std::string> lines;
  char name[kLineLength] = {};
  core::GetClanName(clan, name, sizeof name);  // finds the clan's section
  char line[kLineLength];
  // The room for lines is tested before the read, so nothing more is taken from the file once ten
  // are collected. Skipped lines count towards the 64 as well, which bounds the loop in a section
  // without attributes.
  for (int read = 0;
       read < kMaxSectionLines && lines.size() < kClanAttributeColumns * kClanAttributesPerColumn &&
       core::ReadClanTextLine(line, sizeof line);
       ++read) {
    const char* equals = std::strchr(line, '=');
    if (equals == nullptr) {
      continue;
    }
    // Blanks around the equals sign are dropped: "Attack  = 2" becomes the key "Attack" and the
    // value "2", shown as "Attack: 2". Blanks before the key stay.
    std::string key(line, static_cast<size_t>(equals - line));
    while (!key.empty() && key.back() == ' ') {
      key.pop_back();
    }
    if (key == "Name" || key == "Text") {
      continue;
    }
    const char* value = equals + 1;
    while (*value == ' ') {
      ++value;
    }
    // `value` points into `line`, which the next read overwrites, so the text is copied into the
    // new string here.
    lines.push_back(key + ": " + value);
  }
  return lines;
}

ClanMenu::ClanMenu(int team) : ItemMenu(kItems.data(), kClanMenuItemCount), team_(team) {}

// Must run before the first input is handled: it sets the clan that a cancel answers and creates
// the buttons.
void ClanMenu::Setup() {
  int clan = core::GlobalSettings().GetSettingInt(ClanKey(team_));
  if (clan < 0 || clan > kAlien) {
    clan = 0;
  }
  startClan_ = shownClan_ = clan;
  // Concord returns to this clan from the alien view, so it must never be 9; a team that starts as
  // the alien clan gets clan 7 instead.
  lastHumanClan_ = clan < kAlien ? clan : 7;
  // Kept so that only a menu opened during a network set-up closes when that set-up ends.
  networkSetup_ = NetFront().NetworkSetup();
  DrawClanMenuView();
}

// Rebuilds the whole menu, which is needed when the view changes between human and alien, as each
// has its own background. Choosing another human clan needs only DrawClanDescription.
void ClanMenu::DrawClanMenuView() {
  const bool alien = alienView();
  // The copy is taken before the new buttons and texts exist, so DrawClanDescription can use it to
  // wipe old text.
  if (DrawMenuBackground(alien ? kAlienBackground : kHumanBackground, &area_)) {
    background_ = GrabMenuBackground(area_);
  }
  // The buttons are made again over the new background. Items 8 to 11 are never shown: 8 and 9
  // have no place, 10 and 11 would lie under 14 and 15, which do the same.
  DestroyItems();
  if (area_.pixels != nullptr) {
    for (int index = kClanMenuItemCount - 1; index >= 0; --index) {
      if (index >= 8 && index < kClanSheevatItem) {
        continue;
      }
      CreateItem(index, area_, index < kClanButtons ? platform::kButtonToggle : 0);
    }
    // The group is made from the buttons' ids, so all eight must have been created first; it lets
    // only one clan button be down at a time.
    std::array<int, kClanButtons> ids{};
    for (int index = 0; index < kClanButtons; ++index) {
      ids[index] = button(index)->id();
    }
    platform::ButtonCreateRadioGroup(kClanButtons, ids.data());
  }
  for (int index = 0; index < kClanButtons; ++index) {
    SetItemEnabled(index, !alien);
  }
  // Clan 0 has no button and leaves the group without a pressed one. The pointer test covers a
  // menu without a surface, where no buttons were made.
  if (!alien && shownClan_ >= 1 && shownClan_ <= kClanButtons && button(shownClan_ - 1)) {
    button(shownClan_ - 1)->SetToggle(true);
  }
  DrawClanDescription();
  if (area_.pixels != nullptr) {
    platform::WindowDraw(area_.window);
  }
}

// Can be called again at any time after Setup: each area is restored from the background copy
// before its text is drawn, or the new text would lie over the old.
void ClanMenu::DrawClanDescription() {
  if (area_.pixels == nullptr) {
    return;
  }
  const bool alien = alienView();
  background_->DrawPart(area_, kTitleBox);
  platform::TextSetFont(kTitleFont);
  DrawLabel(area_, {kTitleBox, "Clan Menu"}, MenuTitleColours(), true, true);
  // This font stays set for the rest of the method, and the attribute rows below take their height
  // from it.
  platform::TextSetFont(kTextFont);
  if (!alien) {
    // All eight names are drawn again each time, because the highlight has to leave the old clan
    // as well as reach the new one.
    for (int clan = 1; clan <= kClanButtons; ++clan) {
      const MenuItem& entry = kItems[clan - 1];
      const screen::Rect box{entry.left, entry.top + kNameTop, entry.left + kButtonWidth,
                             entry.top + kNameTop + kNameHeight};
      background_->DrawPart(area_, box);
      const std::string name = ClanText(clan, core::GetClanName);
      DrawLabel(area_, {box, name.c_str()}, clan == shownClan_ ? Highlighted() : MenuLabelColours(),
                true, false);
    }
  }
  // The picture area: the clan's picture, its name and its text.
  background_->DrawPart(area_, kPictureBox);
  // Without a picture (clan 0 or the alien clan) the text starts at the top of the box and gets
  // its full height.
  int textTop = kPictureBox.top;
  if (!alien && shownClan_ >= 1 && shownClan_ <= kClanButtons) {
    // A window of its own for the 160 x 240 picture, its pixels starting inside the menu's surface
    // but keeping that surface's pitch. The 35 centres it in the 230 wide box: (230 - 160) / 2.
    const screen::WindowRect picture{0,
                                     0,
                                     159,
                                     239,
                                     area_.pitch,
                                     area_.window,
                                     area_.pixels +
                                         static_cast<ptrdiff_t>(kPictureBox.top) * area_.pitch +
                                         kPictureBox.left + 35};
    screen::DrawResourceImage(kFirstClanPicture + shownClan_, picture, false, 0, 0);
    // Leaves 4 rows below the picture: the text starts at 50 + 244 = 294 and has 76 rows.
    textTop += 244;
  }
  const std::string name = ClanText(shownClan_, core::GetClanName);
  const std::string text = name + "\n" + ClanText(shownClan_, core::GetClanText);
  screen::DrawWrappedText(area_.pixels, area_.pitch, text.c_str(), kPictureBox.left, textTop,
                          kPictureBox.Width(), kPictureBox.bottom - textTop,
                          MenuLabelColours().light, true, false);
  // The attributes, five to a column.
  background_->DrawPart(area_, kAttributeBox);
  const std::vector<std::string> lines = ClanAttributeLines(shownClan_);
  const int height = platform::TextGetHeight();
  const int columnWidth = kAttributeBox.Width() / kClanAttributeColumns;
  for (size_t n = 0; n < lines.size(); ++n) {
    const int left = kAttributeBox.left + kTextInset +
                     static_cast<int>(n) / kClanAttributesPerColumn * columnWidth;
    const int top =
        kAttributeBox.top + kTextInset + static_cast<int>(n) % kClanAttributesPerColumn * height;
    DrawLabel(area_, {{left, top, left + columnWidth, top + height}, lines[n].c_str()},
              MenuLabelColours(), false, false);
  }
}

// `item` counts from 0 and clans from 1. Both fields change together, so lastHumanClan_ follows
// each human choice; the buttons are kept, as their radio group moves the pressed state.
void ClanMenu::SelectClan(int item) {
  shownClan_ = lastHumanClan_ = item + 1;
  DrawClanDescription();
  if (area_.pixels != nullptr) {
    platform::WindowDraw(area_.window);
  }
}

void ClanMenu::ChooseItem(int index) {
  switch (index) {
    case kClanConcordItem:
      if (alienView()) {
        // lastHumanClan_ is never 9, so this leaves the alien view and the redraw takes the human
        // background.
        shownClan_ = lastHumanClan_;
        DrawClanMenuView();
      }
      break;
    case kClanSheevatItem:
      break;  // the alien view shows only for a team that starts with the alien clan
    case kClanCancelItem:
      Finish(true);
      break;
    case kClanDoneItem:
      Finish(false);
      break;
    default:
      if (index < kClanButtons) {
        SelectClan(index);
      }
      break;
  }
}

bool ClanMenu::CloseIfSetupEnded() {
  if (!networkSetup_) {
    return false;
  }
  // The poll comes before the second look at the set-up state, so a change that has just arrived
  // closes the menu in this same pass.
  NetFront().PollRemoteSetupChanged();
  if (NetFront().NetworkSetup()) {
    return false;
  }
  Finish(true);
  return true;
}

int RunClanMenu(int team) {
  int clan = 0;
  {
    ClanMenu menu(team);
    menu.Setup();
    // The set-up check stands in the loop condition, so it runs on idle passes too and the menu
    // can close without any input.
    while (!menu.done() && !menu.cancelled() && !menu.CloseIfSetupEnded()) {
      const int code = platform::GetInput();
      if (code == platform::kInputNothing) {
        // Sleeps only when nothing is waiting, so queued input is handled without delay.
        os::SleepMs(kIdleMs);
        continue;
      }
      menu.HandleCode(code);
    }
    clan = menu.result();
  }
  // Written after a cancel too: the starting clan is then stored again, or 0 when the setting was
  // outside 0 to 9. The setting and the team record must agree, so both are set here.
  core::GlobalSettings().SetSettingInt(ClanKey(team), clan);
  world::teams[team].clan = static_cast<uint8_t>(clan);
  return clan;
}

}  // namespace menus
