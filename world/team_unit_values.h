// Each team's unit values: for every unit type a base record (the type's statistics as the team's
// clan modifies them) and a current record (the base raised by research and upgrades), the team's
// gold credit and its economy totals. New units take the current record; the base and current
// record of a type start as one object.
#pragma once

#include <array>
#include <cstdint>

#include "core/smart_object.h"
#include "world/complex.h"
#include "world/unit_types.h"
#include "world/unit_values.h"

namespace core {
class SmartFileReader;
class SmartFileWriter;
}  // namespace core

namespace world {

// Teams 0 to 5 and the neutral team 6.
constexpr int kTeamValueTables = 7;

struct TeamUnitValues {
  uint16_t teamFlag = 0;  // the team's bit in its units' flags; set once by resource start-up
  int16_t credit = 0;     // gold, in whole units
  std::array<core::SmartPointer, kUnitTypeCount> baseValues;     // UnitValues, or null
  std::array<core::SmartPointer, kUnitTypeCount> currentValues;  // UnitValues, or null
  core::SmartPointer totals;                                     // a Complex, or null

  // The records of a type; null for a number that is no type or an entry not yet built.
  UnitValues* Base(int type) const;
  UnitValues* Current(int type) const;
  Complex* Totals() const { return static_cast<Complex*>(totals.Get()); }

  // Replaces the totals with a new empty complex.
  void NewTotals();
  // Takes the totals a remote player sent.
  void SetTotals(const ComplexTotals& received);
  // Recomputes the totals from the team's units (RecomputeTeamTotals).
  static void UpdateTotals(int team);

  // u16 credit, then the 141 base records, the 141 current records and the totals as object
  // references: a base record that is also the current one is written once and referred back to.
  // The flag word is not saved.
  void FileSave(core::SmartFileWriter& writer) const;
  // Reads the same and replaces every reference. A short or damaged file, or a reference to an
  // object of another class, changes nothing and answers false.
  bool FileLoad(core::SmartFileReader& reader);
};

extern std::array<TeamUnitValues, kTeamValueTables> teamUnitValues;

// Gives each table its team's flag bit: 0x8000 for team 0 down to 0x0400 for team 5, 0x0001 for
// the neutral team.
void SetTeamFlags();

// Builds a team's values for a new game: its clan (teams 0 to 5 from their clan setting, drawn
// at random from 1 to 8 and stored back when none is chosen; team 6 clan 1) goes into the team
// record, the totals start empty, and each type's base record from "ATTRIBS" with the clan's
// modifiers applied becomes both its base and its current record.
void InitTeamUnitValues(int team);

}  // namespace world
