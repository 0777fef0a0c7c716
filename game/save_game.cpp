// Writing a saved game.
#include <array>

#include "core/setting_keys.h"
#include "core/settings.h"
#include "core/smart_file_writer.h"
#include "game/computer_players.h"
#include "game/paths/path_classes.h"
#include "game/save_slots.h"
#include "game/saved_game.h"
#include "game/saved_groups.h"
#include "game/saved_team_blocks.h"
#include "game/saved_world_sections.h"
#include "net/net_state.h"
#include "os/calendar.h"
#include "os/ticks.h"
#include "os/trace.h"
#include "screen/message_logs.h"
#include "world/build_rules.h"
#include "world/deposits.h"
#include "world/game_flow_services.h"
#include "world/game_flow_state.h"
#include "world/game_timer.h"
#include "world/map_hash_table.h"
#include "world/screen_services.h"
#include "world/screen_state.h"
#include "world/sound_services.h"
#include "world/team_unit_values.h"
#include "world/unit.h"
#include "world/unit_id_hash_table.h"
#include "world/unit_list_files.h"
#include "world/unit_lists.h"

namespace game {
namespace {

// Writes the running game to a file and puts back what it had to change in the live game to do so.
// SaveGame first takes units still being placed out of the world, then MakeHeader rewrites the
// team kinds in the live records, and WriteBody writes the sections behind the header. After the
// file is closed, the kinds are restored from a copy and the placed units are created again,
// whether or not the save succeeded.
constexpr int kSavedVoice = 2034;

// A unit being placed on the map while the game is saved: it is taken out, so that the save does
// not hold it, and made anew afterwards.
struct PlacementToRemake {
  // False when the slot was empty or was not to be taken out; Remake then leaves the slot as it
  // is.
  bool present = false;
  int type = 0;
  int x = 0;
  int y = 0;
  core::SmartPointer parent;
};

PlacementToRemake TakeOut(core::SmartPointer& slot) {
  PlacementToRemake taken;
  auto* unit = static_cast<world::UNITINFO*>(slot.Get());
  if (unit == nullptr) {
    return taken;
  }
  // The fields are copied before the unit is destroyed, and the smart pointer to the parent keeps
  // a reference to it until Remake hands it back.
  taken = {true, unit->unit_type, unit->grid_x, unit->grid_y, unit->parent_unit};
  world::Services<world::GameFlowServices>().DestroyUnitObject(*unit);
  slot = nullptr;
  return taken;
}

void Remake(const PlacementToRemake& taken, core::SmartPointer& slot) {
  if (!taken.present) {
    return;
  }
  // This is a new object, made for the current team at the old square; only type, square and
  // parent carry over. If none can be created, the slot ends up empty.
  world::UNITINFO* unit = world::Services<world::GameFlowServices>().CreateUnit(
      taken.type, world::GameFlow().CurrentTeam, taken.x, taken.y, 0, true);
  if (unit != nullptr) {
    unit->parent_unit = taken.parent;
  }
  slot = unit;
}

int Setting(core::SettingKey key) { return core::GlobalSettings().GetSettingInt(key); }

core::SettingKey TeamKey(core::SettingKey first, int team) {
  // Relies on the six teams' keys following each other in the enum in team order: team 2 gives the
  // first key plus 2.
  return static_cast<core::SettingKey>(static_cast<int>(first) + team);
}

// The kind a team is saved as: training, campaign and scenario games save their human teams
// other than team 0 as computer teams, demos every team in the game.
uint8_t SavedKind(int saveType, int team, uint8_t kind) {
  // In a campaign save a local human in team 0 keeps its kind, while one in team 3 is saved as a
  // computer. A demo turns team 0 into a computer team too, and an absent team stays absent.
  const bool humanBecomesComputer = (saveType == kSaveTraining || saveType == kSaveCampaign ||
                                     saveType == kSaveScenario) &&
                                    team >= 1 && kind == world::kTeamLocalHuman;
  const bool demo = saveType == kSaveDemo && kind != world::kTeamNone;
  return humanBecomesComputer || demo ? world::kTeamComputer : kind;
}

// The header of the save, with the teams' kinds changed in their records as the save has them.
SaveFileHeader MakeHeader(const char* fileName, const char* description) {
  SaveFileHeader header;
  header.saveType = static_cast<uint8_t>(Setting(core::SettingKey::game_file_type));
  header.description = MakeSaveText(description != nullptr ? description : "");
  header.world = static_cast<uint8_t>(Setting(core::SettingKey::world));
  header.victoryType = core::CurrentVictoryType;
  header.opponent = static_cast<uint8_t>(Setting(core::SettingKey::opponent));
  header.timer = static_cast<uint16_t>(Setting(core::SettingKey::timer));
  header.endturn = static_cast<uint16_t>(Setting(core::SettingKey::endturn));
  header.pauseMaxTime = static_cast<uint16_t>(Setting(core::SettingKey::pause_max_time));
  header.playMode = static_cast<uint8_t>(Setting(core::SettingKey::play_mode));
  header.lineOfSight = static_cast<uint8_t>(Setting(core::SettingKey::line_of_sight));
  header.secondsPlayed = world::TheGameTimer().SecondsPlayed();
  for (int team = world::kPlayerTeams - 1; team >= 0; --team) {
    world::TeamInfo& record = world::teams[team];
    // The live record is changed, not just the header, because WriteBody passes the same records
    // to WriteTeamBlock. SaveGame must have copied the kinds before this runs.
    record.kind = SavedKind(header.saveType, team, record.kind);
    // An absent team keeps the all-zero name from the header's defaults, even if the settings hold
    // a name for it.
    if (record.kind != world::kTeamNone) {
      char name[kSaveTextBytes] = {};
      core::GlobalSettings().GetSettingString(TeamKey(core::SettingKey::red_team_name, team), name, sizeof name);
      header.teamNames[team] = MakeSaveText(name);
    }
    header.teamKinds[team] = record.kind;
    header.teamClans[team] = record.clan;
  }
  const uint32_t base = net::NetworkGameActive != 0 ? net::NetworkGameStamp : os::CalendarSeconds();
  header.stamp = SaveStamp(base, fileName);
  return header;
}

// The order of these calls is the order of the sections in the file, directly after the header
// bytes. Moving, adding or dropping one changes the save format for whatever reads it.
void WriteBody(core::SmartFileWriter& writer) {
  core::GlobalSettings().WriteSettingsSection(writer, core::SettingKey::OPTIONS);
  for (int32_t disabled : world::UnitTypeDisabled) {
    writer.WriteInt(disabled);
  }
  for (int team = 0; team < world::kPlayerTeams; ++team) {
    WriteTeamBlock(writer, world::teams[team]);
  }
  WriteTurnState(writer);
  WriteSquareGrids(writer);
  core::GlobalSettings().WriteSettingsSection(writer, core::SettingKey::PREFERENCES);
  for (int team = 0; team < world::kPlayerTeams; ++team) {
    world::teamUnitValues[team].FileSave(writer);
  }
  // The lists follow each other in the order of SavedUnitLists, so that array is part of the
  // format as well.
  for (const core::SmartList* list : SavedUnitLists()) {
    world::WriteUnitList(*list, writer);
  }
  world::unitIdHashTable.FileSave(writer);
  world::mapHashTable.FileSave(writer);
  world::WriteDeposits(writer);
  WriteTeamMaps(writer);
  WriteGroups(writer);
  WriteGroupHotkeys(writer);
  WriteLinkLists(writer);
  screen::SaveMessageLogs(writer);
  SaveComputerPlayers(writer);
}

}  // namespace

const std::array<core::SmartList*, 8>& SavedUnitLists() {
  // The entries are pointers to the global lists, so the array can be built once and still shows
  // their current content.
  static const std::array<core::SmartList*, 8> lists = {
      &world::GroundCoverUnits, &world::MobileUnits,     &world::StationaryUnits, &world::AirborneUnits,
      &world::ProjectileUnits,  &world::MapOrderedUnits, &world::TapeUnits,       &world::SpareUnits};
  return lists;
}

bool SaveGame(const char* fileName, const char* description, bool announce) {
  RegisterPathClasses();  // their type indexes are part of the file
  core::SmartFileWriter writer;
  // fileName must not be null, as it is also read for the stamp and the trace; description may be
  // null and then counts as empty.
  writer.OpenReplacing(SaveFolder() + fileName);

  world::ScreenState& screenState = world::GameScreenState();
  const PlacementToRemake placement = TakeOut(screenState.PlacementUnit);
  // The second slot is emptied only while its flag is set. Otherwise an absent placement is kept,
  // and the later Remake does not touch the slot.
  const PlacementToRemake pending =
      screenState.PendingPlacementFlag != 0 ? TakeOut(screenState.PendingPlacementUnit) : PlacementToRemake{};

  world::Services<world::ScreenServices>().StoreTeamScreenState(world::GameFlow().CurrentTeam);
  std::array<uint8_t, world::kPlayerTeams> liveKinds;
  for (int team = 0; team < world::kPlayerTeams; ++team) {
    // Copied before MakeHeader runs; afterwards the records hold the kinds meant for the file.
    liveKinds[team] = world::teams[team].kind;
  }
  // The header is made before the body is written, since making it sets the kinds that the team
  // blocks are saved with.
  const auto header = PackSaveHeader(MakeHeader(fileName, description));
  writer.WriteBytes(header.data(), static_cast<int>(header.size()));
  WriteBody(writer);
  // The one result checked for the whole file. A failure does not return early, because the kinds
  // and the placed units still have to be put back.
  const bool saved = writer.Close();
  for (int team = 0; team < world::kPlayerTeams; ++team) {
    world::teams[team].kind = liveKinds[team];
  }

  if (saved) {
    os::Trace("saved " + std::string(fileName) + " " +
              os::TraceQuoted(description != nullptr ? description : ""));
  }
  if (saved && announce) {
    world::Services<world::SoundServices>().PlayVoice(kSavedVoice, kSavedVoice, 0);
  }
  // Only after the file is closed, so the new units cannot get into the save.
  Remake(placement, screenState.PlacementUnit);
  Remake(pending, screenState.PendingPlacementUnit);
  // The time spent saving does not count against the frame.
  if (net::NetworkGameActive != 0) {
    world::GameFlow().FrameStartTick = os::TickMs();
  }
  return saved;
}

}  // namespace game
