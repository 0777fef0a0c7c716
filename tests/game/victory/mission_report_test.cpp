// The end of a decided game on the headless screen with the sample data: the report window with
// its picture until Escape, the typing of its texts on the virtual clock, what a network game and
// a campaign mission do instead or first, and a report to look at ("mission_report_<type>.ppm" in
// QOR2_LOOK_DIR when it is set, else in the test's folder).
#include "game/victory/mission_report.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/setting_keys.h"
#include "core/settings.h"
#include "game/menu_services.h"
#include "game/victory/mission_goals.h"
#include "game/victory/report_typist.h"
#include "game/victory/victory_check.h"
#include "game/victory/victory_counting.h"
#include "game/victory/victory_state.h"
#include "net/net_state.h"
#include "os/ticks.h"
#include "os/trace.h"
#include "platform/input.h"
#include "platform/keyboard.h"
#include "platform/text.h"
#include "platform/window_manager.h"
#include "screen/window.h"
#include "tests/game/victory/victory_fixture.h"
#include "tests/support/input_script.h"
#include "tests/support/window_system_fixture.h"
#include "world/game_flow_state.h"
#include "world/game_timer.h"
#include "world/team_info.h"
#include "world/unit_type_ids.h"

namespace game {
namespace {

using testing_support::CallLog;
using testing_support::CallsNamed;
using testing_support::InputStep;

// Takes a decided game to its end on the headless screen and checks what is shown, sounded and
// sent. CheckVictory or ShowMissionReport runs the whole ending, while ReportTypist and
// DrawMissionReport are also tried alone on windows made for them. A report blocks until it is
// closed, so its keys are scripted before the call. The virtual clock supplies the typing delays
// and the elapsed time, and the menus object records the briefing call instead of running it.
// Settings, services and the network flag are global, so the fixture puts them back after each
// test.
class RecordingMenus : public MenuServices {
 public:
  // Keeps the arguments as one formatted string, in call order, so a test can compare both the
  // values and the number of calls.
  int RunBriefingMenu(int mission, uint32_t seconds, int result) override {
    calls.push_back(testing_support::FormatCall("RunBriefingMenu", mission, seconds, result));
    return 1;
  }
  CallLog calls;
};

class MissionReportTest : public testing_support::WindowSystemTest {
 protected:
  void SetUp() override {
    WindowSystemTest::SetUp();
    StartWithSampleData();
    // The global service pointer now refers to a member of this fixture, so TearDown must clear it
    // before the object is gone.
    world::InstallServices<MenuServices>(&menus);
    world::GameFlow().GameState = world::kGameStatePlayingTurn;
    os::WatchTrace();
    static int mark = 0;
    const std::string text = "victory-test-mark " + std::to_string(++mark);
    os::Trace(text);
    traceFrom_ = os::FindTraceLine(1, text);
    // Saved in the order red, green; TearDown relies on it when it writes back names_[0] and
    // names_[1].
    for (core::SettingKey key :
         {core::SettingKey::red_team_name, core::SettingKey::green_team_name}) {
      char name[64] = {};
      core::GlobalSettings().GetSettingString(key, name, sizeof name);
      names_.push_back(name);
    }
  }
  void TearDown() override {
    // The tests overwrite the team names in the global settings, which outlive the fixture.
    core::GlobalSettings().SetSettingString(core::SettingKey::red_team_name, names_[0]);
    core::GlobalSettings().SetSettingString(core::SettingKey::green_team_name, names_[1]);
    testing_support::StopInputScript();
    world::InstallServices<MenuServices>(nullptr);
    net::NetworkGameActive = 0;
    WindowSystemTest::TearDown();
  }

  // Where a test writes a picture to look at: QOR2_LOOK_DIR when set, else the test's folder.
  std::filesystem::path LookPath(const std::string& name) const {
    const char* dir = std::getenv("QOR2_LOOK_DIR");
    return (dir != nullptr ? std::filesystem::path(dir) : folder()) / name;
  }

  // Two teams with statistics of their own, red with a name too long for its column.
  void SetUpTeams() {
    core::GlobalSettings().SetSettingString(core::SettingKey::red_team_name,
                                            "Red Raiders of the Long Night");
    core::GlobalSettings().SetSettingString(core::SettingKey::green_team_name, "Green Team");
    // Only teams 0 and 1 remain in play for the report.
    for (int team = 2; team < world::kPlayerTeams; ++team) {
      world::teams[team].kind = world::kTeamNone;
    }
    // The two rows differ in each of their ten entries, so swapped columns would show in the
    // picture.
    const int16_t red[10] = {2, 1, 3, 7, 2, 4, 1, 3, 5, 4};
    const int16_t green[10] = {1, 0, 2, 4, 1, 6, 2, 5, 2, 12};
    for (int entry = 0; entry < 10; ++entry) {
      world::teams[0].victoryStatistics[entry] = red[entry];
      world::teams[1].victoryStatistics[entry] = green[entry];
    }
  }

  // Whether the trace holds a line with the text since the test began.
  bool Traced(const std::string& text) const { return os::FindTraceLine(traceFrom_, text) != 0; }

  // Declared first, so it is built before the other members and destroyed after them.
  os::ScopedVirtualClock clock_{50000};
  // The trace line of this test's mark; Traced searches from here on.
  size_t traceFrom_ = 0;
  std::vector<std::string> names_;
  // Shares its name with the namespace. A name before :: is looked up only among namespaces and
  // types, so world::kTank still means the constant.
  game_test::VictoryWorld world;
  RecordingMenus menus;
};

TEST_F(MissionReportTest, TheReportWindowShowsItsPictureUntilEscape) {
  world.UseVictoryType(kVictoryKillMiningStations);
  world.Add(world::kTank, 0);
  // Team 0 owns no mining station and team 1 does, which is why the report traced below is a
  // failure.
  world.Add(world::kMiningStation, 1);
  ResetVictoryStatistics();
  Victory().flag = 1;
  ASSERT_FALSE(CheckVictory(1, 1, false));
  // The first check does not yet show the report. One millisecond past the delay lets the second
  // check show it.
  clock_.clock().Advance(kReportDelayMs + 1);

  int reportWindows = 0;
  // The script must be ready before CheckVictory, which returns only when the window is closed.
  // The second step presses nothing: it looks at the screen while the report is up and compares
  // the window's size with that of the picture.
  testing_support::StartInputScript({
      InputStep{' '},  // any input while it is typed draws the rest at once
      InputStep{-1, -1, -1, 0,
                [&] {
                  const int window = platform::WindowFindAtPoint(320, 240);
                  screen::Window picture(kReportPicture);
                  if (window != 0 && platform::WindowGetWidth(window) == picture.width() &&
                      platform::WindowGetHeight(window) == picture.height()) {
                    ++reportWindows;
                  }
                }},
      InputStep{'x'},  // no key of the report's
      InputStep{platform::kKeyEscape},
  });
  EXPECT_TRUE(CheckVictory(2, 1, false));
  EXPECT_TRUE(testing_support::InputScriptDone());
  EXPECT_EQ(testing_support::InputScriptOverruns(), 0) << "Escape closed it";
  EXPECT_EQ(reportWindows, 1);
  EXPECT_EQ(platform::WindowFindAtPoint(320, 240), 0) << "the window is gone";
  EXPECT_TRUE(Traced("mission-report failure"));
  EXPECT_EQ(world::GameFlow().GameState, world::kGameStateMenus);
  EXPECT_EQ(CallsNamed(world.calls, "SelectUnit"), (CallLog{"SelectUnit(-1)"}));
}

// With a character every 50 ms, five take 250 ms and start at 0, 50, 100, 150 and 200. The sound
// is allowed at 0, 100 and 200, hence three.
TEST_F(MissionReportTest,
       TextIsTypedACharacterEveryFiftyMillisecondsWithTheSoundAtMostEveryHundred) {
  const int window = platform::WindowCreate(0, 0, 200, 60, 0, 0);
  screen::WindowRect target{0, 0, 200, 60, 200, window, platform::WindowGetBuffer(window)};
  platform::TextSetFont(1);
  ReportTypist typist(target);
  typist.SetColours(0xFFFF, 0);
  const uint32_t start = os::TickMs();
  typist.TypeText("abcde", 2, 2, 190, kAlignLeft);
  EXPECT_EQ(os::TickMs() - start, 250u);
  EXPECT_EQ(CallsNamed(world.calls, "PlayInterfaceSound").size(), 3u) << "at 0, 100 and 200 ms";
  world.calls.clear();
  // The last sound was at 200 ms and this text starts at 250, too soon for another; its second
  // character at 300 is exactly 100 ms later.
  typist.TypeText("fg", 2, 20, 190, kAlignLeft);
  EXPECT_EQ(CallsNamed(world.calls, "PlayInterfaceSound").size(), 1u)
      << "not at the start, 50 ms after the last, but 50 ms later";

  // Queued before the typing starts. At full delay the ten characters would take 500 ms and the
  // three after them 150, so the limit of 100 ms for both together shows that the delay is gone
  // for good.
  platform::InputAddKey('q');
  world.calls.clear();
  const uint32_t later = os::TickMs();
  typist.TypeText("abcdefghij", 2, 40, 190, kAlignLeft);
  EXPECT_LT(os::TickMs() - later, 100u) << "a key draws the rest at once";
  EXPECT_EQ(typist.delayMs(), 0u);
  typist.TypeText("klm", 2, 40, 190, kAlignLeft);
  EXPECT_LT(os::TickMs() - later, 100u) << "for the rest of the report too";
  platform::WindowDelete(window);
}

TEST_F(MissionReportTest, AnOverlongTextIsCutAtItsBox) {
  const int window = platform::WindowCreate(0, 0, 200, 40, 0, 0);
  uint16_t* pixels = platform::WindowGetBuffer(window);
  screen::WindowRect target{0, 0, 200, 40, 200, window, pixels};
  platform::TextSetFont(1);
  platform::InputAddKey('q');  // no typing delay
  ReportTypist typist(target);
  // Both the text and the second colour are non-zero, so the scan below sees the shadow as well as
  // the letters.
  typist.SetColours(0xFFFF, 0x1234);
  constexpr int kLeft = 20;
  constexpr int kWidth = 40;
  typist.TypeText("Red Raiders of the Long Night", kLeft, 10, kWidth, kAlignCentre);
  int inside = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 200; ++x) {
      if (pixels[y * 200 + x] != 0) {
        // The box runs from 20 to 20 + 40 = 60 inclusive, which is one column more than its width.
        ASSERT_TRUE(x >= kLeft && x <= kLeft + kWidth)
            << x << ", " << y;  // the shadow's column too
        ++inside;
      }
    }
  }
  // Guards against passing with nothing drawn, since an empty window would satisfy the check on
  // the columns too.
  EXPECT_GT(inside, 20);
  platform::WindowDelete(window);
}

TEST_F(MissionReportTest, ANetworkGameTellsThePlayersBeforeTheReport) {
  world.UseVictoryType(kVictoryKillMiningStations);
  net::NetworkGameActive = 1;
  // A team other than 0 shows that the first argument of the end-turn call comes from CurrentTeam;
  // it cannot be mistaken for the 0 beside it.
  world::GameFlow().CurrentTeam = 3;
  testing_support::StartInputScript({InputStep{' '}, InputStep{platform::kKeyEnter}});
  ShowMissionReport(true);
  EXPECT_EQ(CallsNamed(world.calls, "SendSyncMarkerAndWait"), (CallLog{"SendSyncMarkerAndWait()"}));
  EXPECT_EQ(CallsNamed(world.calls, "SendEndTurnAndWait"), (CallLog{"SendEndTurnAndWait(3, 0)"}));
  EXPECT_EQ(testing_support::InputScriptOverruns(), 0) << "Enter closed it";
}

TEST_F(MissionReportTest, ACampaignMissionHandsItsResultToTheBriefing) {
  world.UseMission(kCampaignGame, 21);
  SetUpMissionGoals();
  world::UNITINFO* transport = world.Add(world::kAirTransport, 0, 50, 50);
  // Gives the list an entry, so that a count of 0 afterwards proves the goals were set up anew.
  AddToGoalListB(*transport);
  world::TheGameTimer().ResetElapsed(300);
  // 300 s plus 4500 ms makes 304 whole seconds for the briefing; the remaining half second is
  // dropped.
  clock_.clock().Advance(4500);
  ShowMissionReport(false);
  EXPECT_EQ(menus.calls, (CallLog{"RunBriefingMenu(21, 304, 2)"}));
  EXPECT_EQ(Missions().listB.count, 0) << "the goals are set up again";
  EXPECT_FALSE(Traced("mission-report")) << "no report window";
  EXPECT_TRUE(CallsNamed(world.calls, "SendSyncMarkerAndWait").empty());
  EXPECT_EQ(world::GameFlow().GameState, world::kGameStateMenus);
}

// The look of the reports is left to the eye; the test itself fails only if a window cannot be
// opened or a picture cannot be written.
TEST_F(MissionReportTest, ReportsToLookAt) {
  SetUpTeams();
  for (int type : {kVictoryKillAllUnits, kVictoryKillAllAnimals, kVictoryCustom}) {
    world.UseVictoryType(type);
    Victory().teams[0].goals[GoalRoleIndex(kRoleMustStayAlive)] = {2, 3};
    Victory().teams[1].goals[GoalRoleIndex(kRoleMustBeCaptured)] = {1, 4};
    screen::Window window(kReportPicture);
    ASSERT_TRUE(window.Open(true));
    screen::WindowRect target;
    window.GetContext(&target);
    // Needed in each round, because a new typist starts with its delay again and a key ends it
    // only for the typist that meets it.
    platform::InputAddKey(' ');  // typed at once
    ReportTypist typist(target);
    // False for the custom type alone, so both forms of the report get a picture.
    DrawMissionReport(target, typist, type != kVictoryCustom);
    platform::WindowDraw(window.id());
    ASSERT_TRUE(
        backend().WritePpm(LookPath("mission_report_" + std::to_string(type) + ".ppm").string()));
  }
}

}  // namespace
}  // namespace game
