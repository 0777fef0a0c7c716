// The unit's text form: one structure of keyed items, readable by people who make scenarios.
// Reading never fails on a missing key: it takes the empty unit's value, and what the text form
// does not carry is rebuilt from the unit's type and values.
#include <algorithm>
#include <vector>

#include "core/enum_tables.h"
#include "core/text_file_writer.h"
#include "core/text_structure.h"
#include "world/game_flow_services.h"
#include "world/random.h"
#include "world/team_unit_values.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_list_files.h"
#include "world/unit_path.h"
#include "world/unit_values.h"

namespace world {
namespace {

// Pairs a key of the text form with the bit it stands for. WriteBits and ReadBits walk the same
// table, so a new row is enough to have a bit both written and read. The bit is 32 bits wide to
// suit the unit flags, but TextLoad narrows what it reads for status and connectors to 16 bits, so
// a row in those two tables must stay within 0xFFFF.
struct BitKey {
  const char* key;
  uint32_t bit;
};

// In the order written. The team bits and the direct-fire bit have no key.
constexpr BitKey kFlagKeys[] = {
    {"alien_clan_unit", kAlienClanUnit},     {"regenerating_unit", kRegeneratingUnit},
    {"spinning_turret", kSpinningTurret},    {"sentry_unit", kSentryUnit},
    {"turret_sprite", kTurretSprite},        {"requires_slab", kRequiresSlab},
    {"standalone", kStandalone},             {"selectable", kSelectable},
    {"electronic_unit", kElectronicUnit},    {"constructor_unit", kConstructorUnit},
    {"fires_missiles", kFiresMissiles},      {"has_firing_sprite", kHasFiringSprite},
    {"hovering", kHovering},                 {"ground_cover", kGroundCover},
    {"upgradeable", kUpgradeable},           {"stationary", kStationary},
    {"mobile_land_unit", kMobileLandUnit},   {"mobile_sea_unit", kMobileSeaUnit},
    {"mobile_air_unit", kMobileAirUnit},     {"missile_unit", kMissileUnit},
    {"building", kBuilding},                 {"walking_unit", kWalkingUnit},
    {"tree_cover", kTreeCover},              {"exploding", kExploding},
    {"alien_life_form_unit", kAlienLifeFormUnit},
};

// The awaiting-repair bit (0x400) is never written.
constexpr BitKey kStatusKeys[] = {
    {"power_on", kStatusPowerOn},       {"disabled", kStatusDisabled}, {"building", kStatusBuilding},
    {"off_map", kStatusOffMap},         {"being_built", kStatusBeingBuilt},
    {"entering", kStatusEntering},      {"frozen", kStatusFrozen},     {"refresh", kStatusRefresh},
    {"skipped", kStatusSkipped},        {"stealthy", kStatusStealthy},
};

// The key texts are the file format: a renamed key would no longer be found in files already
// written, and its bit would load as clear. The order of the rows only sets the order of writing,
// since ReadBits looks each key up by name.
constexpr BitKey kConnectorKeys[] = {
    {"connect_north_left", kConnectNorthLeft},   {"connect_north_right", kConnectNorthRight},
    {"connect_east_top", kConnectEastTop},       {"connect_east_bottom", kConnectEastBottom},
    {"connect_south_left", kConnectSouthLeft},   {"connect_south_right", kConnectSouthRight},
    {"connect_west_top", kConnectWestTop},       {"connect_west_bottom", kConnectWestBottom},
    {"connection_being_tested", kConnectionBeingTested},
};

// Keys of the per-team entries, teams 0 to 5; the neutral team has none.
constexpr const char* kVisibleKeys[kPlayerTeams] = {"visible_to_red",    "visible_to_green",
                                                    "visible_to_blue",   "visible_to_gray",
                                                    "visible_to_yellow", "visible_to_magenta"};
constexpr const char* kSpottedKeys[kPlayerTeams] = {"spotted_by_red",    "spotted_by_green",
                                                    "spotted_by_blue",   "spotted_by_gray",
                                                    "spotted_by_yellow", "spotted_by_magenta"};

// Constructors, engineers and the repair unit: their work frames follow the firing frames.
constexpr int kWorkFrameTypes[] = {36, 45, 47, 86, 87};

// Second type word: the idle animation starts at a random frame delay.
constexpr uint32_t kTypeRandomIdle = 0x200;
// The number of choices handed to the random generator when TextLoad picks an animation delay.
constexpr int kIdleDelays = 25;
// Serves both as the height a unit gets when TextLoad lifts it into the air and as the distance
// its shadow moves on each axis. It has to fit plane_height, which is loaded as a byte.
constexpr uint8_t kFlightHeight = 64;
// Writes a sub-structure holding one true entry for each set bit that has a key in the table.
// Clear bits are left out, and set bits without a key are dropped silently. With no bits set the
// structure is still written, only empty. The table's length is taken from the array type, so rows
// can be added without touching a count.
template <size_t N>
void WriteBits(core::TextFileWriter& writer, const char* name, const BitKey (&keys)[N], uint32_t bits) {
  writer.BeginStructure(name);
  for (const BitKey& key : keys) {
    if ((bits & key.bit) != 0) {
      writer.WriteBool(key.key, true);
    }
  }
  writer.EndStructure();
}

// The bits whose keys are true in the sub-structure `name`; 0 when it is missing.
template <size_t N>
uint32_t ReadBits(core::TextStructure& structure, const char* name, const BitKey (&keys)[N]) {
  // The smart pointer holds the sub-structure while its keys are read through the plain pointer
  // below.
  core::SmartPointer item = structure.GetStructure(name);
  auto* bits = static_cast<core::TextStructure*>(item.Get());
  uint32_t value = 0;
  if (bits != nullptr) {
    // WriteBits leaves clear bits out, so this relies on a missing key reading as false. Names in
    // the file that the table does not have are never asked for and so have no effect.
    for (const BitKey& key : keys) {
      if (bits->GetBool(key.key)) {
        value |= key.bit;
      }
    }
  }
  return value;
}

// Reads an integer and keeps its low 16 bits; nothing is clamped or reported. A value of 40000 in
// the file comes back as 40000 - 65536 = -25536.
int16_t Short(core::TextStructure& structure, const char* key) {
  return static_cast<int16_t>(structure.GetIntValue(key));
}

// Reads an integer and keeps its low 8 bits, so 300 becomes 44 and -1 becomes 255. Fields that
// index tables or have a tighter range need a check of their own after this, as TextLoad does for
// angle and hits.
uint8_t Byte(core::TextStructure& structure, const char* key) {
  return static_cast<uint8_t>(structure.GetIntValue(key));
}

// The object of a pointer entry when it is of the class wanted; null otherwise.
template <class Wanted>
Wanted* PointerTo(core::TextStructure& structure, const char* key) {
  core::SmartPointer object = structure.GetPointer(key);
  // The cast gives null both for a missing object and for one of another class, so a file that
  // points a key at the wrong kind of object leaves the link empty.
  return dynamic_cast<Wanted*>(object.Get());
}

}  // namespace

// Writes each build entry as its own "unit" structure, straight into whatever structure is open,
// with no wrapper and no count. The repeated name is what ReadBuildListText looks for. Unlike
// grid_x and grid_y of the unit itself, x and y go out as stored, without 1 added.
void WriteBuildListText(const core::SmartArray& list, core::TextFileWriter& writer) {
  for (int16_t i = 0; i < list->length; ++i) {
    const auto* entry = static_cast<const BuildEntry*>(list->At(i));
    writer.BeginStructure("unit");
    writer.WriteEnum("type", core::UnitTypeEnums(), static_cast<int16_t>(entry->type));
    writer.WriteInteger("x", entry->x);
    writer.WriteInteger("y", entry->y);
    writer.EndStructure();
  }
}

// Replaces the list with a fresh one, so entries from before the load do not survive and a
// structure without any "unit" leaves the list empty. The loop has no count to go by: it relies on
// each GetStructure call handing out the next "unit" and on null after the last.
void ReadBuildListText(core::SmartArray& list, core::TextStructure& structure) {
  list = core::SmartArray(kBuildListStep, static_cast<int16_t>(sizeof(BuildEntry)));
  for (core::SmartPointer item = structure.GetStructure("unit"); item != 0; item = structure.GetStructure("unit")) {
    auto* entry = static_cast<core::TextStructure*>(item.Get());
    const uint16_t type = entry->GetEnum("type", core::UnitTypeEnums());
    // A type number outside the unit types is turned into type 0 rather than dropped, so the entry
    // keeps its place in the list.
    const BuildEntry read{IsUnitType(type) ? type : 0, Short(*entry, "x"), Short(*entry, "y")};
    list->Insert(&read, core::ObjectArray::kMaxLength);
  }
}

// Writes the fields under fixed keys that TextLoad asks for by the same names; the two must be
// changed together. Not everything written is taken back: on loading, original_team follows team,
// the damage animation fields and the destRect fields end up 0, and auto_move and auto_fire get
// their defaults.
void UNITINFO::TextSave(core::TextFileWriter& writer) {
  writer.WriteEnum("unit_type", core::UnitTypeEnums(), static_cast<int16_t>(unit_type));
  writer.WriteInteger("id", id);
  WriteBits(writer, "flags", kFlagKeys, flags);
  WriteBits(writer, "status", kStatusKeys, status);
  writer.WriteInteger("x", x);
  writer.WriteInteger("y", y);
  writer.WriteInteger("z", z);
  // Squares are counted from 1 in the text form.
  writer.WriteInteger("grid_x", grid_x + 1);
  writer.WriteInteger("grid_y", grid_y + 1);
  writer.WriteString("name", name.c_str());
  writer.WriteInteger("shadow_offset_x", shadow_offset_x);
  writer.WriteInteger("shadow_offset_y", shadow_offset_y);
  writer.WriteEnum("team", core::TeamEnums(), team);
  writer.WriteEnum("original_team", core::TeamEnums(), original_team);
  writer.WriteInteger("unit_id", unit_id);
  writer.WriteInteger("brightness", brightness);
  writer.WriteInteger("angle", angle);
  writer.WriteInteger("fire_delay", fire_delay);
  writer.WriteInteger("repair_delay", repair_delay);
  writer.WriteInteger("turn_delay", turn_delay);
  writer.WriteInteger("turret_turn_delay", turret_turn_delay);
  writer.WriteInteger("dissipation_delay", dissipation_delay);
  // Visibility is reduced to yes or no here: a stored 3 is written as true and loads as 1. The
  // spotted_by values below keep their number.
  for (int t = 0; t < kPlayerTeams; ++t) {
    writer.WriteBool(kVisibleKeys[t], visible_to[t] != 0);
  }
  for (int t = 0; t < kPlayerTeams; ++t) {
    writer.WriteInteger(kSpottedKeys[t], spotted_by[t]);
  }
  writer.WriteInteger("max_velocity", max_velocity);
  writer.WriteInteger("velocity", velocity);
  writer.WriteEnum("sound", core::SoundEnums(), sound);
  writer.WriteInteger("scaler_adjust", scaler_adjust);
  writer.WriteBool("showing_damage", showing_damage != 0);
  writer.WriteInteger("damage_offset_x", damage_offset_x);
  writer.WriteInteger("damage_offset_y", damage_offset_y);
  writer.WriteInteger("damage_base", damage_base);
  writer.WriteInteger("damage_index", damage_index);
  writer.WriteInteger("damage_max", damage_max);
  writer.WriteInteger("damage_delay", damage_delay);
  writer.WriteInteger("turret_angle", turret_angle);
  writer.WriteInteger("turret_offset_x", turret_offset_x);
  writer.WriteInteger("turret_offset_y", turret_offset_y);
  writer.WriteInteger("total_images", total_images);
  writer.WriteInteger("image_base", image_base);
  writer.WriteInteger("turret_image_base", turret_image_base);
  writer.WriteInteger("firing_image_base", firing_image_base);
  writer.WriteInteger("death_image_base", death_image_base);
  writer.WriteInteger("image_index", image_index);
  writer.WriteInteger("turret_image_index", turret_image_index);
  writer.WriteInteger("image_index_max", image_index_max);
  writer.WriteEnum("explosion_id", core::UnitTypeEnums(), static_cast<int16_t>(explosion_id));
  writer.WriteInteger("explosion_start_frame", explosion_start_frame);
  writer.WriteEnum("orders", core::OrderEnums(), static_cast<int16_t>(orders));
  writer.WriteEnum("state", core::UnitStateEnums(), static_cast<int16_t>(state));
  // The count goes first because the prior_orders and prior_state keys repeat, and the loader
  // needs to know how many pairs to ask for.
  writer.WriteInteger("prior_order_count", prior_orders.length);
  // From the last element to the first: a stack of A, B, C with C on top is written C, B, A, and
  // TextLoad turns it round again. The index is signed so that an empty stack starts at -1 and
  // writes nothing.
  for (int16_t i = static_cast<int16_t>(prior_orders.length - 1); i >= 0; --i) {
    writer.WriteEnum("prior_orders", core::OrderEnums(), static_cast<int16_t>(prior_orders[i].order));
    writer.WriteEnum("prior_state", core::UnitStateEnums(), static_cast<int16_t>(prior_orders[i].state));
  }
  writer.WriteEnum("laying_state", core::LayingStateEnums(), static_cast<int16_t>(laying_state));
  // Target squares are written as stored, counted from 0, and read back without a correction. Only
  // grid_x and grid_y carry the added 1.
  writer.WriteInteger("target_grid_x", target_grid_x);
  writer.WriteInteger("target_grid_y", target_grid_y);
  writer.WriteInteger("group_x", group_x);
  writer.WriteInteger("group_y", group_y);
  writer.WriteInteger("build_time", build_time);
  writer.WriteInteger("raw_mining", raw_mining);
  writer.WriteInteger("gold_mining", gold_mining);
  writer.WriteInteger("hits", hits);
  writer.WriteInteger("shield_strength", shield_strength);
  writer.WriteInteger("armor", armor);
  writer.WriteInteger("speed", speed);
  writer.WriteInteger("shots", shots);
  writer.WriteBool("move_and_fire", move_and_fire != 0);
  writer.WriteInteger("experience", experience);
  writer.WriteBool("damage_pending", damage_pending != 0);
  writer.WriteInteger("storage", storage);
  writer.WriteInteger("training", training);
  writer.WriteBool("targeting_mode", targeting_mode != 0);
  writer.WriteBool("enter_mode", enter_mode != 0);
  writer.WriteEnum("cursor", core::CursorEnums(), static_cast<int16_t>(cursor));
  writer.WriteInteger("recoil_delay", recoil_delay);
  writer.WriteBool("delayed_reaction", delayed_reaction != 0);
  writer.WriteInteger("regeneration_delay", regeneration_delay);
  writer.WriteEnum("research_topic", core::ResearchTopicEnums(), static_cast<int16_t>(research_topic));
  writer.WriteInteger("plane_height", plane_height);
  writer.WriteInteger("pixel_fractions_moved", pixel_fractions_moved);
  writer.WriteInteger("animation_delay", animation_delay);
  writer.WriteInteger("bobbing_state", bobbing_state);
  writer.WriteInteger("delay_counter", delay_counter);
  writer.WriteInteger("burn_time", burn_time);
  writer.WriteInteger("destRect_ulx", destRect_ulx);
  writer.WriteInteger("destRect_uly", destRect_uly);
  writer.WriteInteger("destRect_lrx", destRect_lrx);
  writer.WriteInteger("destRect_lry", destRect_lry);
  writer.WriteInteger("missionFlags", missionFlags);
  writer.WriteEnum("auto_move", core::AutoMoveEnums(), static_cast<int16_t>(auto_move));
  writer.WriteEnum("auto_fire", core::AutoFireEnums(), static_cast<int16_t>(auto_fire));
  writer.WriteBool("bobbed", bobbed != 0);
  writer.WriteInteger("move_fraction", move_fraction);
  writer.WriteBool("repeat_build", repeat_build != 0);
  writer.WriteInteger("build_rate", build_rate);
  writer.WriteBool("on_map_twice", on_map_twice != 0);
  writer.WriteInteger("duplicate_square_x", duplicate_square_x);
  writer.WriteInteger("duplicate_square_y", duplicate_square_y);
  // The checked cast means that an object of another class is written as a null pointer.
  writer.WritePointer("path", dynamic_cast<UnitPath*>(path.Get()));
  // One entry per waypoint, all under the same key and in list order; the loader collects them by
  // asking for the key again and again.
  for (core::ListNode* node = waypoints.Head(); node != nullptr; node = node->Next()) {
    writer.WritePointer("waypoints", dynamic_cast<UnitPath*>(node->payload.Get()));
  }
  writer.WriteBool("on_patrol", on_patrol != 0);
  writer.WriteBool("keep_formation", keep_formation != 0);
  writer.WriteInteger("next_waypoint", next_waypoint);
  WriteBits(writer, "connectors", kConnectorKeys, connectors);
  writer.WritePointer("base_values", BaseValues());
  writer.WritePointer("parent_unit", dynamic_cast<UNITINFO*>(parent_unit.Get()));
  writer.WritePointer("controlled_unit", dynamic_cast<UNITINFO*>(controlled_unit.Get()));
  WriteBuildListText(build_list, writer);
  // The flag tells a unit without a list from one whose list is empty, which an absent or empty
  // structure alone would leave to the reader to work out.
  writer.WriteBool("has_activation_list", activation_list != nullptr);
  if (activation_list != nullptr) {
    writer.BeginStructure("activation_list");
    WriteUnitListText(*activation_list, writer);
    writer.EndStructure();
  }
}

// Fills the unit in an order that matters. The type comes first, since flags, facing count and
// frame layout hang on it. The plain fields and then the links follow, and last come the steps
// that correct or derive values from them: state, experience bonus, limits, type tables, flight
// height and screen rectangles. A step moved up would work on fields not yet read, and a derived
// field set too early would be overwritten by its key.
void UNITINFO::TextLoad(core::TextStructure& structure) {
  const uint16_t type = structure.GetEnum("unit_type", core::UnitTypeEnums());
  // An unknown type becomes 0, because the number indexes the UnitTypes table just below.
  unit_type = IsUnitType(type) ? type : 0;
  id = static_cast<uint16_t>(structure.GetIntValue("id"));
  const UnitTypeInfo& typeInfo = UnitTypes[unit_type];
  // Of the flags in the file only hovering counts; the rest come from the type table. A "building"
  // entry added by hand to a unit whose type is no building changes nothing. Hovering is the one
  // taken over because it says whether the unit was already lifted, which is looked at near the
  // end.
  flags = (typeInfo.flags & ~kHovering) | (ReadBits(structure, "flags", kFlagKeys) & kHovering);
  type_flags2 = typeInfo.flags2;
  type_flags3 = typeInfo.flags3;
  // Power is switched on whatever the file says. The storage buildings lose it again further down.
  status = static_cast<uint16_t>(kStatusPowerOn | ReadBits(structure, "status", kStatusKeys));
  // These two types are stealthy even when the file does not list the key.
  if (unit_type == kInfiltrator || unit_type == kPsiSpawn) {
    status |= kStatusStealthy;
  }
  reaction_fire_off = 0;
  x = Short(structure, "x");
  y = Short(structure, "y");
  z = Short(structure, "z");
  grid_x = static_cast<int16_t>(Short(structure, "grid_x") - 1);
  grid_y = static_cast<int16_t>(Short(structure, "grid_y") - 1);
  name = structure.GetString("name").Text();
  shadow_offset_x = Short(structure, "shadow_offset_x");
  shadow_offset_y = Short(structure, "shadow_offset_y");
  const uint16_t readTeam = structure.GetEnum("team", core::TeamEnums());
  // A number that is no unit team becomes team 0 before it is used as an index into
  // teamUnitValues.
  team = static_cast<uint8_t>(IsUnitTeam(readTeam) ? readTeam : 0);
  original_team = team;
  // The neutral team's bit is alien_life_form_unit.
  flags |= teamUnitValues[team].teamFlag;

  unit_id = Byte(structure, "unit_id");
  brightness = Byte(structure, "brightness");
  angle = Byte(structure, "angle");
  if (angle >= TypeFacingCount(unit_type)) {
    angle = 0;  // it indexes the frame and turret tables
  }
  fire_delay = Short(structure, "fire_delay");
  repair_delay = Short(structure, "repair_delay");
  turn_delay = Short(structure, "turn_delay");
  turret_turn_delay = Short(structure, "turret_turn_delay");
  dissipation_delay = Short(structure, "dissipation_delay");
  for (int t = 0; t < kPlayerTeams; ++t) {
    visible_to[t] = structure.GetBool(kVisibleKeys[t]) ? 1 : 0;
  }
  for (int t = 0; t < kPlayerTeams; ++t) {
    spotted_by[t] = Short(structure, kSpottedKeys[t]);
  }
  max_velocity = Short(structure, "max_velocity");
  velocity = Short(structure, "velocity");
  sound = static_cast<uint8_t>(structure.GetEnum("sound", core::SoundEnums()));
  scaler_adjust = Byte(structure, "scaler_adjust");
  // The saved damage animation is not resumed: its fields start at 0 whatever the file holds.
  showing_damage = 0;
  damage_offset_x = 0;
  damage_offset_y = 0;
  damage_base = 0;
  damage_index = 0;
  damage_max = 0;
  damage_delay = 0;

  turret_angle = Byte(structure, "turret_angle");
  turret_offset_x = static_cast<int8_t>(structure.GetIntValue("turret_offset_x"));
  turret_offset_y = static_cast<int8_t>(structure.GetIntValue("turret_offset_y"));
  total_images = Short(structure, "total_images");
  image_base = Short(structure, "image_base");
  turret_image_base = Short(structure, "turret_image_base");
  firing_image_base = Short(structure, "firing_image_base");
  death_image_base = Short(structure, "death_image_base");
  image_index = Short(structure, "image_index");
  turret_image_index = Short(structure, "turret_image_index");
  image_index_max = Short(structure, "image_index_max");
  explosion_id = structure.GetEnum("explosion_id", core::UnitTypeEnums());
  explosion_start_frame = Short(structure, "explosion_start_frame");
  // What the saved frame keys say gives way to the type's own layout.
  SetFrameLayout();
  // Undoes the power set on every unit above, so these three load switched off even if the file
  // says power_on.
  if (unit_type == kDepot || unit_type == kHangar || unit_type == kDock) {
    status &= static_cast<uint16_t>(~kStatusPowerOn);
  }
  // For these types the highest image index is the frame just before the firing frames: with
  // firing_image_base at 16 it becomes 15. This has to come after SetFrameLayout, which would
  // otherwise have the last word on the frame fields.
  for (int workFrames : kWorkFrameTypes) {
    if (unit_type == workFrames) {
      image_index_max = static_cast<int16_t>(firing_image_base - 1);
    }
  }
  if ((flags & kSpinningTurret) != 0) {
    StartSpinningTurret();
  }

  orders = structure.GetEnum("orders", core::OrderEnums());
  state = structure.GetEnum("state", core::UnitStateEnums());
  // Written from the top down.
  std::vector<UnitState> stack;
  // The count comes from the file, so it is capped at the longest array allowed. A negative count
  // makes the loop below run zero times and leaves the stack empty.
  const int32_t priorCount = std::min<int32_t>(structure.GetIntValue("prior_order_count"), core::ObjectArray::kMaxLength);
  for (int32_t i = 0; i < priorCount; ++i) {
    stack.push_back({structure.GetEnum("prior_orders", core::OrderEnums()),
                     structure.GetEnum("prior_state", core::UnitStateEnums())});
  }
  std::reverse(stack.begin(), stack.end());
  SetPriorOrders(stack);

  laying_state = structure.GetEnum("laying_state", core::LayingStateEnums());
  target_grid_x = Short(structure, "target_grid_x");
  target_grid_y = Short(structure, "target_grid_y");
  group_x = Short(structure, "group_x");
  group_y = Short(structure, "group_y");
  build_time = Short(structure, "build_time");
  raw_mining = Short(structure, "raw_mining");
  gold_mining = Short(structure, "gold_mining");
  hits = Byte(structure, "hits");
  shield_strength = Short(structure, "shield_strength");
  armor = Short(structure, "armor");
  speed = Byte(structure, "speed");
  shots = Byte(structure, "shots");
  move_and_fire = structure.GetBool("move_and_fire") ? 1 : 0;
  experience = Short(structure, "experience");
  // The bonuses are not part of the text form. They start at 0 here, and ApplyExperienceBonus runs
  // further down, once experience and base_values have been read.
  attack_bonus = 0;
  shield_bonus = 0;
  speed_bonus = 0;
  damage_pending = structure.GetBool("damage_pending") ? 1 : 0;
  storage = Short(structure, "storage");
  training = Short(structure, "training");
  targeting_mode = structure.GetBool("targeting_mode") ? 1 : 0;
  enter_mode = structure.GetBool("enter_mode") ? 1 : 0;
  cursor = structure.GetEnum("cursor", core::CursorEnums());
  recoil_delay = Byte(structure, "recoil_delay");
  delayed_reaction = structure.GetBool("delayed_reaction") ? 1 : 0;
  regeneration_delay = Short(structure, "regeneration_delay");
  research_topic = structure.GetEnum("research_topic", core::ResearchTopicEnums());
  plane_height = Byte(structure, "plane_height");
  pixel_fractions_moved = Short(structure, "pixel_fractions_moved");
  animation_delay = Byte(structure, "animation_delay");
  bobbing_state = Byte(structure, "bobbing_state");
  delay_counter = Byte(structure, "delay_counter");
  burn_time = Short(structure, "burn_time");
  destRect_ulx = structure.GetIntValue("destRect_ulx");
  destRect_uly = structure.GetIntValue("destRect_uly");
  destRect_lrx = structure.GetIntValue("destRect_lrx");
  destRect_lry = structure.GetIntValue("destRect_lry");
  missionFlags = structure.GetIntValue("missionFlags");
  auto_move = structure.GetEnum("auto_move", core::AutoMoveEnums());
  auto_fire = structure.GetEnum("auto_fire", core::AutoFireEnums());
  bobbed = structure.GetBool("bobbed") ? 1 : 0;
  move_fraction = Byte(structure, "move_fraction");
  repeat_build = structure.GetBool("repeat_build") ? 1 : 0;
  build_rate = Short(structure, "build_rate");
  on_map_twice = structure.GetBool("on_map_twice") ? 1 : 0;
  duplicate_square_x = Short(structure, "duplicate_square_x");
  duplicate_square_y = Short(structure, "duplicate_square_y");
  // Replaces the delay just read, so that units of such a type loaded together need not animate in
  // step.
  if ((type_flags2 & kTypeRandomIdle) != 0) {
    animation_delay = static_cast<uint8_t>(GameRandom().Choice(kIdleDelays));
  }
  // Only 0 is replaced; any other rate is kept as read.
  if (build_rate == 0) {
    build_rate = 1;
  }

  path = PointerTo<UnitPath>(structure, "path");
  // Without this the waypoints read would be added to those the unit already had.
  waypoints.Clear();
  for (core::SmartPointer waypoint = structure.GetPointer("waypoints"); waypoint != 0;
       waypoint = structure.GetPointer("waypoints")) {
    // An object that is not a path is passed over and the loop goes on, while a null pointer ends
    // it. Appending at the back keeps the order in which TextSave wrote them.
    if (dynamic_cast<UnitPath*>(waypoint.Get()) != nullptr) {
      waypoints.PushBack(waypoint.Get());
    }
  }
  on_patrol = structure.GetBool("on_patrol") ? 1 : 0;
  keep_formation = structure.GetBool("keep_formation") ? 1 : 0;
  next_waypoint = Byte(structure, "next_waypoint");
  connectors = static_cast<uint16_t>(ReadBits(structure, "connectors", kConnectorKeys));

  base_values = PointerTo<UnitValues>(structure, "base_values");
  parent_unit = PointerTo<UNITINFO>(structure, "parent_unit");
  controlled_unit = PointerTo<UNITINFO>(structure, "controlled_unit");
  // The build entries lie directly in the unit's own structure, not in one of their own, so the
  // unit's structure itself is passed.
  ReadBuildListText(build_list, structure);

  state = StateAfterLoad(state);
  ApplyExperienceBonus(GetExperienceLevel());
  // The limits are checked only after the experience bonus has been applied. A saved 30 hits with
  // effective_hits of 24 becomes 24, while a saved 10 stays 10: a damaged unit is not repaired by
  // loading. Shields are treated the same way.
  if (hits > effective_hits) {
    hits = static_cast<uint8_t>(effective_hits);
  }
  if (shield_strength > effective_shields) {
    shield_strength = effective_shields;
  }

  Services<GameFlowServices>().SetUnitTypeTables(*this);
  // An air unit not yet marked as hovering is lifted to flight height. The shadow offsets go down
  // by 64 while the shadow rectangle moves up by 64, so an offset of 10 becomes -54 and a left
  // edge of 5 becomes 69. Setting the flag at the end keeps this to one time: it is saved along
  // with the shifted offsets, and the next load skips the block instead of shifting them again.
  if ((flags & kMobileAirUnit) != 0 && (flags & kHovering) == 0) {
    plane_height = kFlightHeight;
    shadow_offset_x = static_cast<int16_t>(shadow_offset_x - kFlightHeight);
    shadow_offset_y = static_cast<int16_t>(shadow_offset_y - kFlightHeight);
    shadow_rect.left += kFlightHeight;
    shadow_rect.right += kFlightHeight;
    shadow_rect.top += kFlightHeight;
    shadow_rect.bottom += kFlightHeight;
    flags |= kHovering;
  }
  // Comes after the block above so that the height and shadow offsets are final.
  UpdateScreenRects();

  destRect_ulx = 0;
  destRect_uly = 0;
  destRect_lrx = 0;
  destRect_lry = 0;
  // Both settings are worked out afresh, so the values read from the file earlier do not last. The
  // move setting needs the effective attack and speed, hence its place after the experience bonus.
  auto_move = DefaultAutoMove(effective_attack, effective_speed);
  auto_fire = DefaultAutoFire(unit_type);
}

}  // namespace world
