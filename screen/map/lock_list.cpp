// The lock list.
#include "screen/map/lock_list.h"

#include "world/unit.h"

namespace screen {

// Holds the lock toggle and the locked-unit list as function statics; LockUnit searches the list
// first, so repeated locking adds no duplicate.
bool& LockModeOn() {
  static bool on = false;
  return on;
}

core::SmartList& LockedUnits() {
  static core::SmartList list;
  return list;
}

void LockUnit(world::UNITINFO& unit) {
  core::SmartList& list = LockedUnits();
  if (list.FindNode(&unit) == nullptr) {
    list.PushBack(&unit);
  }
}

}  // namespace screen
