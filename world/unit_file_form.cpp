// The unit's binary form in saved games. Units, paths and values it refers to are object
// references, so every object is stored once and shared links survive a save and load.
//
// In order, little-endian: s32 unit_type; u16 id; u32 flags, type_flags2, type_flags3; s16 x, y,
// z, grid_x, grid_y; u16 name length and its bytes; s16 shadow offsets; u8 team, original_team,
// unit_id, brightness, angle; s16 turn_delay, turret_turn_delay, fire_delay, repair_delay,
// dissipation_delay; 7 x u8 visible_to; 7 x s16 spotted_by; s16 max_velocity, velocity; u8 sound,
// scaler_adjust; the sprite and shadow rectangles (4 x s32 each); u8 showing_damage, the damage
// offsets, damage_base, damage_index, damage_max, damage_delay, turret_angle, the turret offsets;
// s16 total_images, image_base, turret_image_base, firing_image_base, death_image_base,
// image_index, turret_image_index, image_index_max; s32 explosion_id; s16 explosion_start_frame;
// u16 status; s32 orders, state; u16 count of prior orders and the (s32, s32) pairs from the
// bottom up; s32 laying_state; s16 target_grid_x, target_grid_y, group_x, group_y, build_time,
// raw_mining, gold_mining; u8 hits; s16 shield_strength, armor; u8 speed, shots, move_and_fire;
// s16 effective attack, shields, hits, speed, the attack, shield and speed bonuses, experience;
// u8 damage_pending; s16 storage, training; u8 targeting_mode, enter_mode; s32 cursor; u8
// recoil_delay, delayed_reaction; s16 regeneration_delay, infection_timer, infecting_team; u8
// bolt_jumps; s32 research_topic; u8 plane_height; s16 pixel_fractions_moved; u8
// animation_delay, bobbing_state, delay_counter; s16 burn_time; s32 the destination rectangle;
// s32 missionFlags, auto_move, auto_fire; u8 bobbed, spare_flag; s32 disable and stasis timers;
// u8 move_fraction, repeat_build; s16 build_rate; u8 reaction_fire_off, surveying; u32 ai_flags;
// u8 on_map_twice; s16 the duplicate square; the path; u16 waypoint count and the waypoints;
// u8 on_patrol, keep_formation, next_waypoint; u16 connectors; base_values, parent_unit, both link
// units, controlled_unit; u16 build-list count and its entries (s32 type, s16 x, s16 y); u8 1 when
// an activation list follows as a unit list.
//
// Not stored: the type tables, group_speed, the tasks, the threat records, and the group and link
// lists (the saved game stores those by id).
#include <algorithm>
#include <vector>

#include "core/smart_file_reader.h"
#include "core/smart_file_writer.h"
#include "world/game_flow_services.h"
#include "world/object_reference.h"
#include "world/unit.h"
#include "world/unit_list_files.h"
#include "world/unit_path.h"
#include "world/unit_values.h"

namespace world {
namespace {

// Reminders are not saved: their pending bits would keep new ones from being queued.
constexpr uint32_t kPendingReminderBits = 0x700;

core::FileObject* AsFileObject(const core::SmartPointer& pointer) {
  return dynamic_cast<core::FileObject*>(pointer.Get());
}

void WriteRect(core::SmartFileWriter& writer, const platform::Rect& rect) {
  writer.WriteInt(rect.left);
  writer.WriteInt(rect.top);
  writer.WriteInt(rect.right);
  writer.WriteInt(rect.bottom);
}

void ReadRect(core::SmartFileReader& reader, platform::Rect& rect) {
  reader.ReadInt(&rect.left);
  reader.ReadInt(&rect.top);
  reader.ReadInt(&rect.right);
  reader.ReadInt(&rect.bottom);
}

// A u16 count that a list or array of signed 16-bit size can hold.
bool ReadCount(core::SmartFileReader& reader, int16_t* count) {
  const uint16_t value = reader.ReadShortValue();
  if (value > 0x7FFF) {
    return false;
  }
  *count = static_cast<int16_t>(value);
  return !reader.Failed();
}

}  // namespace

void WriteBuildList(const core::SmartArray& list, core::SmartFileWriter& writer) {
  writer.WriteShort(list->length);
  for (int16_t i = 0; i < list->length; ++i) {
    const auto* entry = static_cast<const BuildEntry*>(list->At(i));
    writer.WriteInt(entry->type);
    writer.WriteShort(entry->x);
    writer.WriteShort(entry->y);
  }
}

bool ReadBuildList(core::SmartArray& list, core::SmartFileReader& reader) {
  int16_t count = 0;
  if (!ReadCount(reader, &count)) {
    return false;
  }
  // Grown once: a count beyond the data fails at the data's end.
  core::SmartArray read(std::max<int16_t>(count, 1), static_cast<int16_t>(sizeof(BuildEntry)));
  for (int16_t i = 0; i < count; ++i) {
    BuildEntry entry{};
    reader.ReadInt(&entry.type);
    reader.ReadShort(&entry.x);
    reader.ReadShort(&entry.y);
    if (reader.Failed() || !IsUnitType(entry.type)) {
      return false;
    }
    read->Insert(&entry, core::ObjectArray::kMaxLength);
  }
  read->growthStep = kBuildListStep;
  list = read;
  return true;
}

void UNITINFO::FileSave(core::SmartFileWriter& writer) {
  writer.WriteInt(unit_type);
  writer.WriteShort(id);
  writer.WriteInt(static_cast<int>(flags));
  writer.WriteInt(static_cast<int>(type_flags2));
  writer.WriteInt(static_cast<int>(type_flags3));
  for (int16_t value : {x, y, z, grid_x, grid_y}) {
    writer.WriteShort(value);
  }
  writer.WriteShort(static_cast<int>(name.size()));
  writer.WriteBytes(name.data(), static_cast<int>(name.size()));
  writer.WriteShort(shadow_offset_x);
  writer.WriteShort(shadow_offset_y);
  for (uint8_t value : {team, original_team, unit_id, brightness, angle}) {
    writer.WriteByte(value);
  }
  for (int16_t value : {turn_delay, turret_turn_delay, fire_delay, repair_delay, dissipation_delay}) {
    writer.WriteShort(value);
  }
  for (uint8_t seen : visible_to) {
    writer.WriteByte(seen);
  }
  for (int16_t timer : spotted_by) {
    writer.WriteShort(timer);
  }
  writer.WriteShort(max_velocity);
  writer.WriteShort(velocity);
  writer.WriteByte(sound);
  writer.WriteByte(scaler_adjust);
  WriteRect(writer, sprite_rect);
  WriteRect(writer, shadow_rect);
  for (int value : {int{showing_damage}, int{damage_offset_x}, int{damage_offset_y}, int{damage_base},
                    int{damage_index}, int{damage_max}, int{damage_delay}, int{turret_angle},
                    int{turret_offset_x}, int{turret_offset_y}}) {
    writer.WriteByte(value);
  }
  for (int16_t value : {total_images, image_base, turret_image_base, firing_image_base, death_image_base,
                        image_index, turret_image_index, image_index_max}) {
    writer.WriteShort(value);
  }
  writer.WriteInt(explosion_id);
  writer.WriteShort(explosion_start_frame);
  writer.WriteShort(status);
  writer.WriteInt(orders);
  writer.WriteInt(state);
  writer.WriteShort(prior_orders.length);
  for (int16_t i = 0; i < prior_orders.length; ++i) {
    writer.WriteInt(prior_orders[i].order);
    writer.WriteInt(prior_orders[i].state);
  }
  writer.WriteInt(laying_state);
  for (int16_t value : {target_grid_x, target_grid_y, group_x, group_y, build_time, raw_mining, gold_mining}) {
    writer.WriteShort(value);
  }
  writer.WriteByte(hits);
  writer.WriteShort(shield_strength);
  writer.WriteShort(armor);
  writer.WriteByte(speed);
  writer.WriteByte(shots);
  writer.WriteByte(move_and_fire);
  for (int16_t value : {effective_attack, effective_shields, effective_hits, effective_speed, attack_bonus,
                        shield_bonus, speed_bonus, experience}) {
    writer.WriteShort(value);
  }
  writer.WriteByte(damage_pending);
  writer.WriteShort(storage);
  writer.WriteShort(training);
  writer.WriteByte(targeting_mode);
  writer.WriteByte(enter_mode);
  writer.WriteInt(cursor);
  writer.WriteByte(recoil_delay);
  writer.WriteByte(delayed_reaction);
  writer.WriteShort(regeneration_delay);
  writer.WriteShort(infection_timer);
  writer.WriteShort(infecting_team);
  writer.WriteByte(bolt_jumps);
  writer.WriteInt(research_topic);
  writer.WriteByte(plane_height);
  writer.WriteShort(pixel_fractions_moved);
  writer.WriteByte(animation_delay);
  writer.WriteByte(bobbing_state);
  writer.WriteByte(delay_counter);
  writer.WriteShort(burn_time);
  for (int32_t value : {destRect_ulx, destRect_uly, destRect_lrx, destRect_lry, missionFlags, auto_move, auto_fire}) {
    writer.WriteInt(value);
  }
  writer.WriteByte(bobbed);
  writer.WriteByte(spare_flag);
  writer.WriteInt(disable_timer);
  writer.WriteInt(stasis_timer);
  writer.WriteByte(move_fraction);
  writer.WriteByte(repeat_build);
  writer.WriteShort(build_rate);
  writer.WriteByte(reaction_fire_off);
  writer.WriteByte(surveying);
  writer.WriteInt(static_cast<int>(ai_flags));
  writer.WriteByte(on_map_twice);
  writer.WriteShort(duplicate_square_x);
  writer.WriteShort(duplicate_square_y);
  writer.WriteObject(AsFileObject(path));
  writer.WriteShort(waypoints.count);
  for (core::ListNode* node = waypoints.Head(); node != nullptr; node = node->Next()) {
    writer.WriteObject(AsFileObject(node->payload));
  }
  writer.WriteByte(on_patrol);
  writer.WriteByte(keep_formation);
  writer.WriteByte(next_waypoint);
  writer.WriteShort(connectors);
  for (const core::SmartPointer* link : {&base_values, &parent_unit, &first_link, &second_link, &controlled_unit}) {
    writer.WriteObject(AsFileObject(*link));
  }
  WriteBuildList(build_list, writer);
  writer.WriteByte(activation_list != nullptr ? 1 : 0);
  if (activation_list != nullptr) {
    WriteUnitList(*activation_list, writer);
  }
}

void UNITINFO::FileLoad(core::SmartFileReader& reader) {
  if (!LoadFields(reader)) {
    reader.Reject();
  }
}

bool UNITINFO::LoadFields(core::SmartFileReader& reader) {
  reader.ReadInt(&unit_type);
  reader.ReadShort(&id);
  reader.ReadInt(&flags);
  reader.ReadInt(&type_flags2);
  reader.ReadInt(&type_flags3);
  for (int16_t* value : {&x, &y, &z, &grid_x, &grid_y}) {
    reader.ReadShort(value);
  }
  const uint16_t nameLength = reader.ReadShortValue();
  name.assign(nameLength, '\0');
  reader.ReadBytes(name.data(), nameLength);
  // A name read from a file ends at its first NUL, as the game's texts do.
  name.resize(std::char_traits<char>::length(name.c_str()));
  reader.ReadShort(&shadow_offset_x);
  reader.ReadShort(&shadow_offset_y);
  for (uint8_t* value : {&team, &original_team, &unit_id, &brightness, &angle}) {
    reader.ReadByte(value);
  }
  for (int16_t* value : {&turn_delay, &turret_turn_delay, &fire_delay, &repair_delay, &dissipation_delay}) {
    reader.ReadShort(value);
  }
  for (uint8_t& seen : visible_to) {
    reader.ReadByte(&seen);
  }
  for (int16_t& timer : spotted_by) {
    reader.ReadShort(&timer);
  }
  reader.ReadShort(&max_velocity);
  reader.ReadShort(&velocity);
  reader.ReadByte(&sound);
  reader.ReadByte(&scaler_adjust);
  ReadRect(reader, sprite_rect);
  ReadRect(reader, shadow_rect);
  reader.ReadByte(&showing_damage);
  reader.ReadByte(&damage_offset_x);
  reader.ReadByte(&damage_offset_y);
  for (uint8_t* value : {&damage_base, &damage_index, &damage_max, &damage_delay, &turret_angle}) {
    reader.ReadByte(value);
  }
  reader.ReadByte(&turret_offset_x);
  reader.ReadByte(&turret_offset_y);
  for (int16_t* value : {&total_images, &image_base, &turret_image_base, &firing_image_base, &death_image_base,
                         &image_index, &turret_image_index, &image_index_max}) {
    reader.ReadShort(value);
  }
  reader.ReadInt(&explosion_id);
  reader.ReadShort(&explosion_start_frame);
  reader.ReadShort(&status);
  reader.ReadInt(&orders);
  reader.ReadInt(&state);
  int16_t priorCount = 0;
  if (!ReadCount(reader, &priorCount)) {
    return false;
  }
  // A count larger than the data stops at the data's end.
  std::vector<UnitState> stack;
  for (int16_t i = 0; i < priorCount && !reader.Failed(); ++i) {
    UnitState saved{};
    reader.ReadInt(&saved.order);
    reader.ReadInt(&saved.state);
    stack.push_back(saved);
  }
  SetPriorOrders(stack);
  reader.ReadInt(&laying_state);
  for (int16_t* value : {&target_grid_x, &target_grid_y, &group_x, &group_y, &build_time, &raw_mining, &gold_mining}) {
    reader.ReadShort(value);
  }
  reader.ReadByte(&hits);
  reader.ReadShort(&shield_strength);
  reader.ReadShort(&armor);
  reader.ReadByte(&speed);
  reader.ReadByte(&shots);
  reader.ReadByte(&move_and_fire);
  for (int16_t* value : {&effective_attack, &effective_shields, &effective_hits, &effective_speed, &attack_bonus,
                         &shield_bonus, &speed_bonus, &experience}) {
    reader.ReadShort(value);
  }
  reader.ReadByte(&damage_pending);
  reader.ReadShort(&storage);
  reader.ReadShort(&training);
  reader.ReadByte(&targeting_mode);
  reader.ReadByte(&enter_mode);
  reader.ReadInt(&cursor);
  reader.ReadByte(&recoil_delay);
  reader.ReadByte(&delayed_reaction);
  reader.ReadShort(&regeneration_delay);
  reader.ReadShort(&infection_timer);
  reader.ReadShort(&infecting_team);
  reader.ReadByte(&bolt_jumps);
  reader.ReadInt(&research_topic);
  reader.ReadByte(&plane_height);
  reader.ReadShort(&pixel_fractions_moved);
  reader.ReadByte(&animation_delay);
  reader.ReadByte(&bobbing_state);
  reader.ReadByte(&delay_counter);
  reader.ReadShort(&burn_time);
  for (int32_t* value : {&destRect_ulx, &destRect_uly, &destRect_lrx, &destRect_lry, &missionFlags, &auto_move,
                         &auto_fire}) {
    reader.ReadInt(value);
  }
  reader.ReadByte(&bobbed);
  reader.ReadByte(&spare_flag);
  reader.ReadInt(&disable_timer);
  reader.ReadInt(&stasis_timer);
  reader.ReadByte(&move_fraction);
  reader.ReadByte(&repeat_build);
  reader.ReadShort(&build_rate);
  reader.ReadByte(&reaction_fire_off);
  reader.ReadByte(&surveying);
  reader.ReadInt(&ai_flags);
  reader.ReadByte(&on_map_twice);
  reader.ReadShort(&duplicate_square_x);
  reader.ReadShort(&duplicate_square_y);
  // Type and team index the type table and the team records, the angle the frame and turret
  // tables.
  if (reader.Failed() || !IsUnitType(unit_type) || !IsUnitTeam(team) ||
      !IsUnitTeam(original_team) || angle >= TypeFacingCount(unit_type)) {
    return false;
  }
  if (!ReadReference<UnitPath>(reader, path)) {
    return false;
  }
  int16_t waypointCount = 0;
  if (!ReadCount(reader, &waypointCount)) {
    return false;
  }
  waypoints.Clear();
  for (int16_t i = 0; i < waypointCount && !reader.Failed(); ++i) {
    core::SmartPointer waypoint;
    if (!ReadReference<UnitPath>(reader, waypoint)) {
      return false;
    }
    waypoints.PushBack(waypoint.Get());
  }
  reader.ReadByte(&on_patrol);
  reader.ReadByte(&keep_formation);
  reader.ReadByte(&next_waypoint);
  reader.ReadShort(&connectors);
  if (!ReadReference<UnitValues>(reader, base_values)) {
    return false;
  }
  for (core::SmartPointer* link : {&parent_unit, &first_link, &second_link, &controlled_unit}) {
    if (!ReadReference<UNITINFO>(reader, *link)) {
      return false;
    }
  }
  if (!ReadBuildList(build_list, reader)) {
    return false;
  }
  uint8_t hasActivationList = 0;
  reader.ReadByte(&hasActivationList);
  if (hasActivationList != 0) {
    activation_list = std::make_shared<core::SmartList>();
    if (!ReadUnitList(*activation_list, reader)) {
      return false;
    }
  }
  if (reader.Failed()) {
    return false;
  }
  ai_flags &= ~kPendingReminderBits;
  if (build_rate == 0) {
    build_rate = 1;
  }
  state = StateAfterLoad(state);
  Services<GameFlowServices>().SetUnitTypeTables(*this);
  UpdateScreenRects();
  return true;
}

}  // namespace world
