// The statistics of one unit type for one team: build time and cost, hits, shields, armor, attack,
// speed, range, rounds, scan, storage, power. Units hold a reference to the record they were
// built with; research and upgrades put changed copies in place of a team's current record.
#pragma once

#include <cstdint>

#include "core/file_object.h"

namespace world {

// The upgradeable attributes, numbered as GetValuePtr takes them. Research topics, upgrade costs
// and the computer player's upgrade plans use these numbers.
constexpr int kAttributeAttack = 0;
constexpr int kAttributeRounds = 1;
constexpr int kAttributeRange = 2;
constexpr int kAttributeShields = 3;
constexpr int kAttributeArmor = 4;
constexpr int kAttributeHits = 5;
constexpr int kAttributeSpeed = 6;
constexpr int kAttributeScan = 7;
constexpr int kUpgradeableAttributes = 8;

// Saved as the class "UnitValues".
//
// Binary form, 37 bytes, little-endian: s16 turns, build_cost_per_turn, hits, shields, armor,
// attack, speed, range, rounds; u8 move_and_fire; s16 scan, storage, training, power,
// attack_radius, agent_adjust, experience_multiplier; s32 missionFlags. The text form holds the
// same fields in the same order, each an integer entry under its name, except move_and_fire, a
// boolean entry; read from text, missionFlags keeps only its low 8 bits.
class UnitValues : public core::TextFileObject {
 public:
  static inline int16_t typeIndex = 0;

  int16_t GetTypeIndex() const override { return typeIndex; }
  void FileLoad(core::SmartFileReader& reader) override;
  void FileSave(core::SmartFileWriter& writer) override;
  void TextLoad(core::TextStructure& structure) override;
  void TextSave(core::TextFileWriter& writer) override;

  // One of the upgradeable attributes; any other number gives hits.
  int16_t& GetValuePtr(int index);
  const int16_t& GetValuePtr(int index) const;
  // True when none of hits, armor, shields, attack, speed, range, rounds and scan is below the
  // other record's.
  bool IsAtLeast(const UnitValues& other) const;

  int16_t turns = 0;  // build time in turns
  int16_t armor = 0;
  int16_t range = 0;
  int16_t rounds = 0;        // shots per turn
  uint8_t move_and_fire = 0;  // the move-and-fire (reload) allowance
  int16_t scan = 0;
  int16_t storage = 0;  // cargo or material capacity
  int16_t training = 0;
  int16_t attack_radius = 0;  // area of effect
  int16_t agent_adjust = 0;   // an Infiltrator's starting storage; 0 in the base values
  int16_t power = 0;          // produced (positive) or used (negative)
  int16_t experience_multiplier = 10;
  int32_t missionFlags = 0;
  int16_t attack = 0;
  int16_t shields = 0;
  int16_t hits = 0;
  int16_t speed = 0;
  int16_t build_cost_per_turn = 0;
};

}  // namespace world
