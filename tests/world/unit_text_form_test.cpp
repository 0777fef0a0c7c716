// The unit's text form: what it carries back, and what reading rebuilds from the unit's type.
#include <gtest/gtest.h>

#include <string>

#include "core/enum_tables.h"
#include "core/text_structure.h"
#include "tests/world/file_forms.h"
#include "tests/world/unit_fixture.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_values.h"

namespace world {
namespace {

using world_test::Unit;
using world_test::UnitWorld;

// Writes units with TextSave and loads them, or handwritten text, into an empty UNITINFO, then
// compares the result. Types and states travel as names from the enum tables, which are empty
// unless a test fills them through ScopedEnumNames, so a test that depends on such a value must
// register its name before writing or reading. Loading does more than copy fields: it limits hits
// and angle, rebuilds the effective values and automation, and puts aircraft in flight. Expected
// values therefore often differ from what was written.
constexpr int kTank = 38;
constexpr int kDepot = 2;
constexpr int kFighter = 59;
constexpr int kInfiltrator = 49;

// Names in one of the game's enum tables for one test; the game itself registers none.
class ScopedEnumNames {
 public:
  explicit ScopedEnumNames(core::EnumsSortedByName& table) : table_(table) {}
  // Empties both views of the table, by name and by value. The table outlives the test, and a name
  // left in it would change later results, such as the type that must come back as 0 when no names
  // exist.
  ~ScopedEnumNames() {
    table_.Clear();
    table_.byValue.Clear();
  }
  void Add(const char* name, int16_t value) { table_.Add(name, value); }

 private:
  // A reference to the shared table and not a copy, since the save and load code looks names up in
  // that same table.
  core::EnumsSortedByName& table_;
};

class UnitTextFormTest : public ::testing::Test {
 protected:
  // The unit written as the structure "unit", then read into a new empty unit.
  core::SmartPointer RoundTrip(UNITINFO& unit) {
    const std::string text = world_test::SavedText([&](core::TextFileWriter& writer) {
      writer.BeginStructure("unit");
      unit.TextSave(writer);
      writer.EndStructure();
    });
    return Read(text);
  }

  // The text must contain a structure called "unit". Whatever it leaves out keeps the value a new
  // empty unit has, or is worked out from the type after loading.
  core::SmartPointer Read(const std::string& text) {
    core::SmartPointer read = new UNITINFO;
    world_test::LoadText(text, "unit", *Unit(read));
    return read;
  }

  UnitWorld world;
};

TEST_F(UnitTextFormTest, TheFieldsTheFormCarriesComeBack) {
  core::SmartPointer held = UnitWorld::Make(kTank, 3, 9, 12, 0x6005);
  UNITINFO& unit = *Unit(held);
  unit.name = "Rusty";
  unit.hits = 17;
  unit.storage = 4;
  unit.fire_delay = 321;
  // Team 6 is set here and in spotted_by, so that the loss of the seventh entry shows up as a 0 on
  // the way back. The form carries only teams 0 to 5.
  unit.visible_to = {1, 0, 1, 0, 0, 1, 1};
  unit.spotted_by = {5, 6, 7, 8, 9, 10, 11};
  unit.status = kStatusPowerOn | kStatusSkipped | kStatusAwaitingRepair;
  unit.connectors = kConnectEastTop | kConnectionBeingTested;
  unit.flags |= kHovering;
  unit.target_grid_x = 40;
  unit.build_rate = 2;
  unit.move_and_fire = 1;
  const BuildEntry entry{13, 10, 11};
  unit.build_list->Insert(&entry, 0);

  core::SmartPointer read = RoundTrip(unit);
  const UNITINFO& back = *Unit(read);
  EXPECT_EQ(back.unit_type, 0);  // no enum names: types are written "UNKNOWN" and read as 0
  EXPECT_EQ(back.id, 0x6005);
  EXPECT_EQ(back.grid_x, 9);
  EXPECT_EQ(back.grid_y, 12);
  EXPECT_EQ(back.x, 9 * 64 + 32);
  EXPECT_EQ(back.name, "Rusty");
  EXPECT_EQ(back.hits, 0);  // above the effective hits of type 0's zero values
  EXPECT_EQ(back.storage, 4);
  EXPECT_EQ(back.fire_delay, 321);
  EXPECT_EQ(back.visible_to, (std::array<uint8_t, kTeamCount>{1, 0, 1, 0, 0, 1, 0}));  // team 6 not carried
  EXPECT_EQ(back.spotted_by[5], 10);
  EXPECT_EQ(back.spotted_by[6], 0);
  EXPECT_EQ(back.status, kStatusPowerOn | kStatusSkipped);  // the repair bit is never written
  EXPECT_EQ(back.connectors, kConnectEastTop | kConnectionBeingTested);
  EXPECT_EQ(back.target_grid_x, 40);
  EXPECT_EQ(back.build_rate, 2);
  EXPECT_EQ(back.move_and_fire, 1);
  ASSERT_EQ(back.build_list->length, 1);
  EXPECT_EQ(static_cast<const BuildEntry*>(back.build_list->At(0))->x, 10);
}

// The file counts squares from 1 and memory from 0, so 1 and 3 are read as 0 and 2. An angle past
// the type's last facing is replaced by 0, not wrapped or cut to the highest one.
TEST_F(UnitTextFormTest, GridSquaresAreCountedFromOneAndAnAngleBeyondItsTypesFacingsFacesNorth) {
  const std::string text = "unit\n{\n  grid_x = 1\n  grid_y = 3\n  angle = 9\n}\n";
  core::SmartPointer read = Read(text);
  EXPECT_EQ(Unit(read)->grid_x, 0);
  EXPECT_EQ(Unit(read)->grid_y, 2);
  EXPECT_EQ(Unit(read)->angle, 0);

  // A projectile faces one of 16 ways, the alien missile one of 32.
  ScopedEnumNames types(core::UnitTypeEnums());
  types.Add("Missile", 121);
  types.Add("AlienMissile", 123);
  // Each row pairs the type and angle in the text with the angle expected. The limits are 15 for a
  // missile and 31 for the alien one, so 30 survives only for the latter, and the first value past
  // a limit, 16 or 32, becomes 0.
  const std::pair<std::string, int> cases[][2] = {{{"Missile", 15}, {"Missile", 15}},
                                                  {{"Missile", 16}, {"Missile", 0}},
                                                  {{"AlienMissile", 30}, {"AlienMissile", 30}},
                                                  {{"AlienMissile", 32}, {"AlienMissile", 0}}};
  for (const auto& c : cases) {
    core::SmartPointer projectile = Read("unit\n{\n  unit_type = " + c[0].first +
                                         "\n  angle = " + std::to_string(c[0].second) + "\n}\n");
    EXPECT_EQ(Unit(projectile)->angle, c[1].second) << c[0].first << " facing " << c[0].second;
  }
}

TEST_F(UnitTextFormTest, StatusStartsSwitchedOnExceptForDepotsAndInfiltratorsAreAlwaysStealthy) {
  ScopedEnumNames types(core::UnitTypeEnums());
  types.Add("Depot", kDepot);
  types.Add("Infiltrator", kInfiltrator);
  types.Add("Tank", kTank);
  // The bitwise or of two uint16_t values is an int. The explicit uint16_t gives all three pairs
  // one type, which the braced list needs.
  for (const auto& [name, status] : {std::pair{"Tank", kStatusPowerOn}, std::pair{"Depot", uint16_t{0}},
                                     std::pair{"Infiltrator", uint16_t{kStatusPowerOn | kStatusStealthy}}}) {
    core::SmartPointer read = Read(std::string("unit\n{\n  unit_type = ") + name + "\n}\n");
    EXPECT_EQ(Unit(read)->status, status) << name;
  }
}

// The two entries use four different numbers, so that swapping order with state, or reversing the
// stack, would show. Index 0 is the oldest entry and the last index the top.
TEST_F(UnitTextFormTest, PriorOrdersComeBackInTheirOrderInBothForms) {
  core::SmartPointer held = UnitWorld::Make(kTank, 0);
  UNITINFO& unit = *Unit(held);
  ScopedEnumNames orders(core::OrderEnums());
  ScopedEnumNames states(core::UnitStateEnums());
  const char* names[] = {"", "one", "two", "three", "four"};
  for (int16_t value : {1, 2, 3, 4}) {
    // The names must be in place before the round trip, because writing and reading both go
    // through these tables.
    orders.Add(names[value], value);
    states.Add(names[value], value);
  }
  unit.prior_orders.Append({2, 3});
  unit.prior_orders.Append({4, 1});  // the top
  core::SmartPointer read = RoundTrip(unit);
  ASSERT_EQ(Unit(read)->prior_orders.length, 2);
  EXPECT_EQ(Unit(read)->prior_orders[0].order, 2);
  EXPECT_EQ(Unit(read)->prior_orders[0].state, 3);
  EXPECT_EQ(Unit(read)->prior_orders[1].order, 4);
  EXPECT_EQ(Unit(read)->prior_orders[1].state, 1);
}

// The text never says that the plane is hovering; loading sets the flag and a height of 64. The
// stored shadow offset is lowered by that height, 3 - 64 = -61, and the left edge of the shadow
// rectangle ends up at 64.
TEST_F(UnitTextFormTest, ALandedAircraftIsReadInFlight) {
  ScopedEnumNames types(core::UnitTypeEnums());
  types.Add("Fighter", kFighter);
  core::SmartPointer read = Read("unit\n{\n  unit_type = Fighter\n  shadow_offset_x = 3\n}\n");
  const UNITINFO& plane = *Unit(read);
  EXPECT_NE(plane.flags & kHovering, 0u);
  EXPECT_EQ(plane.plane_height, 64);
  EXPECT_EQ(plane.shadow_offset_x, 3 - 64);
  EXPECT_EQ(plane.shadow_rect.left, 64);
}

TEST_F(UnitTextFormTest, EffectiveValuesAndAutomationAreRebuiltFromTheValues) {
  // Type 0 is used on purpose of the format: without registered names each type is read as 0, so
  // these are the values the loaded unit will find.
  UnitValues& values = world.Values(0, 0);
  values.hits = 20;
  values.shields = 5;
  values.attack = 6;
  values.speed = 4;
  core::SmartPointer held = UnitWorld::Make(0, 0);
  UNITINFO& unit = *Unit(held);
  // Far above the 20 hits of the values, so loading must lower it to 20. The shield strength of 3
  // is below its limit of 5 and is kept.
  unit.hits = 250;
  unit.shield_strength = 3;
  // Must not come back as written: automation is worked out anew, and a speed of 4 gives 2.
  unit.auto_move = 0;
  unit.destRect_lrx = 99;
  ScopedEnumNames states(core::UnitStateEnums());
  // With the state named, 39 can pass through the text, so the 1 found at the end comes from
  // loading and not from an unknown name.
  states.Add("awaiting_path", 39);
  unit.state = 39;  // a path request that a saved game does not keep
  core::SmartPointer read = RoundTrip(unit);
  const UNITINFO& back = *Unit(read);
  EXPECT_EQ(back.effective_hits, 20);
  EXPECT_EQ(back.hits, 20);  // lowered to the effective hits
  EXPECT_EQ(back.shield_strength, 3);
  EXPECT_EQ(back.effective_attack, 6);
  EXPECT_EQ(back.auto_move, 2);
  EXPECT_EQ(back.destRect_lrx, 0);
  EXPECT_EQ(back.state, 1);
}

}  // namespace
}  // namespace world
