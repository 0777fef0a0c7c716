// What ties a unit to other units and how those ties are cut: its unit links and its group.
// Cutting them is what lets a unit go, since each of them holds it in a reference cycle.
#include "world/unit.h"

#include "world/screen_services.h"

namespace world {

void UNITINFO::ClearUnitLinks() {
  parent_unit = nullptr;
  first_link = nullptr;
  second_link = nullptr;
  controlled_unit = nullptr;
}

void UNITINFO::LeaveGroup() {
  core::SmartList* group = group_list;
  core::ListNode* node = group != nullptr ? group->FindNode(this) : nullptr;
  if (node == nullptr) {
    return;
  }
  // The group may hold the unit's last reference.
  const core::SmartPointer keep(this);
  group->Unlink(node);
  group_speed = 0;
  group_list = nullptr;
  if (group->count == 0) {
    Services<ScreenServices>().ForgetGroupHotkey(group);
    delete group;
  }
}

}  // namespace world
