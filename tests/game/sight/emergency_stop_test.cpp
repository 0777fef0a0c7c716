// The emergency stop: a moving unit whose scan newly shows an armed enemy that can hurt it stops,
// with its group, at its next square.
#include "game/sight/emergency_stop.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/sight/unit_scan_maps.h"
#include "net/net_state.h"
#include "tests/game/sight/sight_fixture.h"
#include "world/unit_flags.h"
#include "world/unit_lists.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"

namespace game {
namespace {

using game_test::SightWorld;
using testing_support::CallsNamed;

constexpr int kGunboat = 54;  // a ship of no special class

// The ids of the units with a stop queued, in order.
std::vector<int> StoppedIds() {
  // The queue is walked from its head, so the ids come out in the order the stops were queued. An
  // empty queue gives an empty vector, which is what the cases without a stop compare against.
  std::vector<int> ids;
  for (core::ListNode* node = world::PendingUnitEvents.Head(); node != nullptr;
       node = node->Next()) {
    // The cast is unchecked: the tests rely on the queue holding nothing but emergency stops when
    // this runs. An event of another type in it would be misread here.
    const auto* event = static_cast<world::UnitEventEmergencyStop*>(node->payload.Get());
    ids.push_back(static_cast<world::UNITINFO*>(event->unit.Get())->id);
  }
  return ids;
}

// One row of the table below: a mover of team 0 scans once with an enemy of team 1 in its reach,
// and stops says whether exactly that mover must then be in the queue.
struct StopCase {
  const char* name;
  int moverType;
  int moverKind;  // who plays the mover's team
  int32_t orders;
  int enemyType;
  // Passed to PlaceScanner as the enemy's attack. A value of 0 makes the enemy unarmed, so it must
  // stop nobody even where its type could hurt the mover.
  int enemyAttack;
  bool enemyHalt;
  bool stops;
};

TEST(EmergencyStop, ANewlySeenArmedEnemyStopsTheMoversItCanHurt) {
  // The outcomes agree with the bits checked in the two tests at the end. A tank's danger 12 (8 +
  // 4) shares 4 with a tank's exposure and 8 with a corvette's, so both stop, but shares nothing
  // with a fighter's 16. An enemy fighter's 16 misses the tank's 4, while the alien attack plane's
  // 28 (16 + 8 + 4) does reach a fighter.
  const StopCase cases[] = {
      {"computer fighter sees a fighter", world::kFighter, world::kTeamComputer,
       world::kOrderMoving, world::kFighter, 5, true, true},
      {"tank sees a fighter", world::kTank, world::kTeamLocalHuman, world::kOrderMoving,
       world::kFighter, 5, true, false},
      {"tank sees a tank", world::kTank, world::kTeamLocalHuman, world::kOrderMoving, world::kTank,
       5, true, true},
      {"corvette sees a tank", world::kCorvette, world::kTeamLocalHuman, world::kOrderMoving,
       world::kTank, 5, true, true},
      {"fighter sees a tank", world::kFighter, world::kTeamLocalHuman, world::kOrderMoving,
       world::kTank, 5, true, false},
      {"fighter sees an alien attack plane", world::kFighter, world::kTeamLocalHuman,
       world::kOrderMoving, world::kAlienGroundAttackPlane, 5, true, true},
      {"unarmed tank", world::kTank, world::kTeamLocalHuman, world::kOrderMoving, world::kTank, 0,
       true, false},
      {"enemy_halt off", world::kTank, world::kTeamLocalHuman, world::kOrderMoving, world::kTank, 5,
       false, false},
      {"awaiting orders", world::kTank, world::kTeamLocalHuman, world::kOrderAwaiting, world::kTank,
       5, true, false},
      {"remote team", world::kTank, world::kTeamRemoteHuman, world::kOrderMoving, world::kTank, 5,
       true, false},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row needs a new world: the check below compares the whole queue, so a stop or a
    // sighting left from the row before would spoil it.
    SightWorld world;
    world.SetSetting(core::SettingKey::enemy_halt, c.enemyHalt ? 1 : 0);
    world.UseMap({"~~~~~~", "......"});
    // The top row of the map is water and the lower one land, so the corvette starts on row 0 and
    // the other movers on row 1. From (0, 0) the enemy on (3, 1) is at 9 + 1 = 10 squared, still
    // within the scan of 4 (16).
    const int row = c.moverType == world::kCorvette ? 0 : 1;
    world::UNITINFO* mover = world.PlaceScanner(c.moverType, 0, 0, row, 4);
    world::teams[0].kind = static_cast<uint8_t>(c.moverKind);
    mover->orders = c.orders;
    world::UNITINFO* enemy = world.PlaceScanner(c.enemyType, 1, 3, 1, 0, c.enemyAttack);
    // Orders, team kind, setting and enemy must all be in place before this call, because the stop
    // is decided while the scan is being added.
    UpdateUnitScanMaps(*mover, true);
    // The enemy must come into sight in every row. This shows that a missing stop comes from the
    // rule under test and not from an enemy that was out of reach.
    EXPECT_NE(enemy->visible_to[0], 0);
    EXPECT_EQ(StoppedIds(), c.stops ? std::vector<int>{mover->id} : std::vector<int>{});
  }
}

TEST(EmergencyStop, AnEnemyAlreadySeenStopsNobody) {
  SightWorld world;
  world.UseLandMap(8, 2);
  world::UNITINFO* mover = world.PlaceScanner(world::kTank, 0, 0, 1, 4);
  mover->orders = world::kOrderMoving;
  world::UNITINFO* enemy = world.PlaceScanner(world::kTank, 1, 3, 1, 0, 5);
  // This is the pair from the row "tank sees a tank", which does stop. The only thing that takes
  // the stop away here is that team 0 already counts the enemy as visible before the scan.
  enemy->visible_to[0] = 1;
  UpdateUnitScanMaps(*mover, true);
  EXPECT_TRUE(StoppedIds().empty());
}

TEST(EmergencyStop, AGroupStopsWholeWhenAnyMemberIsExposedAndTheStopIsSentInANetworkGame) {
  SightWorld world;
  world.UseLandMap(10, 3);
  world::UNITINFO* tank = world.PlaceScanner(world::kTank, 0, 0, 1, 4);
  // The fighter has a scan of 0, so the sighting can only come from the tank's scan.
  world::UNITINFO* fighter = world.PlaceScanner(world::kFighter, 0, 0, 2, 0);
  tank->orders = world::kOrderMoving;
  fighter->JoinGroup(*tank);
  // The enemy's danger is 16, which matches the fighter's exposure of 16 but not the tank's 4. The
  // scanning tank is therefore not at risk itself, and both stops are owed to the other member of
  // its group.
  world.PlaceScanner(world::kFighter, 1, 3, 1, 0, 5);  // dangerous to aircraft only
  net::NetworkGameActive = 1;
  // Drops whatever the setup logged, so that the packets compared below come from the scan alone.
  world.calls.clear();
  UpdateUnitScanMaps(*tank, true);
  // Both the queue and the packets must name the tank first and then the fighter, with one packet
  // for each unit stopped.
  EXPECT_EQ(StoppedIds(), (std::vector<int>{tank->id, fighter->id}));
  EXPECT_EQ(CallsNamed(world.calls, "SendUnitEmergencyStopPacket"),
            (testing_support::CallLog{
                "SendUnitEmergencyStopPacket(" + std::to_string(tank->id) + ")",
                "SendUnitEmergencyStopPacket(" + std::to_string(fighter->id) + ")"}));
}

TEST(EmergencyStop, DangerByEnemyType) {
  SightWorld world;
  world.UseLandMap(4, 4);
  struct Case {
    int type;
    // The expected sum of the exposure bits this type can hurt. The next test shows which unit has
    // which bit: 1 an unseen infiltrator, 2 an unseen submarine, 4 a tank, 8 a corvette, 16 a
    // fighter. So 13 = 8 + 4 + 1 and 10 = 8 + 2.
    int bits;
  };
  const Case cases[] = {{world::kAntiAircraftTurret, 16},
                        {world::kMobileAntiAircraft, 16},
                        {world::kFighter, 16},
                        {world::kAntiAirPod, 16},
                        {world::kAlienMobileAntiAircraft, 16},
                        {world::kAlienFighter, 16},
                        {world::kInfiltrator, 13},
                        {world::kInfantry, 13},
                        {world::kPsiSpawn, 13},
                        {world::kSpawn, 13},
                        {world::kCorvette, 10},
                        {world::kAlienCorvette, 10},
                        {world::kSubmarine, 8},
                        {world::kAlienSubmarine, 8},
                        {world::kAlienGroundAttackPlane, 28},
                        {world::kLandMine, 0},
                        {world::kSeaMine, 0},
                        {world::kTank, 12},
                        {kGunboat, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // Every type gets an attack of 3, mines included, so the 0 expected for the two mines comes
    // from their type and not from being unarmed.
    world::UNITINFO* enemy = world.PlaceScanner(c.type, 1, 1, 1, 0, 3);
    EXPECT_EQ(EnemyDangerBits(*enemy), c.bits);
    enemy->status |= world::kStatusFrozen;
    EXPECT_EQ(EnemyDangerBits(*enemy), 0);
    // A plain assignment, unlike the |= above: it clears the frozen bit, so the disabled bit has
    // to bring the danger to 0 by itself.
    enemy->status = world::kStatusDisabled;
    EXPECT_EQ(EnemyDangerBits(*enemy), 0);
  }
}

TEST(EmergencyStop, ExposureOfHiddenUnitsDependsOnWhetherAnotherTeamSeesThem) {
  SightWorld world;
  world.UseMap({"~~~~", "...."});
  world::UNITINFO* submarine = world.PlaceScanner(world::kSubmarine, 0, 1, 0, 0);
  world::UNITINFO* infiltrator = world.PlaceScanner(world::kInfiltrator, 0, 1, 1, 0);
  world::UNITINFO* tank = world.PlaceScanner(world::kTank, 0, 2, 1, 0);
  world::UNITINFO* ship = world.PlaceScanner(world::kCorvette, 0, 2, 0, 0);
  world::UNITINFO* fighter = world.PlaceScanner(world::kFighter, 0, 3, 1, 0);
  EXPECT_EQ(ExposureBits(*submarine), 2);
  EXPECT_EQ(ExposureBits(*infiltrator), 1);
  EXPECT_EQ(ExposureBits(*tank), 4);
  EXPECT_EQ(ExposureBits(*ship), 8);
  EXPECT_EQ(ExposureBits(*fighter), 16);
  // Once team 1 sees them, the two lose their own bits and count like others of their
  // surroundings: the submarine goes from 2 to 8 like the corvette, the infiltrator from 1 to 4
  // like the tank.
  submarine->visible_to[1] = 1;
  infiltrator->visible_to[1] = 1;
  EXPECT_EQ(ExposureBits(*submarine), 8);
  EXPECT_EQ(ExposureBits(*infiltrator), 4);
  world::teams[1].kind = world::kTeamNone;  // a team not in the game sees nothing
  // visible_to[1] is still 1 here, so it is the team's kind alone that takes the submarine back to
  // 2.
  EXPECT_EQ(ExposureBits(*submarine), 2);
}

}  // namespace
}  // namespace game
