// What the world model asks of the game screen: its rules on upgrades, its message logs, and the
// pictures and tables a world load replaces.
#pragma once

#include <cstdint>
#include <memory>

#include "world/load_progress.h"
#include "world/services.h"

namespace core {
class SmartList;
}  // namespace core

namespace world {

class ScreenServices {
 public:
  virtual ~ScreenServices() = default;

  // The cost in gold of the next upgrade step of one attribute (numbered as
  // UnitValues::GetValuePtr) of a unit type for a team; at least 1.
  virtual int16_t GetUpgradeCost(int /*team*/, int /*type*/, int /*attribute*/) { return 1; }
  // Empties the six teams' message logs.
  virtual void ClearMessageLogs() {}
  // The team totals panel shows the current team's economy anew.
  virtual void RefreshTeamTotalsPanel() {}
  // A group is gone: its number-key slot, if any, is freed.
  virtual void ForgetGroupHotkey(core::SmartList* /*group*/) {}

  // Draws a picture resource over the whole screen and shows it.
  virtual void DrawScreenBackground(int /*resource*/) {}
  // Opens the loading bar with its caption; it closes when the answer is destroyed.
  virtual std::unique_ptr<LoadProgress> OpenLoadBar(const char* /*caption*/) {
    return std::make_unique<LoadProgress>();
  }
  // The map tiles' colour tables at full, 65 % and 45 % brightness, from the world's palette of
  // 256 red, green, blue bytes.
  virtual void BuildShadedColorTables(const uint8_t* /*palette*/) {}
  // The 256 screen pixels of the full-brightness table; null when there is none.
  virtual const uint16_t* FullBrightnessColorTable() { return nullptr; }
  // The map view's per-square shading, freed before a world load and made for the new map size
  // after it.
  virtual void FreeTileShading() {}
  virtual void AllocTileShading() {}
};

}  // namespace world
