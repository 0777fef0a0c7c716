// The team set-up menu: who plays the red and the green team (a local human, the computer or
// nobody) and which clan each human team plays, before a custom scenario; one human against the
// computer ("Team Setup Menu") or several at one machine ("Hot Seat Menu").
#pragma once

#include <array>
#include <cstdint>

#include "core/setting_keys.h"
#include "menus/menu_items.h"
#include "screen/window_rect.h"
#include "world/team_info.h"

namespace menus {

constexpr int kTeamSetupItemCount = 10;
constexpr int kTeamHumanItem = 0;     // + team (red 0, green 1)
constexpr int kTeamComputerItem = 2;  // + team
constexpr int kTeamNoneItem = 4;      // + team
constexpr int kTeamClanItem = 6;      // + team
constexpr int kTeamCancelItem = 8;
constexpr int kTeamDoneItem = 9;

// The player types of the settings red_team_player .. magenta_team_player.
constexpr int kPlayerNone = 0;
constexpr int kPlayerHuman = 1;
constexpr int kPlayerComputer = 2;

inline constexpr char kTooFewPlayersMessage[] =
    "There must be at least two players to begin a new game.";
inline constexpr char kTooFewHumansMessage[] =
    "There must be at least two human players to begin a hot seat game.";

core::SettingKey TeamPlayerKey(int team);
core::SettingKey TeamClanKey(int team);

// Why the teams of the settings cannot begin a game, or null when they can: in team set-up mode
// fewer than two players, in hot-seat mode fewer than two humans.
const char* CheckTeamPlayers(bool teamSetupMode);

// The game settings a scenario's header carries, kept as they were and put back when the object
// goes (all but line_of_sight, which keeps the file's value).
class HeaderSettingsKept {
 public:
  HeaderSettingsKept();
  ~HeaderSettingsKept();
  HeaderSettingsKept(const HeaderSettingsKept&) = delete;
  HeaderSettingsKept& operator=(const HeaderSettingsKept&) = delete;

 private:
  std::array<int32_t, 16> kept_{};
};

class TeamSetupMenu : public ItemMenu {
 public:
  // `teamSetupMode`: one human against the computer; else hot seat.
  explicit TeamSetupMenu(bool teamSetupMode);

  // Sets the teams (from the chosen scenario's header for game file type 9), draws the menu.
  void Setup();

  void SetTeamHuman(int team);
  void SetTeamComputer(int team);
  void SetTeamNone(int team);
  // Whether the team is in the chosen scenario (always outside scenarios).
  bool present(int team) const { return present_[team]; }

 protected:
  void ChooseItem(int index) override;

 private:
  void TakeTeamsFromHeader();
  void DrawTeamMenu();
  void CreateTeamMenuButton(int team);
  void ChooseTeamClan(int team);
  void Done();

  const bool teamSetupMode_;
  bool scenario_ = false;
  std::array<bool, world::kPlayerTeams> present_{};
  screen::WindowRect area_{};
};

// Runs the menu: 1 when Done passed CheckTeamPlayers (the team names then set), 0 when cancelled.
int RunTeamSetupMenu(bool teamSetupMode);

}  // namespace menus
