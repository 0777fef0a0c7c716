// The unit's side of its links to the computer player's tasks: the tasks that own it, the top one
// in charge, and the tasks that watch it; and the reminders that wake them.
#include "world/ai_services.h"
#include "world/task.h"
#include "world/unit.h"

namespace world {
namespace {

Task* TaskOf(const core::ListNode* node) { return static_cast<Task*>(node->payload.Get()); }

}  // namespace

Task* UNITINFO::GetTask() const { return tasks.Head() != nullptr ? TaskOf(tasks.Head()) : nullptr; }

core::ListNode* UNITINFO::FirstTaskNode() const { return tasks.Head(); }

void UNITINFO::AddTask(Task* task) { tasks.PushFront(task); }

void UNITINFO::RemoveTask(Task* task, bool notify) {
  core::ListNode* node = tasks.FindNode(task);
  if (node == nullptr) {
    return;
  }
  const Task* formerTop = GetTask();
  tasks.Unlink(node);
  const Task* top = GetTask();
  if (top != nullptr && top != formerTop && notify && Services<AiServices>().CanUnitTakeOrders(*this)) {
    Services<AiServices>().QueueMoveFinished(*this, false);
  }
}

void UNITINFO::ClearTasks() {
  // The list is emptied before any task hears of it: a task may change the unit's other links
  // meanwhile, and each must be told exactly once. A task may hold the unit's last reference.
  if (tasks.count == 0) {
    return;
  }
  const core::SmartPointer keep(this);
  const core::SmartList removed = tasks;
  tasks.Clear();
  for (core::ListNode* node = removed.Head(); node != nullptr; node = node->Next()) {
    TaskOf(node)->RemoveUnit(this);
  }
}

bool UNITINFO::IsTopTask(const Task* task) const {
  if (!Services<AiServices>().CanUnitTakeOrders(*this)) {
    return false;
  }
  return task == GetTask();
}

void UNITINFO::AddReferringTask(Task* task) { referring_tasks.PushBack(task); }

bool UNITINFO::RemoveReferringTask(Task* task) { return referring_tasks.Remove(task); }

void UNITINFO::WakeReferringTasks() {
  // A held cursor: a reminder may end a task, which takes itself off the list.
  for (core::SmartPointer node = referring_tasks.head; node != 0; core::SmartList::AdvanceCursor(node)) {
    TaskOf(static_cast<core::ListNode*>(node.Get()))->QueueTurnEnd(true);
  }
}

void UNITINFO::NotifyTasks(bool urgent) {
  WakeReferringTasks();
  if (GetTask() != nullptr) {
    Services<AiServices>().QueueMoveFinished(*this, urgent);
  }
}

}  // namespace world
