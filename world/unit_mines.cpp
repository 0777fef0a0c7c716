// Minelayers laying and lifting mines against their team's material.
#include "world/complex.h"
#include "world/construction_rules.h"
#include "world/game_flow_services.h"
#include "world/map_hash_table.h"
#include "world/net_services.h"
#include "world/unit.h"
#include "world/unit_screen_events.h"

namespace world {
namespace {

// Lays a mine on a minelayer's own square, or lifts one from it, and books the material in the
// team's complex totals. The two step methods decide whether anything happens, leave remote teams
// alone and send the packet in a network game. LayMine and RemoveMine make the change itself
// without those checks, so a caller must have decided already.
constexpr int kMinelayer = 43;
constexpr int kSeaMinelayer = 58;
constexpr int32_t kMaterialPerMine = kStockScale;  // one unit of material

// The mine type a minelayer lays; -1 for any other unit.
int MineTypeOf(const UNITINFO& unit) {
  switch (unit.unit_type) {
    case kMinelayer:
      return kLandMine;
    case kSeaMinelayer:
      return kSeaMine;
    default:
      return -1;
  }
}

UNITINFO* FindMineAt(int type, int x, int y) {
  for (core::ListNode* node = mapHashTable.FindAt(static_cast<int16_t>(x), static_cast<int16_t>(y)); node != nullptr;
       node = node->Next()) {
    if (ListUnit(node)->unit_type == type) {
      return ListUnit(node);
    }
  }
  return nullptr;
}

}  // namespace

void UNITINFO::LayMineStep() {
  const int mineType = MineTypeOf(*this);
  const Complex* totals = GetTeamComplex();
  if (IsRemoteTeam(team) || mineType < 0 || totals == nullptr) {
    return;
  }
  // The search ignores teams, so a mine of this type from any team on the square stops another
  // being laid.
  if (totals->material.storage >= kMaterialPerMine && CheckPower(mineType) &&
      FindMineAt(mineType, grid_x, grid_y) == nullptr) {
    LayMine(mineType, grid_x, grid_y);
    if (IsNetworkGame()) {
      Services<NetServices>().SendLayMinePacket(*this, mineType, grid_x, grid_y);
    }
  }
}

void UNITINFO::LayMine(int type, int squareX, int squareY) {
  if (UNITINFO* mine = Services<GameFlowServices>().CreateUnit(type, team, squareX, squareY, 0, false)) {
    mine->AddPowerTotals();
  }
  if (Complex* totals = GetTeamComplex()) {
    totals->material.storage -= kMaterialPerMine;
  }
  QueueSoundIfSelected(*this, kSoundBuildStarted, 1);
  RefreshTotalsIfCurrent(*this);
}

void UNITINFO::RemoveMineStep() {
  const int mineType = MineTypeOf(*this);
  if (IsRemoteTeam(team) || mineType < 0) {
    return;
  }
  if (UNITINFO* mine = FindMineAt(mineType, grid_x, grid_y)) {
    // The packet below still reads the mine after RemoveMine has destroyed it, so this reference
    // keeps the object alive until then.
    const core::SmartPointer held(mine);
    RemoveMine(*mine);
    if (IsNetworkGame()) {
      Services<NetServices>().SendRemoveMinePacket(*this, *mine);
    }
  }
}

void UNITINFO::RemoveMine(UNITINFO& mine) {
  Services<GameFlowServices>().DestroyUnitObject(mine);
  // Full stores take nothing back.
  if (Complex* totals = GetTeamComplex(); totals != nullptr && totals->material.storage / kStockScale < totals->material.capacity) {
    // The division above drops part units: with a capacity of 10, stores of 9 units and a part
    // still take the mine's unit back, while 10 units take nothing.
    totals->material.storage += kMaterialPerMine;
  }
  RefreshTotalsIfCurrent(*this);
  QueueSoundIfSelected(*this, kSoundBuildStopped, 1);
}

}  // namespace world
