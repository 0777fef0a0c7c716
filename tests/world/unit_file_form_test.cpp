// The unit's binary form: every field written is read back into its place, shared objects stay
// shared, what a saved game does not keep is reset on reading, and damaged units are refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/smart_file_reader.h"
#include "tests/world/file_forms.h"
#include "tests/world/unit_fixture.h"
#include "world/unit.h"
#include "world/unit_values.h"

namespace world {
namespace {

using world_test::Bytes;
using world_test::Unit;
using world_test::UnitWorld;

constexpr int kTank = 38;
// The number is file data as well: 36 is expected as a byte of the saved unit and in the logged
// call that sets the type's tables.
constexpr int kConstructor = 36;

// Gives every field a value of its own, so a field read into another's place shows.
void FillFields(UNITINFO& unit) {
  // The three widths use separate ranges: these fields run from 100 to 149, the bytes from 1 to 34
  // and the 32-bit words from 1000 to 1013. A new saved field belongs in the list of its width, or
  // a mix-up of it would go unnoticed.
  int16_t next = 100;
  for (int16_t* field : {&unit.x, &unit.y, &unit.z, &unit.grid_x, &unit.grid_y, &unit.group_x, &unit.group_y,
                         &unit.total_images, &unit.image_base, &unit.turret_image_base, &unit.firing_image_base,
                         &unit.death_image_base, &unit.image_index_max, &unit.target_grid_x, &unit.target_grid_y,
                         &unit.storage, &unit.training, &unit.duplicate_square_x, &unit.duplicate_square_y,
                         &unit.image_index, &unit.turret_image_index, &unit.shadow_offset_x, &unit.shadow_offset_y,
                         &unit.max_velocity, &unit.velocity, &unit.pixel_fractions_moved, &unit.turn_delay,
                         &unit.turret_turn_delay, &unit.fire_delay, &unit.repair_delay, &unit.build_time,
                         &unit.regeneration_delay, &unit.raw_mining, &unit.gold_mining, &unit.shield_strength,
                         &unit.effective_attack, &unit.effective_shields, &unit.effective_hits,
                         &unit.effective_speed, &unit.experience, &unit.attack_bonus, &unit.shield_bonus,
                         &unit.speed_bonus, &unit.infection_timer, &unit.infecting_team, &unit.explosion_start_frame,
                         &unit.dissipation_delay, &unit.burn_time, &unit.armor, &unit.build_rate}) {
    *field = next++;
  }
  uint8_t byte = 1;
  for (uint8_t* field : {&unit.unit_id, &unit.brightness, &unit.sound, &unit.scaler_adjust, &unit.turret_angle,
                         &unit.showing_damage, &unit.damage_base, &unit.damage_index, &unit.damage_max,
                         &unit.damage_delay, &unit.hits, &unit.speed, &unit.shots, &unit.move_and_fire,
                         &unit.damage_pending, &unit.targeting_mode, &unit.enter_mode, &unit.recoil_delay,
                         &unit.delayed_reaction, &unit.reaction_fire_off, &unit.surveying, &unit.animation_delay,
                         &unit.bobbed, &unit.move_fraction, &unit.on_patrol, &unit.keep_formation,
                         &unit.next_waypoint, &unit.delay_counter, &unit.repeat_build, &unit.on_map_twice,
                         &unit.bobbing_state, &unit.plane_height, &unit.angle, &unit.bolt_jumps}) {
    *field = byte++;
  }
  // The loop above left 33 here, which the reader refuses for a constructor, so the whole round
  // trip would fail.
  unit.angle = 5;  // a direction: 0 to 7
  unit.turret_offset_x = -3;
  unit.turret_offset_y = -4;
  unit.damage_offset_x = -5;
  unit.damage_offset_y = -6;
  unit.spare_flag = -7;
  int32_t word = 1000;
  for (int32_t* field : {&unit.cursor, &unit.research_topic, &unit.destRect_ulx, &unit.destRect_uly,
                         &unit.destRect_lrx, &unit.destRect_lry, &unit.missionFlags, &unit.orders,
                         &unit.laying_state, &unit.disable_timer, &unit.stasis_timer, &unit.auto_move,
                         &unit.auto_fire, &unit.explosion_id}) {
    *field = word++;
  }
  // This has to be a state that reading keeps; 4, 25, 27 and 39 come back as 1 and would make the
  // second save differ from the first.
  unit.state = 7;
  unit.flags = 0x12345678;
  unit.type_flags2 = 0x9ABC;
  unit.type_flags3 = 0xDEF0;
  unit.status = 0x0231;
  unit.connectors = 0x0405;
  // The highest and lowest bits are set, while bits 8 to 10, which reading clears, are left at 0
  // so that the value survives unchanged.
  unit.ai_flags = 0x80000001;
  unit.team = 4;
  unit.original_team = 2;
  unit.id = 40001;
  unit.name = "Old Faithful";
  unit.visible_to = {1, 0, 1, 0, 1, 1, 0};
  unit.spotted_by = {1280, 0, 3, -4, 5, 6, 7};
  unit.sprite_rect = {-10, -20, 30, 40};
  unit.shadow_rect = {1, 2, 3, 4};
  // The entry appended last is the top of the stack, so after reading {4, 1} has to be at index 1.
  unit.prior_orders.Append({2, 3});
  unit.prior_orders.Append({4, 1});
  const BuildEntry entries[] = {{kTank, 5, 6}, {13, -1, 70}};
  for (const BuildEntry& entry : entries) {
    unit.build_list->Insert(&entry, core::ObjectArray::kMaxLength);
  }
}

// The reader comes from the caller because the objects it read live with it: the unit returned may
// be used only while that reader exists. The result is null when the reader refuses the data and
// also when the object is not a unit.
UNITINFO* Read(const Bytes& bytes, core::SmartFileReader& reader) {
  reader.OpenMemory(bytes.data(), bytes.size());
  return dynamic_cast<UNITINFO*>(reader.ReadObject());
}

// Each test saves a unit to bytes in memory, reads them with a reader of their own and compares
// the result with what went in. The world supplies the teams' values and the call log that both
// directions use.
class UnitFileFormTest : public ::testing::Test {
 protected:
  UnitWorld world;
};

TEST_F(UnitFileFormTest, EveryFieldWrittenIsReadBackIntoItsPlace) {
  core::SmartPointer held = UnitWorld::Make(kConstructor, 4);
  FillFields(*Unit(held));
  const Bytes saved = world_test::SavedBytes([&](core::SmartFileWriter& writer) { writer.WriteObject(Unit(held)); });
  // The object header, then unit_type and id.
  ASSERT_GE(saved.size(), 10u);
  const auto type = static_cast<uint8_t>(UNITINFO::typeIndex);
  // Numbers are stored low byte first. The type takes four bytes, and the id 40001 is 0x9C41, so
  // 0x41 comes before 0x9C. An id this large also shows that it is not cut to the range of a
  // signed 16-bit number.
  EXPECT_EQ(Bytes(saved.begin(), saved.begin() + 10), (Bytes{1, 0, type, 0, kConstructor, 0, 0, 0, 0x41, 0x9C}));

  core::SmartFileReader reader;
  UNITINFO* read = Read(saved, reader);
  ASSERT_NE(read, nullptr);
  // Saving the unit just read compares all stored fields at once: two fields swapped on reading
  // would swap their bytes here. Equal bytes cannot show a field that neither direction handles,
  // so some fields are also checked by name below.
  const Bytes again = world_test::SavedBytes([&](core::SmartFileWriter& writer) { writer.WriteObject(read); });
  EXPECT_EQ(again, saved);
  EXPECT_EQ(read->name, "Old Faithful");
  EXPECT_EQ(read->prior_orders.length, 2);
  EXPECT_EQ(read->prior_orders[1].order, 4);  // the top stays on top
  EXPECT_EQ(read->build_list->length, 2);
  EXPECT_EQ(read->spotted_by[3], -4);
  EXPECT_EQ(read->sprite_rect.left, -10);
  EXPECT_EQ(testing_support::CallsNamed(world.calls, "SetUnitTypeTables").back(), "SetUnitTypeTables(36)");
}

TEST_F(UnitFileFormTest, SharedValuesAndLinkedUnitsStaySharedAndCyclesSurvive) {
  core::SmartPointer factory = UnitWorld::Make(16, 0, 0, 0, 1);
  core::SmartPointer product = UnitWorld::Make(kTank, 0, 0, 0, 2);
  // The two units point at each other, and the product's list points at the factory once more. A
  // writer that followed links without remembering what it had already written would never come to
  // an end.
  Unit(factory)->controlled_unit = product;
  Unit(product)->parent_unit = factory;
  Unit(product)->activation_list = std::make_shared<core::SmartList>();
  Unit(product)->activation_list->PushBack(factory.Get());
  core::SmartPointer tank2 = UnitWorld::Make(kTank, 0, 0, 0, 3);  // shares the tank's values
  const Bytes saved = world_test::SavedBytes([&](core::SmartFileWriter& writer) {
    // The product is not written by a call of its own; it reaches the file only through the
    // factory's controlled_unit.
    writer.WriteObject(Unit(factory));
    writer.WriteObject(Unit(tank2));
  });
  core::SmartFileReader reader;
  reader.OpenMemory(saved.data(), saved.size());
  auto* readFactory = dynamic_cast<UNITINFO*>(reader.ReadObject());
  auto* readTank2 = dynamic_cast<UNITINFO*>(reader.ReadObject());
  ASSERT_NE(readFactory, nullptr);
  ASSERT_NE(readTank2, nullptr);
  auto* readProduct = static_cast<UNITINFO*>(readFactory->controlled_unit.Get());
  ASSERT_NE(readProduct, nullptr);
  // Comparing addresses and not contents is what shows sharing: a reader that built a second,
  // equal factory for the back reference would fail here.
  EXPECT_EQ(readProduct->parent_unit.Get(), readFactory);
  ASSERT_NE(readProduct->activation_list, nullptr);
  EXPECT_EQ((*readProduct->activation_list)[0], readFactory);
  EXPECT_EQ(readProduct->base_values.Get(), readTank2->base_values.Get());
  EXPECT_NE(readProduct->base_values.Get(), nullptr);
  // Cut the read cycle so that the units go with the reader.
  readFactory->ClearUnitLinks();
  readProduct->ClearUnitLinks();
  readProduct->activation_list.reset();
  // The units made at the start form the same ring and hold each other in the same way, so their
  // links are cut as well.
  Unit(factory)->ClearUnitLinks();
  Unit(product)->activation_list.reset();
}

TEST_F(UnitFileFormTest, WhatASavedGameDoesNotKeepIsResetOnReading) {
  struct Case {
    int32_t state;
    int32_t readState;
  };
  // States 4, 25, 27 and 39 are read back as 1, the standing state. 3 and 40 lie right beside two
  // of them and have to stay, which would catch a test for a range in place of the single values.
  for (const Case& c : {Case{4, 1}, Case{25, 1}, Case{27, 1}, Case{39, 1}, Case{3, 3}, Case{40, 40}}) {
    core::SmartPointer held = UnitWorld::Make(kTank, 0);
    UNITINFO& unit = *Unit(held);
    unit.state = c.state;
    // Bits 0 to 10 are all set, and only the lower eight may return. The build rate of 0 below
    // comes back as 1.
    unit.ai_flags = 0x7FF;
    unit.build_rate = 0;
    unit.group_speed = 9;
    const Bytes saved = world_test::SavedBytes([&](core::SmartFileWriter& writer) { writer.WriteObject(&unit); });
    core::SmartFileReader reader;
    const UNITINFO* read = Read(saved, reader);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->state, c.readState) << c.state;
    EXPECT_EQ(read->ai_flags, 0x0FFu);  // the reminder bits go
    EXPECT_EQ(read->build_rate, 1);
    EXPECT_EQ(read->group_speed, 0);  // not saved
  }
}

TEST_F(UnitFileFormTest, AUnitWithoutANameWritesALengthOfZero) {
  core::SmartPointer held = UnitWorld::Make(kTank, 0);
  // A unit normally refers to its team's values. Dropping them makes this reference null like the
  // others, so that the size checked below is made up of fixed fields and two bytes for each null
  // reference, 305 in all.
  Unit(held)->base_values = nullptr;
  const Bytes saved = world_test::SavedBytes([&](core::SmartFileWriter& writer) { writer.WriteObject(Unit(held)); });
  // Header 4, type 4, id 2, flags 12, position 10: the name's length; then the shadow offsets and
  // the team.
  EXPECT_EQ(saved[32], 0);
  EXPECT_EQ(saved[33], 0);
  // With every list and reference empty: the object header, 289 bytes of fields and six null
  // references.
  EXPECT_EQ(saved.size(), 4u + 289u + 6u * 2u);
  core::SmartFileReader reader;
  EXPECT_TRUE(Read(saved, reader)->name.empty());
}

TEST_F(UnitFileFormTest, AnAngleIsReadWithinTheFacingsOfItsType) {
  // A game saved while shots fly holds projectiles facing one of 16 ways, the alien missile one
  // of 32 (its facing counts double); every other unit faces one of 8.
  struct Case {
    int type;
    uint8_t angle;
    bool read;
  };
  // For a tank, type 121 and type 123 the last facing accepted stands next to the first one
  // refused: 7 and 8, 15 and 16, 31 and 32. The odd 31 is accepted too, although the missile's
  // facings count double.
  const Case cases[] = {{kTank, 7, true}, {kTank, 8, false}, {121, 15, true}, {121, 16, false},
                        {122, 15, true},  {123, 30, true},   {123, 31, true}, {123, 32, false}};
  for (const Case& c : cases) {
    core::SmartPointer held = UnitWorld::Make(c.type, 0);
    Unit(held)->angle = c.angle;
    const Bytes saved = world_test::SavedBytes(
        [&](core::SmartFileWriter& writer) { writer.WriteObject(Unit(held)); });
    core::SmartFileReader reader;
    const UNITINFO* back = Read(saved, reader);
    // The braces turn the angle into an int, since a uint8_t would be printed as a character.
    EXPECT_EQ(back != nullptr, c.read) << c.type << " facing " << int{c.angle};
    if (back != nullptr) {
      EXPECT_EQ(back->angle, c.angle);
    }
  }
}

TEST_F(UnitFileFormTest, DamagedUnitsAreRefused) {
  core::SmartPointer held = UnitWorld::Make(kTank, 0);
  core::SmartPointer path = new UnitValues;  // not a path
  const Bytes good = world_test::SavedBytes([&](core::SmartFileWriter& writer) { writer.WriteObject(Unit(held)); });
  // The helper overwrites bytes in a copy of the good save and keeps its length, so the patch has
  // to fit inside it. The offsets hold only for a unit without a name: 32 bytes come before the
  // name's length, and 2 for that length and 4 for the shadow offsets put the team at 38.
  auto patched = [&](size_t at, std::vector<uint8_t> bytes) {
    Bytes out = good;
    std::copy(bytes.begin(), bytes.end(), out.begin() + static_cast<ptrdiff_t>(at));
    return out;
  };
  Unit(held)->path = path;
  const Bytes wrongPath =
      world_test::SavedBytes([&](core::SmartFileWriter& writer) { writer.WriteObject(Unit(held)); });
  // The wrong path is taken out again before the next save, so that each damaged form has a single
  // fault and its refusal can have no other cause.
  Unit(held)->path = nullptr;
  const BuildEntry noType{141, 0, 0};
  Unit(held)->build_list->Insert(&noType, 0);
  const Bytes wrongBuild =
      world_test::SavedBytes([&](core::SmartFileWriter& writer) { writer.WriteObject(Unit(held)); });
  const std::vector<std::pair<const char*, Bytes>> damaged = {
      {"type 141", patched(4, {141, 0, 0, 0})},
      {"type -1", patched(4, {0xFF, 0xFF, 0xFF, 0xFF})},
      {"team 7", patched(38, {7})},
      {"original team 200", patched(39, {200})},
      {"angle 8", patched(42, {8})},
      {"a path that is no path", wrongPath},
      {"a build of no type", wrongBuild},
      {"cut short", Bytes(good.begin(), good.end() - 1)},
  };
  for (const auto& [name, bytes] : damaged) {
    core::SmartFileReader reader;
    EXPECT_EQ(Read(bytes, reader), nullptr) << name;
    // A null result alone is not enough, because a null reference is a valid thing to find in a
    // file; the failure has to be recorded in the reader as well.
    EXPECT_TRUE(reader.Failed()) << name;
  }
}

}  // namespace
}  // namespace world
