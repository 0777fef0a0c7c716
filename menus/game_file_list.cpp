// RunGameFileList: the pages of missions or scenarios, their descriptions and the way to a game.
#include "menus/game_file_list.h"

#include <algorithm>
#include <cstdio>

#include "core/clan_attributes.h"
#include "core/setting_keys.h"
#include "core/settings.h"
#include "core/timer.h"
#include "game/save_slots.h"
#include "game/saved_game.h"
#include "game/session/start_kind.h"
#include "menus/campaign_progress.h"
#include "menus/description_text.h"
#include "menus/front_end_session.h"
#include "menus/menu_background.h"
#include "menus/menu_text.h"
#include "menus/net_front_end.h"
#include "menus/options_menu.h"
#include "menus/team_setup.h"
#include "menus/victory_text.h"
#include "os/ticks.h"
#include "platform/input.h"
#include "platform/keyboard.h"
#include "platform/text.h"
#include "platform/window_manager.h"
#include "screen/rle_image.h"
#include "screen/wrapped_text.h"
#include "world/team_info.h"
#include "world/world_table.h"

namespace menus {
namespace {

using core::SettingKey;

// Lets the player page through numbered game files, read about one and start it. RunGameFileList
// builds a fresh GameFileList for each showing, polls input until it is finished or cancelled,
// then stores the choice in the settings that the later menus and the session work from. Inside
// the list, firstNumber_ fixes the page, and FillGameFileList has to run after it changes, since
// drawing and moving rely on the names, flags and count it refreshes. Drawing is skipped while
// area_ has no pixels, so selecting and scrolling do not depend on a window.
constexpr int kBackground = 3363;  // "SCRNSALU"
constexpr int kTitleFont = 1;
constexpr int kRowFont = 5;
constexpr int kRowHeight = 28;
constexpr screen::Rect kTitleBox{100, 28, 539, 56};
constexpr screen::Rect kListBox{30, 104, 293, 387};
constexpr screen::Rect kDescriptionBox{349, 104, 607, 387};
constexpr int kTextInset = 4;  // between a box's edge and its text
constexpr int kDescriptionBoxes = 3;
constexpr uint32_t kScrollStepMs = 10;
constexpr uint32_t kIdleMs = 10;
constexpr int kKeyPageUp = 329;
constexpr int kKeyPageDown = 337;

// Row n is item n, so an item index below kGameFileRows can be used directly as a row. Each row
// starts where the one above ends: row 0 spans 104 to 132 and row 9 spans 356 to 384, inside
// kListBox, which ends at 387.
constexpr std::array<MenuItem, kGameFileItemCount> MakeItems() {
  std::array<MenuItem, kGameFileItemCount> items{};
  for (int n = 0; n < kGameFileRows; ++n) {
    items[n] = {30,  static_cast<int16_t>(104 + kRowHeight * n),
                293, static_cast<int16_t>(132 + kRowHeight * n),
                -1,  nullptr,
                0,   3155};
  }
  items[kGameFilePageBackItem] = {35, 406, 35, 406, 846, nullptr, 0, 3155};
  items[kGameFilePageForwardItem] = {55, 406, 55, 406, 848, nullptr, 0, 3155};
  items[kGameFileScrollUpItem] = {349, 406, 349, 406, 850, nullptr, 0, 3155};
  items[kGameFileScrollDownItem] = {369, 406, 369, 406, 852, nullptr, 0, 3155};
  items[kGameFileCancelItem] = {458, 451, 458, 451, 844, "Cancel", 27, 3162};
  items[kGameFileStartItem] = {551, 451, 551, 451, 842, "Start", 13, 3164};
  return items;
}
constexpr std::array<MenuItem, kGameFileItemCount> kItems = MakeItems();

int Setting(SettingKey key) { return core::GlobalSettings().GetSettingInt(key); }

const char* LevelName(int level) {
  constexpr const char* kLevels[] = {"Poor", "Medium", "Rich"};
  return level >= 0 && level < 3 ? kLevels[level] : "";
}

std::string ClanName(int clan) {
  // The number can come straight from a file header, so one outside the clan range falls back to 0
  // before the lookup.
  if (clan < 0 || clan > world::kAlienClan) {
    clan = 0;
  }
  char name[64] = {};
  core::GetClanName(clan, name, sizeof name);
  return name;
}

// The page holding `number`: its first number.
int PageOf(int number) { return (number - 1) / kGameFileRows * kGameFileRows + 1; }

}  // namespace

std::string DescribeGameFile(const game::SaveFileHeader& header) {
  const char* world = world::GetWorldName(header.world);
  std::string text = std::string(game::SaveTextView(header.description)) + "\n\n";
  text += "Planet: " + std::string(world != nullptr ? world : "") + "\n\n";
  int active = 0;
  for (uint8_t kind : header.teamKinds) {
    // Only local human and computer teams count as active. The team lines below go by name
    // instead, so a team of another kind that has a name is listed without being counted.
    active += kind == world::kTeamLocalHuman || kind == world::kTeamComputer ? 1 : 0;
  }
  text += "Active Teams: " + std::to_string(active) + "\n";
  for (int team = 0; team < world::kPlayerTeams; ++team) {
    const std::string_view name = game::SaveTextView(header.teamNames[team]);
    text += "- Team " + std::to_string(team + 1) + ". ";
    if (name.empty()) {
      text += "no player\n";
    } else {
      text += std::string(name) + ", " + ClanName(header.teamClans[team]) + "\n";
    }
  }
  // The header supplies the teams and the planet, but this line and the two after it read the
  // current settings, so the same file can be described differently after those change.
  text += "\nVictory Condition: " + FormatVictoryCondition(active, core::CurrentVictoryType) + "\n";
  text += "\nRaw Material: " + std::string(LevelName(Setting(SettingKey::raw_resource))) + "\n";
  text += "\nGold: " + std::string(LevelName(Setting(SettingKey::gold_resource))) + "\n";
  return text;
}

GameFileList::GameFileList(int type) : ItemMenu(kItems.data(), kGameFileItemCount), type_(type) {}

bool GameFileList::IsListed(int number, game::SaveFileHeader* header) const {
  // The range is tested before any file is read, so callers may pass numbers off either end, such
  // as 0 or 251, and get false.
  if (number < 1 || number > kLastGameFile ||
      (type_ == kGameFileTypeMissions && number > kLastMissionFile)) {
    return false;
  }
  return game::ReadSaveHeader(number, type_, *header, false);
}

// Stops at the first listed number. Both ways of turning the page ask here first, which also
// bounds firstNumber_: page 251 has no listed number, so 241 is the highest page stored and the
// byte cannot wrap.
bool GameFileList::PageHasFiles(int first) const {
  game::SaveFileHeader header;
  for (int number = first; number < first + kGameFileRows; ++number) {
    if (IsListed(number, &header)) {
      return true;
    }
  }
  return false;
}

void GameFileList::Setup() {
  const int number = std::clamp(Setting(SettingKey::game_file_number), 1, kLastGameFile);
  // For number 24, PageOf gives 23 / 10 * 10 + 1 = 21. The clamp above has to come first: it keeps
  // the page at 241 or lower and the selection at 250 or lower, so both fit in a byte.
  firstNumber_ = static_cast<uint8_t>(PageOf(number));
  selected_ = static_cast<uint8_t>(number);
  for (std::string& name : names_) {
    name.clear();
  }
  listed_.fill(false);
  if (DrawMenuBackground(kBackground, &area_)) {
    platform::TextSetFont(kTitleFont);
    DrawLabel(
        area_,
        {kTitleBox, type_ == kGameFileTypeMissions ? "Stand Alone Missions" : "Custom Scenarios"},
        MenuTitleColours(), true, true);
    // The copy is taken after the title and before the items and texts, so putting part of it back
    // wipes old rows or description lines without bringing any along.
    background_ = GrabMenuBackground(area_);
    for (int index = kGameFileItemCount - 1; index >= 0; --index) {
      CreateItem(index, area_);
    }
  }
  // The page is filled first because loading the description tests filesFound_, and drawing the
  // rows needs the names and flags.
  FillGameFileList();
  LoadGameFileDescription();
  DrawRows();
  DrawGameFileDescription();
  if (area_.pixels != nullptr) {
    platform::WindowDraw(area_.window);
  }
}

void GameFileList::FillGameFileList() {
  filesFound_ = 0;
  for (int row = kGameFileRows - 1; row >= 0; --row) {
    game::SaveFileHeader header;
    const bool listed = IsListed(firstNumber_ + row, &header);
    listed_[row] = listed;
    // The name is cut to kGameFileNameLength characters; an unlisted row gets an empty one, so
    // nothing of the previous page stays behind.
    names_[row] =
        listed ? std::string(game::SaveTextView(header.description)).substr(0, kGameFileNameLength)
               : std::string();
    filesFound_ += listed ? 1 : 0;
    SetItemEnabled(row, listed);
  }
}

// Draws only the text and puts no background back, so a row that must lose another page's name has
// to go through DrawRows.
void GameFileList::DrawRow(int row, bool highlighted) {
  if (area_.pixels == nullptr || !listed_[row]) {
    return;
  }
  const MenuItem& entry = kItems[row];
  const std::string text = std::to_string(firstNumber_ + row) + ". " + names_[row];
  screen::ColourStyle colours = MenuLabelColours();
  if (highlighted) {
    colours.light = MenuHighlightColour();
  }
  platform::TextSetFont(kRowFont);
  DrawLabel(area_, {{entry.left + kTextInset, entry.top, entry.right, entry.bottom}, text.c_str()},
            colours, false, false);
}

void GameFileList::DrawRows() {
  if (area_.pixels == nullptr) {
    return;
  }
  background_->DrawPart(area_, kListBox);
  for (int row = 0; row < kGameFileRows; ++row) {
    // After a page turn the selected number may lie on another page; then no row matches and none
    // is highlighted.
    DrawRow(row, firstNumber_ + row == selected_);
  }
}

void GameFileList::LoadGameFileDescription() {
  // With no file on the page the lines already loaded are kept, along with the scroll position.
  if (filesFound_ == 0) {
    return;
  }
  std::string text;
  game::SaveFileHeader header;
  // A description text wins; the header is read only when there is none. If both fail, the text
  // stays empty and the description box is drawn blank.
  if (!ReadDescriptionText(selected_, game::SaveFileExtension(type_), &text) &&
      game::ReadSaveHeader(selected_, type_, header, false)) {
    text = DescribeGameFile(header);
  }
  platform::TextSetFont(kRowFont);
  // The inner limit of 1 prevents a division by zero for a font without height, and the outer one
  // keeps a scroll step from being zero lines.
  linesPerBox_ = std::max(1, kDescriptionBox.Height() / std::max(1, platform::TextGetHeight()));
  lines_ = screen::WrapText(text.c_str(), linesPerBox_ * kDescriptionBoxes,
                            kDescriptionBox.Width() - 2 * kTextInset);
  firstLine_ = 0;
}

void GameFileList::DrawGameFileDescription() {
  if (area_.pixels == nullptr) {
    return;
  }
  background_->DrawPart(area_, kDescriptionBox);
  platform::TextSetFont(kRowFont);
  const int height = platform::TextGetHeight();
  int y = kDescriptionBox.top;
  for (int line = firstLine_;
       line < static_cast<int>(lines_.size()) && line < firstLine_ + linesPerBox_; ++line) {
    DrawLabel(
        area_,
        {{kDescriptionBox.left + kTextInset, y, kDescriptionBox.right - kTextInset, y + height},
         lines_[line].Text()},
        MenuLabelColours(), false, false);
    y += height;
  }
}

void GameFileList::Select(int number) {
  // Worked out before selected_ changes, as it finds the row that loses its highlight. If the page
  // was turned since, the result is outside 0 to 9 and there is no such row to redraw.
  const int oldRow = selected_ - firstNumber_;
  selected_ = static_cast<uint8_t>(number);
  if (oldRow >= 0 && oldRow < kGameFileRows) {
    DrawRow(oldRow, false);
  }
  LoadGameFileDescription();
  // The new number has to be on the current page, because DrawRow indexes the page's arrays with
  // this difference unchecked. Both callers see to that.
  DrawRow(number - firstNumber_, true);
  DrawGameFileDescription();
  if (area_.pixels != nullptr) {
    platform::WindowDraw(area_.window);
  }
}

void GameFileList::SelectGameFile(int row) {
  const int number = firstNumber_ + row;
  // On page 11, row 3 is number 14: the first choice selects it, and choosing it again finishes
  // the list with 14 as the answer.
  if (number == selected_) {
    Finish(false);
    return;
  }
  Select(number);
}

void GameFileList::MoveGameFileSelection(bool down) {
  if (!down && selected_ == 1) {
    return;
  }
  int wanted = selected_ + (down ? 1 : -1);
  // The selection may be on a page that is no longer shown. With 5 selected and page 11 on view,
  // moving down wants 6, so the list goes back to page 1.
  if (wanted < firstNumber_ || wanted >= firstNumber_ + kGameFileRows) {
    const int page = PageOf(wanted);
    if (!PageHasFiles(page)) {
      return;  // the page stays, and with it the selection
    }
    firstNumber_ = static_cast<uint8_t>(page);
    FillGameFileList();
    DrawRows();
  }
  // The nearest listed number that way on the page: a number without a file is never selected.
  const int step = down ? 1 : -1;
  // If only 3 and 7 are listed on page 1, moving down from 3 passes 4, 5 and 6 and stops at 7. The
  // search ends at the page's edge; it does not run on into the next page.
  while (wanted >= firstNumber_ && wanted < firstNumber_ + kGameFileRows &&
         !listed_[wanted - firstNumber_]) {
    wanted += step;
  }
  if (wanted < firstNumber_ || wanted >= firstNumber_ + kGameFileRows || wanted == selected_) {
    return;
  }
  Select(wanted);
}

void GameFileList::PageGameFileList(bool forward) {
  if (!forward && firstNumber_ == 1) {
    return;
  }
  const int page = firstNumber_ + (forward ? kGameFileRows : -kGameFileRows);
  if (!PageHasFiles(page)) {
    return;
  }
  // Only the page changes here: selected_ and the description stay as they were until a row is
  // chosen or the selection is moved.
  firstNumber_ = static_cast<uint8_t>(page);
  FillGameFileList();
  DrawRows();
  if (area_.pixels != nullptr) {
    platform::WindowDraw(area_.window);
  }
}

void GameFileList::ScrollGameFileDescription(bool down) {
  const int count = static_cast<int>(lines_.size());
  int target = firstLine_;
  if (down) {
    // Scrolling goes by whole boxes while lines remain below. With 18 lines a box and 40 lines,
    // firstLine_ goes from 0 to 18 to 36 and stays there, since 36 + 18 is past the end.
    if (firstLine_ + linesPerBox_ < count) {
      target = firstLine_ + linesPerBox_;
    }
  } else {
    target = std::max(0, firstLine_ - linesPerBox_);
  }
  // One line at a time, each shown at least 10 ms after the last.
  while (firstLine_ != target) {
    // The clock starts before the drawing, so drawing time counts towards the step and a slow draw
    // adds no further wait.
    const uint32_t start = core::TimerNow();
    firstLine_ += target > firstLine_ ? 1 : -1;
    DrawGameFileDescription();
    if (area_.pixels != nullptr) {
      platform::WindowDraw(area_.window);
    }
    while (core::TimerElapsed(start) < kScrollStepMs) {
      os::SleepMs(1);
    }
  }
}

// With no file on the page, Start finishes the list the way Cancel does.
void GameFileList::StartGameFile() { Finish(filesFound_ == 0); }

void GameFileList::HandleListCode(int code) {
  switch (code) {
    case platform::kKeyUp:
    case platform::kKeyDown:
      MoveGameFileSelection(code == platform::kKeyDown);
      break;
    case kKeyPageUp:
    case kKeyPageDown:
      PageGameFileList(code == kKeyPageDown);
      break;
    default:
      HandleCode(code);
      break;
  }
}

void GameFileList::ChooseItem(int index) {
  switch (index) {
    case kGameFilePageBackItem:
    case kGameFilePageForwardItem:
      PageGameFileList(index == kGameFilePageForwardItem);
      break;
    case kGameFileScrollUpItem:
    case kGameFileScrollDownItem:
      ScrollGameFileDescription(index == kGameFileScrollDownItem);
      break;
    case kGameFileCancelItem:
      Finish(true);
      break;
    case kGameFileStartItem:
      StartGameFile();
      break;
    default:
      // What remains are the indexes 0 to 9, the rows.
      SelectGameFile(index);
      break;
  }
}

int RunGameFileList(int type, bool returnAfterChoice, bool teamSetup) {
  core::Settings& settings = core::GlobalSettings();
  const int rememberedType = settings.GetSettingInt(SettingKey::game_file_type);
  // The first showing opens on page 1. Later passes open on the last choice, because the number
  // chosen is stored below before anything can lead back here.
  settings.SetSettingInt(SettingKey::game_file_number, 1);
  for (;;) {
    int chosen = 0;
    {
      // The list lives in its own block so that it is destroyed before the options menu, the team
      // set-up or a game takes the screen; only the chosen number outlives it.
      GameFileList list(type);
      list.Setup();
      while (!list.done() && !list.cancelled()) {
        if (NetFront().NetworkSetup()) {
          NetFront().PollRemoteSetupChanged();
        }
        const int code = platform::GetInput();
        if (code == platform::kInputNothing) {
          os::SleepMs(kIdleMs);
          continue;
        }
        list.HandleListCode(code);
      }
      if (list.cancelled()) {
        return 0;
      }
      chosen = list.selected();
    }
    CurrentMissionCode() = static_cast<int16_t>(chosen);
    settings.SetSettingInt(SettingKey::game_file_number, chosen);
    settings.SetSettingInt(SettingKey::game_file_type, type);
    if (type == kGameFileTypeScenarios && !returnAfterChoice) {
      return 1;
    }
    // The options menu runs under the file type that was set when this function was entered. The
    // list's own type is put back straight after, whatever the answer, as the session finds its
    // file by it.
    settings.SetSettingInt(SettingKey::game_file_type, rememberedType);
    const int options = RunOptionsMenu(kOptionsMission);
    settings.SetSettingInt(SettingKey::game_file_type, type);
    if (options == 0) {
      continue;
    }
    if (type == kGameFileTypeScenarios) {
      game::SaveFileHeader header;
      // The scenario's clans go into the settings before the team set-up opens. A clan number
      // above kAlienClan is stored as 0, and an unreadable header leaves the settings alone.
      if (game::ReadSaveHeader(chosen, type, header, false)) {
        for (int team = 0; team < world::kPlayerTeams; ++team) {
          const int clan = header.teamClans[team];
          settings.SetSettingInt(TeamClanKey(team), clan <= world::kAlienClan ? clan : 0);
        }
      }
      if (RunTeamSetupMenu(teamSetup) == 0) {
        continue;
      }
    }
    // When the session returns, the loop builds the list again, so only cancelling the list leaves
    // from here.
    Session().PlayGameSession(game::kStartLoaded);
  }
}

}  // namespace menus
