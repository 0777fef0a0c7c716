// The game screen's side of what the world model asks of it.
#pragma once

#include "world/screen_services.h"

namespace screen {

class WorldScreenServices : public world::ScreenServices {
 public:
  int16_t GetUpgradeCost(int team, int type, int attribute) override;
  void ClearMessageLogs() override;
  // Frees the number-key slot that recalls the group, if any.
  void ForgetGroupHotkey(core::SmartList* group) override;
  void DrawScreenBackground(int resource) override;
  std::unique_ptr<world::LoadProgress> OpenLoadBar(const char* caption) override;
  void BuildShadedColorTables(const uint8_t* palette) override;
  const uint16_t* FullBrightnessColorTable() override;
  uint16_t HalfBrightnessMask() override;
  // The main view's visible squares; the redraw pass counts squares from the map's corner.
  world::MapViewSquares MainViewSquares() override;
  const uint16_t* GetTeamColorTable(int type, int team, bool marker) override;
};

}  // namespace screen
