// The campaign mission list: a campaign's nine missions with the ones its progress lets the
// player play, which are completed and which was skipped. No menu runs it yet: the New Game
// menu's Campaign Game is where it belongs, once the campaigns' missions exist.
#pragma once

#include <memory>

#include "menus/menu_items.h"
#include "screen/image_buffer.h"
#include "screen/window_rect.h"

namespace menus {

constexpr int kCampaignListItemCount = 15;
constexpr int kFirstCampaignItem = 0;  // the four campaigns' buttons
constexpr int kFirstMissionRowItem = 4;
constexpr int kCampaignListCancelItem = 13;
constexpr int kCampaignListDoneItem = 14;
constexpr int kCampaignMissionRows = 9;

// The index of the latest playable mission of campaign `campaign` by its progress setting: 8 once
// a later campaign is open, -1 when the campaign cannot be played yet (or the progress setting
// holds no mission code the campaigns can reach).
int PlayableCampaignMissions(int campaign);

class CampaignMissionList : public ItemMenu {
 public:
  CampaignMissionList();

  // Draws the list and creates its items; no campaign is chosen.
  void Setup();
  // Chooses the campaign when it can be played (its latest playable mission selected), else
  // says that the previous one must be completed first.
  void SelectCampaign(int campaign);
  // The row becomes the selected mission; choosing the selected one again ends the list.
  void SelectCampaignMission(int row);
  void DrawCampaignMissionList();

  int campaign() const { return campaign_; }
  int playable() const { return playable_; }
  int selectedMission() const { return selected_; }

 protected:
  void ChooseItem(int index) override;

 private:
  int campaign_ = -1;
  int playable_ = -1;
  int selected_ = 0;
  screen::WindowRect area_{};
  std::unique_ptr<screen::ImageBuffer> background_;
};

}  // namespace menus
