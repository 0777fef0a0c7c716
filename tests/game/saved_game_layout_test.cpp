// The saved game's fixed layout, byte by byte: a small game of one unit and one deposit is saved,
// and the header, a team block, the unit's record and the deposit's record are read at the
// offsets their field tables give. A save compared only with its own re-save cannot see two
// fields swapped in writer and reader alike; this can.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "game/saved_game.h"
#include "tests/game/saved_game_fixture.h"
#include "world/game_timer.h"
#include "world/team_unit_values.h"

namespace game {
namespace {

using game_test::SavedGameTest;
using world::UNITINFO;

// Saves a one-unit game and reads the file back as raw numbers at computed offsets. The fixture
// builds the world, the test gives the fields distinct values, SaveGame writes the file, and Walk
// steps through the records comparing each field with the value set. The unit's long record is
// driven by lists of fields used twice, once to set and once to expect, with ValueFor giving the
// same value for the same index both times. Sections of fixed size are found by constants, while
// what follows the unit is found from where its record ended.
constexpr int kTank = 38;
constexpr uint16_t kUnitId = 5;
constexpr int16_t kSquareX = 10;
constexpr int16_t kSquareY = 11;

using game_test::kSquareGridsAt;
using game_test::kTeamBlockBytes;
using game_test::kTeamBlocksAt;
using game_test::kTurnStateAt;
constexpr size_t kHeaderBytes = game_test::kOptionsAt;
// Each team's values: a u16 credit and 283 references, all null here.
constexpr size_t kUnitValuesBytes = 6 * (2 + 283 * 2);

// The little-endian number of `size` bytes at `at`.
uint64_t Number(const std::string& bytes, size_t at, int size) {
  // A read past the end is reported here and the loop then stops at once, so the result is 0 and
  // the string is never indexed out of range. Bytes are taken from the highest down: 23 01 gives
  // 0x01, then 0x0123.
  EXPECT_LE(at + static_cast<size_t>(size), bytes.size());
  uint64_t value = 0;
  for (int i = size - 1; i >= 0 && at + static_cast<size_t>(i) < bytes.size(); --i) {
    value = value << 8 | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
  }
  return value;
}

uint64_t Truncated(int64_t value, int size) {
  // Cuts an expected value to the field's width so that it compares with the unsigned number read:
  // -2 in two bytes becomes 0xFFFE. The size must stay below 8, as a shift by 64 bits is
  // undefined; the fields here take 1, 2 or 4.
  return static_cast<uint64_t>(value) & ((uint64_t{1} << (8 * size)) - 1);
}

// Walks a record field by field, each expected at the offset the fields before it give.
class Walk {
 public:
  // Keeps a reference to the file's bytes, so the string must outlive the walk.
  Walk(const std::string& bytes, size_t at) : bytes_(bytes), at_(at) {}
  void Expect(const std::string& name, int size, int64_t value) {
    EXPECT_EQ(Number(bytes_, at_, size), Truncated(value, size)) << name << " at " << at_;
    // The position moves on by the field's size even after a mismatch, so one wrong value does not
    // shift the fields behind it. A wrong size or a missing field does, and shows as a run of
    // failures.
    at_ += static_cast<size_t>(size);
  }
  size_t at() const { return at_; }

 private:
  const std::string& bytes_;
  size_t at_;
};

// One field of the unit's binary form, with how to set it.
struct UnitField {
  std::string name;
  int size;
  // A plain function pointer, so a setter cannot capture anything. It is null for the elements of
  // the per-team arrays, which the test sets itself.
  void (*set)(UNITINFO& unit, int64_t value);
};

// The member is a template argument, so each field gets its own function of one common type that
// fits the table. The cast takes the number to the field's real type, enumerations included.
template <auto Member>
void Put(UNITINFO& unit, int64_t value) {
  using Field = std::remove_reference_t<decltype(unit.*Member)>;
  unit.*Member = static_cast<Field>(value);
}

// A value of its size for the field at `index` that no neighbour shares (1-byte values stay
// below 128, for the signed ones).
int64_t ValueFor(size_t index, int size) {
  // The value depends on index and size alone, which lets setting and checking work it out
  // separately. For index 15 a byte is 15 * 7 + 1 = 106; for index 22 two bytes are 0x1611; for
  // index 2 four bytes are 0x01020406. As 7 and 128 share no factor, byte values repeat only after
  // 128 indexes, and the i / 100 term parts index 24 (0x1811) from 124 (0x1812).
  const auto i = static_cast<int64_t>(index);
  switch (size) {
    case 1:
      return (i * 7 + 1) % 128;
    case 2:
      return 0x100 * (i % 100) + 0x11 + i / 100;
    default:
      return 0x01000000 + i * 0x10203;
  }
}

// The unit's fields in the order of its binary form, in runs between the fields the test sets
// apart (type, id, square, name, team, facing, prior orders) and ending at the duplicate square.
std::vector<UnitField> FieldsAfterId() {
  // The order is that of the file and the sizes are those of the file, so a field added to the
  // saved form needs its entry at the same place here. A run stops where a field needs a
  // hand-picked value.
  return {
      {"flags", 4, Put<&UNITINFO::flags>},
      {"type_flags2", 4, Put<&UNITINFO::type_flags2>},
      {"type_flags3", 4, Put<&UNITINFO::type_flags3>},
      {"x", 2, Put<&UNITINFO::x>},
      {"y", 2, Put<&UNITINFO::y>},
      {"z", 2, Put<&UNITINFO::z>},
  };
}

std::vector<UnitField> FieldsAfterName() {
  return {
      {"shadow_offset_x", 2, Put<&UNITINFO::shadow_offset_x>},
      {"shadow_offset_y", 2, Put<&UNITINFO::shadow_offset_y>},
  };
}

std::vector<UnitField> FieldsAfterTeam() {
  return {
      {"unit_id", 1, Put<&UNITINFO::unit_id>},
      {"brightness", 1, Put<&UNITINFO::brightness>},
  };
}

std::vector<UnitField> FieldsAfterAngle() {
  std::vector<UnitField> fields = {
      {"turn_delay", 2, Put<&UNITINFO::turn_delay>},
      {"turret_turn_delay", 2, Put<&UNITINFO::turret_turn_delay>},
      {"fire_delay", 2, Put<&UNITINFO::fire_delay>},
      {"repair_delay", 2, Put<&UNITINFO::repair_delay>},
      {"dissipation_delay", 2, Put<&UNITINFO::dissipation_delay>},
  };
  // The array elements take a place and an index in the list like other fields, so the offsets and
  // values behind them stay right. Their missing setter makes SetFields pass over them, and the
  // test fills them with the same formula.
  for (int team = 0; team < world::kTeamCount; ++team) {
    fields.push_back({"visible_to " + std::to_string(team), 1, nullptr});
  }
  for (int team = 0; team < world::kTeamCount; ++team) {
    fields.push_back({"spotted_by " + std::to_string(team), 2, nullptr});
  }
  // The edges of the rectangles are members of members, which a single member pointer cannot name,
  // hence the small lambdas.
  const std::vector<UnitField> rest = {
      {"max_velocity", 2, Put<&UNITINFO::max_velocity>},
      {"velocity", 2, Put<&UNITINFO::velocity>},
      {"sound", 1, Put<&UNITINFO::sound>},
      {"scaler_adjust", 1, Put<&UNITINFO::scaler_adjust>},
      {"sprite left", 4, [](UNITINFO& u, int64_t v) { u.sprite_rect.left = static_cast<int>(v); }},
      {"sprite top", 4, [](UNITINFO& u, int64_t v) { u.sprite_rect.top = static_cast<int>(v); }},
      {"sprite right", 4,
       [](UNITINFO& u, int64_t v) { u.sprite_rect.right = static_cast<int>(v); }},
      {"sprite bottom", 4,
       [](UNITINFO& u, int64_t v) { u.sprite_rect.bottom = static_cast<int>(v); }},
      {"shadow left", 4, [](UNITINFO& u, int64_t v) { u.shadow_rect.left = static_cast<int>(v); }},
      {"shadow top", 4, [](UNITINFO& u, int64_t v) { u.shadow_rect.top = static_cast<int>(v); }},
      {"shadow right", 4,
       [](UNITINFO& u, int64_t v) { u.shadow_rect.right = static_cast<int>(v); }},
      {"shadow bottom", 4,
       [](UNITINFO& u, int64_t v) { u.shadow_rect.bottom = static_cast<int>(v); }},
      {"showing_damage", 1, Put<&UNITINFO::showing_damage>},
      {"damage_offset_x", 1, Put<&UNITINFO::damage_offset_x>},
      {"damage_offset_y", 1, Put<&UNITINFO::damage_offset_y>},
      {"damage_base", 1, Put<&UNITINFO::damage_base>},
      {"damage_index", 1, Put<&UNITINFO::damage_index>},
      {"damage_max", 1, Put<&UNITINFO::damage_max>},
      {"damage_delay", 1, Put<&UNITINFO::damage_delay>},
      {"turret_angle", 1, Put<&UNITINFO::turret_angle>},
      {"turret_offset_x", 1, Put<&UNITINFO::turret_offset_x>},
      {"turret_offset_y", 1, Put<&UNITINFO::turret_offset_y>},
      {"total_images", 2, Put<&UNITINFO::total_images>},
      {"image_base", 2, Put<&UNITINFO::image_base>},
      {"turret_image_base", 2, Put<&UNITINFO::turret_image_base>},
      {"firing_image_base", 2, Put<&UNITINFO::firing_image_base>},
      {"death_image_base", 2, Put<&UNITINFO::death_image_base>},
      {"image_index", 2, Put<&UNITINFO::image_index>},
      {"turret_image_index", 2, Put<&UNITINFO::turret_image_index>},
      {"image_index_max", 2, Put<&UNITINFO::image_index_max>},
      {"explosion_id", 4, Put<&UNITINFO::explosion_id>},
      {"explosion_start_frame", 2, Put<&UNITINFO::explosion_start_frame>},
      {"status", 2, Put<&UNITINFO::status>},
      {"orders", 4, Put<&UNITINFO::orders>},
      {"state", 4, Put<&UNITINFO::state>},
  };
  fields.insert(fields.end(), rest.begin(), rest.end());
  return fields;
}

std::vector<UnitField> FieldsAfterPriorOrders() {
  // The values are arbitrary bit patterns, not a playable state: the unit is saved with them and
  // never run through the rules.
  return {
      {"laying_state", 4, Put<&UNITINFO::laying_state>},
      {"target_grid_x", 2, Put<&UNITINFO::target_grid_x>},
      {"target_grid_y", 2, Put<&UNITINFO::target_grid_y>},
      {"group_x", 2, Put<&UNITINFO::group_x>},
      {"group_y", 2, Put<&UNITINFO::group_y>},
      {"build_time", 2, Put<&UNITINFO::build_time>},
      {"raw_mining", 2, Put<&UNITINFO::raw_mining>},
      {"gold_mining", 2, Put<&UNITINFO::gold_mining>},
      {"hits", 1, Put<&UNITINFO::hits>},
      {"shield_strength", 2, Put<&UNITINFO::shield_strength>},
      {"armor", 2, Put<&UNITINFO::armor>},
      {"speed", 1, Put<&UNITINFO::speed>},
      {"shots", 1, Put<&UNITINFO::shots>},
      {"move_and_fire", 1, Put<&UNITINFO::move_and_fire>},
      {"effective attack", 2, Put<&UNITINFO::effective_attack>},
      {"effective shields", 2, Put<&UNITINFO::effective_shields>},
      {"effective hits", 2, Put<&UNITINFO::effective_hits>},
      {"effective speed", 2, Put<&UNITINFO::effective_speed>},
      {"attack bonus", 2, Put<&UNITINFO::attack_bonus>},
      {"shield bonus", 2, Put<&UNITINFO::shield_bonus>},
      {"speed bonus", 2, Put<&UNITINFO::speed_bonus>},
      {"experience", 2, Put<&UNITINFO::experience>},
      {"damage_pending", 1, Put<&UNITINFO::damage_pending>},
      {"storage", 2, Put<&UNITINFO::storage>},
      {"training", 2, Put<&UNITINFO::training>},
      {"targeting_mode", 1, Put<&UNITINFO::targeting_mode>},
      {"enter_mode", 1, Put<&UNITINFO::enter_mode>},
      {"cursor", 4, Put<&UNITINFO::cursor>},
      {"recoil_delay", 1, Put<&UNITINFO::recoil_delay>},
      {"delayed_reaction", 1, Put<&UNITINFO::delayed_reaction>},
      {"regeneration_delay", 2, Put<&UNITINFO::regeneration_delay>},
      {"infection timer", 2, Put<&UNITINFO::infection_timer>},
      {"infecting team", 2, Put<&UNITINFO::infecting_team>},
      {"bolt jumps", 1, Put<&UNITINFO::bolt_jumps>},
      {"research_topic", 4, Put<&UNITINFO::research_topic>},
      {"plane_height", 1, Put<&UNITINFO::plane_height>},
      {"pixel_fractions_moved", 2, Put<&UNITINFO::pixel_fractions_moved>},
      {"animation_delay", 1, Put<&UNITINFO::animation_delay>},
      {"bobbing_state", 1, Put<&UNITINFO::bobbing_state>},
      {"delay_counter", 1, Put<&UNITINFO::delay_counter>},
      {"burn_time", 2, Put<&UNITINFO::burn_time>},
      {"destRect_ulx", 4, Put<&UNITINFO::destRect_ulx>},
      {"destRect_uly", 4, Put<&UNITINFO::destRect_uly>},
      {"destRect_lrx", 4, Put<&UNITINFO::destRect_lrx>},
      {"destRect_lry", 4, Put<&UNITINFO::destRect_lry>},
      {"missionFlags", 4, Put<&UNITINFO::missionFlags>},
      {"auto_move", 4, Put<&UNITINFO::auto_move>},
      {"auto_fire", 4, Put<&UNITINFO::auto_fire>},
      {"bobbed", 1, Put<&UNITINFO::bobbed>},
      {"spare_flag", 1, Put<&UNITINFO::spare_flag>},
      {"disable timer", 4, Put<&UNITINFO::disable_timer>},
      {"stasis timer", 4, Put<&UNITINFO::stasis_timer>},
      {"move_fraction", 1, Put<&UNITINFO::move_fraction>},
      {"repeat_build", 1, Put<&UNITINFO::repeat_build>},
      {"build_rate", 2, Put<&UNITINFO::build_rate>},
      {"reaction_fire_off", 1, Put<&UNITINFO::reaction_fire_off>},
      {"surveying", 1, Put<&UNITINFO::surveying>},
      {"AI flag word", 4, Put<&UNITINFO::ai_flags>},
      {"on_map_twice", 1, Put<&UNITINFO::on_map_twice>},
      {"duplicate_square_x", 2, Put<&UNITINFO::duplicate_square_x>},
      {"duplicate_square_y", 2, Put<&UNITINFO::duplicate_square_y>},
  };
}

// Gives every field of `fields` its own value, counting on from `first` across the lists.
void SetFields(UNITINFO& unit, std::vector<UnitField>& fields, size_t first) {
  // A skipped field still uses up its index. Without that, the values set after the arrays would
  // no longer match those ExpectFields works out.
  for (size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].set != nullptr) {
      fields[i].set(unit, ValueFor(first + i, fields[i].size));
    }
  }
}

// Must be given the same list and the same first index as SetFields, or the expected values differ
// from those set.
void ExpectFields(Walk& walk, const std::vector<UnitField>& fields, size_t first) {
  for (size_t i = 0; i < fields.size(); ++i) {
    walk.Expect(fields[i].name, fields[i].size, ValueFor(first + i, fields[i].size));
  }
}

class SavedGameLayoutTest : public SavedGameTest {
 protected:
  // A game of one tank of team 0 on square (10, 11), in the mobile list and both hash tables,
  // standing on the one deposit; no unit values, so that the save holds no object before it.
  SavedGameLayoutTest() {
    world::ResetTeams();
    game::ResetComputerPlayers();
    screen::ClearMessageLogs();
    // The map comes first because the team maps are allocated from its width and height.
    world::LoadWorldMap(tools::kSampleGameWorld);
    world::AllocateTeamMaps(world::worldMap.mapWidth, world::worldMap.mapHeight);
    for (int team = 0; team < world::kPlayerTeams; ++team) {
      // With these references null the values section holds no object, so the unit is object 1 of
      // the file, the number the later references expect.
      world::TeamUnitValues& table = world::teamUnitValues[team];
      table.baseValues.fill(nullptr);
      table.currentValues.fill(nullptr);
      table.totals = nullptr;
    }
    unit = new UNITINFO(kTank, 0, kUnitId, 0);
    world::MobileUnits.PushBack(unit);
    world::unitIdHashTable.AddUnit(unit);
    // The square hash is given the square here, while the unit's own grid_x and grid_y are set in
    // the test.
    world::mapHashTable.AddAt(unit, kSquareX, kSquareY, false);
    world::deposits.assign(1, world::MineralInfo{});
    world::deposits.push_back({world::kDepositGold, 0x1234, 15, 5, 6, unit});
  }
  ~SavedGameLayoutTest() override {
    // The link is cut before Quit destroys the units, so that the unit no longer refers to itself
    // by then.
    unit->first_link = nullptr;  // it links to itself
    Quit();
  }

  UNITINFO* unit = nullptr;
};

TEST_F(SavedGameLayoutTest, TheHeaderTeamBlockUnitAndDepositLieAtTheirOffsets) {
  // The header's settings, each with its own value.
  world.SetSetting(core::SettingKey::opponent, 2);
  // The two bytes of each number differ, so a swapped byte order shows too: 0x0123 must lie in the
  // file as 23 01.
  world.SetSetting(core::SettingKey::timer, 0x0123);
  world.SetSetting(core::SettingKey::endturn, 0x0245);
  world.SetSetting(core::SettingKey::pause_max_time, 0x0367);
  world.SetSetting(core::SettingKey::play_mode, world::kPlayModeSimultaneous);
  world.SetSetting(core::SettingKey::line_of_sight, 1);
  core::CurrentVictoryType = 0x0304;
  // The timer starts from 100 seconds and the virtual clock then moves 61500 ms. The half second
  // is dropped, so the header must hold 100 + 61 = 161.
  world::TheGameTimer().ResetElapsed(100);
  clock.clock().Advance(61500);

  // The turn.
  world::GameFlowState& flow = world::GameFlow();
  flow.TurnTeam = 1;
  flow.CurrentTeam = 0;
  flow.TurnNumber = 0x00010203;
  flow.GameState = world::kGameStatePlayingTurn;
  flow.WindSpeed = 2;
  flow.WindDirection = 5;
  flow.WindCountdown = 0x0258;

  // Team 0's record, each field with its own value.
  world::TeamInfo& red = world::teams[0];
  red.turnEnded = 1;
  // The first and the last of the eight topics are filled, which fixes both the start of the array
  // and the size of its records.
  red.researchTopics[0] = {0x0102, 0x03040506, 0x0708090A, 0x0B0C, 0x0D};
  red.researchTopics[7] = {0x0E0F, 0x10111213, 0x14151617, 0x1819, 0x1A};
  red.standing = 0x1122;
  red.screenLayout = 3;
  red.spyCamOn = 1;
  red.spyCamCycle = 2;
  red.spyCamSlot = 0x0005;
  // One slot in the middle is used; the other seven show what an unused slot is written as.
  red.spyCamSlots[2] = {1, 0x00000013, unit, 0x0203, 0x0405, {0x10, 0x20, 0x30, 0x40}, 0x0607};
  red.unitSerial = 0x0009;
  red.typeMarks[kTank] = 7;
  red.standingHistory[0] = 0x1357;
  red.standingHistory[49] = 0x2468;
  red.selectedUnit = unit;
  red.viewState = {0x0A0B, 0x0C0D, 0x0E0F, 0x1011};
  // In memory: Range, Fog, Scan, Status, Colors, Hits, minimap 2x, minimap filter, Grid, Survey,
  // Names.
  red.overlays = {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
  red.victoryStatistics[0] = 0x0A01;
  red.victoryStatistics[9] = 0x0A09;
  red.nameCounters[kTank] = 0x0203;
  red.researchTargets[kTank][7] = 0x3344;
  red.upgradeSpending = 0x5566;

  // The unit, each field with its own value; its first link is itself.
  std::vector<UnitField> before = FieldsAfterId();
  std::vector<UnitField> afterName = FieldsAfterName();
  std::vector<UnitField> afterTeam = FieldsAfterTeam();
  std::vector<UnitField> afterAngle = FieldsAfterAngle();
  std::vector<UnitField> afterOrders = FieldsAfterPriorOrders();
  // Indexes run on through the five lists, so each list starts where the one before ended: 0, 6,
  // 8, 10 and then 10 plus the length of the facing list. Restarting at 0 would give fields of
  // different lists the same value.
  const size_t firstAfterName = before.size();
  const size_t firstAfterTeam = firstAfterName + afterName.size();
  const size_t firstAfterAngle = firstAfterTeam + afterTeam.size();
  const size_t firstAfterOrders = firstAfterAngle + afterAngle.size();
  SetFields(*unit, before, 0);
  SetFields(*unit, afterName, firstAfterName);
  SetFields(*unit, afterTeam, firstAfterTeam);
  SetFields(*unit, afterAngle, firstAfterAngle);
  SetFields(*unit, afterOrders, firstAfterOrders);
  for (int team = 0; team < world::kTeamCount; ++team) {
    // The facing list starts with five delays, so visible_to begins at its entry 5 and spotted_by
    // seven entries later, at 12. A field inserted before the arrays in that list means changing
    // both numbers.
    unit->visible_to[static_cast<size_t>(team)] =
        static_cast<uint8_t>(ValueFor(firstAfterAngle + 5 + static_cast<size_t>(team), 1));
    unit->spotted_by[static_cast<size_t>(team)] =
        static_cast<int16_t>(ValueFor(firstAfterAngle + 12 + static_cast<size_t>(team), 2));
  }
  unit->grid_x = kSquareX;
  unit->grid_y = kSquareY;
  unit->name = "Ace";
  unit->original_team = 0;
  unit->angle = 6;
  unit->prior_orders.Append({0x0102, 0x0304});
  unit->connectors = 0x0102;
  unit->on_patrol = 1;
  unit->keep_formation = 2;
  unit->next_waypoint = 3;
  // A null reference again, so that no values object is written within the unit's record.
  unit->base_values = nullptr;
  unit->first_link = unit;
  const world::BuildEntry road{13, 0x0708, 0x090A};
  unit->build_list->Insert(&road, core::ObjectArray::kMaxLength);

  // The offsets below mean nothing without a file, so a failed save ends the test here.
  ASSERT_TRUE(SaveGame("save1.dta", "Layout", false));
  const std::string bytes = folder.Read("save1.dta");
  const auto width = static_cast<size_t>(world::worldMap.mapWidth);
  const auto height = static_cast<size_t>(world::worldMap.mapHeight);

  // The header.
  {
    Walk header(bytes, 0);
    header.Expect("version", 2, 130);
    header.Expect("save type", 1, kSaveCustom);
    EXPECT_EQ(bytes.substr(3, 30), std::string("Layout") + std::string(24, '\0'));
    EXPECT_EQ(Number(bytes, 33, 1), static_cast<uint64_t>(tools::kSampleGameWorld)) << "world";
    EXPECT_EQ(Number(bytes, 34, 2), 0x0304u) << "victory type";
    // The names come from the name settings, which this test world has no file for; the header's
    // own test places them.
    EXPECT_EQ(bytes.substr(36, 180), std::string(180, '\0')) << "team names";
    // The length is passed because the literal holds zero bytes, which would otherwise end the
    // string at the third character. In the clans the escape \11 is octal, that is 9.
    EXPECT_EQ(bytes.substr(216, 7), std::string("\1\2\0\0\0\0\0", 7)) << "kinds, then 0";
    EXPECT_EQ(bytes.substr(223, 7), std::string("\2\11\0\0\0\0\0", 7)) << "clans, then 0";
    // The stamp is the fixed calendar plus the bytes of the file name, so the name in this loop
    // must be the one given to SaveGame.
    uint32_t nameSum = 0;
    for (const char c : std::string("save1.dta")) {
      nameSum += static_cast<uint8_t>(c);
    }
    EXPECT_EQ(Number(bytes, 230, 4), game_test::kCalendar + nameSum) << "stamp";
    Walk options(bytes, 234);
    options.Expect("opponent", 1, 2);
    options.Expect("timer", 2, 0x0123);
    options.Expect("endturn", 2, 0x0245);
    options.Expect("pause_max_time", 2, 0x0367);
    options.Expect("play_mode", 1, world::kPlayModeSimultaneous);
    options.Expect("line_of_sight", 1, 1);
    options.Expect("seconds played", 4, 161);
    // 234 plus the 13 bytes of these fields gives 247, where the next section begins.
    EXPECT_EQ(options.at(), kHeaderBytes);
  }

  // Team 0's block.
  {
    Walk block(bytes, kTeamBlocksAt);
    block.Expect("kind", 1, world::kTeamLocalHuman);
    block.Expect("turnEnded", 1, 1);
    block.Expect("clan", 1, 2);
    block.Expect("topic 0 level", 2, 0x0102);
    block.Expect("topic 0 first", 4, 0x03040506);
    block.Expect("topic 0 second", 4, 0x0708090A);
    block.Expect("topic 0 count", 2, 0x0B0C);
    block.Expect("topic 0 flag", 1, 0x0D);
    // A topic takes 2 + 4 + 4 + 2 + 1 = 13 bytes and three bytes come before the first, so the
    // eighth starts at 3 + 7 * 13 = 94 and the topics end at 107.
    Walk lastTopic(bytes, kTeamBlocksAt + 3 + 7 * 13);
    lastTopic.Expect("topic 7 level", 2, 0x0E0F);
    lastTopic.Expect("topic 7 first", 4, 0x10111213);
    lastTopic.Expect("topic 7 second", 4, 0x14151617);
    lastTopic.Expect("topic 7 count", 2, 0x1819);
    lastTopic.Expect("topic 7 flag", 1, 0x1A);
    Walk rest(bytes, kTeamBlocksAt + 107);
    rest.Expect("standing", 2, 0x1122);
    rest.Expect("screenLayout", 2, 3);
    rest.Expect("spyCamOn", 1, 1);
    rest.Expect("spyCamCycle", 1, 2);
    rest.Expect("spyCamSlot", 2, 5);
    // Each slot takes 29 bytes. An unused one has zoom 18 and unit 0xFFFF, with zeros elsewhere.
    // The team block names units by id, not by the object numbers used in the unit lists.
    for (int slot = 0; slot < 8; ++slot) {
      const bool used = slot == 2;
      const std::string name = "slot " + std::to_string(slot) + " ";
      rest.Expect(name + "used", 1, used ? 1 : 0);
      rest.Expect(name + "zoom", 4, used ? 0x13 : 18);
      rest.Expect(name + "unit", 2, used ? kUnitId : 0xFFFF);
      rest.Expect(name + "centreX", 2, used ? 0x0203 : 0);
      rest.Expect(name + "centreY", 2, used ? 0x0405 : 0);
      for (int edge = 0; edge < 4; ++edge) {
        rest.Expect(name + "viewRect " + std::to_string(edge), 4, used ? 0x10 * (edge + 1) : 0);
      }
      rest.Expect(name + "last", 2, used ? 0x0607 : 0);
    }
    rest.Expect("unitSerial", 2, 9);
    EXPECT_EQ(rest.at(), kTeamBlocksAt + 349);
    // The neighbouring type still has the mark 1 the team started with, so the 7 behind it cannot
    // be off by one place.
    EXPECT_EQ(Number(bytes, kTeamBlocksAt + 349 + kTank - 1, 1), 1u) << "typeMarks";
    EXPECT_EQ(Number(bytes, kTeamBlocksAt + 349 + kTank, 1), 7u) << "typeMarks of the tank";
    EXPECT_EQ(Number(bytes, kTeamBlocksAt + 490, 1), 0xFFu) << "reservedBytes";
    EXPECT_EQ(Number(bytes, kTeamBlocksAt + 513, 1), 0xFFu) << "reservedBytes";
    Walk history(bytes, kTeamBlocksAt + 514);
    history.Expect("standingHistory 0", 2, 0x1357);
    Walk tail(bytes, kTeamBlocksAt + 514 + 49 * 2);
    tail.Expect("standingHistory 49", 2, 0x2468);
    tail.Expect("selectedUnit", 2, kUnitId);
    tail.Expect("viewState 0", 2, 0x0A0B);
    tail.Expect("viewState 1", 2, 0x0C0D);
    tail.Expect("viewState 2", 2, 0x0E0F);
    tail.Expect("viewState 3", 2, 0x1011);
    // Listed in the order of the file; each number is the one given above to the overlay of that
    // name.
    const std::pair<const char*, int> overlays[] = {
        {"Fog", 12},   {"Range", 11}, {"Scan", 13},       {"Status", 14},         {"Colors", 15},
        {"Hits", 16},  {"Names", 21}, {"minimap 2x", 17}, {"minimap filter", 18}, {"Grid", 19},
        {"Survey", 20}};
    for (const auto& [name, value] : overlays) {
      tail.Expect(name, 1, value);
    }
    tail.Expect("victoryStatistics 0", 2, 0x0A01);
    EXPECT_EQ(tail.at(), kTeamBlocksAt + 637);
    // The statistics start at 635 with two bytes each, so the tenth lies at 653 and the name
    // counters follow at 655.
    EXPECT_EQ(Number(bytes, kTeamBlocksAt + 635 + 9 * 2, 2), 0x0A09u) << "victoryStatistics 9";
    EXPECT_EQ(Number(bytes, kTeamBlocksAt + 655 + kTank * 2, 2), 0x0203u)
        << "nameCounters of the tank";
    // The targets are stored type by type with eight numbers each: type 38, topic 7 is entry 38 *
    // 8 + 7 = 311, which is 622 bytes into the table.
    EXPECT_EQ(Number(bytes, kTeamBlocksAt + 937 + (kTank * 8 + 7) * 2, 2), 0x3344u)
        << "researchTargets";
    EXPECT_EQ(Number(bytes, kTeamBlocksAt + 3193, 2), 0x5566u) << "upgradeSpending";
    // Team 1's kind directly behind the block shows that the block's length is right.
    EXPECT_EQ(Number(bytes, kTeamBlocksAt + kTeamBlockBytes, 1), world::kTeamComputer)
        << "team 1's kind";
  }

  // The turn.
  {
    Walk turn(bytes, kTurnStateAt);
    turn.Expect("turn team", 1, 1);
    turn.Expect("current team", 1, 0);
    turn.Expect("turn number", 4, 0x00010203);
    turn.Expect("game state", 2, world::kGameStatePlayingTurn);
    turn.Expect("wind speed", 2, 2);
    turn.Expect("wind direction", 2, 5);
    turn.Expect("wind countdown", 2, 0x0258);
  }

  // The unit lists: no ground cover, then the mobile list holding the unit, the first object of
  // the file, written whole.
  const size_t listsAt = kSquareGridsAt + 2 * width * height + 36 + kUnitValuesBytes;
  size_t afterUnit = 0;
  {
    Walk lists(bytes, listsAt);
    lists.Expect("ground cover count", 2, 0);
    lists.Expect("mobile count", 2, 1);
    // An object is written in full where it is first met, under the next free number and with its
    // type index. Later references are just that number, and 0 stands for null.
    lists.Expect("new object 1", 2, 1);
    lists.Expect("type index", 2, UNITINFO::typeIndex);
    Walk record(bytes, lists.at());
    record.Expect("unit_type", 4, kTank);
    record.Expect("id", 2, kUnitId);
    ExpectFields(record, before, 0);
    record.Expect("grid_x", 2, kSquareX);
    record.Expect("grid_y", 2, kSquareY);
    record.Expect("name length", 2, 3);
    EXPECT_EQ(bytes.substr(record.at(), 3), "Ace");
    // The name is stored as a length and its characters without a terminator, so a new walk starts
    // three bytes on.
    Walk second(bytes, record.at() + 3);
    ExpectFields(second, afterName, firstAfterName);
    second.Expect("team", 1, 0);
    second.Expect("original_team", 1, 0);
    ExpectFields(second, afterTeam, firstAfterTeam);
    second.Expect("angle", 1, 6);
    ExpectFields(second, afterAngle, firstAfterAngle);
    second.Expect("prior order count", 2, 1);
    second.Expect("prior order", 4, 0x0102);
    second.Expect("prior state", 4, 0x0304);
    ExpectFields(second, afterOrders, firstAfterOrders);
    second.Expect("path", 2, 0);
    second.Expect("waypoint count", 2, 0);
    second.Expect("on_patrol", 1, 1);
    second.Expect("keep_formation", 1, 2);
    second.Expect("next_waypoint", 1, 3);
    second.Expect("connectors", 2, 0x0102);
    second.Expect("base_values", 2, 0);
    second.Expect("parent_unit", 2, 0);
    // The unit refers to itself while its own record is being written, so it must have its number
    // before its fields go out; otherwise it would be written again inside itself.
    second.Expect("first link: the unit itself", 2, 1);
    second.Expect("second link", 2, 0);
    second.Expect("controlled_unit", 2, 0);
    second.Expect("build list count", 2, 1);
    second.Expect("build type", 4, 13);
    second.Expect("build x", 2, 0x0708);
    second.Expect("build y", 2, 0x090A);
    second.Expect("activation list flag", 1, 0);
    // The unit's record lies inside the mobile list, so the counts of the remaining lists come
    // straight after it.
    for (const char* list :
         {"stationary", "airborne", "projectile", "map ordered", "tape", "spare"}) {
      second.Expect(std::string(list) + " count", 2, 0);
    }
    // The record's length depends on the name, the orders and the build list, so the hashes are
    // located from here and not by a constant.
    afterUnit = second.at();
  }

  // The id hash, then the square hash: 512 buckets each, one unit.
  const size_t idHashAt = afterUnit;
  EXPECT_EQ(Number(bytes, idHashAt, 2), 512u);
  // An empty bucket is just a zero count of two bytes. The id 5 selects bucket 5, so five empty
  // ones lie before it, and the bucket in use adds two bytes for its reference.
  EXPECT_EQ(Number(bytes, idHashAt + 2 + (kUnitId - 1) * 2, 2), 0u);
  EXPECT_EQ(Number(bytes, idHashAt + 2 + kUnitId * 2, 2), 1u) << "the unit's bucket";
  EXPECT_EQ(Number(bytes, idHashAt + 2 + kUnitId * 2 + 2, 2), 1u) << "a reference to the unit";
  const size_t mapHashAt = idHashAt + 2 + 512 * 2 + 2;
  EXPECT_EQ(Number(bytes, mapHashAt, 2), 512u);
  EXPECT_EQ(Number(bytes, mapHashAt + 2, 2), 2u) << "shift";
  // The shift saved above takes part in the key: (10 << 2) ^ 11 is 40 ^ 11 = 35. The buckets
  // before it are empty, so it lies 35 * 2 bytes into the table.
  const size_t bucket = static_cast<size_t>(((kSquareX << 2) ^ kSquareY) % 512);
  {
    Walk square(bytes, mapHashAt + 4 + bucket * 2);
    square.Expect("entries", 2, 1);
    square.Expect("square x", 2, kSquareX);
    square.Expect("square y", 2, kSquareY);
    square.Expect("units", 2, 1);
    square.Expect("the unit", 2, 1);
  }

  // The deposits: the blank record, then the one the unit mines.
  const size_t depositsAt = mapHashAt + 4 + 512 * 2 + 8;
  {
    Walk deposits(bytes, depositsAt);
    deposits.Expect("records", 2, 2);
    // A record takes 13 bytes, so this passes over the blank one. The file puts the square before
    // the kind and the reserve, while the structure in memory starts with the kind.
    Walk found(bytes, deposits.at() + 13);
    found.Expect("x", 2, 15);
    found.Expect("y", 2, 5);
    found.Expect("kind", 4, world::kDepositGold);
    found.Expect("reserve", 2, 0x1234);
    found.Expect("amount", 1, 6);
    // The mine is an object number, 1 for the unit already written, not the unit's id 5.
    found.Expect("mine", 2, 1);
  }
}

}  // namespace
}  // namespace game
