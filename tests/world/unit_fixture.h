// Units for world tests: a TestWorld whose teams have unit values (all zero unless a test sets
// them), units made and placed with one call, and a unit class that counts its destructions.
#pragma once

#include <cstdint>
#include <vector>

#include "core/smart_object.h"
#include "tests/support/test_world.h"
#include "world/map_hash_table.h"
#include "world/team_info.h"
#include "world/team_unit_values.h"
#include "world/unit.h"
#include "world/unit_id_hash_table.h"
#include "world/unit_lists.h"
#include "world/unit_values.h"

namespace world_test {

// A unit that counts how many units of its kind were destroyed.
class CountedUnit : public world::UNITINFO {
 public:
  using UNITINFO::UNITINFO;
  ~CountedUnit() override { ++destroyed; }
  static inline int destroyed = 0;
};

class UnitWorld : public testing_support::TestWorld {
 public:
  UnitWorld() {
    for (int team = 0; team < world::kPlayerTeams; ++team) {
      SetTeam(team, world::kTeamLocalHuman, 1);
    }
    StartGame(64, 64);
    CountedUnit::destroyed = 0;
  }

  // The team's current values of the type, which new units take.
  world::UnitValues& Values(int team, int type) { return *world::teamUnitValues[team].Current(type); }

  // A new unit on square (x, y), in no list or table, held by the answer.
  static core::SmartPointer Make(int type, int team, int x = 0, int y = 0, uint16_t id = 0) {
    auto* unit = new CountedUnit(type, team, id, 0);
    unit->grid_x = static_cast<int16_t>(x);
    unit->grid_y = static_cast<int16_t>(y);
    unit->x = static_cast<int16_t>(x * 64 + 32);
    unit->y = static_cast<int16_t>(y * 64 + 32);
    return unit;
  }

  // The same, put in play as unit creation does: lists, square hash and id hash.
  static world::UNITINFO* Place(int type, int team, int x, int y, uint16_t id) {
    core::SmartPointer held = Make(type, team, x, y, id);
    auto* unit = static_cast<world::UNITINFO*>(held.Get());
    world::AddUnitToLists(unit, 0);
    world::mapHashTable.AddUnit(unit, false);
    world::unitIdHashTable.AddUnit(unit);
    return unit;
  }
};

inline world::UNITINFO* Unit(const core::SmartPointer& pointer) { return static_cast<world::UNITINFO*>(pointer.Get()); }

// The ids of a unit list's units, front first.
inline std::vector<int> Ids(const core::SmartList& list) {
  std::vector<int> ids;
  for (core::ListNode* node = list.Head(); node != nullptr; node = node->Next()) {
    ids.push_back(world::ListUnit(node)->id);
  }
  return ids;
}

}  // namespace world_test
