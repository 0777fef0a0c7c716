// Feeds arbitrary bytes to the loader of saved games, as LoadGame reads a save file, on the sample
// data's resources and worlds. What it accepts puts only units of real types and teams on the
// map's squares; what it refuses leaves no unit behind. Between inputs the game is let go of and
// the settings are put back, so that each input is read into the same program.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/clan_attributes.h"
#include "core/resource_stream.h"
#include "core/resources.h"
#include "core/setting_keys.h"
#include "core/settings.h"
#include "game/saved_game.h"
#include "tools/sample_resources.h"
#include "tools/sample_world_folder.h"
#include "world/team_unit_values.h"
#include "world/unit.h"
#include "world/unit_types.h"
#include "world/world_map.h"

namespace {

std::array<int32_t, core::kSettingKeyCount> SettingsNow() {
  std::array<int32_t, core::kSettingKeyCount> values{};
  for (int key = 0; key < core::kSettingKeyCount; ++key) {
    values[key] = core::GlobalSettings().GetSettingInt(static_cast<core::SettingKey>(key));
  }
  return values;
}

void CheckUnitsInPlay() {
  for (const core::SmartList* list : game::SavedUnitLists()) {
    for (core::ListNode* node = list->Head(); node != nullptr; node = node->Next()) {
      const world::UNITINFO* unit = world::ListUnit(node);
      if (!world::IsUnitType(unit->unit_type) || !world::IsUnitTeam(unit->team) || unit->grid_x < 0 ||
          unit->grid_y < 0 || unit->grid_x >= world::worldMap.mapWidth || unit->grid_y >= world::worldMap.mapHeight) {
        std::abort();
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static tools::SampleWorldFolder worlds;
  static const std::array<int32_t, core::kSettingKeyCount> settings = [] {
    world::UnitTypes = world::DefaultUnitTypes;
    world::SetTeamFlags();
    core::Resources().OpenFile(core::MakeMemoryResourceStream(tools::BuildSampleResourceFile()));
    core::OpenClanAttributes();
    world::InstallServices<world::GameFlowServices>(&worlds);
    return SettingsNow();
  }();

  game::SavedGameReader reader;
  reader.OpenMemory(data, size);
  game::SaveFileHeader header;
  if (game::LoadSavedGame(reader, 1, true, false, &header).empty()) {
    CheckUnitsInPlay();
  } else {
    for (const core::SmartList* list : game::SavedUnitLists()) {
      if (list->count != 0) {
        std::abort();
      }
    }
  }
  game::LeaveNoGame(reader);
  reader.Close();
  for (int key = 0; key < core::kSettingKeyCount; ++key) {
    core::GlobalSettings().SetSettingInt(static_cast<core::SettingKey>(key), settings[key]);
  }
  return 0;
}
