// The demos the main menu plays after a minute without input: saved games "save<n>.dmo" in the
// current folder, played as the demo save type; the settings a demo's game changes are put back
// afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace menus {

constexpr int kDemoCount = 10;  // save1.dmo to save10.dmo

// The settings a demo saves and restores: opponent, timers, pause time, play mode, line of sight,
// starting credit, resource levels, alien animals, the player's name and the six team names.
// Restored when the snapshot ends, whichever way it ends.
class DemoSettingsSnapshot {
 public:
  DemoSettingsSnapshot();
  ~DemoSettingsSnapshot();
  DemoSettingsSnapshot(const DemoSettingsSnapshot&) = delete;
  DemoSettingsSnapshot& operator=(const DemoSettingsSnapshot&) = delete;

 private:
  static constexpr int kNumbers = 10;
  static constexpr int kTexts = 7;
  std::array<int32_t, kNumbers> numbers_;
  std::array<std::string, kTexts> texts_;
  std::array<bool, kTexts> hadText_;
};

// Plays demo `n` when "save<n>.dmo" can be opened: game_file_number n, game_file_type 5, the game
// session; true when it played.
bool PlayDemoGame(int n);

}  // namespace menus
