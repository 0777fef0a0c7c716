// The unit object: what a new unit takes from its type, team and values, the copy, and that
// units held in reference cycles are all deleted once the cycles are cut.
#include "world/unit.h"

#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "tests/world/unit_fixture.h"
#include "world/game_flow_state.h"
#include "world/map_hash_table.h"
#include "world/task.h"
#include "world/unit_flags.h"
#include "world/unit_id_hash_table.h"
#include "world/unit_list_files.h"
#include "world/unit_lists.h"
#include "world/world_map.h"

namespace world {
namespace {

using world_test::CountedUnit;
using world_test::HoldingTask;
using world_test::Ids;
using world_test::Unit;
using world_test::UnitWorld;

// Exercises units built both through the UnitWorld fixture and straight from UNITINFO
// constructors, then compares their fields, reference counts and the calls logged in world.calls.
// A constructor reads the team's values, the type tables and globals such as revealAll and
// PlayMode at that moment, so the tests set these first and build a new unit for each case. Units
// are held in core::SmartPointer, so an expected count includes the test's own reference. The
// later tests tie units to each other, to tasks and to shared lists, and check that leaving or
// tearing down gives back each reference.
constexpr int kTank = 38;
constexpr int kInfiltrator = 49;
constexpr int kSubmarine = 55;
constexpr int kEwPod = 76;
constexpr int kGasCloud = 126;
constexpr int kConstructor = 36;

class UnitTest : public ::testing::Test {
 protected:
  UnitWorld world;
};

// In the rows with an owning team, the flags carry the bit 0x8000 >> team: team 2 gives the 0x2000
// in 0x19992100, team 5 the 0x400 in 0x19990500. The neutral row has no such bit, and its cannon
// starts disabled while team 0's does not. Revealing shows the tank to all seven teams, but the
// infiltrator, submarine and both mines stay visible to their own team alone.
TEST_F(UnitTest, NewUnitsTakeFlagsStatusAutomationAndSightFromTypeTeamAndReveal) {
  struct Case {
    int type;
    int team;
    bool reveal;
    uint32_t flags;
    uint16_t status;
    int32_t autoFire;
    std::array<uint8_t, kTeamCount> visible;
  };
  const Case cases[] = {
      {kTank, 2, false, 0x19992100, 0, 2, {0, 0, 1, 0, 0, 0, 0}},
      {kTank, 2, true, 0x19992100, 0, 2, {1, 1, 1, 1, 1, 1, 1}},
      {kTank, 5, false, 0x19990500, 0, 2, {0, 0, 0, 0, 0, 1, 0}},
      {kLightningCannon, kNeutralTeam, false, 0xD1A90101, kStatusDisabled, 2, {0, 0, 0, 0, 0, 0, 1}},
      {kLightningCannon, 0, false, 0xD1A98100, 0, 2, {1, 0, 0, 0, 0, 0, 0}},
      {kInfiltrator, 1, true, 0x11194108, kStatusStealthy, 3, {0, 1, 0, 0, 0, 0, 0}},
      {kSubmarine, 3, true, 0x11B11080, 0, 0, {0, 0, 0, 1, 0, 0, 0}},
      {kLandMine, 1, true, DefaultUnitTypes[kLandMine].flags | 0x4000, 0, 2, {0, 1, 0, 0, 0, 0, 0}},
      {kSeaMine, 0, true, DefaultUnitTypes[kSeaMine].flags | 0x8000, 0, 2, {1, 0, 0, 0, 0, 0, 0}},
      {kEwPod, 4, false, DefaultUnitTypes[kEwPod].flags | 0x800, 0, 3, {0, 0, 0, 0, 1, 0, 0}},
  };
  for (const Case& c : cases) {
    // Must precede the construction, since visible_to is filled in there and is not worked out
    // again before the checks.
    revealAll = c.reveal;
    const UNITINFO unit(c.type, c.team, 0x1234, 3);
    SCOPED_TRACE(testing::Message() << "type " << c.type << " team " << c.team << " reveal " << c.reveal);
    EXPECT_EQ(unit.unit_type, c.type);
    EXPECT_EQ(unit.flags, c.flags);
    EXPECT_EQ(unit.type_flags2, DefaultUnitTypes[c.type].flags2);
    EXPECT_EQ(unit.type_flags3, DefaultUnitTypes[c.type].flags3);
    EXPECT_EQ(unit.status, c.status);
    EXPECT_EQ(unit.auto_fire, c.autoFire);
    EXPECT_EQ(unit.visible_to, c.visible);
    EXPECT_EQ(unit.team, c.team);
    EXPECT_EQ(unit.original_team, c.team);
    EXPECT_EQ(unit.id, 0x1234);
    EXPECT_EQ(unit.angle, 3);
    EXPECT_EQ(unit.orders, 0);
    EXPECT_EQ(unit.state, 1);
    EXPECT_EQ(unit.brightness, 255);
    EXPECT_EQ(unit.dissipation_delay, 1280);
    EXPECT_EQ(unit.build_rate, 1);
    EXPECT_EQ(unit.BaseValues(), teamUnitValues[c.team].Current(c.type));
  }
  // Ten rows build ten units, so the log must hold ten calls: one for each constructor, with none
  // from setting up the fixture.
  EXPECT_EQ(testing_support::CallsNamed(world.calls, "SetUnitTypeTables").size(), std::size(cases));
}

// The effective values of a new unit equal its plain ones, so both are checked against the same
// numbers. Turn delays are nonzero only in real time, and there a speed of 0 shortens the body's
// delay from 45 to 20, the same as the turret's. auto_move follows speed, not play mode: 2 when
// the unit can move, 0 when it cannot.
TEST_F(UnitTest, NewUnitsTakeTheirValuesAndTurnDelaysForThePlayMode) {
  UnitValues& tank = world.Values(2, kTank);
  // Starts from a default object, so that values left behind by the fixture cannot stand in for a
  // field this test forgets to set.
  tank = UnitValues();
  tank.hits = 30;
  tank.shields = 4;
  tank.attack = 14;
  tank.armor = 8;
  tank.speed = 7;
  tank.rounds = 2;
  tank.move_and_fire = 1;
  tank.storage = 5;
  tank.training = 3;
  tank.missionFlags = 0x42;
  struct Case {
    uint8_t playMode;
    int16_t speed;
    int16_t turnDelay;
    int16_t turretTurnDelay;
    int32_t autoMove;
  };
  for (const Case& c : {Case{kPlayModeTurns, 7, 0, 0, 2}, Case{kPlayModeRealTime, 7, 45, 20, 2},
                        Case{kPlayModeRealTime, 0, 20, 20, 0}, Case{kPlayModeSimultaneous, 0, 0, 0, 0}}) {
    GameFlow().PlayMode = c.playMode;
    // The reference reaches into the team's own table, so this changes what the next constructor
    // reads and leaves units already built out of it.
    tank.speed = c.speed;
    const UNITINFO unit(kTank, 2, 1, 0);
    SCOPED_TRACE(testing::Message() << "mode " << int{c.playMode} << " speed " << c.speed);
    EXPECT_EQ(unit.turn_delay, c.turnDelay);
    EXPECT_EQ(unit.turret_turn_delay, c.turretTurnDelay);
    EXPECT_EQ(unit.auto_move, c.autoMove);
    EXPECT_EQ(unit.hits, 30);
    EXPECT_EQ(unit.effective_hits, 30);
    EXPECT_EQ(unit.shield_strength, 4);
    EXPECT_EQ(unit.effective_shields, 4);
    EXPECT_EQ(unit.effective_attack, 14);
    EXPECT_EQ(unit.armor, 8);
    EXPECT_EQ(unit.speed, c.speed);
    EXPECT_EQ(unit.effective_speed, c.speed);
    EXPECT_EQ(unit.shots, 2);
    EXPECT_EQ(unit.move_and_fire, 1);
    EXPECT_EQ(unit.storage, 5);
    EXPECT_EQ(unit.training, 3);
    EXPECT_EQ(unit.missionFlags, 0x42);
  }
}

// The delay is a turn of 1280 ticks shared among the rounds: 1280 / 4 = 320. With 0 rounds there
// is nothing to divide by, and the whole 1280 is used, as for one round.
TEST_F(UnitTest, AGasCloudWithoutRoundsFiresOnceATurnInRealTime) {
  GameFlow().PlayMode = kPlayModeRealTime;
  UnitValues& cloud = world.Values(0, kGasCloud);
  for (const auto& [rounds, delay] : {std::pair{4, 320}, std::pair{0, 1280}}) {
    cloud.rounds = static_cast<int16_t>(rounds);
    EXPECT_EQ(UNITINFO(kGasCloud, 0, 1, 0).fire_delay, delay) << rounds << " rounds";
  }
}

// The bases are running sums of the frame counts: body at 0, turret at 0 + 8 = 8, firing at 8 + 8
// = 16, death at 16 + 4 = 20. A facing of 5 is then added to a base, giving body image 5 and
// turret image 8 + 5 = 13.
TEST_F(UnitTest, FrameBasesComeFromTheTypesFrameCountsAndFrameSet) {
  // Body 8, turret 8 and firing 4 frames per direction; a set of 24 frames.
  const std::vector<uint8_t> frameData = {8, 8, 4, 2};
  // Four leading bytes, the first holding the frame count, then four bytes for each of the 24
  // frames. The type keeps only a pointer, so this vector and frameData must outlive the
  // construction of the units below.
  std::vector<uint8_t> imageSet(4 + 4 * 24, 0);
  imageSet[0] = 24;
  UnitTypes[kTank].frameData = &frameData;
  UnitTypes[kTank].image = &imageSet;
  UnitTypes[kInfiltrator].frameData = &frameData;  // a walking unit
  const UNITINFO tank(kTank, 0, 1, 5);
  EXPECT_EQ(tank.total_images, 24);
  EXPECT_EQ(tank.image_base, 0);
  EXPECT_EQ(tank.turret_image_base, 8);
  EXPECT_EQ(tank.firing_image_base, 16);
  EXPECT_EQ(tank.death_image_base, 20);
  EXPECT_EQ(tank.image_index, 5);
  EXPECT_EQ(tank.turret_image_index, 13);
  // The last body frame counted from the facing: 5 + 8 - 1 = 12.
  EXPECT_EQ(tank.image_index_max, 12);  // the body frames of its facing
  const UNITINFO walker(kInfiltrator, 0, 2, 5);
  // The walker's type was given frame counts but no image set. Its total is therefore 0, while the
  // limit below still comes from the counts: 8 + 8 frames numbered from 0 end at 15.
  EXPECT_EQ(walker.total_images, 0);  // no frame set loaded
  EXPECT_EQ(walker.image_index_max, 15);  // the walk cycle runs through body and turret frames
}

// Types 141 and -1 and team 7 are out of range; teams run from 0 to 6. Such a unit looks like an
// empty one: its type is -1, which must not be used as an index into the type tables, and it has
// no base values. build_rate is 1 even then.
TEST_F(UnitTest, AnEmptyUnitAndAnInvalidTypeOrTeamHaveNoType) {
  for (const UNITINFO& unit : {UNITINFO(), UNITINFO(141, 0, 1, 0), UNITINFO(-1, 0, 1, 0), UNITINFO(kTank, 7, 1, 0)}) {
    EXPECT_EQ(unit.unit_type, -1);
    EXPECT_EQ(unit.build_rate, 1);
    EXPECT_EQ(unit.status, 0);
    EXPECT_TRUE(unit.base_values == 0);
  }
}

// Separates three treatments. Values, the build list and the activation list are shared as the
// same object; waypoints and tasks become new lists over the same payloads; the name, prior
// orders, referring tasks and threat records start empty.
TEST_F(UnitTest, ACopySharesPathValuesBuildListAndLinksButNotNamePriorOrdersOrReferringTasks) {
  core::SmartPointer original = UnitWorld::Make(kConstructor, 1, 4, 4, 0x4001);
  UNITINFO& unit = *Unit(original);
  core::SmartPointer parent = UnitWorld::Make(kTank, 1);
  core::SmartPointer waypoint = new UnitValues;  // any object will do for list sharing
  core::SmartPointer task = new UnitValues;
  unit.name = "Builder";
  unit.parent_unit = parent;
  unit.first_link = parent;
  unit.prior_orders.Append({2, 3});
  unit.waypoints.PushBack(waypoint.Get());
  unit.tasks.PushBack(task.Get());
  unit.referring_tasks.PushBack(task.Get());
  const BuildEntry entry{kTank, 5, 6};
  unit.build_list->Insert(&entry, 0);
  unit.threat_records[2].recorded = 1;
  unit.activation_list = std::make_shared<core::SmartList>();
  // A baseline, so that the test depends only on the one reference the copy adds and not on who
  // else holds the values.
  const uint16_t valuesRefs = unit.base_values->refs;

  {
    // Lives only inside this block, so that the checks after it can see the destructor give back
    // what the copy took.
    const UNITINFO copy(unit);
    EXPECT_TRUE(copy.name.empty());
    EXPECT_EQ(copy.prior_orders.length, 0);
    EXPECT_EQ(copy.referring_tasks.count, 0);
    EXPECT_EQ(copy.threat_records[2].recorded, 0);
    EXPECT_EQ(copy.base_values.Get(), unit.base_values.Get());
    EXPECT_EQ(unit.base_values->refs, valuesRefs + 1);
    EXPECT_EQ(copy.parent_unit.Get(), parent.Get());
    EXPECT_EQ(copy.first_link.Get(), parent.Get());
    EXPECT_EQ(parent->refs, 5);  // the test, two links of the unit, two of the copy
    EXPECT_EQ(&*copy.build_list, &*unit.build_list);
    EXPECT_EQ(copy.waypoints.count, 1);
    EXPECT_NE(copy.waypoints.Head(), unit.waypoints.Head());  // a list of its own
    EXPECT_EQ(copy.waypoints[0], waypoint.Get());
    EXPECT_EQ(copy.tasks[0], task.Get());
    EXPECT_EQ(copy.activation_list, unit.activation_list);
    EXPECT_EQ(copy.unit_type, kConstructor);
    EXPECT_EQ(copy.id, 0x4001);
    // The count belongs to the object and is not copied: the original is held by a pointer, but
    // nothing holds this one yet.
    EXPECT_EQ(copy.refs, 0);
  }
  EXPECT_EQ(unit.base_values->refs, valuesRefs);
  // The test's pointer, parent_unit and first_link of the original; the copy's two links are gone.
  EXPECT_EQ(parent->refs, 3);
  EXPECT_EQ(waypoint->refs, 2);
  // The test's pointer, the unit's tasks and its referring_tasks. While the copy lived its own
  // task list held a fourth.
  EXPECT_EQ(task->refs, 3);
}

// Plain reference counting would never free these units, because each cycle keeps its own members
// above zero. DestroyGameUnits has to cut the links first. The raw pointers taken here are dead
// once it returns, so the checks use only static counters, list counts and the log.
TEST_F(UnitTest, UnitsInCyclesAreAllDeletedAfterTheGameIsTornDown) {
  HoldingTask::destroyed = 0;
  // A factory building a tank (each the other's parent), a tape naming its builder, an engineer
  // held by its task, and a group of two tanks whose list holds them.
  UNITINFO* factory = UnitWorld::Place(16, 0, 10, 10, 1);
  UNITINFO* product = UnitWorld::Place(kTank, 0, 12, 10, 2);
  factory->controlled_unit = product;
  product->parent_unit = factory;
  UNITINFO* tape = UnitWorld::Place(7, 0, 20, 20, 3);
  UNITINFO* builder = UnitWorld::Place(kConstructor, 0, 21, 20, 4);
  tape->parent_unit = builder;
  builder->first_link = tape;
  auto* task = new HoldingTask;
  task->Hold(UnitWorld::Place(45, 0, 30, 30, 5));
  UNITINFO* leader = UnitWorld::Place(kTank, 1, 40, 40, 0x4001);
  UNITINFO* member = UnitWorld::Place(kTank, 1, 41, 40, 0x4002);
  leader->group_list = new core::SmartList;
  leader->group_list->PushBack(leader);
  leader->group_list->PushBack(member);
  // Both members point at one list, which in turn holds both, so each unit is kept alive by
  // something it refers to itself.
  member->group_list = leader->group_list;
  member->group_speed = 3;

  DestroyGameUnits();

  // Factory, its tank, tape, builder, engineer, leader and member.
  EXPECT_EQ(CountedUnit::destroyed, 7);
  EXPECT_EQ(HoldingTask::destroyed, 1);
  EXPECT_EQ(MobileUnits.count + StationaryUnits.count + GroundCoverUnits.count + MapOrderedUnits.count, 0);
  // Two members leave but the hotkey is forgotten once, when the list itself goes.
  EXPECT_EQ(testing_support::CallsNamed(world.calls, "ForgetGroupHotkey").size(), 1u);
}

TEST_F(UnitTest, ClearingTasksTellsEachTaskOnceAfterTheListIsEmpty) {
  core::SmartPointer held = UnitWorld::Make(kTank, 0);
  UNITINFO* unit = Unit(held);
  // Logs its number times ten plus the size of the unit's task list at the time of the call. A 10
  // means task 1 was told with the list empty; an 11 would mean one task was still in it.
  struct Recorder : Task {
    explicit Recorder(std::vector<int>* log, int number) : log_(log), number_(number) {}
    void AddUnit(UNITINFO*) override {}
    void QueueTurnEnd(bool) override {}
    void RemoveUnit(UNITINFO* left) override {
      // The list is already empty when a task hears of it, so nothing is told twice.
      log_->push_back(number_ * 10 + left->tasks.count);
    }
    std::vector<int>* log_;
    int number_;
  };
  std::vector<int> told;
  // The list holds the only reference to each recorder, so ClearTasks must keep them alive by
  // other means between emptying the list and calling RemoveUnit.
  unit->tasks.PushBack(new Recorder(&told, 1));
  unit->tasks.PushBack(new Recorder(&told, 2));
  unit->ClearTasks();
  EXPECT_EQ(told, (std::vector<int>{10, 20}));
  EXPECT_EQ(unit->tasks.count, 0);
}

// A group survives with a single member, unlike a herd. After the first departure the list may
// still be read through the raw pointer; after the second it is deleted, and group must not be
// touched again.
TEST_F(UnitTest, TheLastMemberToLeaveAGroupDeletesItsList) {
  core::SmartPointer a = UnitWorld::Make(kTank, 0);
  core::SmartPointer b = UnitWorld::Make(kTank, 0);
  auto* group = new core::SmartList;
  // Goes through pointers to the smart pointers, so the loop adds no references of its own to the
  // counts checked at the end.
  for (const core::SmartPointer* unit : {&a, &b}) {
    group->PushBack(unit->Get());
    Unit(*unit)->group_list = group;
    Unit(*unit)->group_speed = 4;
  }
  Unit(a)->LeaveGroup();
  EXPECT_EQ(Unit(a)->group_list, nullptr);
  EXPECT_EQ(Unit(a)->group_speed, 0);
  EXPECT_EQ(group->count, 1);
  EXPECT_TRUE(testing_support::CallsNamed(world.calls, "ForgetGroupHotkey").empty());
  Unit(a)->LeaveGroup();  // not in a group: nothing
  Unit(b)->LeaveGroup();
  EXPECT_EQ(Unit(b)->group_list, nullptr);
  EXPECT_EQ(testing_support::CallsNamed(world.calls, "ForgetGroupHotkey").size(), 1u);
  EXPECT_EQ(a->refs, 1);
  EXPECT_EQ(b->refs, 1);
}

TEST_F(UnitTest, GroupsAndHerdsAreSharedListsThatTheirMembersLeaveOneByOne) {
  core::SmartPointer a = UnitWorld::Make(kTank, 0);
  core::SmartPointer b = UnitWorld::Make(kTank, 0);
  core::SmartPointer c = UnitWorld::Make(kTank, 0);
  // A leader without a list gets one and is its first member.
  Unit(b)->cursor = 5;
  Unit(b)->targeting_mode = 1;
  // Joining clears the cursor and targeting mode, which were set to nonzero values above so that
  // the reset shows.
  Unit(b)->JoinGroup(*Unit(a));
  ASSERT_NE(Unit(a)->group_list, nullptr);
  EXPECT_EQ(Unit(b)->group_list, Unit(a)->group_list);
  EXPECT_EQ(Ids(*Unit(a)->group_list).size(), 2u);
  EXPECT_EQ(Unit(a)->group_list->Head()->payload.Get(), a.Get());
  EXPECT_EQ(Unit(b)->cursor, 0);
  EXPECT_EQ(Unit(b)->targeting_mode, 0);
  Unit(a)->LeaveGroup();
  Unit(b)->LeaveGroup();

  // A herd: the last two go together.
  Unit(a)->CreateLinkList();
  // Creating the list does not enrol its creator. The leader has to join its own list, which is
  // why three joins give a count of 3.
  Unit(a)->JoinLinkList(*Unit(a));
  Unit(b)->JoinLinkList(*Unit(a));
  Unit(c)->JoinLinkList(*Unit(a));
  EXPECT_EQ(Unit(a)->link_list->count, 3);
  Unit(c)->LeaveLinkList();
  EXPECT_EQ(Unit(c)->link_list, nullptr);
  EXPECT_EQ(Unit(a)->link_list->count, 2);
  // Leaves only one unit in the herd, so that one is released too and its pointer cleared, without
  // a call of its own.
  Unit(a)->LeaveLinkList();
  EXPECT_EQ(Unit(a)->link_list, nullptr);
  EXPECT_EQ(Unit(b)->link_list, nullptr);
  Unit(b)->LeaveLinkList();  // in none: nothing
  for (const core::SmartPointer* unit : {&a, &b, &c}) {
    EXPECT_EQ((*unit)->refs, 1);
  }
}

TEST_F(UnitTest, MoveByTakesTheSquareAndTheHeightAtTheNewPlace) {
  worldMap.mapWidth = 2;
  worldMap.mapHeight = 1;
  // Two squares by one have 3 x 2 corners, stored in rows of three. The ground rises 64 over a
  // square 64 wide, so on this map the height equals x.
  worldMap.cornerHeights = {0, 64, 128, 0, 64, 128};  // rising eastwards
  core::SmartPointer held = UnitWorld::Make(kTank, 0, 0, 0);
  UNITINFO& unit = *Unit(held);
  unit.sprite_rect = {0, 0, 63, 63};
  unit.shadow_rect = {10, 10, 20, 20};
  // The unit starts at the square's centre, (32, 32), and goes to (72, 37). 72 / 64 gives column
  // 1, and the slope gives height 72. Both rectangles shift by the same step: 63 + 5 = 68 for the
  // sprite's bottom, 20 + 40 = 60 for the shadow's right.
  unit.MoveBy(40, 5);
  EXPECT_EQ(unit.x, 72);
  EXPECT_EQ(unit.y, 37);
  EXPECT_EQ(unit.grid_x, 1);
  EXPECT_EQ(unit.grid_y, 0);
  EXPECT_EQ(unit.z, 72);
  EXPECT_EQ(unit.sprite_rect.left, 40);
  EXPECT_EQ(unit.sprite_rect.bottom, 68);
  EXPECT_EQ(unit.shadow_rect.right, 60);
  // x becomes 72 - 80 = -8. The column must be rounded down to -1, as plain integer division would
  // give 0 and put the unit back on the map. Off the map the height is 0.
  unit.MoveBy(-80, 0);  // off the map's west edge
  EXPECT_EQ(unit.grid_x, -1);
  EXPECT_EQ(unit.z, 0);
}

}  // namespace
}  // namespace world
