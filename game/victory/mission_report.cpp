// ShowMissionReport and DrawMissionReport.
#include "game/victory/mission_report.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/resources.h"
#include "core/setting_keys.h"
#include "core/settings.h"
#include "game/menu_services.h"
#include "game/victory/mission_goals.h"
#include "game/victory/report_typist.h"
#include "game/victory/victory_state.h"
#include "net/game_end_reports.h"
#include "net/net_state.h"
#include "os/ticks.h"
#include "os/trace.h"
#include "platform/input.h"
#include "platform/keyboard.h"
#include "platform/text.h"
#include "platform/window_manager.h"
#include "screen/button.h"
#include "screen/mouse_cursors.h"
#include "screen/rle_image.h"
#include "screen/screen_color.h"
#include "screen/sprite.h"
#include "screen/window.h"
#include "sound/sound_manager.h"
#include "world/game_flow_state.h"
#include "world/game_timer.h"
#include "world/net_services.h"
#include "world/screen_services.h"
#include "world/sound_services.h"
#include "world/team_info.h"

namespace game {
namespace {

// Brings a decided game to its end and back to the menus. ShowMissionReport quiets the game and
// closes its menus, then hands a campaign result to the briefing, or tells the network and runs
// the report window. RunReportWindow gives DrawMissionReport a fresh typist for each drawing and
// returns only when the player leaves or the window cannot open. The table is filled column by
// column: ColumnsOf picks the columns by victory type, and each column has a function that turns a
// team number into the text of its cell.
constexpr int kVictoryVoice = 2033;
constexpr int kVictoryMusic = 3134;
constexpr int kDefeatMusic = 3135;
constexpr int kBriefingSuccess = 1;
constexpr int kBriefingFailure = 2;

constexpr int kReportFont = 1;
constexpr int kOkX = 271;
constexpr int kOkY = 449;
constexpr uint32_t kIdleMs = 10;

// The report's layout, in the window's pixels.
constexpr int kTitleX = 80;
constexpr int kTitleY = 12;
constexpr int kTitleWidth = 480;
constexpr int kTableTop = 80;
// Darken takes its bottom as outside, so callers pass this plus 1.
constexpr int kTableBottom = 360;  // inside
constexpr int kRowHeight = 40;
// One row height below kTableTop, which leaves the first 40 pixels to the headers; six rows from
// here end at 359, still within the table.
constexpr int kFirstRowY = 120;
constexpr int kPlayerLeft = 12;
constexpr int kNumberWidth = 20;
constexpr int kFirstColumnX = 117;  // the player column ends where the first column begins
constexpr int kColumnWidth = 57;
// Nine columns of 57 pixels from 117 end at 630. The second victory type uses all nine, so a
// further column there would not be drawn.
constexpr int kMaxColumns = 9;
constexpr int kResultX = 160;
constexpr int kResultY = 380;
constexpr int kResultWidth = 320;
constexpr int kResultHeight = 40;
constexpr int kPlateBottom = 475;
constexpr int kTeamNameBytes = 32;

// The objective of each victory type, which the report names.
constexpr const char* kObjectives[kVictoryTypeCount] = {
    "Kill All Mining Stations", "Kill All Enemy Units", "Capture The Flag", "Kill All Animals",
    "Custom Victory Conditions"};

world::ScreenServices& Screen() { return world::Services<world::ScreenServices>(); }

// Neither index is checked; the report passes only teams below kPlayerTeams.
int Stat(int team, int entry) { return world::teams[team].victoryStatistics[entry]; }

std::string Number(int value) { return std::to_string(value); }

// Worked out from the tallies, not from the units on the map: 10 built, 2 captured and 3 lost
// leave 9.
int RemainingBuildings(int team) {
  return Stat(team, world::kStatBuildingsBuilt) + Stat(team, world::kStatBuildingsCaptured) -
         Stat(team, world::kStatBuildingsLost);
}
int RemainingMobileUnits(int team) {
  return Stat(team, world::kStatMobileUnitsBuilt) + Stat(team, world::kStatMobileUnitsCaptured) -
         Stat(team, world::kStatMobileUnitsLost);
}

// The team's share of every animal killed, in percent; 0 when none was killed.
int AnimalsKilledPercent(int team) {
  int total = 0;
  for (int other = 0; other < world::kPlayerTeams; ++other) {
    total += Stat(other, world::kStatAnimalsKilled);
  }
  // Multiplying before dividing keeps the share: 1 of 3 gives 100 / 3 = 33, where 1 / 3 would
  // already be 0. Fractions are dropped, so three equal shares add up to 99.
  return total != 0 ? Stat(team, world::kStatAnimalsKilled) * 100 / total : 0;
}

std::string GoalText(int team, int32_t role) {
  // The role is not itself the slot in goals; GoalRoleIndex turns it into one. A current of 3 and
  // a total of 5 read "3/5".
  const GoalCount& goal = Victory().teams[team].goals[GoalRoleIndex(role)];
  return Number(goal.current) + "/" + Number(goal.total);
}

// A column's header and the function that makes its cells. The function is a plain pointer, so a
// lambda given here cannot capture anything and must get all it needs from the team number.
struct ReportColumn {
  const char* header;
  std::string (*text)(int team);
};

std::string StatText(int team, int entry) { return Number(Stat(team, entry)); }

// The groups are indexed by victory type, so their order must match that of kObjectives. The table
// is built at the first call and stays, which is why a reference to it can be handed out.
const std::vector<ReportColumn>& ColumnsOf(int victoryType) {
  static const std::vector<ReportColumn> kColumns[kVictoryTypeCount] = {
      {{"Mining Stations Built",
        [](int t) { return StatText(t, world::kStatMiningStationsBuilt); }},
       {"Mining Stations Captured",
        [](int t) { return StatText(t, world::kStatMiningStationsCaptured); }},
       {"Mining Stations Lost", [](int t) { return StatText(t, world::kStatMiningStationsLost); }}},
      {{"Buildings Built", [](int t) { return StatText(t, world::kStatBuildingsBuilt); }},
       {"Buildings Captured", [](int t) { return StatText(t, world::kStatBuildingsCaptured); }},
       {"Buildings Lost", [](int t) { return StatText(t, world::kStatBuildingsLost); }},
       {"Remaining Buildings", [](int t) { return Number(RemainingBuildings(t)); }},
       {"Mobile Units Built", [](int t) { return StatText(t, world::kStatMobileUnitsBuilt); }},
       {"Mobile Units Captured",
        [](int t) { return StatText(t, world::kStatMobileUnitsCaptured); }},
       {"Mobile Units Lost", [](int t) { return StatText(t, world::kStatMobileUnitsLost); }},
       {"Remaining Mobile Units", [](int t) { return Number(RemainingMobileUnits(t)); }},
       {"Survivors",
        [](int t) { return Number(RemainingBuildings(t) + RemainingMobileUnits(t)); }}},
      {{"Flags Captured", [](int) { return Number(0); }}},
      {{"Animals Killed Total", [](int t) { return StatText(t, world::kStatAnimalsKilled); }},
       {"Animals Killed Percent", [](int t) { return Number(AnimalsKilledPercent(t)) + "%"; }}},
      {{"Must Stay Alive", [](int t) { return GoalText(t, kRoleMustStayAlive); }},
       {"Must Be Killed", [](int t) { return GoalText(t, kRoleMustBeKilled); }},
       {"Must Be Captured", [](int t) { return GoalText(t, kRoleMustBeCaptured); }},
       {"Must Be Disabled", [](int t) { return GoalText(t, kRoleMustBeDisabled); }}},
  };
  static const std::vector<ReportColumn> kNone;
  // An unknown victory type gives no columns, and the report then shows the players alone.
  return victoryType >= 0 && victoryType < kVictoryTypeCount ? kColumns[victoryType] : kNone;
}

// Halves every pixel of the rectangle (right and bottom outside), keeping to the target.
void Darken(const screen::WindowRect& target, int left, int top, int right, int bottom) {
  const uint16_t mask = screen::CurrentHiColorFormat().halfMask;
  // Both loops are clipped to the target, so a rectangle that lies partly outside darkens only its
  // inner part, and one wholly outside does nothing.
  for (int y = std::max(top, 0); y < std::min(bottom, target.bottom); ++y) {
    // Since pixels points to 16-bit values, the pitch counts pixels here, not bytes.
    uint16_t* row = target.pixels + static_cast<ptrdiff_t>(y) * target.pitch;
    for (int x = std::max(left, 0); x < std::min(right, target.right); ++x) {
      // The shift halves all three colour channels at once but drops each channel's lowest bit
      // into the top of its neighbour; the mask clears those strays. In a 5-6-5 layout with mask
      // 0x7BEF, 0xFFFF becomes 0x7FFF and then 0x7BEF.
      row[x] = static_cast<uint16_t>((row[x] >> 1) & mask);
    }
  }
}

// The team's name from the settings file, cut to what the report holds.
std::string TeamName(int team) {
  char name[kTeamNameBytes] = {};
  // The name keys have to follow red_team_name one after another in team order, since the team
  // number is simply added.
  const auto key =
      static_cast<core::SettingKey>(static_cast<int>(core::SettingKey::red_team_name) + team);
  core::GlobalSettings().GetSettingString(key, name, sizeof name);
  return name;
}

// `text` is for the headers, the objective and the result, `second` for the contents of the rows;
// both are drawn over `shadow`.
struct ReportColours {
  uint16_t text;
  uint16_t second;
  uint16_t shadow;
};

ReportColours MakeReportColours() {
  return {screen::ScreenColor(235, 219, 186), screen::ScreenColor(199, 186, 176),
          screen::ScreenColor(84, 64, 43)};
}

void DrawButtonPlate(const screen::WindowRect& target) {
  const core::ResourcePicture* plate = core::GetResourcePicture(kReportButtonPlate);
  // Without the picture the button just has no plate; the rest of the report stands.
  if (plate == nullptr) {
    return;
  }
  // Centred across the target with its lower edge fixed: a plate 100 wide in a target of 640
  // starts at 270.
  const int left = (target.right - plate->width) / 2;
  const int top = kPlateBottom - plate->height;
  screen::DrawSprite(*plate, left + plate->hotX, top + plate->hotY, true, &target);
}

// In a network game the other players and the online server hear of the end.
void ReportNetworkGameEnd(bool win) {
  if (net::NetworkGameActive == 0) {
    return;
  }
  net::UpdateHostedSessionData(false);
  if (win) {
    net::RecordOnlineWin();
  } else {
    net::RecordOnlineLoss();
  }
  net::ReportOnlineGameEnd();
  world::NetServices& packets = world::Services<world::NetServices>();
  packets.SendSyncMarkerAndWait();
  // Asked again because the network game may have ended during the wait; the end of turn is then
  // not sent.
  if (net::NetworkGameActive != 0) {
    packets.SendEndTurnAndWait(world::GameFlow().CurrentTeam, false);
  }
}

// The report window until Enter or Escape; Space draws it again.
void RunReportWindow(bool win) {
  screen::Window window(kReportPicture);
  if (!window.Open(true)) {
    // ShowMissionReport carries on after this, so a window that fails to open still leads back to
    // the menus.
    return;
  }
  screen::WindowRect target;
  window.GetContext(&target);
  platform::TextSetFont(kReportFont);
  // Shared by the first drawing and by Space. The typist is made inside, so each drawing starts
  // with a new one.
  auto draw = [&] {
    ReportTypist typist(target);
    DrawMissionReport(target, typist, win);
    platform::WindowDraw(window.id());
  };
  draw();
  screen::Button ok({kReportButtonUp, kReportButtonDown}, kOkX, kOkY);
  ok.SetCaption("OK", 0, 0, screen::DefaultCaptionStyles());
  // A click on the button gives the Escape code, so the loop below needs no test of its own for
  // the button.
  ok.SetCodes(-1, platform::kKeyEscape);
  ok.Register(window.id());
  Screen().SelectUnit(nullptr);
  os::Trace(std::string("mission-report ") + (win ? "success" : "failure"));
  for (;;) {
    const int code = platform::GetInput();
    if (code == platform::kKeyEnter || code == platform::kKeyEscape) {
      return;
    }
    if (code == ' ') {
      // The picture has to be laid down afresh first: Darken halves whatever is there, so drawing
      // over the old report would make the table darker with each Space and leave the old text
      // beneath.
      screen::DrawResourceImage(kReportPicture, target, false, -1, -1);
      draw();
    } else if (code == platform::kInputNothing) {
      // Sleeps only when there was no input, so that waiting does not keep a processor busy and
      // queued keys are taken at once.
      os::SleepMs(kIdleMs);
    }
  }
}

}  // namespace

void DrawMissionReport(const screen::WindowRect& target, ReportTypist& typist, bool win) {
  const ReportColours colours = MakeReportColours();
  const int victoryType = core::CurrentVictoryType;
  platform::TextSetFont(kReportFont);
  typist.SetColours(colours.text, colours.shadow);
  const char* objective =
      victoryType >= 0 && victoryType < kVictoryTypeCount ? kObjectives[victoryType] : "";
  typist.TypeText(("Mission Objective: " + std::string(objective)).c_str(), kTitleX, kTitleY,
                  kTitleWidth, kAlignCentre);

  // Maps table rows to team numbers, leaving no gaps: with teams 0, 2 and 3 in the game, rows 0, 1
  // and 2 hold them and are numbered 1, 2 and 3.
  std::vector<int> rows;
  for (int team = 0; team < world::kPlayerTeams; ++team) {
    if (world::teams[team].kind != world::kTeamNone) {
      rows.push_back(team);
    }
  }
  Darken(target, kPlayerLeft, kTableTop, kFirstColumnX, kTableBottom + 1);
  typist.TypeTextLines("Player", kPlayerLeft, kTableTop, kFirstColumnX - kPlayerLeft, kRowHeight);
  typist.SetColours(colours.second, colours.shadow);
  for (size_t row = 0; row < rows.size(); ++row) {
    const int y = kFirstRowY + static_cast<int>(row) * kRowHeight;
    typist.TypeTextLines(Number(static_cast<int>(row) + 1).c_str(), kPlayerLeft, y, kNumberWidth,
                         kRowHeight);
    typist.TypeTextLines(TeamName(rows[row]).c_str(), kPlayerLeft + kNumberWidth, y,
                         kFirstColumnX - kPlayerLeft - kNumberWidth, kRowHeight);
  }

  const std::vector<ReportColumn>& columns = ColumnsOf(victoryType);
  for (size_t column = 0; column < columns.size() && column < kMaxColumns; ++column) {
    const int x = kFirstColumnX + static_cast<int>(column) * kColumnWidth;
    // Darkened before its text is typed, or the text would be halved along with the background.
    Darken(target, x, kTableTop, x + kColumnWidth, kTableBottom + 1);
    // Set again for each column, since the cells of the column before left the second colour in
    // place.
    typist.SetColours(colours.text, colours.shadow);
    typist.TypeTextLines(columns[column].header, x, kTableTop, kColumnWidth, kRowHeight);
    typist.SetColours(colours.second, colours.shadow);
    for (size_t row = 0; row < rows.size(); ++row) {
      const int y = kFirstRowY + static_cast<int>(row) * kRowHeight;
      typist.TypeTextLines(columns[column].text(rows[row]).c_str(), x, y, kColumnWidth, kRowHeight);
    }
  }

  if (world::GameFlow().HotSeat == 0) {
    Darken(target, kResultX, kResultY, kResultX + kResultWidth, kResultY + kResultHeight);
    typist.SetColours(colours.text, colours.shadow);
    typist.TypeTextLines(win ? "Mission Success" : "Mission Failed", kResultX, kResultY,
                         kResultWidth, kResultHeight);
  }
  DrawButtonPlate(target);
}

void ShowMissionReport(bool win) {
  world::TheGameTimer().Start(false);
  sound::SoundManager& sound = sound::GlobalSoundManager();
  // Must come before the voice and music below, which it would otherwise cut off.
  sound.StopAll();
  Screen().CloseUnitPopup(false, true);
  Screen().CloseBuildMenus();
  Screen().CloseUnitMenus();
  screen::SetMouseCursor(screen::HANDPTR);
  if (win) {
    world::Services<world::SoundServices>().PlayVoice(kVictoryVoice, kVictoryVoice, 0);
  }
  // Played once; the game's tracks follow.
  sound.PlayMusic(win ? kVictoryMusic : kDefeatMusic, true);
  if (IsCampaignGame()) {
    world::Services<MenuServices>().RunBriefingMenu(MissionNumber(),
                                                    world::TheGameTimer().SecondsPlayed(),
                                                    win ? kBriefingSuccess : kBriefingFailure);
    // Done after the briefing has taken the result, so that the lists let go of the ended
    // mission's units and the area is looked up by the number that holds by then.
    SetUpMissionGoals();
  } else {
    // Sent before the window opens, because the window waits for the player without limit and the
    // others would wait with it.
    ReportNetworkGameEnd(win);
    RunReportWindow(win);
  }
  Screen().RedrawPanel(0);
  // Both ways end here, once the briefing or the report is over.
  world::GameFlow().GameState = world::kGameStateMenus;
}

}  // namespace game
