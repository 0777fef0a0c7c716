// Unit values: their attributes and their binary and text forms.
#include "world/unit_values.h"

#include "core/smart_file_reader.h"
#include "core/smart_file_writer.h"
#include "core/text_file_writer.h"
#include "core/text_structure.h"

namespace world {
namespace {

// Moves a unit type's record between memory and its binary and text forms, and compares two
// records by their upgradeable values. The registration ties the class name to its type index and
// to a factory that makes a default record, which FileLoad or TextLoad then fills. The binary pair
// depends on field order alone, the text pair on entry names. UNITINFO::Upgrade uses IsAtLeast to
// see whether a unit lags behind its team, then GetValuePtr to merge the two records.
const core::QORRegisterClass registration("UnitValues", &UnitValues::typeIndex,
                                          []() -> core::FileObject* { return new UnitValues; });

// Keeps the low 16 bits of the entry's integer, so a number outside -32768 to 32767 wraps: 70000
// becomes 4464.
int16_t TextShort(core::TextStructure& structure, const char* key) {
  return static_cast<int16_t>(structure.GetIntValue(key));
}

}  // namespace

// Nothing in the stream names a field, so the reads must match FileSave in order and width; one
// swapped or widened field shifts all that follow. The class declares its members in a different
// order.
void UnitValues::FileLoad(core::SmartFileReader& reader) {
  reader.ReadShort(&turns);
  reader.ReadShort(&build_cost_per_turn);
  reader.ReadShort(&hits);
  reader.ReadShort(&shields);
  reader.ReadShort(&armor);
  reader.ReadShort(&attack);
  reader.ReadShort(&speed);
  reader.ReadShort(&range);
  reader.ReadShort(&rounds);
  reader.ReadByte(&move_and_fire);
  reader.ReadShort(&scan);
  reader.ReadShort(&storage);
  reader.ReadShort(&training);
  reader.ReadShort(&power);
  reader.ReadShort(&attack_radius);
  reader.ReadShort(&agent_adjust);
  reader.ReadShort(&experience_multiplier);
  reader.ReadInt(&missionFlags);
}

void UnitValues::FileSave(core::SmartFileWriter& writer) {
  writer.WriteShort(turns);
  writer.WriteShort(build_cost_per_turn);
  writer.WriteShort(hits);
  writer.WriteShort(shields);
  writer.WriteShort(armor);
  writer.WriteShort(attack);
  writer.WriteShort(speed);
  writer.WriteShort(range);
  writer.WriteShort(rounds);
  writer.WriteByte(move_and_fire);
  writer.WriteShort(scan);
  writer.WriteShort(storage);
  writer.WriteShort(training);
  writer.WriteShort(power);
  writer.WriteShort(attack_radius);
  writer.WriteShort(agent_adjust);
  writer.WriteShort(experience_multiplier);
  writer.WriteInt(missionFlags);
}

void UnitValues::TextLoad(core::TextStructure& structure) {
  turns = TextShort(structure, "turns");
  build_cost_per_turn = TextShort(structure, "build_cost_per_turn");
  hits = TextShort(structure, "hits");
  shields = TextShort(structure, "shields");
  armor = TextShort(structure, "armor");
  attack = TextShort(structure, "attack");
  speed = TextShort(structure, "speed");
  range = TextShort(structure, "range");
  rounds = TextShort(structure, "rounds");
  // Text keeps only yes or no, so a 2 in this byte comes back as 1, while the binary form keeps
  // the 2.
  move_and_fire = structure.GetBool("move_and_fire") ? 1 : 0;
  scan = TextShort(structure, "scan");
  storage = TextShort(structure, "storage");
  training = TextShort(structure, "training");
  power = TextShort(structure, "power");
  attack_radius = TextShort(structure, "attack_radius");
  agent_adjust = TextShort(structure, "agent_adjust");
  experience_multiplier = TextShort(structure, "experience_multiplier");
  missionFlags = structure.GetIntValue("missionFlags") & 0xFF;
}

void UnitValues::TextSave(core::TextFileWriter& writer) {
  writer.WriteInteger("turns", turns);
  writer.WriteInteger("build_cost_per_turn", build_cost_per_turn);
  writer.WriteInteger("hits", hits);
  writer.WriteInteger("shields", shields);
  writer.WriteInteger("armor", armor);
  writer.WriteInteger("attack", attack);
  writer.WriteInteger("speed", speed);
  writer.WriteInteger("range", range);
  writer.WriteInteger("rounds", rounds);
  writer.WriteBool("move_and_fire", move_and_fire != 0);
  writer.WriteInteger("scan", scan);
  writer.WriteInteger("storage", storage);
  writer.WriteInteger("training", training);
  writer.WriteInteger("power", power);
  writer.WriteInteger("attack_radius", attack_radius);
  writer.WriteInteger("agent_adjust", agent_adjust);
  writer.WriteInteger("experience_multiplier", experience_multiplier);
  writer.WriteInteger("missionFlags", missionFlags);
}

int16_t& UnitValues::GetValuePtr(int index) {
  // Casting const away is allowed here because this object is itself not const. The result refers
  // to the field, so assigning through it changes the record for all its holders; Upgrade writes
  // into a fresh copy.
  return const_cast<int16_t&>(static_cast<const UnitValues*>(this)->GetValuePtr(index));
}

const int16_t& UnitValues::GetValuePtr(int index) const {
  switch (index) {
    case kAttributeAttack:
      return attack;
    case kAttributeRounds:
      return rounds;
    case kAttributeRange:
      return range;
    case kAttributeShields:
      return shields;
    case kAttributeArmor:
      return armor;
    case kAttributeSpeed:
      return speed;
    case kAttributeScan:
      return scan;
    // kAttributeHits has no case of its own and lands here together with numbers out of range.
    default:
      return hits;
  }
}

bool UnitValues::IsAtLeast(const UnitValues& other) const {
  // Equal records pass. Two records can each fail against the other: armor 10 and attack 5 against
  // armor 8 and attack 7 gives false both ways. Cost, storage and power are not compared, so a
  // change in those alone upgrades no unit.
  return hits >= other.hits && armor >= other.armor && shields >= other.shields &&
         attack >= other.attack && speed >= other.speed && range >= other.range &&
         rounds >= other.rounds && scan >= other.scan;
}

}  // namespace world
