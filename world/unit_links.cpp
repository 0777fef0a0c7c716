// What ties a unit to other units and how those ties are cut: its unit links, its group and herd
// lists and its activation list. Cutting them is what lets a unit go, since each of them holds it
// in a reference cycle.
#include "world/unit.h"

#include <memory>

#include "world/screen_services.h"

namespace world {

void UNITINFO::ClearUnitLinks() {
  parent_unit = nullptr;
  first_link = nullptr;
  second_link = nullptr;
  controlled_unit = nullptr;
}

void UNITINFO::DropOutOfGroup() {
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

void UNITINFO::CreateGroupList() {
  // A unit still in its old group would stay a member there, held by a list it no longer knows.
  LeaveGroup();
  group_list = new core::SmartList;
}

void UNITINFO::MoveToGroupFront() {
  core::ListNode* node = group_list != nullptr ? group_list->FindNode(this) : nullptr;
  if (node == nullptr || node == group_list->Head()) {
    return;
  }
  const core::SmartPointer keep(this);
  group_list->Unlink(node);
  group_list->PushFront(this);
}

void UNITINFO::MoveToGroupEnd() {
  core::ListNode* node = group_list != nullptr ? group_list->FindNode(this) : nullptr;
  if (node == nullptr || node == group_list->Tail()) {
    return;
  }
  const core::SmartPointer keep(this);
  group_list->Unlink(node);
  group_list->PushBack(this);
}

void UNITINFO::CreateActivationList() { activation_list = std::make_shared<core::SmartList>(); }

void UNITINFO::SetParent(UNITINFO* parent) { parent_unit = parent; }

void UNITINFO::JoinGroup(UNITINFO& leader) {
  if (leader.group_list == nullptr) {
    leader.CreateGroupList();
    if (&leader != this) {
      leader.JoinGroup(leader);
    }
  }
  group_list = leader.group_list;
  group_list->PushBack(this);
  targeting_mode = 0;
  enter_mode = 0;
  cursor = 0;
}

void UNITINFO::CreateLinkList() { link_list = new core::SmartList; }

void UNITINFO::JoinLinkList(UNITINFO& other) {
  if (other.link_list == nullptr) {
    other.CreateLinkList();
    if (&other != this) {
      other.JoinLinkList(other);
    }
  }
  link_list = other.link_list;
  link_list->PushBack(this);
}

void UNITINFO::LeaveLinkList() {
  core::SmartList* links = link_list;
  if (links == nullptr) {
    return;
  }
  // The list may hold the unit's last reference.
  const core::SmartPointer keep(this);
  links->Remove(this);
  link_list = nullptr;
  if (links->count == 1) {
    // A herd of one is no herd.
    ListUnit(links->Head())->link_list = nullptr;
    links->Clear();
  }
  if (links->count == 0) {
    delete links;
  }
}

}  // namespace world
