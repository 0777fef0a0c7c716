// RunTeamSetupMenu: the red and green rows, the clan buttons and the check on Done.
#include "menus/team_setup.h"

#include <string>

#include "core/settings.h"
#include "game/save_file_header.h"
#include "game/save_slots.h"
#include "game/saved_game.h"
#include "menus/clan_menu.h"
#include "menus/menu_text.h"
#include "menus/net_front_end.h"
#include "menus/scenario_editing.h"
#include "platform/button.h"
#include "platform/text.h"
#include "platform/window_manager.h"
#include "screen/messages/show_message.h"
#include "screen/rle_image.h"
#include "screen/screen_layout.h"

namespace menus {
namespace {

using core::SettingKey;

// Runs the menu that assigns players to the red and green teams, with the global settings as its
// working state. RunTeamSetupMenu writes default player types, or Setup takes them from the
// scenario's header, and then the loop hands clicks to ChooseItem. Each choice changes a setting
// and has DrawTeamMenu rebuild the window from the settings, so the buttons hold no state of their
// own that must be kept in step. Done checks the player counts, writes the team names and ends the
// loop.
constexpr int kBackground = 3334;  // "SCRNMNUU"
constexpr int kRows = 2;           // red and green; the other teams keep their types
constexpr int kClanIcon = 879;     // + 2 x clan: the clan menu's pressed button
constexpr int kClanLogo = 1673;    // + clan: "CL60LOGO" ..
constexpr int kIconInset = 2;

// The order must match the kTeam..Item constants: pairs of red (y 73) and green (y 136) for human,
// computer, none and clan, then Cancel and Done.
constexpr std::array<MenuItem, kTeamSetupItemCount> kItems = {{
    {145, 73, 145, 73, 858, nullptr, 0, 3157},
    {145, 136, 145, 136, 858, nullptr, 0, 3157},
    {256, 73, 256, 73, 860, nullptr, 0, 3158},
    {256, 136, 256, 136, 860, nullptr, 0, 3158},
    {367, 73, 367, 73, 862, nullptr, 0, 3159},
    {367, 136, 367, 136, 862, nullptr, 0, 3159},
    {522, 73, 522, 73, 864, nullptr, 0, 3160},
    {522, 136, 522, 136, 866, nullptr, 0, 3160},
    {458, 451, 458, 451, 856, "Cancel", 27, 3162},
    {551, 451, 551, 451, 854, "Done", 13, 3164},
}};

constexpr const char* kDefaultNames[world::kPlayerTeams] = {
    "Red Team", "Green Team", "Blue Team", "Gray Team", "Yellow Team", "Magenta Team"};

// The OPTIONS section: the settings a scenario's header carries.
constexpr int kFirstOption = static_cast<int>(SettingKey::OPTIONS) + 1;
// The keys strictly between OPTIONS and PREFERENCES. The assertion ties the count to the 16 places
// of HeaderSettingsKept's array, so a setting added to the section stops the build until both are
// changed.
constexpr int kOptionCount = static_cast<int>(SettingKey::PREFERENCES) - kFirstOption;
static_assert(kOptionCount == 16);

core::Settings& Settings() { return core::GlobalSettings(); }
int PlayerType(int team) { return Settings().GetSettingInt(TeamPlayerKey(team)); }
void SetPlayerType(int team, int type) { Settings().SetSettingInt(TeamPlayerKey(team), type); }

bool IsScenarioFile() {
  return Settings().GetSettingInt(SettingKey::game_file_type) == game::kSaveMps;
}

// The menu's labels: the column heads, the rows' teams and the title (the fifth).
struct TeamLabel {
  screen::Rect rect;
  const char* text;
};

}  // namespace

// Relies on the six player keys following one another in team order; TeamClanKey relies on the
// same for the clan keys.
SettingKey TeamPlayerKey(int team) {
  return static_cast<SettingKey>(static_cast<int>(SettingKey::red_team_player) + team);
}

SettingKey TeamClanKey(int team) {
  return static_cast<SettingKey>(static_cast<int>(SettingKey::red_team_clan) + team);
}

// Counts over all teams, also those without a row in the menu. One human and one computer make 2
// and pass in team set-up mode, but fail in hot seat, where only humans count.
const char* CheckTeamPlayers(bool teamSetupMode) {
  int humans = 0;
  int computers = 0;
  for (int team = 0; team < world::kPlayerTeams; ++team) {
    humans += PlayerType(team) == kPlayerHuman ? 1 : 0;
    computers += PlayerType(team) == kPlayerComputer ? 1 : 0;
  }
  if (teamSetupMode) {
    return humans + computers < 2 ? kTooFewPlayersMessage : nullptr;
  }
  return humans < 2 ? kTooFewHumansMessage : nullptr;
}

HeaderSettingsKept::HeaderSettingsKept() {
  for (int n = 0; n < kOptionCount; ++n) {
    kept_[n] = Settings().GetSettingInt(static_cast<SettingKey>(kFirstOption + n));
  }
}

HeaderSettingsKept::~HeaderSettingsKept() {
  for (int n = 0; n < kOptionCount; ++n) {
    const auto key = static_cast<SettingKey>(kFirstOption + n);
    if (key != SettingKey::line_of_sight) {
      Settings().SetSettingInt(key, kept_[n]);
    }
  }
}

TeamSetupMenu::TeamSetupMenu(bool teamSetupMode)
    : ItemMenu(kItems.data(), kTeamSetupItemCount), teamSetupMode_(teamSetupMode) {
  // Stays true for all teams when no scenario is chosen or its header cannot be read.
  present_.fill(true);
}

void TeamSetupMenu::TakeTeamsFromHeader() {
  game::SaveFileHeader header;
  bool read = false;
  {
    // The block ends right after the read, so the settings are put back before the teams are set
    // below, and also when the read fails.
    const HeaderSettingsKept kept;
    read = game::ReadSaveHeader(Settings().GetSettingInt(SettingKey::game_file_number),
                                game::kSaveMps, header, true);
  }
  // Leaves the player types as they were in the settings.
  if (!read) {
    return;
  }
  bool humanGiven = false;
  for (int team = 0; team < world::kPlayerTeams; ++team) {
    const uint8_t kind = header.teamKinds[team];
    // A team of some other kind that is neither none nor out counts as present, yet gets the
    // player type none.
    const bool plays = kind == world::kTeamLocalHuman || kind == world::kTeamComputer;
    present_[team] = kind != world::kTeamNone && kind != world::kTeamOut;
    // The first playing team becomes the human and later ones computers, whichever of the two
    // kinds the file gave: computer, human, none turns into human, computer, none.
    SetPlayerType(team, !plays ? kPlayerNone : humanGiven ? kPlayerComputer : kPlayerHuman);
    humanGiven = humanGiven || plays;
  }
}

void TeamSetupMenu::Setup() {
  scenario_ = IsScenarioFile();
  if (scenario_) {
    TakeTeamsFromHeader();
  }
  DrawTeamMenu();
}

// Needs area_, which DrawTeamMenu sets before it creates the items.
void TeamSetupMenu::CreateTeamMenuButton(int team) {
  const int index = kTeamClanItem + team;
  CreateItem(index, area_);
  screen::Button* clanButton = button(index);
  if (clanButton == nullptr) {
    return;
  }
  int icon = kClanLogo;
  if (PlayerType(team) == kPlayerHuman && (teamSetupMode_ || scenario_)) {
    int clan = Settings().GetSettingInt(TeamClanKey(team));
    // A clan outside the known range is shown as clan 0; the setting itself is not changed.
    if (clan < 0 || clan > world::kAlienClan) {
      clan = 0;
    }
    // Clans 1 to 8 use the clan menu's pictures, so clan 3 gives 879 + 6 = 885; clan 0 and those
    // above 8 use the logos, so clan 0 gives 1673.
    icon = clan >= 1 && clan <= 8 ? kClanIcon + 2 * clan : kClanLogo + clan;
  }
  clanButton->DrawIcon(icon, kIconInset, kIconInset);
  // The library draws the button's own faces, which changed after it was registered.
  platform::ButtonSetImages(clanButton->id(), clanButton->UpPixels(), clanButton->DownPixels(),
                            nullptr, true);
}

// Also serves as the redraw after each change: the old items are destroyed and all ten made anew.
// Without a layout area it returns before touching them.
void TeamSetupMenu::DrawTeamMenu() {
  const screen::WindowRect* area = screen::GetLayoutRect(0);
  if (area == nullptr || area->pixels == nullptr) {
    return;
  }
  area_ = *area;
  DestroyItems();
  screen::DrawResourceImage(kBackground, area_, false, 0, 0);
  for (int index = kTeamSetupItemCount - 1; index >= 0; --index) {
    if (index == kTeamClanItem || index == kTeamClanItem + 1) {
      CreateTeamMenuButton(index - kTeamClanItem);
    } else {
      // The items below kTeamClanItem are toggles so that the chosen player type stays pressed;
      // Cancel and Done are plain buttons.
      CreateItem(index, area_, index < kTeamClanItem ? platform::kButtonToggle : 0);
    }
  }
  const char* title = ScenarioEditing() ? "Scenario Menu"
                      : teamSetupMode_  ? "Team Setup Menu"
                                        : "Hot Seat Menu";
  const TeamLabel labels[] = {
      {{145, 40, 478, 68}, "Players"},     {{20, 73, 140, 120}, "Red Team"},
      {{20, 136, 140, 183}, "Green Team"}, {{522, 50, 630, 68}, "Clan"},
      {{180, 4, 460, 32}, title},          {{20, 200, 620, 230}, "Choose who plays each team."},
  };
  for (size_t n = 0; n < std::size(labels); ++n) {
    // Labels 0 and 4, the Players head and the title, use font 1 and the rest font 5.
    platform::TextSetFont(n == 0 || n == 4 ? 1 : 5);
    DrawLabel(area_, {labels[n].rect, labels[n].text},
              n == 4 ? MenuTitleColours() : MenuLabelColours(), true, true);
  }
  for (int team = 0; team < kRows; ++team) {
    // One row's three choices, for green the items 1, 3 and 5. Grouping them makes a press release
    // the other two.
    const int items[] = {kTeamHumanItem + team, kTeamComputerItem + team, kTeamNoneItem + team};
    const int ids[] = {button(items[0])->id(), button(items[1])->id(), button(items[2])->id()};
    platform::ButtonCreateRadioGroup(3, ids);
    // A team the scenario lacks has its choices switched off.
    const bool rowOn = !scenario_ || present_[team];
    for (int item : items) {
      SetItemEnabled(item, rowOn);
    }
    const int type = PlayerType(team);
    // Types other than human and computer press the none button, so each row has one pressed.
    const int pressed = type == kPlayerHuman      ? items[0]
                        : type == kPlayerComputer ? items[1]
                                                  : items[2];
    button(pressed)->SetToggle(true);
    // In a scenario the clan cannot be changed here, nor for a team without a human.
    SetItemEnabled(kTeamClanItem + team, !scenario_ && type == kPlayerHuman);
  }
  platform::WindowDraw(area_.window);
}

void TeamSetupMenu::SetTeamHuman(int team) {
  if (teamSetupMode_) {
    // One human remains: the one that was takes the clicked team's old type.
    for (int other = 0; other < world::kPlayerTeams; ++other) {
      if (PlayerType(other) == kPlayerHuman) {
        // With red human and green computer, a click on green's human button makes red the
        // computer. If the clicked team is itself the human found, this writes back the same type.
        SetPlayerType(other, PlayerType(team));
        break;
      }
    }
  }
  SetPlayerType(team, kPlayerHuman);
  DrawTeamMenu();
}

void TeamSetupMenu::SetTeamComputer(int team) {
  SetPlayerType(team, kPlayerComputer);
  DrawTeamMenu();
}

void TeamSetupMenu::SetTeamNone(int team) {
  SetPlayerType(team, kPlayerNone);
  DrawTeamMenu();
}

void TeamSetupMenu::ChooseTeamClan(int team) {
  // The menu's own buttons go before the clan menu runs; DrawTeamMenu makes them again with the
  // clan chosen.
  DestroyItems();
  RunClanMenu(team);
  DrawTeamMenu();
}

void TeamSetupMenu::Done() {
  // A refusal shows the reason and leaves the menu open, with no name written.
  if (const char* problem = CheckTeamPlayers(teamSetupMode_); problem != nullptr) {
    screen::ShowMessage(problem, 1, 1, 1, 0);
    return;
  }
  bool named = false;
  char playerName[32] = {};
  Settings().GetSettingString(SettingKey::player_name, playerName, sizeof playerName);
  for (int team = 0; team < world::kPlayerTeams; ++team) {
    const auto key = static_cast<SettingKey>(static_cast<int>(SettingKey::red_team_name) + team);
    // Only the first human in team set-up mode takes the player's name; in hot seat all teams get
    // the default names.
    if (teamSetupMode_ && !named && PlayerType(team) == kPlayerHuman) {
      Settings().SetSettingString(key, playerName);
      named = true;
    } else {
      Settings().SetSettingString(key, kDefaultNames[team]);
    }
  }
  Finish(false);
}

// Tests the ranges from the top down, so each needs only its lower bound: item 5 is past
// kTeamNoneItem and gives team 1. Cancel (8) and Done (9) must come first, since they also lie
// above kTeamClanItem.
void TeamSetupMenu::ChooseItem(int index) {
  if (index == kTeamCancelItem) {
    Finish(true);
  } else if (index == kTeamDoneItem) {
    Done();
  } else if (index >= kTeamClanItem) {
    ChooseTeamClan(index - kTeamClanItem);
  } else if (index >= kTeamNoneItem) {
    SetTeamNone(index - kTeamNoneItem);
  } else if (index >= kTeamComputerItem) {
    SetTeamComputer(index - kTeamComputerItem);
  } else {
    SetTeamHuman(index);
  }
}

int RunTeamSetupMenu(bool teamSetupMode) {
  // For a scenario the types are left to Setup, which reads them from the header. Otherwise each
  // opening starts afresh with two players, and the clans keep their settings.
  if (!IsScenarioFile()) {
    SetPlayerType(0, kPlayerHuman);
    SetPlayerType(1, teamSetupMode ? kPlayerComputer : kPlayerHuman);
    for (int team = 2; team < world::kPlayerTeams; ++team) {
      SetPlayerType(team, kPlayerNone);
    }
  }
  TeamSetupMenu menu(teamSetupMode);
  menu.Setup();
  menu.RunLoop(NetFront().NetworkSetup());
  return menu.done() ? 1 : 0;
}

}  // namespace menus
