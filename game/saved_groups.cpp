// Groups, number keys and herds in a saved game.
#include "game/saved_groups.h"

#include <vector>

#include "core/smart_file_reader.h"
#include "core/smart_file_writer.h"
#include "world/screen_state.h"
#include "world/unit.h"
#include "world/unit_id_hash_table.h"
#include "world/unit_lists.h"

namespace game {
namespace {

// How a unit belongs to one kind of shared list.
struct SharedListKind {
  // Pointers to members let one writer and one reader serve both groups and herds.
  core::SmartList* world::UNITINFO::*list;
  void (world::UNITINFO::*join)(world::UNITINFO&);
  void (world::UNITINFO::*leave)();
};

constexpr SharedListKind kGroups{&world::UNITINFO::group_list, &world::UNITINFO::JoinGroup,
                                 &world::UNITINFO::LeaveGroup};
constexpr SharedListKind kHerds{&world::UNITINFO::link_list, &world::UNITINFO::JoinLinkList,
                                &world::UNITINFO::LeaveLinkList};

// Every member points to the shared list, so the list is written only when the scan reaches the
// unit at its head; otherwise it would be saved once per member. A list of units 12, 7 and 9 is
// written at unit 12 as 3, 12, 7, 9, and units 7 and 9 are skipped.
void WriteSharedLists(core::SmartFileWriter& writer, const SharedListKind& kind) {
  for (const core::SmartList* units : {&world::MobileUnits, &world::AirborneUnits}) {
    for (core::ListNode* node = units->Head(); node != nullptr; node = node->Next()) {
      world::UNITINFO* unit = world::ListUnit(node);
      const core::SmartList* shared = unit->*kind.list;
      if (shared == nullptr || shared->Head() == nullptr || world::ListUnit(shared->Head()) != unit) {
        continue;
      }
      writer.WriteShort(shared->count);
      for (core::ListNode* member = shared->Head(); member != nullptr; member = member->Next()) {
        writer.WriteShort(world::ListUnit(member)->id);
      }
    }
  }
  // ReadSharedLists takes a zero count as the end of the section.
  writer.WriteShort(0);
}

// Looks units up by id, so they must be in unitIdHashTable before this runs. On a short file the
// lists joined so far stay joined.
bool ReadSharedLists(core::SmartFileReader& reader, const SharedListKind& kind) {
  std::vector<uint16_t> ids;
  for (;;) {
    const uint16_t count = reader.ReadShortValue();
    if (reader.Failed()) {
      return false;
    }
    if (count == 0) {
      return true;
    }
    ids.clear();
    // Testing for failure in each round keeps a damaged count, which can be as high as 65535, from
    // reading on past the end of the file.
    for (uint16_t i = 0; i < count && !reader.Failed(); ++i) {
      ids.push_back(reader.ReadShortValue());
    }
    if (reader.Failed()) {
      return false;
    }
    world::UNITINFO* leader = nullptr;
    for (uint16_t id : ids) {
      world::UNITINFO* unit = world::unitIdHashTable.FindUnit(static_cast<int16_t>(id));
      if (unit == nullptr || unit->*kind.list != nullptr) {
        continue;
      }
      // The first unit found leads and joins itself. If the ids are 12, 7, 9 and no unit 12
      // exists, unit 7 becomes the leader and 9 joins it.
      if (leader == nullptr) {
        leader = unit;
      }
      (unit->*kind.join)(*leader);
    }
    if (leader != nullptr && (leader->*kind.list)->count < 2) {
      (leader->*kind.leave)();
    }
  }
}

}  // namespace

void WriteGroups(core::SmartFileWriter& writer) { WriteSharedLists(writer, kGroups); }

bool ReadGroups(core::SmartFileReader& reader) { return ReadSharedLists(reader, kGroups); }

void WriteGroupHotkeys(core::SmartFileWriter& writer) {
  const auto& slots = world::GameScreenState().GroupHotkeySlots;
  // Slots go from the highest down, and ReadGroupHotkeys must count the same way because no slot
  // number is saved.
  for (int slot = world::kGroupHotkeySlots - 1; slot >= 0; --slot) {
    const core::SmartList* group = slots[slot];
    writer.WriteShort(group != nullptr && group->Head() != nullptr ? world::ListUnit(group->Head())->id : 0);
  }
}

// Takes each unit's group_list as it stands, so ReadGroups must have rebuilt the groups first, or
// the slots would come out empty.
bool ReadGroupHotkeys(core::SmartFileReader& reader) {
  auto& slots = world::GameScreenState().GroupHotkeySlots;
  for (int slot = world::kGroupHotkeySlots - 1; slot >= 0; --slot) {
    const uint16_t id = reader.ReadShortValue();
    world::UNITINFO* unit = id != 0 ? world::unitIdHashTable.FindUnit(static_cast<int16_t>(id)) : nullptr;
    slots[slot] = unit != nullptr ? unit->group_list : nullptr;
  }
  return !reader.Failed();
}

void WriteLinkLists(core::SmartFileWriter& writer) { WriteSharedLists(writer, kHerds); }

bool ReadLinkLists(core::SmartFileReader& reader) { return ReadSharedLists(reader, kHerds); }

}  // namespace game
