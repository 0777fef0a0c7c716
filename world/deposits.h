// Raw material and gold deposits. Each deposit is one record of a global array whose record 0 is
// blank; the map's deposit grid (WorldMap::depositIndexGrid) gives each square the index of its
// deposit, 0 for none, so a map holds at most 255. The survey grid (WorldMap::surveyGrid) has
// bit 1 << team set on the squares a team surveyed: only those are shown to it and counted for
// it, unless the map is revealed.
#pragma once

#include <cstdint>
#include <vector>

#include "core/smart_object.h"

namespace core {
class SmartFileReader;
class SmartFileWriter;
}  // namespace core

namespace world {

class UNITINFO;

// Deposit kinds. Saved: never renumber.
constexpr int32_t kDepositNone = 0;  // the blank record 0 only
constexpr int32_t kDepositMaterial = 1;
constexpr int32_t kDepositGold = 2;

constexpr int16_t kDepositReserve = 12800;  // a new deposit's reserve: ten units in 1280ths
constexpr int kMaxDeposits = 255;

struct MineralInfo {
  int32_t kind = kDepositNone;
  int16_t reserve = 0;  // kept in saves; nothing reads it during play
  int16_t x = 0;        // the deposit's square
  int16_t y = 0;
  uint8_t amount = 0;  // whole units a turn, the number shown on the map
  // The mining unit standing on the deposit, or null. Unit creation sets it and the unit's
  // removal clears it (ForgetDepositMine); held counted, so a removal that forgets leaves a
  // stale record rather than a dangling one.
  core::SmartPointer mine;
};

extern std::vector<MineralInfo> deposits;

// The deposit on square (x, y); null for none, off the map, and for a grid index past the
// records (a damaged save).
MineralInfo* DepositAt(int x, int y);
// Whether the team (0 to 5) surveyed the square.
bool IsSquareSurveyed(int team, int x, int y);
// A unit leaves the game: no deposit is mined by it any more.
void ForgetDepositMine(const UNITINFO* unit);
// The amounts of the deposits on the 2 x 2 site whose top-left square is (x, y), as far as the
// map reaches, gold into `gold` and everything else into `material`: only the squares the team
// surveyed unless `allSquares`, and never a square that counts as air only.
void CountDepositsAtSite(int16_t x, int16_t y, int16_t& material, int16_t& gold, int16_t allSquares, int team);
// A mine-detecting unit's scan: every square within `radius` of the unit that is not air only
// counts as searched for its team's computer player, and an enemy mine there becomes visible to
// the team.
void ScanAroundUnitForMines(UNITINFO* unit, int16_t radius);
// One row of squares of a map redraw, from `left` up to but not including `right`, in the redraw
// pass's square coordinates: each square of the main view that is not air only and that the team
// surveyed (or any, while the map is revealed) shows its deposit's amount.
void DrawDepositAmounts(int team, int16_t left, int16_t row, int16_t right);
// The deposit's amount ("%i") over the middle of the square at the terrain's height, in the gold
// or the material colour; nothing without a deposit or for an amount of 0.
void DrawDepositAmountAtSquare(int16_t x, int16_t y);

// u16 count of records, the blank one included; per record s16 x, s16 y, s32 kind, s16 reserve,
// u8 amount and the mining unit as an object reference.
void WriteDeposits(core::SmartFileWriter& writer);
// Reads the same and replaces the records. A short file, more than 256 records or a mine that is
// no unit changes nothing and answers false.
bool ReadDeposits(core::SmartFileReader& reader);

}  // namespace world
