// A unit's links to the computer player's tasks: the top task, the reminders that wake tasks, and
// letting every task go exactly once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/world/unit_fixture.h"
#include "world/ai_services.h"
#include "world/game_flow_state.h"
#include "world/task.h"
#include "world/unit.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"

namespace world {
namespace {

using testing_support::CallLog;
using testing_support::CallsNamed;
using world_test::CountedUnit;
using world_test::RecordingTask;
using world_test::Unit;
using world_test::UnitWorld;

constexpr uint16_t kId = 5;

// The unit is made without being placed on the map. Calls are compared by exact text, so the log
// is cleared once the setup is done; the unit's id 5 and the number given to each task identify
// them there.
class UnitTasksTest : public ::testing::Test {
 protected:
  UnitTasksTest() {
    world.UseLandMap(4, 4);
    held_ = UnitWorld::Make(kTank, 0, 1, 1, kId);
    // A unit without hits cannot take orders, so most tests here depend on this.
    unit().hits = 10;
    world.calls.clear();
  }

  UNITINFO& unit() { return *Unit(held_); }

  // A new task numbered `number`, held by the test.
  RecordingTask* NewTask(int number) {
    // The fixture's own reference keeps a task alive after the unit lets it go, so tests can go on
    // comparing and using the plain pointer.
    auto* task = new RecordingTask(world.calls, number);
    tasks_.emplace_back(task);
    return task;
  }

  // Declared first and so destroyed last: the tasks write to its call log and must not outlive it.
  UnitWorld world;

 private:
  core::SmartPointer held_;
  std::vector<core::SmartPointer> tasks_;
};

TEST_F(UnitTasksTest, WhichUnitsATaskMayCommand) {
  struct Case {
    const char* what;
    void (*change)(UNITINFO&);
    bool takes;
  };
  const Case cases[] = {
      {"awaiting orders", [](UNITINFO&) {}, true},
      {"a move ended", [](UNITINFO& u) { u.orders = kOrderMoving; }, true},
      {"a task's move ended", [](UNITINFO& u) { u.orders = kOrderTaskMove; }, true},
      {"moving", [](UNITINFO& u) { u.orders = kOrderMoving, u.state = 3; }, false},
      {"attacking", [](UNITINFO& u) { u.orders = kOrderAttacking; }, false},
      {"building", [](UNITINFO& u) { u.orders = kOrderBuilding; }, false},
      {"without hits", [](UNITINFO& u) { u.hits = 0; }, false},
      {"off the map", [](UNITINFO& u) { u.status = kStatusOffMap; }, false},
      {"without an id", [](UNITINFO& u) { u.id = kNoUnitId; }, false},
      {"in state 45", [](UNITINFO& u) { u.state = 45; }, false},
  };
  for (const Case& c : cases) {
    // A fresh unit for each case keeps one change from leaking into the next. It has 1 hit, the
    // least that still lets it take orders.
    core::SmartPointer held = UnitWorld::Make(kTank, 0, 1, 1, kId);
    Unit(held)->hits = 1;
    c.change(*Unit(held));
    EXPECT_EQ(Services<AiServices>().CanUnitTakeOrders(*Unit(held)), c.takes) << c.what;
  }
  // The fixture's unit could otherwise take orders, so the refusal comes from the play mode alone.
  GameFlow().PlayMode = kPlayModeEndPhase;
  EXPECT_FALSE(Services<AiServices>().CanUnitTakeOrders(unit()));
}

TEST_F(UnitTasksTest, TheLastTaskAddedIsOnTopAndCommandsTheUnitWhileItCanTakeOrders) {
  EXPECT_EQ(unit().GetTask(), nullptr);
  EXPECT_EQ(unit().FirstTaskNode(), nullptr);
  // With no task on the list, null counts as the top task, meaning that nobody else commands the
  // unit.
  EXPECT_TRUE(unit().IsTopTask(nullptr));
  RecordingTask* lower = NewTask(1);
  RecordingTask* top = NewTask(2);
  EXPECT_FALSE(unit().IsTopTask(top));
  unit().AddTask(lower);
  unit().AddTask(top);
  EXPECT_EQ(unit().GetTask(), top);
  // AddTask puts a task at the front, so the one added earlier comes second.
  EXPECT_EQ(unit().FirstTaskNode()->Next()->payload.Get(), lower);
  EXPECT_TRUE(unit().IsTopTask(top));
  EXPECT_FALSE(unit().IsTopTask(lower));
  EXPECT_FALSE(unit().IsTopTask(nullptr));
  // The task is still first on the list. IsTopTask also asks whether the unit can take orders, so
  // being first is not enough.
  unit().status |= kStatusOffMap;
  EXPECT_FALSE(unit().IsTopTask(top));
  unit().status = 0;
  unit().tasks.Clear();
  unit().status |= kStatusOffMap;
  // The same condition holds for null: with an empty list but off the map, the answer is no.
  EXPECT_FALSE(unit().IsTopTask(nullptr));
}

TEST_F(UnitTasksTest, RemovingATaskRemindsTheNewTopTaskOnlyWhenItChanged) {
  struct Case {
    const char* what;
    int tasks;     // on the list, task 1 on top
    int removed;   // task number
    bool notify;
    bool canTakeOrders;
    size_t reminders;
    int left;
  };
  const Case cases[] = {
      {"a lower task", 3, 2, true, true, 0, 2},
      {"the top task with another left", 3, 1, true, true, 1, 2},
      {"the top task, not notifying", 3, 1, false, true, 0, 2},
      {"the top task of a unit that cannot take orders", 2, 1, true, false, 0, 1},
      {"the last task", 1, 1, true, true, 0, 0},
      {"a task not on the list", 2, 9, true, true, 0, 2},
  };
  for (const Case& c : cases) {
    unit().tasks.Clear();
    // Adding from the highest number down leaves task 1 on top, because each one goes to the
    // front.
    for (int number = c.tasks; number >= 1; --number) {
      unit().AddTask(NewTask(number));
    }
    // Task n sits at index n - 1. Number 9 is more than the 2 tasks listed, so that case removes a
    // new task the unit never had.
    RecordingTask* removed = c.removed <= c.tasks ? static_cast<RecordingTask*>(unit().tasks[static_cast<int16_t>(c.removed - 1)])
                                                  : NewTask(c.removed);
    // A building unit takes no orders, so even a new top task gets no reminder.
    unit().orders = c.canTakeOrders ? kOrderAwaiting : kOrderBuilding;
    world.calls.clear();
    unit().RemoveTask(removed, c.notify);
    EXPECT_EQ(unit().tasks.count, c.left) << c.what;
    EXPECT_EQ(unit().tasks.FindNode(removed), nullptr) << c.what;
    // The parentheses build a log of that many equal entries, none for 0. A reminder is due only
    // if the top task went, another is left, notify is set and the unit can take orders.
    EXPECT_EQ(CallsNamed(world.calls, "QueueMoveFinished"), CallLog(c.reminders, "QueueMoveFinished(5, 0)")) << c.what;
  }
}

TEST_F(UnitTasksTest, ClearingTellsEachTaskOnceEvenWhenATaskCutsTheUnitsOtherLinks) {
  RecordingTask* first = NewTask(1);
  RecordingTask* second = NewTask(2);
  RecordingTask* watcher = NewTask(3);
  // Added before the first task, the second ends up below it and is still waiting when the first
  // is let go.
  unit().AddTask(second);
  unit().AddTask(first);
  unit().AddReferringTask(watcher);
  // The first task, let go, takes its partner task and the watcher off the unit as well.
  first->onRemove = [second, watcher](UNITINFO* left) {
    left->RemoveTask(second, true);
    left->RemoveReferringTask(watcher);
  };
  // The callback changes both lists while ClearTasks is at work, so it must not rely on a node or
  // a count from before the call.
  unit().ClearTasks();
  // The second task is told once, though its partner takes it off the list in between.
  EXPECT_EQ(CallsNamed(world.calls, "RemoveUnit"), (CallLog{"RemoveUnit(1, 5)", "RemoveUnit(2, 5)"}));
  EXPECT_EQ(unit().tasks.count, 0);
  EXPECT_EQ(unit().referring_tasks.count, 0);
  // The callback removes with notify set, yet no task may be reminded of a unit that is just
  // giving up all its tasks.
  EXPECT_TRUE(CallsNamed(world.calls, "QueueMoveFinished").empty());
}

TEST_F(UnitTasksTest, AUnitHeldOnlyByItsTaskGoesWhenTheTaskLetsGo) {
  CountedUnit::destroyed = 0;
  auto* task = new world_test::HoldingTask;
  core::SmartPointer taskHeld = task;
  {
    core::SmartPointer unitHeld = UnitWorld::Make(kTank, 0, 1, 1, 9);
    // Unit and task now refer to each other, so the end of this block drops only the test's
    // reference to the unit.
    task->Hold(Unit(unitHeld));
  }
  EXPECT_EQ(CountedUnit::destroyed, 0);  // the cycle keeps it
  // The unit can now be reached only through the task. It is destroyed before this statement is
  // over, so afterwards only the counter and the task may be looked at.
  static_cast<UNITINFO*>(task->units[0])->ClearTasks();
  EXPECT_EQ(CountedUnit::destroyed, 1);
  // Only taskHeld is left; the reference from the unit's task list went as well.
  EXPECT_EQ(task->refs, 1);
}

TEST_F(UnitTasksTest, WakingRemindsEachReferringTaskAndNotifyingTheTopTaskToo) {
  RecordingTask* watcher = NewTask(3);
  RecordingTask* escort = NewTask(4);
  unit().AddReferringTask(watcher);
  unit().AddReferringTask(escort);
  unit().WakeReferringTasks();
  // The whole log is compared, which also fixes the order: referring tasks are woken in the order
  // they were added.
  EXPECT_EQ(world.calls, (CallLog{"QueueTurnEnd(3, 1)", "QueueTurnEnd(4, 1)"}));

  world.calls.clear();
  unit().NotifyTasks(true);  // no top task
  EXPECT_EQ(world.calls, (CallLog{"QueueTurnEnd(3, 1)", "QueueTurnEnd(4, 1)"}));

  world.calls.clear();
  unit().AddTask(NewTask(1));
  unit().NotifyTasks(false);
  // The flag reaches only the top task's reminder, (5, 0). The referring tasks are woken as urgent
  // even with false, and before the top task.
  EXPECT_EQ(world.calls, (CallLog{"QueueTurnEnd(3, 1)", "QueueTurnEnd(4, 1)", "QueueMoveFinished(5, 0)"}));

  // The result tells whether the task was on the list, so removing it again is harmless and
  // returns false.
  EXPECT_TRUE(unit().RemoveReferringTask(watcher));
  EXPECT_FALSE(unit().RemoveReferringTask(watcher));
  world.calls.clear();
  unit().NotifyTasks(true);
  EXPECT_EQ(world.calls, (CallLog{"QueueTurnEnd(4, 1)", "QueueMoveFinished(5, 1)"}));
}

}  // namespace
}  // namespace world
