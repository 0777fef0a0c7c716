// Which teams see a unit: the shared sight rule, submerged units, and a team seeing or losing a
// unit its coverage reaches.
#include "world/unit_visibility.h"

#include <gtest/gtest.h>

#include "tests/world/unit_fixture.h"
#include "world/game_flow_state.h"
#include "world/screen_state.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_type_ids.h"
#include "world/world_map.h"

namespace world {
namespace {

using testing_support::CallsNamed;
using world_test::Unit;
using world_test::UnitWorld;

// Checks who sees a unit by building a tiny world, setting its state by hand, calling a reveal,
// hide, update or follow method, and then reading the unit's fields or the calls logged in
// world.calls. The team maps, GameScreenState() and the log keep their contents from one loop case
// to the next, so the looped tests set or clear whatever the next case reads.
class UnitVisibilityTest : public ::testing::Test {
 protected:
  // The only water is at x 1, y 0. A unit made at 1, 0 is therefore in the water and one made at
  // 0, 0 is on land, which is what the submarine and APC tests rely on.
  UnitVisibilityTest() { world.UseMap({".~", ".."}); }
  UnitWorld world;
};

TEST_F(UnitVisibilityTest, TheObserverSeesEverythingButMinesAndOtherTeamsWhatTheyWereShown) {
  core::SmartPointer tank = UnitWorld::Make(kTank, 0);
  core::SmartPointer mine = UnitWorld::Make(kLandMine, 0);
  EXPECT_TRUE(TeamSeesUnit(kNeutralTeam, *Unit(tank)));
  EXPECT_FALSE(TeamSeesUnit(kNeutralTeam, *Unit(mine)));
  EXPECT_TRUE(TeamSeesUnit(0, *Unit(tank)));
  EXPECT_FALSE(TeamSeesUnit(1, *Unit(tank)));
  // Until this flag is set team 1 does not see the tank, so for a team other than the owner the
  // stored flag decides and no sensor map is consulted.
  Unit(tank)->visible_to[1] = 1;
  EXPECT_TRUE(TeamSeesUnit(1, *Unit(tank)));
  EXPECT_FALSE(TeamSeesUnit(7, *Unit(tank)));
  // A negative team must be answered with false before it is used as an index into visible_to.
  EXPECT_FALSE(TeamSeesUnit(-1, *Unit(tank)));
}

TEST_F(UnitVisibilityTest, SubmarinesAreAlwaysUnderWaterAndAnApcOnlyOnWater) {
  // Both submarines stand on the land square, so their type alone must decide. The APC needs type
  // and square together: true at x 1, false at x 0, while the tank in the water shows that the
  // square alone is not enough.
  EXPECT_TRUE(IsSubmerged(*Unit(UnitWorld::Make(kSubmarine, 0, 0, 0))));
  EXPECT_TRUE(IsSubmerged(*Unit(UnitWorld::Make(kAlienSubmarine, 0, 0, 0))));
  EXPECT_TRUE(IsSubmerged(*Unit(UnitWorld::Make(kApc, 0, 1, 0))));
  EXPECT_FALSE(IsSubmerged(*Unit(UnitWorld::Make(kApc, 0, 0, 0))));
  EXPECT_FALSE(IsSubmerged(*Unit(UnitWorld::Make(kTank, 0, 1, 0))));
}

TEST_F(UnitVisibilityTest, ACoveringTeamSeesPlainUnitsButSubmergedAndStealthyOnesOnlyWithTheirSensors) {
  // The flag before the update matters as much as the sensors. In sensor range a hidden submarine
  // stays hidden and a seen one stays seen, so range by itself neither reveals nor hides; out of
  // range the flag drops from 1 to 0, unless spotted_by is still above zero, as with 300, which
  // makes the unit seen even without sonar.
  struct Case {
    const char* what;
    int type;
    int x;
    uint16_t status;
    int16_t spotted;
    bool sonar;
    bool agent;
    uint8_t visibleBefore;
    uint8_t visibleAfter;
  };
  // The starting flags are chosen so that a wrong change shows. The mine, for instance, starts at
  // 0 with both sensors on it and at 1 with neither, and must keep its value both times.
  const Case cases[] = {
      {"plain tank", kTank, 0, 0, 0, false, false, 0, 1},
      {"submarine off sonar", kSubmarine, 1, 0, 0, false, false, 1, 0},
      {"submarine on sonar stays as it was", kSubmarine, 1, 0, 0, true, false, 0, 0},
      {"seen submarine on sonar, off agents, stays seen", kSubmarine, 1, 0, 0, true, false, 1, 1},
      {"spotted submarine", kSubmarine, 1, 0, 300, false, false, 0, 1},
      {"APC in water off sonar", kApc, 1, 0, 0, false, false, 1, 0},
      {"stealthy infiltrator off agents", kInfiltrator, 0, kStatusStealthy, 0, false, false, 1, 0},
      {"stealthy infiltrator on agents stays as it was", kInfiltrator, 0, kStatusStealthy, 0, false, true, 0, 0},
      {"mine", kLandMine, 0, 0, 0, true, true, 0, 0},
      {"mine off the team's sensors stays seen", kLandMine, 0, 0, 0, false, false, 1, 1},
  };
  for (const Case& c : cases) {
    core::SmartPointer held = UnitWorld::Make(c.type, 0, c.x, 0);
    UNITINFO& unit = *Unit(held);
    unit.status = c.status;
    unit.spotted_by[1] = c.spotted;
    unit.visible_to[1] = c.visibleBefore;
    // Both maps are written in each case, with 0 as well as 1, because they outlive the unit: a 1
    // left by a sonar case would still cover the next submarine on the same square.
    teams[1].sonarMap[SquareIndex(c.x, 0)] = c.sonar ? 1 : 0;
    teams[1].agentMap[SquareIndex(c.x, 0)] = c.agent ? 1 : 0;
    unit.UpdateVisibilityForTeam(1);
    EXPECT_EQ(unit.visible_to[1], c.visibleAfter) << c.what;
  }
}

// The timer belongs to the step from unseen to seen. Team 2's first reveal sets it to 1280, a
// repeated one leaves it running, and the owner's reveal leaves it at 0.
TEST_F(UnitVisibilityTest, RevealingStartsTheSpottingTimerOnlyForAnotherTeamThatDidNotSeeTheUnit) {
  core::SmartPointer held = UnitWorld::Make(kTank, 0);
  UNITINFO& tank = *Unit(held);
  tank.RevealToTeam(0);
  EXPECT_EQ(tank.spotted_by[0], 0);
  tank.RevealToTeam(2);
  EXPECT_EQ(tank.visible_to[2], 1);
  EXPECT_EQ(tank.spotted_by[2], 1280);
  // Any value other than 1280 would do here: it makes a restarted timer visible in the check after
  // the second reveal.
  tank.spotted_by[2] = 10;
  tank.RevealToTeam(2);  // already seen
  EXPECT_EQ(tank.spotted_by[2], 10);
  // A unit off the map cannot be revealed, so team 3, which has not seen the tank yet, must still
  // have a flag of 0 afterwards.
  tank.status |= kStatusOffMap;
  tank.RevealToTeam(3);
  EXPECT_EQ(tank.visible_to[3], 0);
  // No result is read after this call; it only has to return without touching a team's entry.
  tank.RevealToTeam(kTeamCount);  // no team
  tank.HideFromTeam(2);
  EXPECT_EQ(tank.visible_to[2], 0);
  // Hiding a unit from its own team has no effect, since owners keep sight of their units.
  tank.HideFromTeam(0);
  EXPECT_EQ(tank.visible_to[0], 1);
}

TEST_F(UnitVisibilityTest, ABuildingOnceSeenStaysSeen) {
  core::SmartPointer held = UnitWorld::Make(kRadarStation, 0);
  Unit(held)->RevealToTeam(1);
  // The same call takes a tank's flag from 1 to 0 in the test above; for this building the flag
  // has to survive it.
  Unit(held)->HideFromTeam(1);
  EXPECT_EQ(Unit(held)->visible_to[1], 1);
}

TEST_F(UnitVisibilityTest, RevealingTellsTheOwnerTheSpotterAndTheReactionAndThreatQueuesInThatOrder) {
  // The viewing team is neither the owner, 2, nor the spotter, 1, so the expected log holds no
  // alert and no sound.
  GameScreenState().ViewingTeam = 0;
  core::SmartPointer held = UnitWorld::Make(kTank, 2, 0, 0, 0x4001);
  // Cleared after Make, so that anything logged while creating the unit stays out of the exact
  // comparison below.
  world.calls.clear();
  Unit(held)->RevealToTeam(1);
  const testing_support::CallLog expected = {
      "QueueRetreatCheck(16385)",         "InvalidateMapRect(0, 0, 0, 0, 0)", "InvalidateMapRect(0, 0, 0, 0, 0)",
      "NotifyAIUnitSpotted(16385, 1)", "QueueUnitForReaction(16385)",      "QueueThreatUpdate(16385)"};
  // The whole log is compared, so an extra call or a changed order fails as well as a missing one.
  // The id 0x4001 appears in it as 16385.
  EXPECT_EQ(world.calls, expected);

  // A unit of a team that is not played here gets no retreat check.
  world.calls.clear();
  teams[2].kind = kTeamRemoteHuman;
  // Team 3 is used because team 1 already sees the tank, and a repeated reveal would not count as
  // a new sighting.
  Unit(held)->RevealToTeam(3);
  EXPECT_TRUE(CallsNamed(world.calls, "QueueRetreatCheck").empty());
}

TEST_F(UnitVisibilityTest, TheViewingTeamIsAlertedToNewEnemiesButNotToBuildingsOrUnitsAtWork) {
  // A sighting is announced either by an interface sound, which is logged at once, or by a voice,
  // which is stored in deferredEvents. A case therefore names one of the two or neither, and the
  // loop checks both channels so that the wrong one is noticed.
  struct Case {
    const char* what;
    int type;
    int32_t order;
    bool alert;
    const char* sound;  // the interface sound, or null for a voice or none
    int32_t voice;
  };
  const Case cases[] = {
      {"tank", kTank, 0, true, "PlayInterfaceSound(3153)", 0},
      {"radar station", kRadarStation, 0, false, nullptr, 0},
      {"land mine", kLandMine, 0, true, "PlayInterfaceSound(3153)", 0},
      {"infiltrator", kInfiltrator, 0, true, nullptr, 2039},
      {"psi-spawn", kPsiSpawn, 0, true, nullptr, 2038},
      {"constructor building", kConstructor, 4, false, nullptr, 0},
      {"bulldozer clearing", kBulldozer, 10, false, nullptr, 0},
      {"constructor waiting for materials", kConstructor, 26, false, nullptr, 0},
      {"tree", kTree, 0, false, nullptr, 0},
  };
  GameScreenState().ViewingTeam = 1;
  for (const Case& c : cases) {
    world.calls.clear();
    // Without this reset the voice flag set by the infiltrator and psi-spawn cases would still be
    // there for the constructor that follows.
    GameScreenState().deferredEvents = {};
    core::SmartPointer held = UnitWorld::Make(c.type, 0, 0, 0, 7);
    Unit(held)->orders = c.order;
    Unit(held)->RevealToTeam(1);
    EXPECT_EQ(CallsNamed(world.calls, "ShowUnitAlert").size(), c.alert ? 1u : 0u) << c.what;
    if (c.alert) {
      EXPECT_EQ(CallsNamed(world.calls, "ShowUnitAlert").front(), "ShowUnitAlert(7, 0)") << c.what;
    }
    // A null sound turns into an empty log, so silent cases also prove that no interface sound was
    // played.
    const testing_support::CallLog sounds =
        c.sound != nullptr ? testing_support::CallLog{c.sound} : testing_support::CallLog{};
    EXPECT_EQ(CallsNamed(world.calls, "PlayInterfaceSound"), sounds) << c.what;
    const DeferredScreenEvents& deferred = GameScreenState().deferredEvents;
    EXPECT_EQ((deferred.flags & kDeferredVoice) != 0, c.voice != 0) << c.what;
    if (c.voice != 0) {
      EXPECT_EQ(deferred.voiceFirst, c.voice) << c.what;
    }
  }
  // Seen by another team: no alert for the viewing player.
  world.calls.clear();
  core::SmartPointer tank = UnitWorld::Make(kTank, 0, 0, 0, 8);
  Unit(tank)->RevealToTeam(2);
  EXPECT_TRUE(CallsNamed(world.calls, "ShowUnitAlert").empty());
  EXPECT_TRUE(CallsNamed(world.calls, "PlayInterfaceSound").empty());
}

TEST_F(UnitVisibilityTest, ThePlayerHearsWhenHisSubmarineIsDetected) {
  GameScreenState().ViewingTeam = 0;
  // The viewing player owns this submarine and another team finds it, the reverse of the alert
  // test, and the sound is a different one.
  core::SmartPointer held = UnitWorld::Make(kSubmarine, 0, 1, 0, 3);
  Unit(held)->RevealToTeam(1);
  EXPECT_EQ(CallsNamed(world.calls, "PlayInterfaceSound"), testing_support::CallLog{"PlayInterfaceSound(2007)"});
}

TEST_F(UnitVisibilityTest, AnApcAndASubmarineShowTheirSeenImageWhileSeen) {
  struct Case {
    int type;
    int16_t seenBase;
  };
  // The frame is the base plus the angle. With angle 3 the APC goes from 3 to 8 + 3 = 11 and the
  // submarines to 32 + 3 = 35, and hiding takes the base off again to give 3.
  for (const Case c : {Case{kApc, 8}, Case{kSubmarine, 32}, Case{kAlienSubmarine, 32}}) {
    core::SmartPointer held = UnitWorld::Make(c.type, 0, 1, 0);
    UNITINFO& unit = *Unit(held);
    unit.angle = 3;
    unit.image_base = 0;
    unit.image_index = 3;
    unit.RevealToTeam(1);
    EXPECT_EQ(unit.image_base, c.seenBase) << c.type;
    EXPECT_EQ(unit.image_index, 3 + c.seenBase) << c.type;
    unit.HideFromTeam(1);  // in the water, nobody else sees it: it dives
    EXPECT_EQ(unit.image_base, 0) << c.type;
    EXPECT_EQ(unit.image_index, 3) << c.type;
  }
  // Revealing an APC that shows its seen image already changes no frame.
  core::SmartPointer apc = UnitWorld::Make(kApc, 0, 0, 0);
  Unit(apc)->angle = 4;
  Unit(apc)->image_base = 8;
  // 12 is already 8 + 4, so adding the base a second time would give 20.
  Unit(apc)->image_index = 12;
  Unit(apc)->RevealToTeam(1);
  EXPECT_EQ(Unit(apc)->image_index, 12);
  EXPECT_EQ(Unit(apc)->image_base, 8);
}

TEST_F(UnitVisibilityTest, ASubmarineSeenByTwoTeamsDivesOnlyWhenBothLoseIt) {
  core::SmartPointer held = UnitWorld::Make(kSubmarine, 0, 1, 0);
  UNITINFO& submarine = *Unit(held);
  submarine.RevealToTeam(1);
  submarine.RevealToTeam(2);
  submarine.HideFromTeam(1);
  EXPECT_EQ(submarine.visible_to[1], 0);
  // Team 2 still sees the submarine, so it keeps the surfaced image. The owner's own sight does
  // not count, or it could never dive.
  EXPECT_EQ(submarine.image_base, 32);
  submarine.HideFromTeam(2);
  EXPECT_EQ(submarine.image_base, 0);
  EXPECT_EQ(submarine.image_index, submarine.angle);

  // A team that is out of the game keeps nothing surfaced.
  submarine.RevealToTeam(3);
  // Changed after the reveal, so team 3's flag is still set when team 4 loses sight; the dive then
  // shows that the flag of a team out of the game is ignored.
  teams[3].kind = kTeamNone;
  submarine.RevealToTeam(4);
  submarine.HideFromTeam(4);
  EXPECT_EQ(submarine.image_base, 0);
}

TEST_F(UnitVisibilityTest, AnIdleInfiltratorTakesItsHiddenFrameBackWhenTheLastTeamLosesIt) {
  core::SmartPointer held = UnitWorld::Make(kInfiltrator, 0, 0, 0);
  UNITINFO& infiltrator = *Unit(held);
  infiltrator.angle = 2;
  infiltrator.image_base = 0;
  infiltrator.RevealToTeam(1);
  infiltrator.image_index = 5;  // a frame of its walk
  infiltrator.HideFromTeam(1);
  // The hidden frame is image_base plus angle, 0 + 2, whatever walking frame was showing.
  EXPECT_EQ(infiltrator.image_index, 2);
}

TEST_F(UnitVisibilityTest, HidingFromTheViewingTeamRefreshesTheSelectedUnitsPanelAndTheMap) {
  GameScreenState().ViewingTeam = 1;
  core::SmartPointer held = UnitWorld::Make(kTank, 0);
  GameScreenState().SelectedUnit = held;
  Unit(held)->RevealToTeam(1);
  Unit(held)->HideFromTeam(1);
  EXPECT_NE(GameScreenState().deferredEvents.flags & kDeferredStatusPanel, 0u);
  // The log is not cleared between the calls, so revealing and hiding together may refresh the
  // minimap just once.
  EXPECT_EQ(CallsNamed(world.calls, "InvalidateMinimap").size(), 1u);
}

TEST_F(UnitVisibilityTest, TheSelectedUnitIsFollowedOnlyWhereThePlayerMayLook) {
  struct Case {
    const char* what;
    uint8_t playMode;
    int owner;
    uint8_t viewerEnded;
    bool seen;
    bool inView;
    bool follows;
  };
  // Each row differs from a following one in one respect. In real time an enemy is followed only
  // once the viewer's turn has ended, while a unit of his own is followed before that; being out
  // of sight or already in view rules it out in turn play.
  const Case cases[] = {
      {"turn play", kPlayModeTurns, 1, 0, true, false, true},
      {"already in view", kPlayModeTurns, 1, 0, true, true, false},
      {"unseen", kPlayModeTurns, 1, 0, false, false, false},
      {"real time, own unit", kPlayModeRealTime, 0, 0, true, false, true},
      {"real time, enemy", kPlayModeRealTime, 1, 0, true, false, false},
      {"real time, enemy, turn ended", kPlayModeRealTime, 1, 1, true, false, true},
  };
  world.SetSetting(core::SettingKey::follow_unit, 1);
  GameScreenState().ViewingTeam = 0;
  for (const Case& c : cases) {
    world.calls.clear();
    GameFlow().PlayMode = c.playMode;
    teams[0].turnEnded = c.viewerEnded;
    core::SmartPointer held = UnitWorld::Make(kTank, c.owner, 0, 0, 9);
    Unit(held)->visible_to[0] = c.seen ? 1 : 0;
    // Replaces the view test for this case, so the result does not depend on a real view position.
    world.screen.inView = [&](UNITINFO&) { return c.inView; };
    GameScreenState().SelectedUnit = held;
    Unit(held)->FollowIfSelected();
    EXPECT_EQ(CallsNamed(world.calls, "CentreViewOnUnit").size(), c.follows ? 1u : 0u) << c.what;
  }
  world.calls.clear();
  GameScreenState().SelectedUnit = nullptr;
  core::SmartPointer other = UnitWorld::Make(kTank, 0, 0, 0, 9);
  // Cleared again because making the second tank may log calls, and the next check wants a log
  // with nothing in it.
  world.calls.clear();
  Unit(other)->FollowIfSelected();
  EXPECT_TRUE(world.calls.empty());
}

}  // namespace
}  // namespace world
