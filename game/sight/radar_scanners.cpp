// Radar, scan, sonar and agent coverage.
#include "game/sight/radar_scanners.h"

#include "core/setting_keys.h"
#include "core/settings.h"
#include "game/sight/coverage_count.h"
#include "game/sight/emergency_stop.h"
#include "world/ai_services.h"
#include "world/map_hash_table.h"
#include "world/point.h"
#include "world/scan_coverage.h"
#include "world/screen_services.h"
#include "world/screen_state.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_lists.h"
#include "world/unit_values.h"
#include "world/unit_visibility.h"
#include "world/world_map.h"

namespace game {
namespace {

// The pointer must hold a unit, as the result is dereferenced untested.
world::UNITINFO& UnitOf(const core::SmartPointer& pointer) {
  return *static_cast<world::UNITINFO*>(pointer.Get());
}

// Equality has to count as visible: the centre and scans without heights pass the same value for
// both slopes.
bool IsVisible(int32_t groundSlope, int32_t targetSlope) { return targetSlope >= groundSlope; }

// The team's squares that the viewing team's scanners reach or leave: fog shading, the minimap
// and the debug line-of-sight layer follow.
void ShowScanChange(world::ScreenState& screen, int team, int x, int y, bool covered) {
  // A change for any team redraws the square under the fog overlay; the minimap and the debug
  // layer below follow the viewing team alone.
  if (screen.FogOverlayOn != 0) {
    world::Services<world::ScreenServices>().InvalidateMapSquare(x, y);
  }
  if (team != screen.ViewingTeam) {
    return;
  }
  world::ShadeMinimapSquare(x, y, !covered);
  const size_t index = static_cast<size_t>(world::SquareIndex(x, y));
  if (screen.DrawLineOfSight != 0 && index < screen.LineOfSightLayer.size()) {
    screen.LineOfSightLayer[index] = covered ? 0 : 1;
  }
}

}  // namespace

// Team and maps are bound here, so the scan counts for the team the unit has at construction,
// whatever happens to unit.team later.
DecreaseRadarClass::DecreaseRadarClass(world::UNITINFO& unit)
    : unit_(&unit),
      team_(unit.team),
      screen_(world::GameScreenState()),
      radar_(world::teams[unit.team].radarMap),
      scan_(world::teams[unit.team].scanMap) {}

// All four maps are checked although a plain radar scan touches two, because the sonar and agent
// scanners share Run and index their detection map without a bounds test.
bool DecreaseRadarClass::MapsFit() const {
  const size_t squares = static_cast<size_t>(world::worldMap.mapWidth) * world::worldMap.mapHeight;
  const world::TeamInfo& team = world::teams[team_];
  return radar_.size() >= squares && scan_.size() >= squares && team.sonarMap.size() >= squares &&
         team.agentMap.size() >= squares;
}

// Run serves adding and removing alike; the virtual VisitSquare decides which. Square, scan radius
// and the line_of_sight setting are read at this moment, so a removal must run while they are
// still what they were when the coverage was added, or other cells are counted down than were
// counted up.
void DecreaseRadarClass::Run() {
  world::UNITINFO& unit = UnitOf(unit_);
  const world::UnitValues* values = unit.BaseValues();
  if (values == nullptr || !MapsFit()) {
    return;
  }
  // Aircraft scan without heights, so every square in their radius counts as visible.
  const bool useHeights =
      (unit.flags & world::kMobileAirUnit) == 0 &&
      core::GlobalSettings().GetSettingInt(core::SettingKey::line_of_sight) != 0;
  Scan(world::PackSquare(unit.grid_x, unit.grid_y), values->scan, useHeights);
}

void DecreaseRadarClass::VisitSquare(uint32_t square, int32_t groundSlope, int32_t targetSlope) {
  const world::Point at = world::UnpackSquare(square);
  const size_t index = static_cast<size_t>(world::SquareIndex(at.x, at.y));
  // Radar counts every square in the radius, whereas the scan map counts the visible ones; the
  // short circuit leaves the scan cell alone on a hidden square, just as adding did. With radar at
  // 2 and scan at 1, a visible square drops to 1 and 0, so only scanGone is set.
  const bool radarGone = CountDown(radar_[index]) == 0;
  const bool scanGone = IsVisible(groundSlope, targetSlope) && CountDown(scan_[index]) == 0;
  if (!radarGone && !scanGone) {
    return;
  }
  if (core::ListNode* node = world::mapHashTable.FindAt(at.x, at.y)) {
    if ((screen_.ScanOverlayOn != 0 || screen_.RangeOverlayOn != 0) &&
        world::Services<world::ScreenServices>().HasLockedUnits()) {
      world::Services<world::ScreenServices>().InvalidateMapView();
    }
    for (; node != nullptr; node = node->Next()) {
      world::UNITINFO* unit = world::ListUnit(node);
      // Hovering units depend on the radar count, which terrain does not affect; the others are
      // lost once the scan count reaches 0.
      if ((unit->flags & world::kHovering) != 0 ? radarGone : scanGone) {
        unit->HideFromTeam(team_);
      }
    }
  }
  if (scanGone) {
    world::Services<world::AiServices>().ResetAISquareMineCheck(square, team_);
    ShowScanChange(screen_, team_, at.x, at.y, false);
  }
}

DecreaseSonarClass::DecreaseSonarClass(world::UNITINFO& unit)
    : DecreaseSonarClass(unit, world::teams[unit.team].sonarMap) {}

// Taking the map as a parameter lets the agent scanner reuse this class with agentMap in place of
// sonarMap.
DecreaseSonarClass::DecreaseSonarClass(world::UNITINFO& unit, std::vector<uint8_t>& detection)
    : DecreaseRadarClass(unit), detection_(detection) {}

// The detection map counts visible squares only, matching the adding scanner; the base class then
// handles radar and scan for the same square.
void DecreaseSonarClass::VisitSquare(uint32_t square, int32_t groundSlope, int32_t targetSlope) {
  if (IsVisible(groundSlope, targetSlope)) {
    const world::Point at = world::UnpackSquare(square);
    CountDown(detection_[static_cast<size_t>(world::SquareIndex(at.x, at.y))]);
  }
  DecreaseRadarClass::VisitSquare(square, groundSlope, targetSlope);
}

DecreaseAgentMap::DecreaseAgentMap(world::UNITINFO& unit)
    : DecreaseSonarClass(unit, world::teams[unit.team].agentMap) {}

IncreaseRadarClass::IncreaseRadarClass(world::UNITINFO& unit) : DecreaseRadarClass(unit) {}

// Only a count going from 0 to 1 makes a square new. Units found there are merely collected, and
// Run updates them after the whole radius has been counted. Units the team already sees are left
// out, so they cannot trigger another stop.
void IncreaseRadarClass::VisitSquare(uint32_t square, int32_t groundSlope, int32_t targetSlope) {
  const world::Point at = world::UnpackSquare(square);
  const size_t index = static_cast<size_t>(world::SquareIndex(at.x, at.y));
  const bool radarNew = CountUp(radar_[index]) == 1;
  const bool scanNew = IsVisible(groundSlope, targetSlope) && CountUp(scan_[index]) == 1;
  if (!radarNew && !scanNew) {
    return;
  }
  for (core::ListNode* node = world::mapHashTable.FindAt(at.x, at.y); node != nullptr;
       node = node->Next()) {
    world::UNITINFO* unit = world::ListUnit(node);
    if (unit->visible_to[team_] == 0 &&
        ((unit->flags & world::kHovering) != 0 ? radarNew : scanNew)) {
      sighted_.PushBack(unit);
    }
  }
  if (scanNew) {
    world::Services<world::AiServices>().MarkAISquareExplored(square, team_);
    if (at.x < world::worldMap.surveyGrid.Width() && at.y < world::worldMap.surveyGrid.Height()) {
      // Each team has its own bit, so team 3 sets 8. The removing scanner does not clear it, so
      // the square stays marked after sight is lost.
      world::worldMap.surveyGrid.Cell(at.x, at.y) |= static_cast<uint8_t>(1u << team_);
    }
    ShowScanChange(screen_, team_, at.x, at.y, true);
  }
}

// The base Run fills sighted_ through the overridden VisitSquare; if it returns early, there is
// nothing to update.
void IncreaseRadarClass::Run() {
  DecreaseRadarClass::Run();
  for (core::ListNode* node = sighted_.Head(); node != nullptr; node = node->Next()) {
    world::UNITINFO& sighted = *world::ListUnit(node);
    sighted.UpdateVisibilityForTeam(team_);
    // Visibility is read again after the update, since a covered square does not by itself mean
    // that the unit on it is seen.
    if (sighted.visible_to[team_] != 0 && (sighted.flags & world::kSelectable) != 0 &&
        sighted.team != team_) {
      danger_ = static_cast<int16_t>(danger_ | EnemyDangerBits(sighted));
    }
  }
  // Called once after the loop, so the dangers of all newly seen enemies are judged together and
  // the group is stopped at most once per scan.
  StopForSightedEnemies(UnitOf(unit_), danger_);
}

IncreaseSonarClass::IncreaseSonarClass(world::UNITINFO& unit)
    : IncreaseSonarClass(unit, world::teams[unit.team].sonarMap, 0) {}

// A detectedStatus of 0 makes the scanner look for submerged units; any other value is a mask of
// status bits to look for.
IncreaseSonarClass::IncreaseSonarClass(world::UNITINFO& unit, std::vector<uint8_t>& detection,
                                       uint16_t detectedStatus)
    : IncreaseRadarClass(unit), detection_(detection), detectedStatus_(detectedStatus) {}

void IncreaseSonarClass::VisitSquare(uint32_t square, int32_t groundSlope, int32_t targetSlope) {
  if (IsVisible(groundSlope, targetSlope)) {
    const world::Point at = world::UnpackSquare(square);
    // Units are marked only when the square gains its first detector. This happens during the
    // scan, so the marks are in place before Run updates visibility.
    if (CountUp(detection_[static_cast<size_t>(world::SquareIndex(at.x, at.y))]) == 1) {
      for (core::ListNode* node = world::mapHashTable.FindAt(at.x, at.y); node != nullptr;
           node = node->Next()) {
        world::UNITINFO* unit = world::ListUnit(node);
        const bool detected = detectedStatus_ == 0 ? world::IsSubmerged(*unit)
                                                   : (unit->status & detectedStatus_) != 0;
        if (detected) {
          unit->SetSpottedBy(team_);
        }
      }
    }
  }
  IncreaseRadarClass::VisitSquare(square, groundSlope, targetSlope);
}

IncreaseAgentMap::IncreaseAgentMap(world::UNITINFO& unit)
    : IncreaseSonarClass(unit, world::teams[unit.team].agentMap, world::kStatusStealthy) {}

}  // namespace game
