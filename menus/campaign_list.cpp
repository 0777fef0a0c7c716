// The campaign mission list's handlers and drawing.
#include "menus/campaign_list.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/settings.h"
#include "game/mission_names.h"
#include "menus/campaign_progress.h"
#include "menus/menu_background.h"
#include "menus/menu_text.h"
#include "platform/text.h"
#include "platform/window_manager.h"
#include "screen/rle_image.h"
#include "screen/screen_color.h"

namespace menus {
namespace {

// Lets the player choose a campaign and one of its missions, with the finished and skipped ones
// marked. ChooseItem passes a campaign button to SelectCampaign and a row to
// SelectCampaignMission; these set campaign_, playable_ and selected_, from which
// DrawCampaignMissionList repaints the list box. Done, or choosing the selected row again, ends
// the menu. Progress and skips are kept in the settings as mission codes: the tens are the
// campaign plus one, the units the row plus one.
constexpr int kBackground = 3361;  // "SCRNCAMU"
constexpr int kRowHeight = 26;
constexpr int kStateWidth = 150;  // "Completed" or "Skipped" at the right of a row
constexpr int kTextInset = 4;
constexpr int kMessageFont = 1;
constexpr int kRowFont = 5;
constexpr screen::Rect kListBox{30, 150, 607, 385};
// The highest progress a campaign reaches: past the last mission of the last campaign.
constexpr int kLastProgress = kLastMissionCode + 2;

constexpr std::array<MenuItem, kCampaignListItemCount> MakeItems() {
  std::array<MenuItem, kCampaignListItemCount> items{};
  for (int n = 0; n < 4; ++n) {
    // The four campaign buttons stand 150 pixels apart, at 30, 180, 330 and 480.
    const auto x = static_cast<int16_t>(30 + 150 * n);
    items[kFirstCampaignItem + n] = {x, 100, x, 100, 828 + 2 * n, nullptr, 0, 3155};
  }
  for (int row = 0; row < kCampaignMissionRows; ++row) {
    // Each row begins where the one above ends: row 0 covers 150 to 176, row 1 covers 176 to 202.
    items[kFirstMissionRowItem + row] = {30,  static_cast<int16_t>(150 + kRowHeight * row),
                                         607, static_cast<int16_t>(176 + kRowHeight * row),
                                         -1,  nullptr,
                                         0,   3155};
  }
  items[kCampaignListCancelItem] = {458, 451, 458, 451, 844, "Cancel", 27, 3162};
  items[kCampaignListDoneItem] = {551, 451, 551, 451, 842, "Done", 13, 3164};
  return items;
}
constexpr std::array<MenuItem, kCampaignListItemCount> kItems = MakeItems();

int Progress(int campaign) {
  return core::GlobalSettings().GetSettingInt(CampaignProgressKey(campaign));
}

}  // namespace

int PlayableCampaignMissions(int campaign) {
  const int progress = Progress(campaign);
  // A stored value outside the known range opens no campaign at all.
  if (progress < 0 || progress > kLastProgress) {
    return -1;
  }
  const int open = game::CampaignOfMissionCode(progress);
  if (campaign < open || progress >= 50) {
    return kCampaignMissionRows;  // every mission, the last one included
  }
  if (campaign != open && campaign != 1) {
    return -1;
  }
  // Progress 23 gives 2: rows 0 and 1 are done and row 2 is the next to play. The lower bound
  // matters for a units digit of 0, which would give -1, the answer for a closed campaign.
  return std::max(progress % 10 - 1, 0);
}

CampaignMissionList::CampaignMissionList() : ItemMenu(kItems.data(), kCampaignListItemCount) {}

void CampaignMissionList::Setup() {
  if (!DrawMenuBackground(kBackground, &area_)) {
    return;
  }
  // Grabbed before any item or text is drawn, so that the list box can later be wiped back to the
  // bare background.
  background_ = GrabMenuBackground(area_);
  for (int index = kCampaignListItemCount - 1; index >= 0; --index) {
    CreateItem(index, area_);
  }
  DrawCampaignMissionList();
  platform::WindowDraw(area_.window);
}

void CampaignMissionList::SelectCampaign(int campaign) {
  const int playable = PlayableCampaignMissions(campaign);
  // Only the picture changes for a closed campaign; campaign_, playable_ and selected_ keep the
  // earlier choice.
  if (playable < 0) {
    if (area_.pixels != nullptr) {
      background_->DrawPart(area_, kListBox);
      platform::TextSetFont(kMessageFont);
      DrawLabel(area_,
                {kListBox,
                 "You cannot play this campaign unit you have completed the previous "
                 "campaign.\n\nPlease select another campaign."},
                MenuLabelColours(), true, false);
      platform::WindowDraw(area_.window);
    }
    return;
  }
  campaign_ = campaign;
  playable_ = playable;
  // Preselects the next mission to play. In a finished campaign playable is one past the last row,
  // so the last row is taken instead.
  selected_ = std::min(playable, kCampaignMissionRows - 1);
  DrawCampaignMissionList();
  if (area_.pixels != nullptr) {
    platform::WindowDraw(area_.window);
  }
}

void CampaignMissionList::SelectCampaignMission(int row) {
  if (row == selected_) {
    Finish(false);
    return;
  }
  selected_ = row;
  DrawCampaignMissionList();
  if (area_.pixels != nullptr) {
    platform::WindowDraw(area_.window);
  }
}

void CampaignMissionList::DrawCampaignMissionList() {
  if (area_.pixels != nullptr) {
    background_->DrawPart(area_, kListBox);
  }
  // Without a chosen campaign there is no settings key to ask for, and 0 matches no row's code.
  const int skipped =
      campaign_ < 0 ? 0 : core::GlobalSettings().GetSettingInt(CampaignSkippedKey(campaign_));
  for (int row = kCampaignMissionRows - 1; row >= 0; --row) {
    const bool open = campaign_ >= 0 && row <= playable_;
    // Set even when there is nothing to draw on, so that the rows that can be chosen always follow
    // campaign_ and playable_.
    SetItemEnabled(kFirstMissionRowItem + row, open);
    if (!open || area_.pixels == nullptr) {
      continue;
    }
    const MenuItem& entry = kItems[kFirstMissionRowItem + row];
    screen::ColourStyle colours = MenuLabelColours();
    if (row == selected_) {
      colours.light = MenuHighlightColour();
    }
    const std::string text =
        "Mission " + std::to_string(row + 1) + ". " + game::MissionTitles[campaign_][row];
    platform::TextSetFont(kRowFont);
    DrawLabel(area_,
              {{entry.left + kTextInset, entry.top, entry.right - kStateWidth, entry.bottom},
               text.c_str()},
              colours, false, false);
    // The row equal to playable_ is open but not yet played, so it gets no state text.
    if (row < playable_) {
      // Campaign 1 and row 2 make code 23. The settings hold one skipped code per campaign, so at
      // most one row reads "Skipped".
      const int code = (campaign_ + 1) * 10 + row + 1;
      screen::ColourStyle stateColours = MenuLabelColours();
      if (code == skipped) {
        stateColours.light = MenuDimmedColours().light;
      }
      const char* state = code == skipped ? "Skipped" : "Completed";
      // A little more than the text's width, so that it is never wrapped.
      const int width = platform::TextGetStringWidth(state) + 2;
      DrawLabel(
          area_,
          {{entry.right - kTextInset - width, entry.top, entry.right - kTextInset, entry.bottom},
           state},
          stateColours, false, false);
    }
  }
}

void CampaignMissionList::ChooseItem(int index) {
  // The rows are recognised below by a lower bound alone, so Cancel and Done must be dealt with
  // first, and the campaign buttons must have smaller indices than the rows.
  if (index == kCampaignListCancelItem) {
    Finish(true);
  } else if (index == kCampaignListDoneItem) {
    // Done has no effect until a campaign has been chosen.
    if (campaign_ >= 0) {
      Finish(false);
    }
  } else if (index >= kFirstMissionRowItem) {
    SelectCampaignMission(index - kFirstMissionRowItem);
  } else {
    SelectCampaign(index - kFirstCampaignItem);
  }
}

}  // namespace menus
