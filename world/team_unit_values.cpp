// The seven teams' unit-value tables: their references, file form and set-up for a new game.
#include "world/team_unit_values.h"

#include "core/setting_keys.h"
#include "core/settings.h"
#include "core/smart_file_reader.h"
#include "core/smart_file_writer.h"
#include "world/base_unit_values.h"
#include "world/clan_modifiers.h"
#include "world/object_reference.h"
#include "world/random.h"
#include "world/team_economy.h"
#include "world/team_info.h"

namespace world {
namespace {

// Keeps one table per team of unit-value records, credit and totals, all but the credit and flag
// held through smart pointers. InitTeamUnitValues fills a table for a new game and also writes the
// clan into the team record. FileSave and FileLoad go through credit, base records, current
// records and totals in the same order, so a change to one needs the same change in the other.
// Neither they nor InitTeamUnitValues touch teamFlag, which SetTeamFlags sets separately.
constexpr int kNeutralTeamClan = 1;
constexpr int kHumanClans = 8;  // a clan drawn at random is one of the human clans 1 to 8

core::SettingKey ClanSetting(int team) {
  // This relies on the clan keys of teams 0 to 5 being consecutive and in team order, starting at
  // red_team_clan.
  return static_cast<core::SettingKey>(static_cast<int>(core::SettingKey::red_team_clan) + team);
}

}  // namespace

std::array<TeamUnitValues, kTeamValueTables> teamUnitValues;

UnitValues* TeamUnitValues::Base(int type) const {
  return IsUnitType(type) ? static_cast<UnitValues*>(baseValues[type].Get()) : nullptr;
}

UnitValues* TeamUnitValues::Current(int type) const {
  return IsUnitType(type) ? static_cast<UnitValues*>(currentValues[type].Get()) : nullptr;
}

void TeamUnitValues::NewTotals() { totals = new Complex; }

void TeamUnitValues::SetTotals(const ComplexTotals& received) {
  // The complex is made on first need, so totals can be taken for a table that has none yet.
  if (Totals() == nullptr) {
    NewTotals();
  }
  Totals()->CopyTotals(received);
}

void TeamUnitValues::UpdateTotals(int team) { RecomputeTeamTotals(team); }

void TeamUnitValues::FileSave(core::SmartFileWriter& writer) const {
  writer.WriteShort(credit);
  for (const core::SmartPointer& values : baseValues) {
    writer.WriteObject(static_cast<UnitValues*>(values.Get()));
  }
  for (const core::SmartPointer& values : currentValues) {
    writer.WriteObject(static_cast<UnitValues*>(values.Get()));
  }
  writer.WriteObject(Totals());
}

bool TeamUnitValues::FileLoad(core::SmartFileReader& reader) {
  int16_t readCredit = 0;
  reader.ReadShort(&readCredit);
  // Everything is read into locals and stored only after the last check, so an early return leaves
  // the table as it was.
  std::array<core::SmartPointer, kUnitTypeCount> readBase;
  std::array<core::SmartPointer, kUnitTypeCount> readCurrent;
  core::SmartPointer readTotals;
  for (core::SmartPointer& values : readBase) {
    if (!ReadReference<UnitValues>(reader, values)) return false;
  }
  for (core::SmartPointer& values : readCurrent) {
    if (!ReadReference<UnitValues>(reader, values)) return false;
  }
  // The credit's read is not tested where it happens, so the reader's state is asked here before
  // anything is stored.
  if (!ReadReference<Complex>(reader, readTotals) || reader.Failed()) {
    return false;
  }
  credit = readCredit;
  baseValues = readBase;
  currentValues = readCurrent;
  totals = readTotals;
  return true;
}

void SetTeamFlags() {
  constexpr uint16_t kFlags[kTeamValueTables] = {0x8000, 0x4000, 0x2000, 0x1000,
                                                 0x0800, 0x0400, 0x0001};
  for (int team = 0; team < kTeamValueTables; ++team) {
    teamUnitValues[team].teamFlag = kFlags[team];
  }
}

void InitTeamUnitValues(int team) {
  if (team < 0 || team >= kTeamValueTables) {
    return;
  }
  TeamUnitValues& table = teamUnitValues[team];
  int clan = kNeutralTeamClan;
  if (team != kNeutralTeam) {
    clan = core::GlobalSettings().GetSettingInt(ClanSetting(team));
    // A clan the settings file does not name counts as none chosen.
    if (clan < 1 || clan > kAlienClan) {
      clan = GameRandom().Choice(kHumanClans) + 1;
      // Storing the draw means a later call for this team finds a valid clan and keeps it instead
      // of drawing again.
      core::GlobalSettings().SetSettingInt(ClanSetting(team), clan);
    }
  }
  teams[team].clan = static_cast<uint8_t>(clan);
  table.NewTotals();
  // This must run before the loop, which dereferences the base record of each type without a null
  // test.
  ParseBaseUnitValues(table);
  for (int type = 0; type < kUnitTypeCount; ++type) {
    // One modified copy fills both slots, so writing to it in place would change base and current
    // together. A research step therefore puts a new object into currentValues and leaves this one
    // alone.
    auto* values = new UnitValues(*table.Base(type));
    ApplyClanModifiers(*values, clan, type);
    table.baseValues[type] = values;
    table.currentValues[type] = values;
  }
}

}  // namespace world
