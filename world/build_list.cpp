// A builder's build list: its first type, the entries' footprints, the estimate of a job's
// material and turns, and the tapes that mark its sites.
#include "world/game_flow_services.h"
#include "world/net_services.h"
#include "world/team_economy.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_lists.h"
#include "world/unit_screen_events.h"
#include "world/unit_values.h"

namespace world {

// Reads and shortens a builder's list of jobs. The entry at index 0 is the job in hand; dropping
// it also removes its tape and, once the list is empty, ends the order. Tapes sit in the shared
// TapeUnits list and are matched to entries by square alone.
int32_t UNITINFO::GetFirstBuildType() const {
  const BuildEntry* build = FirstBuild(*this);
  return build != nullptr ? build->type : -1;
}

int32_t UNITINFO::GetTotalBuildCost() const {
  const UnitValues* values = BaseValues();
  return values != nullptr ? values->turns * values->build_cost_per_turn : 0;
}

// Searches from the back, so the later entry wins where footprints overlap. A building at (10, 5)
// covers x 10 to 11 and y 5 to 6.
bool UNITINFO::FindBuildEntryAt(int squareX, int squareY, int16_t& index) const {
  for (int16_t i = static_cast<int16_t>(build_list->length - 1); i >= 0; --i) {
    const auto* entry = static_cast<const BuildEntry*>(build_list->At(i));
    const int size = IsUnitType(entry->type) && (UnitTypes[entry->type].flags & kBuilding) != 0 ? 2 : 1;
    if (squareX >= entry->x && squareX < entry->x + size && squareY >= entry->y && squareY < entry->y + size) {
      index = i;
      return true;
    }
  }
  index = -1;
  return false;
}

int32_t UNITINFO::EstimateBuild(int type, int rate, int& turns) const {
  int work = 0;
  const BuildEntry* build = FirstBuild(*this);
  if (build_time > 0 && build != nullptr && build->type == type) {
    // The division rounds up, so a partly used turn counts whole.
    work = (build_time + kTicksPerTurn - 1) / kTicksPerTurn;
  } else if (const UnitValues* values = IsUnitTeam(team) ? GetUnitValues(teams[team], type) : nullptr) {
    work = values->turns;
  }
  // A rate below 1 (a damaged save) builds as rate 1.
  rate = rate < 1 ? 1 : rate;
  turns = 0;
  int32_t material = 0;
  // With 7 turns of work at rate 4, the passes do 4, 2 and 1: three turns, each priced at its own
  // rate. A rate of at least 1 lets both loops end.
  while (work > 0) {
    while (work < rate) {
      rate /= 2;
    }
    material += world::GetBuildCostPerTurn(type, rate);
    ++turns;
    work -= rate;
  }
  return material;
}

void RemoveTapeAt(int x, int y) {
  for (core::ListNode* node = TapeUnits.Head(); node != nullptr; node = node->Next()) {
    UNITINFO* tape = ListUnit(node);
    if (tape->grid_x == x && tape->grid_y == y) {
      // Holds the tape until it is destroyed, as unlinking may drop the list's reference to it.
      const core::SmartPointer held(tape);
      TapeUnits.Unlink(node);
      Services<GameFlowServices>().DestroyUnitObject(*tape);
      return;
    }
  }
}

void UNITINFO::RemoveBuildListTapes() {
  for (int16_t i = static_cast<int16_t>(build_list->length - 1); i >= 0; --i) {
    const auto* entry = static_cast<const BuildEntry*>(build_list->At(i));
    RemoveTapeAt(entry->x, entry->y);
  }
}

void UNITINFO::DropFirstBuildEntry() {
  const BuildEntry* build = FirstBuild(*this);
  if (build == nullptr) {
    return;
  }
  // The square is read before RemoveAt takes away the entry that build refers to.
  RemoveTapeAt(build->x, build->y);
  build_list->RemoveAt(0);
  if (build_list->length == 0) {
    PopOrderAndSend();
  }
}

}  // namespace world
