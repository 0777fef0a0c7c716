// The scanners of a team's radar, scan, sonar and agent maps: what one unit sees and detects.
// Adding counts each covered square up and spots the units that come into sight; removing counts
// down and hides the units that drop out of it. Each cell is a count of the team's scanners
// covering the square; only its changes between 0 and 1 change what the team sees.
#pragma once

#include <cstdint>
#include <vector>

#include "core/smart_list.h"
#include "core/smart_object.h"
#include "game/sight/line_of_sight.h"

namespace world {
class UNITINFO;
struct ScreenState;
}  // namespace world

namespace game {

// Radar (regardless of terrain) and scan (in line of sight) coverage of the unit's team, taken
// off square by square.
class DecreaseRadarClass : public LineOfSightClass {
 public:
  explicit DecreaseRadarClass(world::UNITINFO& unit);
  void VisitSquare(uint32_t square, int32_t groundSlope, int32_t targetSlope) override;
  // Scans around the unit's square with its base scan value: with heights unless the unit flies
  // or the setting line_of_sight is off. Nothing when the team's maps do not fit the map.
  void Run();

 protected:
  // Whether the team's maps cover the current map.
  bool MapsFit() const;

  core::SmartPointer unit_;
  int team_;
  world::ScreenState& screen_;  // the game screen's overlays and viewing team
  std::vector<uint8_t>& radar_;
  std::vector<uint8_t>& scan_;
};

// Also sonar coverage (submerged units), counted in line of sight.
class DecreaseSonarClass : public DecreaseRadarClass {
 public:
  explicit DecreaseSonarClass(world::UNITINFO& unit);
  void VisitSquare(uint32_t square, int32_t groundSlope, int32_t targetSlope) override;

 protected:
  DecreaseSonarClass(world::UNITINFO& unit, std::vector<uint8_t>& detection);

  std::vector<uint8_t>& detection_;
};

// Also agent coverage (stealthy units), counted as sonar is.
class DecreaseAgentMap : public DecreaseSonarClass {
 public:
  explicit DecreaseAgentMap(world::UNITINFO& unit);
};

// Radar and scan coverage added: units on squares newly covered that the team did not see yet are
// collected, and after the scan their visibility is worked out; newly seen armed enemies may make
// the scanning unit and its group stop.
class IncreaseRadarClass : public DecreaseRadarClass {
 public:
  explicit IncreaseRadarClass(world::UNITINFO& unit);
  void VisitSquare(uint32_t square, int32_t groundSlope, int32_t targetSlope) override;
  // The scan, then the collected units in list order: each team's view of them renewed and the
  // danger bits of those now seen ORed into the danger mask; then the emergency stop.
  void Run();

  int16_t DangerMask() const { return danger_; }

 protected:
  core::SmartList sighted_;
  int16_t danger_ = 0;
};

// Also sonar coverage: submerged units on a square that sonar newly reaches are spotted.
class IncreaseSonarClass : public IncreaseRadarClass {
 public:
  explicit IncreaseSonarClass(world::UNITINFO& unit);
  void VisitSquare(uint32_t square, int32_t groundSlope, int32_t targetSlope) override;

 protected:
  IncreaseSonarClass(world::UNITINFO& unit, std::vector<uint8_t>& detection,
                     uint16_t detectedStatus);

  std::vector<uint8_t>& detection_;
  uint16_t detectedStatus_;  // 0: submerged units; else the status bit of the units detected
};

// Also agent coverage: stealthy units on a square that agents newly reach are spotted.
class IncreaseAgentMap : public IncreaseSonarClass {
 public:
  explicit IncreaseAgentMap(world::UNITINFO& unit);
};

}  // namespace game
