// A clean world model for one test, put back as it was when the test ends: the random generator
// seeded, a recording fake installed for every service of the layers above, the game-flow and
// screen globals reset, the run-time unit types filled from their defaults (without graphics),
// the teams' flag bits set, and every team record, unit-value table and coverage grid empty; no
// unit in the lists or hash tables, and no map.
// World tests grow it as the world model grows.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/setting_keys.h"
#include "tests/support/recording_services.h"

namespace testing_support {

class TestWorld {
 public:
  static constexpr uint32_t kSeed = 12345;

  TestWorld();
  ~TestWorld();
  TestWorld(const TestWorld&) = delete;
  TestWorld& operator=(const TestWorld&) = delete;

  // Opens a resource file from memory and its clan attributes, so that unit values come from its
  // "ATTRIBS" and clans from its "CLANATRB".
  void UseResourceFile(std::vector<uint8_t> bytes);
  // The same with the sample data set's resource file.
  void UseSampleResources();
  // Changes a setting for this test only.
  void SetSetting(core::SettingKey key, int32_t value);
  // The settings from which ResetTeams takes a team's player kind and clan (teams 0 to 5).
  void SetTeam(int team, int kind, int clan);
  // The teams of a new game as game flow sets them up: ResetTeams, InitTeamUnitValues for every
  // team in the game and for the neutral team, then AllocateTeamMaps for a map of that size.
  void StartGame(int mapWidth = 64, int mapHeight = 48);

  CallLog calls;
  RecordingGameFlowServices gameFlow{calls};
  RecordingScreenServices screen{calls};
  RecordingAiServices ai{calls};
  RecordingNetServices net{calls};
  RecordingSoundServices sound{calls};

 private:
  std::vector<std::pair<core::SettingKey, int32_t>> savedSettings_;
};

}  // namespace testing_support
