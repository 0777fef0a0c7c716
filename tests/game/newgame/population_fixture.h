// A world for the tests of a new map's population: game flow makes the units, and the units of a
// type can be listed wherever they stand.
#pragma once

#include <vector>

#include "core/smart_list.h"
#include "tests/support/game_world.h"
#include "world/deposits.h"
#include "world/start_records.h"
#include "world/unit.h"
#include "world/unit_lists.h"

namespace game_test {

class PopulationTest : public ::testing::Test {
 protected:
  PopulationTest() { world::deposits.assign(1, world::MineralInfo{}); }
  ~PopulationTest() override {
    world::deposits.clear();
    world::startRecords = {};
  }

  // The units of the type in play, in list order (mobile, stationary, then ground cover).
  static std::vector<world::UNITINFO*> UnitsOfType(int type) {
    std::vector<world::UNITINFO*> found;
    for (const core::SmartList* list :
         {&world::MobileUnits, &world::StationaryUnits, &world::GroundCoverUnits}) {
      for (core::ListNode* node = list->Head(); node != nullptr; node = node->Next()) {
        auto* unit = static_cast<world::UNITINFO*>(node->payload.Get());
        if (unit->unit_type == type) {
          found.push_back(unit);
        }
      }
    }
    return found;
  }
  static world::UNITINFO* UnitOfTypeAt(int type, int x, int y) {
    for (world::UNITINFO* unit : UnitsOfType(type)) {
      if (unit->grid_x == x && unit->grid_y == y) {
        return unit;
      }
    }
    return nullptr;
  }

  testing_support::GameWorld world_;
};

}  // namespace game_test
