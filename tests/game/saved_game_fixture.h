// A world for saved-game tests: the sample resources and worlds in a private folder that is also
// the save folder, a human team 0 and an alien computer team 1, a fixed calendar and clock, and a
// description of everything a save keeps, to compare a game before and after a save and load.
// The settings a load changes are put back when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <set>
#include <sstream>
#include <string>

#include "core/setting_keys.h"
#include "core/settings.h"
#include "game/computer_players.h"
#include "game/paths/air_path.h"
#include "game/paths/builder_path.h"
#include "game/paths/ground_path.h"
#include "game/save_slots.h"
#include "os/calendar.h"
#include "os/ticks.h"
#include "screen/message_logs.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_world.h"
#include "tools/sample_game.h"
#include "tools/sample_worlds.h"
#include "world/build_rules.h"
#include "world/deposits.h"
#include "world/game_flow_state.h"
#include "world/map_hash_table.h"
#include "world/screen_state.h"
#include "world/sound_services.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_id_hash_table.h"
#include "world/unit_list_files.h"
#include "world/unit_lists.h"
#include "world/world_map.h"

namespace game_test {

constexpr uint32_t kCalendar = 1700000000;

// Where a save's fixed sections begin: the 247-byte header, the OPTIONS settings (64 bytes), the
// disabled types (141 x s32), the six team blocks, the turn state (14 bytes), then the deposit and
// survey grids.
constexpr size_t kOptionsAt = 247;
constexpr size_t kDisabledTypesAt = kOptionsAt + 64;
constexpr size_t kTeamBlocksAt = kDisabledTypesAt + 141 * 4;
constexpr size_t kTeamBlockBytes = 3195;
constexpr size_t kTurnStateAt = kTeamBlocksAt + 6 * kTeamBlockBytes;
constexpr size_t kSquareGridsAt = kTurnStateAt + 14;

// Every integer setting, put back when the object goes.
class IntegerSettingsKept {
 public:
  IntegerSettingsKept() {
    for (int key = 0; key < core::kSettingKeyCount; ++key) {
      values_[key] = core::GlobalSettings().GetSettingInt(static_cast<core::SettingKey>(key));
    }
  }
  ~IntegerSettingsKept() {
    for (int key = 0; key < core::kSettingKeyCount; ++key) {
      core::GlobalSettings().SetSettingInt(static_cast<core::SettingKey>(key), values_[key]);
    }
    core::CurrentVictoryType = 0;
  }
  // The settings that differ from when the object was made.
  std::string Changed() const {
    std::string changed;
    for (int key = 0; key < core::kSettingKeyCount; ++key) {
      if (core::GlobalSettings().GetSettingInt(static_cast<core::SettingKey>(key)) !=
          values_[key]) {
        changed += std::string(core::kSettingKeys[key].name) + " ";
      }
    }
    return changed;
  }

 private:
  std::array<int32_t, core::kSettingKeyCount> values_{};
};

class RecordingVoices : public world::SoundServices {
 public:
  void PlayVoice(int first, int last, int /*priority*/) override {
    voices.push_back(first * 10000 + last);
  }
  std::vector<int> voices;
};

// A path's kind and what its saved forms keep.
inline std::string DescribePath(const core::SmartObject* path) {
  std::ostringstream out;
  if (const auto* ground = dynamic_cast<const game::GroundPath*>(path)) {
    out << "ground to " << ground->x_end << "," << ground->y_end << " at " << ground->index << " [";
    for (const world::Point step : ground->Steps()) {
      out << " " << step.x << "," << step.y;
    }
    out << " ]";
  } else if (const auto* air = dynamic_cast<const game::AirPath*>(path)) {
    out << "air to " << air->x_end << "," << air->y_end << " from " << air->pixel_x_start << ","
        << air->pixel_y_start << " left " << air->pixel_length << " facing " << int{air->angle}
        << " flown " << air->x_step << "," << air->y_step << " by " << air->delta_x << ","
        << air->delta_y << " saved " << air->saved_length << " " << air->saved_delta_x << ","
        << air->saved_delta_y;
  } else if (const auto* builder = dynamic_cast<const game::BuilderPath*>(path)) {
    out << "builder " << builder->x << "," << builder->y;
  } else {
    out << (path != nullptr ? "unknown" : "none");
  }
  return out.str();
}

inline int UnitId(const core::SmartPointer& unit) {
  return unit != 0 ? static_cast<const world::UNITINFO*>(unit.Get())->id : -1;
}

inline std::string Ids(const core::SmartList* list) {
  std::string ids;
  for (core::ListNode* node = list != nullptr ? list->Head() : nullptr; node != nullptr;
       node = node->Next()) {
    ids += std::to_string(world::ListUnit(node)->id) + " ";
  }
  return ids;
}

class SavedGameTest : public ::testing::Test {
 protected:
  SavedGameTest() {
    world.UseSampleResources();
    std::string error;
    EXPECT_TRUE(tools::WriteSampleWorlds(folder.path().string(), &error)) << error;
    world.gameFlow.programFolder = folder.path().string() + "/";
    world.SetTeam(0, world::kTeamLocalHuman, 2);
    world.SetTeam(1, world::kTeamComputer, world::kAlienClan);
    world.SetSetting(core::SettingKey::game_file_type, 0);
    world::InstallServices<world::SoundServices>(&voices);
    game::LastSaveSlot() = 0;
  }
  ~SavedGameTest() override {
    world::InstallServices<world::SoundServices>(nullptr);
    game::ResetComputerPlayers();
    screen::ClearMessageLogs();
    world::UnitTypeDisabled.fill(0);
    game::LastSaveSlot() = 0;
  }

  // The game as it stood when the program quit: nothing of it left.
  static void Quit() {
    world::DestroyGameUnits();
    world::deposits.clear();
    game::ResetComputerPlayers();
    screen::ClearMessageLogs();
    world::UnitTypeDisabled.fill(0);
    world::GameFlow() = {};
    world::GameScreenState() = {};
    world::ResetTeams();
    world::worldMap = {};
  }

  // Everything a save keeps that the rules look at: units list by list with their squares, orders
  // and links by id, the square hash square by square, groups, number keys, herds, teams, the turn,
  // the logs and the computer players.
  static std::string Describe() {
    std::ostringstream out;
    const std::pair<const char*, const core::SmartList*> lists[] = {
        {"ground cover", &world::GroundCoverUnits},
        {"mobile", &world::MobileUnits},
        {"stationary", &world::StationaryUnits},
        {"airborne", &world::AirborneUnits},
        {"projectile", &world::ProjectileUnits},
        {"map ordered", &world::MapOrderedUnits},
        {"tape", &world::TapeUnits},
        {"spare", &world::SpareUnits}};
    for (const auto& [name, list] : lists) {
      out << name << ":\n";
      for (core::ListNode* node = list->Head(); node != nullptr; node = node->Next()) {
        const world::UNITINFO& unit = *world::ListUnit(node);
        out << "  " << unit.id << " type " << unit.unit_type << " team " << int{unit.team} << " at "
            << unit.x << "," << unit.y << " square " << unit.grid_x << "," << unit.grid_y
            << " order " << unit.orders << "/" << unit.state << " prior "
            << unit.prior_orders.length << " target " << unit.target_grid_x << ","
            << unit.target_grid_y << " links " << UnitId(unit.parent_unit) << " "
            << UnitId(unit.first_link) << " " << UnitId(unit.second_link) << " "
            << UnitId(unit.controlled_unit) << " builds " << unit.build_list->length << " name '"
            << unit.name << "' group [" << Ids(unit.group_list) << "] herd [" << Ids(unit.link_list)
            << "] path " << DescribePath(unit.path.Get()) << " legs";
        for (core::ListNode* leg = unit.waypoints.Head(); leg != nullptr; leg = leg->Next()) {
          out << " " << DescribePath(leg->payload.Get());
        }
        out << " next " << int{unit.next_waypoint} << " patrol " << int{unit.on_patrol} << "\n";
      }
    }
    out << "squares:";
    for (int y = 0; y < world::worldMap.mapHeight; ++y) {
      for (int x = 0; x < world::worldMap.mapWidth; ++x) {
        if (core::ListNode* node =
                world::mapHashTable.FindAt(static_cast<int16_t>(x), static_cast<int16_t>(y))) {
          out << " " << x << "," << y << ":";
          for (; node != nullptr; node = node->Next()) {
            out << world::ListUnit(node)->id << "/";
          }
        }
      }
    }
    out << "\nhotkeys:";
    for (const core::SmartList* slot : world::GameScreenState().GroupHotkeySlots) {
      out << " [" << Ids(slot) << "]";
    }
    out << "\nteams:";
    for (const world::TeamInfo& team : world::teams) {
      out << " kind " << int{team.kind} << " clan " << int{team.clan} << " layout "
          << team.screenLayout << " selected " << UnitId(team.selectedUnit) << " spy "
          << UnitId(team.spyCamSlots[2].unit) << " serial " << team.unitSerial << ";";
    }
    const world::GameFlowState& flow = world::GameFlow();
    out << "\nturn " << flow.TurnNumber << " team " << int{flow.TurnTeam} << " current "
        << int{flow.CurrentTeam} << " wind " << flow.WindSpeed << " " << flow.WindDirection << " "
        << flow.WindCountdown << " disabled40 " << world::UnitTypeDisabled[40] << "\nlogs:";
    for (const screen::MessageLog& log : screen::MessageLogs()) {
      for (const screen::MessageLogEntry& entry : log) {
        out << " '" << entry.text << "' " << UnitId(entry.unit);
      }
    }
    const game::ComputerPlayer& player = game::ComputerPlayers()[1];
    out << "\ndeposits:";
    for (const world::MineralInfo& deposit : world::deposits) {
      out << " " << deposit.kind << "@" << deposit.x << "," << deposit.y << "x"
          << int{deposit.amount} << " by " << UnitId(deposit.mine);
    }
    out << "\ncomputer: " << player.strategy << " " << player.strategyDraw << " enemies "
        << Ids(&player.knownEnemies) << " explored " << player.exploredMap.size() << " target "
        << player.targetPoint.x << "," << player.targetPoint.y << "\n";
    return out.str();
  }

  IntegerSettingsKept settingsKept;
  testing_support::TempDir folder;
  testing_support::TestWorld world;
  RecordingVoices voices;
  os::ScopedVirtualClock clock{5000};
  os::ScopedFixedCalendar calendar{kCalendar};
};

}  // namespace game_test
