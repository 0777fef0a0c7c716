// RunOptionsMenu: the groups of choices, their drawing and what Done and Cancel keep.
#include "menus/options_menu.h"

#include <algorithm>
#include <string>

#include "core/settings.h"
#include "game/save_slots.h"
#include "menus/menu_background.h"
#include "menus/menu_text.h"
#include "menus/net_front_end.h"
#include "menus/resource_levels.h"
#include "menus/scenario_editing.h"
#include "platform/text.h"
#include "platform/window_manager.h"
#include "screen/rle_image.h"
#include "world/game_flow_state.h"

namespace menus {
namespace {

using core::SettingKey;

constexpr int kBackground = 3333;  // "SCRNMNUO"
constexpr int kLabelFont = 5;
constexpr int kChoiceClick = 3189;
constexpr int kHotSeatFileType = 3;

// The value tables run in parallel with the label tables below them: position n in one belongs to
// position n in the other, and both need as many entries as the group's count in kGroups.
constexpr int kOpponents[] = {0, 1, 2, 3, 4, 5};
constexpr const char* kOpponentLabels[] = {"Clueless", "Apprentice", "Average",
                                           "Expert",   "Master",     "God"};
// Must stay in ascending order, because kLastNotAbove keeps the last entry that is not above the
// setting. A stored 0 to 59 therefore frames "No Limit".
constexpr int kTimers[] = {0, 60, 120, 240, 360};
constexpr const char* kTimerLabels[] = {"No Limit", "60 seconds", "120", "240", "360"};
constexpr int kEndTurns[] = {0, 15, 30, 60, 90};
constexpr const char* kEndTurnLabels[] = {"None", "15 seconds", "30", "60", "90"};
// Ascending too, for kFirstNotBelow, which stops at the first entry that reaches the setting. A
// stored 121 to 10000 frames "No Limit", and anything larger frames nothing.
constexpr int kPauses[] = {0, 30, 60, 120, 10000};
constexpr const char* kPauseLabels[] = {"None", "30 seconds", "60", "120", "No Limit"};
constexpr int kPlayModes[] = {0, 1, 2};
constexpr const char* kPlayModeLabels[] = {"Turn Based", "Simultaneous Moves", "Real Time"};
// These three tables hold just their own positions, so groups of the same size share them and the
// setting's value is the position of the choice.
constexpr int kTwo[] = {0, 1};
constexpr int kThree[] = {0, 1, 2};
constexpr int kFive[] = {0, 1, 2, 3, 4};
constexpr const char* kSightLabels[] = {"Disabled", "Enabled"};
constexpr int kCredits[] = {0, 50, 150, 200, 250};
constexpr const char* kCreditLabels[] = {"None", "Low", "Normal", "High", "Too Much!"};
constexpr const char* kLevelLabels[] = {"Poor", "Medium", "Rich"};
constexpr const char* kAlienLabels[] = {"None", "Rare", "Common"};
constexpr const char* kVictoryLabels[] = {"Kill All Mining Stations", "Kill All Enemy Units",
                                          "Capture The Flag", "Kill All Animals",
                                          "Custom Victory Conditions"};
constexpr const char* kFlagTypeLabels[] = {"Mobile", "Stationary"};
constexpr const char* kPlacementLabels[] = {"At Base", "Random"};
constexpr const char* kNumberLabels[] = {"Majority", "All"};
constexpr const char* kTimingLabels[] = {"2 Minutes", "Immediate", "At Base"};

using F = OptionGroup::Framing;
// Each row gives the key, first item, count, values, labels, framing, the first choice's rectangle
// and the step between choices. The item ranges must follow one another without gaps or overlap:
// they fill 0 to 53, and Cancel and Done take 54 and 55. Adding a choice moves every later first,
// both button indices and kOptionsItemCount.
constexpr OptionGroup kGroups[] = {
    {SettingKey::opponent, 0, 6, kOpponents, kOpponentLabels, F::kExact, 21, 70, 175, 82, 13},
    {SettingKey::timer, 6, 5, kTimers, kTimerLabels, F::kLastNotAbove, 240, 83, 317, 95, 13},
    {SettingKey::endturn, 11, 5, kEndTurns, kEndTurnLabels, F::kLastNotAbove, 318, 83, 396, 95, 13},
    {SettingKey::pause_max_time, 16, 5, kPauses, kPauseLabels, F::kFirstNotBelow, 240, 70, 396, 82,
     13},
    {SettingKey::play_mode, 21, 3, kPlayModes, kPlayModeLabels, F::kExact, 463, 70, 616, 82, 13},
    {SettingKey::line_of_sight, 24, 2, kTwo, kSightLabels, F::kExact, 21, 223, 91, 235, 13},
    {SettingKey::start_gold, 26, 5, kCredits, kCreditLabels, F::kExact, 250, 210, 396, 222, 13},
    {SettingKey::raw_resource, 31, 3, kThree, kLevelLabels, F::kExact, 463, 237, 539, 249, 13},
    {SettingKey::gold_resource, 34, 3, kThree, kLevelLabels, F::kExact, 539, 237, 616, 249, 13},
    {SettingKey::alien_life, 37, 3, kThree, kAlienLabels, F::kExact, 92, 223, 175, 235, 13},
    {SettingKey::victory_type, 40, 5, kFive, kVictoryLabels, F::kExact, 21, 361, 200, 372, 12},
    {SettingKey::flag_type, 45, 2, kTwo, kFlagTypeLabels, F::kExact, 212, 361, 300, 372, 12},
    {SettingKey::flag_start, 47, 2, kTwo, kPlacementLabels, F::kExact, 312, 361, 400, 372, 12},
    {SettingKey::flag_count, 49, 2, kTwo, kNumberLabels, F::kExact, 412, 361, 500, 372, 12},
    {SettingKey::flag_time, 51, 3, kThree, kTimingLabels, F::kExact, 512, 361, 600, 372, 12},
};
// Positions in kGroups, so both must list the groups in the same order. The order also matters to
// the code that works on ranges: EnableTimers runs from the timer group up to the play mode group,
// DrawAll starts its loop at play mode, and the flag groups come after the victory group.
enum GroupIndex {
  kOpponentGroup,
  kTimerGroup,
  kEndTurnGroup,
  kPauseGroup,
  kPlayModeGroup,
  kSightGroup,
  kCreditGroup,
  kRawGroup,
  kGoldGroup,
  kAlienGroup,
  kVictoryGroup,
  kFlagTypeGroup,
  kPlacementGroup,
  kNumberGroup,
  kTimingGroup,
};

// The headings over the groups; a heading belongs to the group it names.
struct Heading {
  int group;
  MenuLabel label;
};
constexpr Heading kHeadings[] = {
    {kOpponentGroup, {{21, 56, 175, 69}, "Computer Opponent"}},
    {kTimerGroup, {{240, 56, 396, 69}, "Turn Timers"}},
    {kTimerGroup, {{240, 70, 317, 82}, "Turn Limit"}},
    {kEndTurnGroup, {{318, 70, 396, 82}, "End Turn"}},
    {kPauseGroup, {{240, 56, 396, 69}, "Pause Time"}},
    {kPlayModeGroup, {{463, 56, 616, 69}, "Play Mode"}},
    {kSightGroup, {{21, 209, 91, 222}, "Line of sight"}},
    {kAlienGroup, {{92, 209, 175, 222}, "Alien Animals"}},
    {kCreditGroup, {{250, 196, 396, 209}, "Starting Credit"}},
    {kRawGroup, {{463, 209, 616, 222}, "Resource Levels"}},
    {kRawGroup, {{463, 223, 539, 236}, "Raw Material"}},
    {kGoldGroup, {{539, 223, 616, 236}, "Gold"}},
    {kVictoryGroup, {{21, 347, 200, 360}, "Victory Conditions"}},
    {kFlagTypeGroup, {{212, 347, 300, 360}, "Flag Types"}},
    {kPlacementGroup, {{312, 347, 400, 360}, "Placement"}},
    {kNumberGroup, {{412, 347, 500, 360}, "Number"}},
    {kTimingGroup, {{512, 347, 600, 360}, "Timing"}},
};

// Cancel puts these back (victory_type only outside the network modes).
constexpr SettingKey kKept[] = {
    SettingKey::play_mode,  SettingKey::line_of_sight,  SettingKey::timer,
    SettingKey::endturn,    SettingKey::pause_max_time, SettingKey::start_gold,
    SettingKey::opponent,   SettingKey::raw_resource,   SettingKey::gold_resource,
    SettingKey::alien_life, SettingKey::victory_type,
};

// The menu holds no copy of the current choices. ChooseItem writes a click straight to the
// settings, and drawing and enabling read it back through here.
int Setting(SettingKey key) { return core::GlobalSettings().GetSettingInt(key); }

// Builds the choices from kGroups, moving each rectangle down by n steps. Item 8, the third turn
// limit, has n = 2 and a shift of 26, so it runs from top 109 to bottom 121. Choices have no
// picture and no label here, since DrawGroup writes their texts itself.
std::array<MenuItem, kOptionsItemCount> MakeItems() {
  std::array<MenuItem, kOptionsItemCount> items{};
  for (const OptionGroup& group : kGroups) {
    for (int n = 0; n < group.count; ++n) {
      const int shift = n * group.step;
      items[group.first + n] = {group.left,  static_cast<int16_t>(group.top + shift),
                                group.right, static_cast<int16_t>(group.bottom + shift),
                                -1,          nullptr,
                                0,           kChoiceClick};
    }
  }
  items[kOptionsCancelItem] = {458, 451, 458, 451, 822, "Cancel", 27, 3162};
  items[kOptionsDoneItem] = {551, 451, 551, 451, 820, "Done", 13, 3164};
  return items;
}

bool IsNetworkMode(int mode) { return mode == kOptionsHost || mode == kOptionsGuest; }

}  // namespace

const std::array<MenuItem, kOptionsItemCount>& OptionsMenuItems() {
  // Built on the first call and kept for the rest of the program, so the pointer that the
  // OptionsMenu constructor hands to ItemMenu stays valid.
  static const std::array<MenuItem, kOptionsItemCount> items = MakeItems();
  return items;
}

const OptionGroup* OptionGroupOfItem(int item) {
  for (const OptionGroup& group : kGroups) {
    if (item >= group.first && item < group.first + group.count) {
      return &group;
    }
  }
  return nullptr;
}

// With the timer values 0, 60, 120, 240, 360, a setting of 100 passes 0 and 60 and gives 1, "60
// seconds". With the pause values 0, 30, 60, 120, 10000, a setting of 45 stops at 60 and gives 2.
// An exact group gives -1 for a value outside its table, such as a starting credit of 100.
int FramedChoice(const OptionGroup& group, int value) {
  int framed = -1;
  for (int n = 0; n < group.count; ++n) {
    const int choice = group.values[n];
    switch (group.framing) {
      case OptionGroup::kExact:
        if (choice == value) {
          return n;
        }
        break;
      case OptionGroup::kLastNotAbove:
        // No early return here: a later entry may still fit, so the loop goes on and the last
        // match wins.
        if (choice <= value) {
          framed = n;
        }
        break;
      case OptionGroup::kFirstNotBelow:
        if (choice >= value) {
          return n;
        }
        break;
    }
  }
  return framed;
}

OptionsMenu::OptionsMenu(int mode)
    : ItemMenu(OptionsMenuItems().data(), kOptionsItemCount), mode_(mode) {}

bool OptionsMenu::Shown(const OptionGroup& group) const {
  // The position comes from the address, so the group must be an element of kGroups itself; a copy
  // would give a meaningless index.
  const int index = static_cast<int>(&group - kGroups);
  const bool fullGame = mode_ == kOptionsAll || mode_ == kOptionsHost;
  const bool realTime = Setting(SettingKey::play_mode) == world::kPlayModeRealTime;
  switch (index) {
    case kOpponentGroup:
      return !IsNetworkMode(mode_);
    case kTimerGroup:
    case kEndTurnGroup:
      return !realTime;
    case kPauseGroup:
      return realTime;
    case kPlayModeGroup:
      return mode_ != kOptionsGuest;
    case kSightGroup:
      return true;
    // A guest sees this group although Setup creates no buttons for it, so DrawGroup shows all its
    // choices dimmed.
    case kAlienGroup:
      return mode_ != kOptionsMission;
    case kCreditGroup:
      return fullGame && !ScenarioEditing();
    default:  // resources and the victory section
      return fullGame;
  }
}

// Decides the colours only. The first button stands for the whole group, which works because
// EnableTimers switches the buttons of a group together and Setup leaves out choices from the end
// of a group, not from its start.
bool OptionsMenu::Active(const OptionGroup& group) const {
  if (button(group.first) == nullptr || !button(group.first)->enabled()) {
    return false;
  }
  return group.first < kGroups[kFlagTypeGroup].first ||
         Setting(SettingKey::victory_type) == 2;  // the flags only for Capture The Flag
}

void OptionsMenu::Setup() {
  core::Settings& settings = core::GlobalSettings();
  // Has to come before the changes to play_mode and victory_type below, so that Cancel brings back
  // the values from before the menu opened. kept_ runs parallel to kKept and needs the same number
  // of entries.
  for (size_t i = 0; i < std::size(kKept); ++i) {
    kept_[i] = settings.GetSettingInt(kKept[i]);
  }
  const bool hotSeat = settings.GetSettingInt(SettingKey::game_file_type) == kHotSeatFileType;
  // Set before EnableTimers and DrawAll, which read play_mode to choose between the turn timers
  // and the pause time.
  if (hotSeat) {
    settings.SetSettingInt(SettingKey::play_mode, world::kPlayModeTurns);
  }
  const bool fullGame = mode_ == kOptionsAll || mode_ == kOptionsHost;
  // Only the victory types shown can stay chosen.
  const int victoryTypes = ScenarioEditing() ? 5 : 3;
  // Outside scenario editing a stored 4 is not below 3 and becomes 0, "Kill All Mining Stations".
  // Without the reset no choice on screen would be framed. In the mission and guest modes the
  // setting is left alone, as the group is not shown there.
  if (fullGame && settings.GetSettingInt(SettingKey::victory_type) >= victoryTypes) {
    settings.SetSettingInt(SettingKey::victory_type, 0);
  }
  if (!DrawMenuBackground(kBackground, &area_)) {
    return;
  }
  background_ = GrabMenuBackground(area_);
  for (int index = kOptionsItemCount - 1; index >= 0; --index) {
    const OptionGroup* group = OptionGroupOfItem(index);
    // Items that no branch below matches keep true: the turn limits, end turn, pause times and
    // line of sight exist in every mode. Timers and pause times are both created although only one
    // set shows at a time, so that a change of play mode only has to enable one and disable the
    // other.
    bool create = true;
    if (group == nullptr) {
      create = true;
    } else if (group == &kGroups[kOpponentGroup]) {
      create = !IsNetworkMode(mode_);
    } else if (group == &kGroups[kPlayModeGroup]) {
      // A hot-seat game is played turn by turn: its only choice is "Turn Based".
      create = mode_ != kOptionsGuest && (!hotSeat || index == group->first);
    } else if (group == &kGroups[kCreditGroup]) {
      create = fullGame && !ScenarioEditing();
    } else if (group == &kGroups[kVictoryGroup]) {
      create = fullGame && index - group->first < victoryTypes;
    } else if (index >= kGroups[kCreditGroup].first) {
      create = fullGame;
    }
    if (create) {
      CreateItem(index, area_);
    }
  }
  // Runs before DrawAll because Active looks at the buttons' enabled state to pick the colours.
  EnableTimers();
  DrawMenuTitle(area_, "Options Menu");
  DrawAll();
  platform::WindowDraw(area_.window);
}

void OptionsMenu::EnableTimers() {
  const bool realTime = Setting(SettingKey::play_mode) == world::kPlayModeRealTime;
  for (int index = kGroups[kTimerGroup].first; index < kGroups[kPlayModeGroup].first; ++index) {
    const bool pause = index >= kGroups[kPauseGroup].first;
    // The wanted state is pause == realTime: pause items are on in real time, turn timers in the
    // other play modes. Missing buttons are skipped, and only a button whose state differs is
    // switched.
    if (button(index) != nullptr && button(index)->enabled() != (pause == realTime)) {
      SetItemEnabled(index, pause == realTime);
    }
  }
}

// Redraws one group from nothing, so it can be called again after any change. The background goes
// back first, which wipes the old frame and texts and, for a group that is no longer shown, is all
// that happens.
void OptionsMenu::DrawGroup(const OptionGroup& group) {
  if (area_.pixels == nullptr) {
    return;
  }
  const int index = static_cast<int>(&group - kGroups);
  // Spans all the choices and reaches up to the group's highest heading. For the computer opponent
  // that is top 56, from the heading, to bottom 82 + 5 * 13 + 1 = 148.
  screen::Rect box{group.left, group.top, group.right,
                   group.bottom + (group.count - 1) * group.step + 1};
  for (const Heading& heading : kHeadings) {
    if (heading.group == index) {
      box.top = std::min(box.top, heading.label.rect.top);
    }
  }
  background_->DrawPart(area_, box);
  if (!Shown(group)) {
    return;
  }
  const screen::ColourStyle colours = Active(group) ? MenuLabelColours() : MenuDimmedColours();
  platform::TextSetFont(kLabelFont);
  for (const Heading& heading : kHeadings) {
    if (heading.group == index) {
      DrawLabel(area_, heading.label, MenuTitleColours(), true, true);
    }
  }
  const int framed = FramedChoice(group, Setting(group.key));
  // Tells two cases apart. If some choices have buttons, those without are left out, as with the
  // victory types reserved for scenario editing. If none has, the group is for reading only and
  // all its choices are drawn.
  bool offered = false;
  for (int n = 0; n < group.count; ++n) {
    offered = offered || button(group.first + n) != nullptr;
  }
  for (int n = 0; n < group.count; ++n) {
    if (offered && button(group.first + n) == nullptr) {
      continue;  // a choice of the group that is not offered
    }
    const MenuItem& entry = item(group.first + n);
    MenuLabel label{{entry.left, entry.top, entry.right, entry.bottom + 1}, group.labels[n]};
    // Declared outside the if because label.text points into it until DrawLabelFrame has run. A
    // credit choice reads "Normal  150".
    std::string text;
    if (group.key == SettingKey::start_gold) {
      text = std::string(group.labels[n]) + "  " + std::to_string(group.values[n]);
      label.text = text.c_str();
    }
    DrawLabel(area_, label, colours, false, false);
    if (n == framed) {
      DrawLabelFrame(area_, label, MenuHighlightColour());
    }
  }
}

void OptionsMenu::DrawAll() {
  // The timer groups and the pause group share their place: the one not shown is drawn first.
  const bool realTime = Setting(SettingKey::play_mode) == world::kPlayModeRealTime;
  // Order matters because DrawGroup restores the background even for a hidden group: drawn last,
  // the hidden one would wipe the visible one from the shared area.
  if (realTime) {
    DrawGroup(kGroups[kTimerGroup]);
    DrawGroup(kGroups[kEndTurnGroup]);
    DrawGroup(kGroups[kPauseGroup]);
  } else {
    DrawGroup(kGroups[kPauseGroup]);
    DrawGroup(kGroups[kTimerGroup]);
    DrawGroup(kGroups[kEndTurnGroup]);
  }
  for (int index = kPlayModeGroup; index <= kTimingGroup; ++index) {
    DrawGroup(kGroups[index]);
  }
  DrawGroup(kGroups[kOpponentGroup]);
}

void OptionsMenu::ChooseItem(int index) {
  if (index == kOptionsCancelItem) {
    Cancel();
    return;
  }
  if (index == kOptionsDoneItem) {
    Done();
    return;
  }
  const OptionGroup* group = OptionGroupOfItem(index);
  if (group == nullptr) {
    return;
  }
  core::GlobalSettings().SetSettingInt(group->key, group->values[index - group->first]);
  if (group->key == SettingKey::play_mode) {
    // Comes before DrawAll; otherwise the groups that have just appeared would still have disabled
    // buttons and be drawn dimmed.
    EnableTimers();
    DrawAll();
  } else if (group->key == SettingKey::victory_type) {
    // The flag groups are redrawn as well, since Active dims or lights them by the victory type.
    for (int other = kVictoryGroup; other <= kTimingGroup; ++other) {
      DrawGroup(kGroups[other]);
    }
  } else {
    DrawGroup(*group);
  }
  if (area_.pixels != nullptr) {
    platform::WindowDraw(area_.window);
  }
}

// The choices are already in the settings by now, so only what depends on them is left to do. A
// guest does not set CurrentVictoryType from its own setting.
void OptionsMenu::Done() {
  ApplyResourceLevels();
  if (mode_ != kOptionsGuest) {
    core::CurrentVictoryType = static_cast<int16_t>(Setting(SettingKey::victory_type));
  }
  Finish(false);
}

void OptionsMenu::Cancel() {
  core::Settings& settings = core::GlobalSettings();
  for (size_t i = 0; i < std::size(kKept); ++i) {
    if (kKept[i] != SettingKey::victory_type || !IsNetworkMode(mode_)) {
      settings.SetSettingInt(kKept[i], kept_[i]);
    }
  }
  Finish(true);
}

int RunOptionsMenu(int mode) {
  OptionsMenu menu(mode);
  // Setup has to run before the loop: it stores the values Cancel writes back and creates the
  // buttons.
  menu.Setup();
  menu.RunLoop(NetFront().NetworkSetup());
  return menu.result();
}

}  // namespace menus
