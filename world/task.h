// The computer player's tasks as the world model sees them: a unit's task list and its list of
// referring tasks hold them, and tell them when the unit leaves. The computer player derives its
// tasks from this class; the world model never makes one.
#pragma once

#include "core/smart_object.h"

namespace world {

class UNITINFO;

class Task : public core::SmartObject {
 public:
  // A unit offered to the task (a finished road, bridge or platform its builder made for it).
  virtual void AddUnit(UNITINFO* unit) = 0;
  // The unit has left the task (or is gone): the task lets go of it, and with it the reference
  // that the task held.
  virtual void RemoveUnit(UNITINFO* unit) = 0;
  // Queues a turn-end reminder for the task on the urgent or the normal queue, unless one is
  // pending.
  virtual void QueueTurnEnd(bool urgent) = 0;
  // The task's transport or holder took the unit in, or let it out.
  virtual void OnUnitLoaded(UNITINFO* /*holder*/, UNITINFO* /*unit*/) {}
  virtual void OnUnitUnloaded(UNITINFO* /*holder*/, UNITINFO* /*unit*/) {}
};

}  // namespace world
