// Units for world tests: a TestWorld whose teams have unit values (all zero unless a test sets
// them), small maps drawn from text, units made and placed with one call, a unit class that
// counts its destructions, and a path and a task that play game flow's and the computer
// player's parts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/smart_object.h"
#include "tests/support/test_map.h"
#include "tests/support/test_world.h"
#include "world/map_hash_table.h"
#include "world/team_info.h"
#include "world/team_unit_values.h"
#include "world/unit.h"
#include "world/unit_id_hash_table.h"
#include "world/unit_lists.h"
#include "world/unit_orders.h"
#include "world/unit_path.h"
#include "world/unit_values.h"
#include "world/task.h"
#include "world/world_map.h"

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

  // A map of the rows' size with these surfaces (testing_support::UseTestMap), flat.
  void UseMap(const std::vector<std::string>& rows) { testing_support::UseTestMap(rows); }
  // A land map of that size.
  void UseLandMap(int width, int height) { UseMap(std::vector<std::string>(height, std::string(width, '.'))); }

  // Game flow's unit creation and removal, reduced to what the world's rules see: a new unit is
  // put in play (Place) with the next id of nextUnitId; a removed one leaves the square hash and
  // the tape list and lets go of its links.
  void PlayUnitCreation() {
    gameFlow.createUnit = [this](int type, int team, int x, int y, int, bool) {
      return Place(type, team, x, y, nextUnitId++);
    };
    gameFlow.destroyUnit = [](world::UNITINFO& unit) {
      world::mapHashTable.RemoveUnit(&unit);
      if (core::ListNode* node = world::TapeUnits.FindNode(&unit)) {
        world::TapeUnits.Unlink(node);
      }
      unit.ClearUnitLinks();
    };
  }
  uint16_t nextUnitId = 1;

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

// A path as game flow makes them: it answers what the test sets and logs its blocks.
class TestPath : public world::UnitPath {
 public:
  int16_t GetTypeIndex() const override { return 0; }
  void FileLoad(core::SmartFileReader&) override {}
  void FileSave(core::SmartFileWriter&) override {}
  void TextLoad(core::TextStructure&) override {}
  void TextSave(core::TextFileWriter&) override {}
  bool PassesThrough(int dx, int dy) override { return dx == throughX && dy == throughY; }
  void OnBlocked(world::UNITINFO* unit) override { blocked.push_back(unit->id); }
  int16_t RemainingCost(world::UNITINFO*) override { return remainingCost; }
  bool MoveStep(world::UNITINFO*) override { return false; }

  int throughX = 99;  // the one direction it leads in from the unit's square
  int throughY = 99;
  int16_t remainingCost = 0;
  std::vector<int> blocked;
};

// A ground path reduced to what movement asks of it: one-square steps (dx, dy) taken in order.
// The unit faces a step at once and spends no movement points; entering a square empties the
// step, and the next MoveStep goes on to the following one, or ends the move after the last.
class ScriptedPath : public TestPath {
 public:
  explicit ScriptedPath(std::vector<world::Point> path) : steps(std::move(path)) {}

  bool MoveStep(world::UNITINFO* unit) override {
    if (index < steps.size() && steps[index] == world::Point{}) {
      ++index;
    }
    if (index >= steps.size()) {
      unit->CancelMove(true);
      return false;
    }
    unit->SetAngle(Direction(steps[index]));
    unit->SetOrderState(unit->orders, world::kStateMoving);
    return true;
  }
  void FaceNextStep(world::UNITINFO* unit) override {
    if (index + 1 < steps.size()) {
      unit->TurnTowards(Direction(steps[index + 1]));
    }
  }
  bool IsLastStep() override { return index + 1 == steps.size(); }
  void ReduceCurrentStep(int dx, int dy) override {
    steps[index].x = static_cast<int16_t>(steps[index].x - dx);
    steps[index].y = static_cast<int16_t>(steps[index].y - dy);
  }
  int16_t StepsLeft() override { return static_cast<int16_t>(steps.size() - index); }

  // The direction of a one-square step.
  static int Direction(world::Point step) {
    for (int direction = 0; direction < world::kDirections; ++direction) {
      if (world::kDirectionSteps[direction] == step) {
        return direction;
      }
    }
    return 0;
  }

  std::vector<world::Point> steps;
  size_t index = 0;
};

// A computer-player task that logs, into the test world's call log, what the unit side asks of
// it: "AddUnit(T, id)", "RemoveUnit(T, id)", "QueueTurnEnd(T, 1)" for task number T.
class RecordingTask : public world::Task {
 public:
  RecordingTask(testing_support::CallLog& log, int number) : log_(log), number_(number) {}

  void AddUnit(world::UNITINFO* unit) override { log_.push_back(testing_support::FormatCall("AddUnit", number_, unit->id)); }
  void RemoveUnit(world::UNITINFO* unit) override {
    log_.push_back(testing_support::FormatCall("RemoveUnit", number_, unit->id));
    if (onRemove) {
      onRemove(unit);
    }
  }
  void QueueTurnEnd(bool urgent) override {
    log_.push_back(testing_support::FormatCall("QueueTurnEnd", number_, urgent ? 1 : 0));
  }

  // Plays a task that, told a unit left, changes the unit's other links.
  std::function<void(world::UNITINFO*)> onRemove;

 private:
  testing_support::CallLog& log_;
  int number_;
};

// A task that holds its units, as the computer player's tasks do, and counts its destructions.
class HoldingTask : public world::Task {
 public:
  ~HoldingTask() override { ++destroyed; }
  void Hold(world::UNITINFO* unit) {
    units.PushBack(unit);
    unit->AddTask(this);
  }
  void AddUnit(world::UNITINFO*) override {}
  void RemoveUnit(world::UNITINFO* unit) override { units.Remove(unit); }
  void QueueTurnEnd(bool) override {}

  core::SmartList units;
  static inline int destroyed = 0;
};

// A frame-data record of 8 body and 8 turret frames, no firing frames, an animation delay of 3,
// and the turret offset (d, -d) for body direction d.
inline std::vector<uint8_t> TurretFrameData() {
  std::vector<uint8_t> record = {8, 8, 0, 3};
  for (int d = 0; d < world::kDirections; ++d) {
    record.push_back(static_cast<uint8_t>(d));
    record.push_back(static_cast<uint8_t>(-d));
  }
  return record;
}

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
