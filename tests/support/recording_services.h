// Fakes of the layers above the world model for tests: each writes the calls it receives into one
// shared log, a line a call in the order made, such as "SendUnitValuesPacket(2, 38)", so a test
// sees what the world asked for and when. Questions (such as an upgrade's cost) are answered from
// a function the test may set, and not logged.
#pragma once

#include <cstdint>
#include <array>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "world/ai_services.h"
#include "world/game_flow_services.h"
#include "world/net_services.h"
#include "world/screen_services.h"

namespace testing_support {

using CallLog = std::vector<std::string>;

// "Name(a, b)" from the call's name and arguments.
template <typename... Arguments>
std::string FormatCall(std::string_view name, const Arguments&... arguments) {
  std::ostringstream text;
  text << name << '(';
  [[maybe_unused]] const char* separator = "";
  ((text << separator << arguments, separator = ", "), ...);
  text << ')';
  return text.str();
}

// The calls of the log whose name is `name`, in order.
CallLog CallsNamed(const CallLog& log, std::string_view name);

class RecordingGameFlowServices : public world::GameFlowServices {
 public:
  explicit RecordingGameFlowServices(CallLog& log) : log_(log) {}
  void InitThreatMap(int team) override;
  // Logged with the unit's type; the unit gets its type's sound table.
  void SetUnitTypeTables(world::UNITINFO& unit) override;
  // programFolder's value, not logged.
  std::string ProgramFolder() override { return programFolder; }

  std::string programFolder;

 private:
  CallLog& log_;
};

class RecordingScreenServices : public world::ScreenServices {
 public:
  explicit RecordingScreenServices(CallLog& log) : log_(log) {}
  // upgradeCost's answer; 1 while it is not set.
  int16_t GetUpgradeCost(int team, int type, int attribute) override;
  void ClearMessageLogs() override;
  void DrawScreenBackground(int resource) override;
  // Logged; the bar logs "CloseLoadBar()" when it goes and keeps every percent in loadBarPercents.
  std::unique_ptr<world::LoadProgress> OpenLoadBar(const char* caption) override;
  // Logged; the full-brightness table becomes the palette's colours in 5-6-5 form.
  void BuildShadedColorTables(const uint8_t* palette) override;
  const uint16_t* FullBrightnessColorTable() override { return fullBrightness.data(); }
  void FreeTileShading() override;
  void AllocTileShading() override;
  void RefreshTeamTotalsPanel() override;
  void ForgetGroupHotkey(core::SmartList* group) override;

  std::function<int16_t(int team, int type, int attribute)> upgradeCost;
  std::vector<int> loadBarPercents;
  std::array<uint16_t, 256> fullBrightness{};

 private:
  CallLog& log_;
};

class RecordingAiServices : public world::AiServices {
 public:
  explicit RecordingAiServices(CallLog& log) : log_(log) {}
  void ClearPurchaseList(int team) override;
  void ClearUnitCounts(int team) override;
  // Logged, then planUpgrades (when set) plays the computer player's part.
  void PlanComputerUpgrades(int team) override;
  // depositSite's answer (not logged); the null services' answer while it is not set.
  bool CheckDepositSite(int type, int team, int x, int y) override;

  std::function<void(int team)> planUpgrades;
  std::function<bool(int type, int team, int x, int y)> depositSite;

 private:
  CallLog& log_;
};

class RecordingNetServices : public world::NetServices {
 public:
  explicit RecordingNetServices(CallLog& log) : log_(log) {}
  void SendTeamStatusPacket(int team) override;
  void SendUnitValuesPacket(int team, int type) override;

 private:
  CallLog& log_;
};

}  // namespace testing_support
