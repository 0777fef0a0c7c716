// Reading a saved game back as the running game, and reading a save's header alone.
//
// The body has no lengths, so each section is checked as it is read: a short or damaged file, or
// any number that would index a table out of range, refuses the save. A refused save leaves no
// game behind (units, teams, groups, logs and computer players as before a new game) and puts the
// settings it changed back.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/resource_stream.h"
#include "core/setting_keys.h"
#include "core/settings.h"
#include "game/computer_players.h"
#include "game/paths/path_classes.h"
#include "game/paths/path_manager.h"
#include "game/mission_names.h"
#include "game/save_slots.h"
#include "game/saved_game.h"
#include "game/saved_game_reader.h"
#include "game/saved_groups.h"
#include "game/saved_team_blocks.h"
#include "game/saved_world_sections.h"
#include "game/victory/mission_goals.h"
#include "net/net_state.h"
#include "screen/message_logs.h"
#include "world/ai_services.h"
#include "world/build_rules.h"
#include "world/deposits.h"
#include "world/game_flow_services.h"
#include "world/game_flow_state.h"
#include "world/game_timer.h"
#include "world/map_hash_table.h"
#include "world/scan_coverage.h"
#include "world/screen_services.h"
#include "world/screen_state.h"
#include "world/team_names.h"
#include "world/team_unit_values.h"
#include "world/unit.h"
#include "world/unit_id_hash_table.h"
#include "world/unit_list_files.h"
#include "world/unit_lists.h"
#include "world/world_map.h"

namespace game {
namespace {

using core::SettingKey;

constexpr int kMaxClan = world::kAlienClan;
constexpr int16_t kAlienMinimumLayout = 3;  // the alien clan's screens
constexpr int kEditorLayout = 6;
constexpr int32_t kLoadedStartGold = 150;
constexpr int32_t kMaxLoadedOpponent = 2;
constexpr uint8_t kLastPlayMode = world::kPlayModeEndPhase;
constexpr uint16_t kNoUnit = 0xFFFF;
constexpr int kIdsPerTeam = 8192;  // a unit's id is team * 8192 + the team's counter

// What a campaign, training, scenario or MPS save leaves as the player set it.
constexpr SettingKey kPlayerOptions[] = {SettingKey::opponent,      SettingKey::timer,
                                         SettingKey::endturn,       SettingKey::pause_max_time,
                                         SettingKey::play_mode,     SettingKey::line_of_sight,
                                         SettingKey::start_gold,    SettingKey::raw_resource,
                                         SettingKey::gold_resource, SettingKey::alien_life};

core::Settings& Settings() { return core::GlobalSettings(); }

SettingKey TeamKey(SettingKey first, int team) { return static_cast<SettingKey>(static_cast<int>(first) + team); }

bool Keeps(int saveType, std::initializer_list<int> types) {
  for (int type : types) {
    if (saveType == type) {
      return true;
    }
  }
  return false;
}

// Scenario saves are described by their scenario's name, campaign saves by their mission's.
void NameMissionSave(SaveFileHeader& header, int saveType, int slot) {
  const char* name = nullptr;
  if (saveType == kSaveScenario) {
    name = ScenarioName(slot - 1);
  } else if (saveType == kSaveCampaign) {
    name = CampaignMissionName(CampaignOfMissionCode(slot - 1), MissionOfMissionCode(slot - 1));
  }
  if (name != nullptr) {
    header.description = MakeSaveText(name);
  }
}

bool ReadHeader(core::SmartFileReader& reader, SaveFileHeader* header) {
  uint8_t bytes[kSaveHeaderBytes];
  if (reader.ReadBytes(bytes, kSaveHeaderBytes) == 0) {
    return false;
  }
  *header = UnpackSaveHeader(bytes);
  return true;
}

// Every number of the header that indexes a table.
bool HeaderIsSound(const SaveFileHeader& header) {
  if (!IsSaveType(header.saveType) || header.world >= world::kWorldCount) {
    return false;
  }
  for (int team = 0; team < world::kPlayerTeams; ++team) {
    if (header.teamKinds[team] > world::kTeamOut || header.teamClans[team] > kMaxClan) {
      return false;
    }
  }
  return true;
}

bool WorldFileIsThere(int worldNumber) {
  const std::optional<std::string> path = world::WorldFilePath(worldNumber);
  return path && core::OpenResourceStream(*path) != nullptr;
}

// The settings a load may change, and the game flow's record, as they were before it.
class SettingsBeforeLoad {
 public:
  SettingsBeforeLoad() : victoryType_(core::CurrentVictoryType), flow_(world::GameFlow()) {
    for (SettingKey section : {SettingKey::OPTIONS, SettingKey::PREFERENCES, SettingKey::TEAMS}) {
      for (int key = static_cast<int>(section) + 1;
           key < core::kSettingKeyCount && (core::kSettingKeys[key].flags & core::kSettingSection) == 0; ++key) {
        Remember(static_cast<SettingKey>(key));
      }
    }
    for (SettingKey key : {SettingKey::game_file_type, SettingKey::player_name, SettingKey::alien_unit_value}) {
      Remember(key);
    }
  }

  void PutBack() const {
    for (const Saved& saved : settings_) {
      if ((core::kSettingKeys[static_cast<int>(saved.key)].flags & core::kSettingString) != 0) {
        if (saved.hasText && TextOf(saved.key) != saved.text) {
          Settings().SetSettingString(saved.key, saved.text);
        }
      } else if (Settings().GetSettingInt(saved.key) != saved.number) {
        Settings().SetSettingInt(saved.key, saved.number);
      }
    }
    core::CurrentVictoryType = victoryType_;
    world::GameFlow() = flow_;
  }

 private:
  struct Saved {
    SettingKey key;
    int32_t number = 0;
    bool hasText = false;
    std::string text;
  };

  // A string setting's text; empty when its line is missing.
  static std::string TextOf(SettingKey key) {
    char text[256] = {};
    Settings().GetSettingString(key, text, sizeof text);
    return text;
  }

  void Remember(SettingKey key) {
    char text[256] = {};
    const bool hasText = Settings().GetSettingString(key, text, sizeof text);
    settings_.push_back({key, Settings().GetSettingInt(key), hasText, text});
  }

  std::vector<Saved> settings_;
  int16_t victoryType_;
  world::GameFlowState flow_;
};

bool IsOnMap(int x, int y) {
  return x >= 0 && y >= 0 && x < world::worldMap.mapWidth && y < world::worldMap.mapHeight;
}

// Every unit in play, and every square of the square hash, lies on the map: the rules index the
// map's tables by them.
bool UnitsStandOnTheMap() {
  for (const core::SmartList* list : SavedUnitLists()) {
    for (core::ListNode* node = list->Head(); node != nullptr; node = node->Next()) {
      const world::UNITINFO* unit = world::ListUnit(node);
      if (!IsOnMap(unit->grid_x, unit->grid_y)) {
        return false;
      }
    }
  }
  for (const core::SmartList& bucket : world::mapHashTable.buckets) {
    for (core::ListNode* node = bucket.Head(); node != nullptr; node = node->Next()) {
      const auto* square = static_cast<const world::MapHashList*>(node->payload.Get());
      if (!IsOnMap(square->x, square->y)) {
        return false;
      }
    }
  }
  return true;
}

void CountUnits() {
  world::AiServices& ai = world::Services<world::AiServices>();
  for (int team = 0; team < world::kTeamCount; ++team) {
    ai.ClearUnitCounts(team);
  }
  for (const core::SmartList* list :
       {&world::GroundCoverUnits, &world::StationaryUnits, &world::MobileUnits, &world::AirborneUnits}) {
    for (core::ListNode* node = list->Head(); node != nullptr; node = node->Next()) {
      const world::UNITINFO* unit = world::ListUnit(node);
      if (unit->id != kNoUnit) {
        ai.AddUnitCount(unit->team, unit->unit_type);
      }
    }
  }
}

// The neutral team's unit counter is not saved either: it goes on behind the highest id its units
// have, so that a new creature does not take the id of one on the map.
void ContinueNeutralSerials() {
  int16_t serial = 0;
  for (const core::SmartList& bucket : world::unitIdHashTable.buckets) {
    for (core::ListNode* node = bucket.Head(); node != nullptr; node = node->Next()) {
      const uint16_t id = world::ListUnit(node)->id;
      if (id != kNoUnit && id / kIdsPerTeam == world::kNeutralTeam) {
        serial = std::max(serial, static_cast<int16_t>(id % kIdsPerTeam));
      }
    }
  }
  world::teams[world::kNeutralTeam].unitSerial = serial;
}

// Who plays each team now: in a network game and for MPS saves the players chosen in the set-up,
// otherwise the save's computer teams stay computer teams (named by their colour), its local
// players are the player here, and remote players become local ones.
void AssignTeamKinds(int saveType) {
  bool currentChosen = false;
  for (int team = 0; team < world::kPlayerTeams; ++team) {
    world::TeamInfo& record = world::teams[team];
    record.values = &world::teamUnitValues[team];
    uint8_t kind = record.kind;
    if (kind == world::kTeamNone) {
      // stays out of the game
    } else if (net::NetworkGameActive != 0 || saveType == kSaveMps) {
      const int chosen = Settings().GetSettingInt(TeamKey(SettingKey::red_team_player, team));
      kind = chosen >= world::kTeamNone && chosen <= world::kTeamOut ? static_cast<uint8_t>(chosen) : world::kTeamNone;
      if (kind == world::kTeamLocalHuman && (net::NetworkGameActive != 0 || !currentChosen)) {
        world::GameFlow().CurrentTeam = static_cast<uint8_t>(team);
        currentChosen = true;
        if (net::NetworkGameActive != 0) {
          char name[kSaveTextBytes] = {};
          Settings().GetSettingString(TeamKey(SettingKey::red_team_name, team), name, sizeof name);
          Settings().SetSettingString(SettingKey::player_name, name);
        }
      }
    } else if (kind == world::kTeamLocalHuman) {
      if (saveType != kSaveHotSeat) {
        char name[kSaveTextBytes] = {};
        Settings().GetSettingString(SettingKey::player_name, name, sizeof name);
        Settings().SetSettingString(TeamKey(SettingKey::red_team_name, team), name);
      }
    } else if (kind == world::kTeamComputer) {
      Settings().SetSettingString(TeamKey(SettingKey::red_team_name, team), world::StandardTeamName(team));
    } else if (kind == world::kTeamRemoteHuman) {
      kind = world::kTeamLocalHuman;
    }
    record.kind = kind;
    Settings().SetSettingInt(TeamKey(SettingKey::red_team_player, team), kind);
  }
}

world::UNITINFO* UnitWithId(uint16_t id) {
  return id != kNoUnit ? world::unitIdHashTable.FindUnit(static_cast<int16_t>(id)) : nullptr;
}

// Steps 4 to 23 of a load, after the header was found sound. False as soon as a section is short
// or damaged.
bool LoadBody(core::SmartFileReader& reader, const SaveFileHeader& header, int slot, bool applyOptions,
              bool editorLayout) {
  const int saveType = header.saveType;
  if (net::NetworkGameActive == 0) {
    for (int team = 0; team < world::kPlayerTeams; ++team) {
      Settings().SetSettingString(TeamKey(SettingKey::red_team_name, team), SaveTextView(header.teamNames[team]));
    }
  }
  Settings().SetSettingInt(SettingKey::game_file_type, saveType);
  // The running game keeps its own victory type; a mission's number is kept apart (MissionNumber).
  core::CurrentVictoryType = header.victoryType;
  for (int team = 0; team < world::kPlayerTeams; ++team) {
    Settings().SetSettingInt(TeamKey(SettingKey::red_team_clan, team), header.teamClans[team]);
  }

  std::array<int32_t, std::size(kPlayerOptions)> playerOptions;
  for (size_t i = 0; i < playerOptions.size(); ++i) {
    playerOptions[i] = Settings().GetSettingInt(kPlayerOptions[i]);
  }
  if (!Settings().ReadSettingsSection(reader, SettingKey::OPTIONS, applyOptions)) {
    return false;
  }
  if (Keeps(saveType, {kSaveTraining, kSaveCampaign, kSaveScenario, kSaveMps})) {
    for (size_t i = 0; i < playerOptions.size(); ++i) {
      Settings().SetSettingInt(kPlayerOptions[i], playerOptions[i]);
    }
  }
  const int32_t playMode = Settings().GetSettingInt(SettingKey::play_mode);
  if (playMode < 0 || playMode > kLastPlayMode) {
    return false;
  }
  world::GameFlow().PlayMode = static_cast<uint8_t>(playMode);
  world::TheGameTimer().ResetElapsed(header.secondsPlayed);
  Settings().SetSettingInt(SettingKey::start_gold, kLoadedStartGold);
  Settings().SetSettingInt(SettingKey::raw_resource, 1);
  Settings().SetSettingInt(SettingKey::gold_resource, 1);
  Settings().SetSettingInt(SettingKey::alien_unit_value, 0);
  if (Settings().GetSettingInt(SettingKey::opponent) > kMaxLoadedOpponent) {
    Settings().SetSettingInt(SettingKey::opponent, kMaxLoadedOpponent);
  }

  std::array<int32_t, world::kUnitTypeCount> disabled;
  for (int32_t& entry : disabled) {
    reader.ReadInt(&entry);
  }
  if (reader.Failed()) {
    return false;
  }
  world::UnitTypeDisabled = disabled;
  world::ResetTeams();
  // The neutral team's record and values are not saved: it gets them as in a new game, so that
  // its creatures and trees have values to follow even in a freshly started program.
  world::InitTeamUnitValues(world::kNeutralTeam);
  std::array<SavedTeamUnitIds, world::kPlayerTeams> unitIds;
  std::array<bool, world::kPlayerTeams> savedPresent;
  for (int team = 0; team < world::kPlayerTeams; ++team) {
    world::TeamInfo& record = world::teams[team];
    if (!ReadTeamBlock(reader, record, &unitIds[team])) {
      return false;
    }
    savedPresent[team] = record.kind != world::kTeamNone;
    if (record.clan == world::kAlienClan && record.screenLayout < kAlienMinimumLayout) {
      record.screenLayout = kAlienMinimumLayout;
    }
  }

  SavedTurnState turn;
  if (!ReadTurnState(reader, &turn)) {
    return false;
  }
  world::GameFlowState& flow = world::GameFlow();
  flow.TurnTeam = turn.turnTeam;
  flow.CurrentTeam = turn.currentTeam;
  flow.TurnNumber = turn.turnNumber;
  flow.ResumeGameState = turn.gameState;
  flow.WindSpeed = turn.windSpeed;
  flow.WindDirection = turn.windDirection;
  flow.WindCountdown = turn.windCountdown;

  world::LoadWorldMap(header.world);
  if (!ReadSquareGrids(reader) || !Settings().ReadSettingsSection(reader, SettingKey::PREFERENCES, true)) {
    return false;
  }
  for (int team = 0; team < world::kPlayerTeams; ++team) {
    if (!world::teamUnitValues[team].FileLoad(reader)) {
      return false;
    }
  }
  world::Services<world::GameFlowServices>().ResetUnitUpdateLists();
  ClearPathRequests();  // no request survives into the loaded game

  for (core::SmartList* list : SavedUnitLists()) {
    if (!world::ReadUnitList(*list, reader)) {
      return false;
    }
  }
  world::NoteListMemberships();
  if (!world::unitIdHashTable.FileLoad(reader) || !world::mapHashTable.FileLoad(reader) ||
      !UnitsStandOnTheMap()) {
    return false;
  }
  CountUnits();
  ContinueNeutralSerials();
  if (!world::ReadDeposits(reader) || !DepositsMatchTheMap()) {
    return false;
  }

  AssignTeamKinds(saveType);
  const int layout = editorLayout ? kEditorLayout : world::teams[flow.CurrentTeam].screenLayout;
  world::Services<world::ScreenServices>().ResetGameScreen(layout);
  world::AllocateTeamMaps(world::worldMap.mapWidth, world::worldMap.mapHeight);
  if (!ReadTeamMaps(reader, savedPresent) || !ReadGroups(reader) || !ReadGroupHotkeys(reader) ||
      !ReadLinkLists(reader) || !screen::LoadMessageLogs(reader)) {
    return false;
  }
  if (saveType == kSaveMps) {
    ResetComputerPlayers();
  } else if (!LoadComputerPlayers(reader)) {
    return false;
  }

  world::Services<world::ScreenServices>().InvalidateMapView();
  // The coverage and the minimap are rebuilt from the loaded units, also for a load during play.
  world::SetMapRevealed(world::revealAll);
  for (int team = 0; team < world::kPlayerTeams; ++team) {
    world::TeamInfo& record = world::teams[team];
    for (size_t i = 0; i < record.spyCamSlots.size(); ++i) {
      record.spyCamSlots[i].unit = UnitWithId(unitIds[team].spyCamUnits[i]);
    }
    record.selectedUnit = UnitWithId(unitIds[team].selectedUnit);
  }
  world::GameScreenState().SelectedUnit = nullptr;
  if (!Keeps(saveType, {kSaveCampaign, kSaveScenario, kSaveMps})) {
    LastSaveSlot() = slot;
  }
  world::Services<world::GameFlowServices>().ResetVictoryStatistics();
  return true;
}

}  // namespace

std::string LoadSavedGame(SavedGameReader& reader, int slot, bool applyOptions, bool editorLayout,
                          SaveFileHeader* readHeader) {
  RegisterPathClasses();  // saved units may hold paths
  if (!ReadHeader(reader, readHeader)) {
    return kDamagedSaveMessage;
  }
  const SaveFileHeader& header = *readHeader;
  if (header.version != kSaveFormatVersion) {
    return kWrongSaveVersionMessage;
  }
  if (!HeaderIsSound(header)) {
    return kDamagedSaveMessage;
  }
  if (!WorldFileIsThere(header.world)) {
    return kMissingWorldMessage;
  }
  const SettingsBeforeLoad before;
  if (!LoadBody(reader, header, slot, applyOptions, editorLayout)) {
    before.PutBack();
    LeaveNoGame(reader);
    return kDamagedSaveMessage;
  }
  return {};
}

void LeaveNoGame(SavedGameReader& reader) {
  ClearPathRequests();
  world::DestroyGameUnits();
  reader.CutUnitLinks();
  ClearGameRecords();
}

void ClearGameRecords() {
  world::ScreenState& screenState = world::GameScreenState();
  screenState.GroupHotkeySlots.fill(nullptr);
  screenState.PlacementUnit = nullptr;
  screenState.PendingPlacementUnit = nullptr;
  screenState.PendingPlacementFlag = 0;
  world::UnitTypeDisabled.fill(0);
  world::deposits.clear();
  ResetComputerPlayers();
  screen::ClearMessageLogs();
  world::ResetTeams();
}

bool LoadGame(int slot, int saveType, bool applyOptions, bool editorLayout) {
  // A campaign mission or a scenario is loaded from the slot of its number, which its goals go by.
  if (saveType == kSaveCampaign || saveType == kSaveScenario) {
    MissionNumber() = static_cast<int16_t>(slot);
  }
  SavedGameReader reader;
  if (!reader.Open((SaveFolder() + SaveFileName(slot, saveType)).c_str())) {
    return false;
  }
  SaveFileHeader header;
  const std::string refusal = LoadSavedGame(reader, slot, applyOptions, editorLayout, &header);
  reader.Close();
  if (!refusal.empty()) {
    world::Services<world::ScreenServices>().ShowMessage(refusal.c_str());
    return false;
  }
  return true;
}

bool ReadSaveHeader(int slot, int saveType, SaveFileHeader& header, bool readOptions) {
  SavedGameReader reader;
  if (!reader.Open((SaveFolder() + SaveFileName(slot, saveType)).c_str()) || !ReadHeader(reader, &header)) {
    return false;
  }
  NameMissionSave(header, saveType, slot);
  if (saveType == kSaveMps) {
    for (int team = 0; team < world::kPlayerTeams; ++team) {
      Settings().SetSettingInt(TeamKey(SettingKey::red_team_player, team), header.teamKinds[team]);
    }
  }
  if (readOptions) {
    Settings().ReadSettingsSection(reader, SettingKey::OPTIONS, true);
  }
  return true;
}

}  // namespace game
