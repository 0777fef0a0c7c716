// Describes a saved game as the game loads it.
#include "tools/check_save.h"

#include <filesystem>
#include <map>
#include <set>

#include "core/clan_attributes.h"
#include "core/fatal_exit.h"
#include "core/resources.h"
#include "game/save_file_header.h"
#include "game/save_slots.h"
#include "game/saved_game.h"
#include "game/saved_game_reader.h"
#include "tools/game_folder.h"
#include "world/complex.h"
#include "world/game_flow_state.h"
#include "world/team_unit_values.h"
#include "world/unit.h"
#include "world/unit_lists.h"
#include "world/unit_types.h"
#include "world/world_map.h"

namespace tools {
namespace {

// A world file the game would refuse ends a load through the fatal exit; here it ends the check.
struct FatalEnd {
  int index;
};

// Throwing keeps the promise not to return and unwinds out of the load to the catch in
// CheckSaveFile.
[[noreturn]] void ThrowFatalEnd(int index) { throw FatalEnd{index}; }

std::string FolderOf(const std::string& path) {
  // "saves/GAME" gives "saves/". A bare file name gives an empty string, so that names joined to
  // it stay relative to the current folder; adding the slash regardless would point at the root.
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? std::string() : folder + "/";
}

// Every unit of the saved lists once (a unit may stand in several).
std::set<const world::UNITINFO*> UnitsInPlay() {
  // The set is ordered by address, which can differ from run to run, so its order must not reach
  // the output.
  std::set<const world::UNITINFO*> units;
  for (const core::SmartList* list : game::SavedUnitLists()) {
    for (core::ListNode* node = list->Head(); node != nullptr; node = node->Next()) {
      units.insert(world::ListUnit(node));
    }
  }
  return units;
}

// A line per team with units, its units counted by type in type order: "team 0 units: Tank 2,
// Small Rubble 1".
std::string UnitsByTeam(const std::set<const world::UNITINFO*>& units) {
  // Ordered maps sort the teams and, within each, the types, which makes the text the same for the
  // same save.
  std::map<int, std::map<int, int>> counts;
  for (const world::UNITINFO* unit : units) {
    ++counts[unit->team][unit->unit_type];
  }
  std::string lines;
  for (const auto& [team, types] : counts) {
    lines += "team " + std::to_string(team) + " units:";
    // A space goes before the first type and a comma before the later ones, so no trailing
    // separator has to be removed.
    const char* separator = " ";
    for (const auto& [type, count] : types) {
      const char* name = world::UnitTypeName(type);
      lines += separator;
      lines +=
          name != nullptr && *name != '\0' ? std::string(name) : "type " + std::to_string(type);
      lines += " " + std::to_string(count);
      separator = ", ";
    }
    lines += "\n";
  }
  return lines;
}

// Mixes the header with the loaded game's globals (team values, turn number, unit lists), so it
// has to run after a successful load and before LeaveNoGame.
std::string Describe(const game::SaveFileHeader& header) {
  std::string facts;
  facts += "type " + std::to_string(header.saveType) + " (" +
           game::SaveFileExtension(header.saveType) + ")\n";
  facts += "version " + std::to_string(header.version) + "\n";
  facts += "description \"" + std::string(game::SaveTextView(header.description)) + "\"\n";
  // A world without a file path is still listed, with empty brackets after its number.
  const std::optional<std::string> worldFile = world::WorldFilePath(header.world);
  facts += "world " + std::to_string(header.world) + " (" +
           std::filesystem::path(worldFile.value_or("")).filename().string() + ")\n";
  for (int team = 0; team < world::kPlayerTeams; ++team) {
    if (header.teamKinds[team] != world::kTeamNone) {
      facts += "team " + std::to_string(team) + ": kind " + std::to_string(header.teamKinds[team]) +
               ", clan " + std::to_string(header.teamClans[team]) + ", \"" +
               std::string(game::SaveTextView(header.teamNames[team])) + "\"\n";
    }
  }
  // A second pass, so the stock lines come after all the team lines. Teams without totals are left
  // out.
  for (int team = 0; team < world::kPlayerTeams; ++team) {
    const world::Complex* totals = world::teamUnitValues[team].Totals();
    if (header.teamKinds[team] != world::kTeamNone && totals != nullptr) {
      // Whole units: the material stock is kept in 1280ths, the gold beside it in whole units.
      facts += "team " + std::to_string(team) + " stock: material " +
               std::to_string(totals->material.storage / world::kStockScale) + ", gold " +
               std::to_string(world::teamUnitValues[team].credit) + "\n";
    }
  }
  facts += "seconds played " + std::to_string(header.secondsPlayed) + "\n";
  facts += "turn " + std::to_string(world::GameFlow().TurnNumber) + "\n";
  const std::set<const world::UNITINFO*> units = UnitsInPlay();
  facts += "units " + std::to_string(units.size()) + "\n";
  facts += UnitsByTeam(units);
  return facts;
}

}  // namespace

bool CheckSaveFile(const std::string& path, std::string* facts, std::string* error) {
  const std::string folder = FolderOf(path);
  const GameFolder game(folder);
  if (game.status() != 0) {
    *error = "cannot read the game's resources (" + folder + core::kMainResourceFileName +
             ") beside the save; code " + std::to_string(game.status());
    return false;
  }
  // Installed once the resources are known to be readable; the early return above therefore has no
  // handler to restore.
  const core::FatalExitHandler previous = core::SetFatalExitHandler(ThrowFatalEnd);

  game::SavedGameReader reader;
  bool checked = false;
  if (!reader.Open(path.c_str())) {
    *error = "cannot read " + path;
  } else {
    try {
      game::SaveFileHeader header;
      // The loader answers with the game's own refusal message, and an empty one means the save
      // was loaded.
      const std::string refusal = game::LoadSavedGame(reader, 0, true, false, &header);
      if (!refusal.empty()) {
        *error = path + ": " + refusal;
      } else {
        *facts = Describe(header);
        // Set after the description is complete, so true always comes with filled facts.
        checked = true;
      }
    } catch (const FatalEnd& end) {
      *error = path + ": its world file is damaged (the game would end with fatal message " +
               std::to_string(end.index) + ")";
    }
  }
  // Every outcome gets here: unreadable save, refusal, fatal end or success. A load may have
  // stopped halfway, so the world is emptied in each case, while the reader that LeaveNoGame takes
  // is still open.
  game::LeaveNoGame(reader);
  reader.Close();
  world::worldMap = {};
  // The handler is global, so the caller's one has to come back whether or not the save passed.
  core::SetFatalExitHandler(previous);
  return checked;
}

}  // namespace tools
