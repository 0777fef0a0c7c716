// The global unit lists: every unit in play is held by the lists its flags choose, in the order
// the drawing, the unit update, the saved game and the rules walk them. Each list holds one
// reference per entry. Also the events queued during the unit update for its end.
#pragma once

#include <array>
#include <cstdint>

#include "core/smart_list.h"
#include "world/team_info.h"

namespace world {

class UNITINFO;

// Land and sea units, and aircraft that are not in flight; new units at the front.
extern core::SmartList MobileUnits;
// Stationary units that are not ground cover (buildings, turrets, explosions, trees, flags); new
// units at the front.
extern core::SmartList StationaryUnits;
// Stationary ground cover and ground-cover projectiles, by ground-cover layer (GroundCoverLayer).
extern core::SmartList GroundCoverUnits;
// Aircraft in flight; new units at the front.
extern core::SmartList AirborneUnits;
// Projectiles that are not ground cover: the flying ones ahead of the exploding ones.
extern core::SmartList ProjectileUnits;
// Every unit of MobileUnits and StationaryUnits that is not in flight, by map position: rows from
// top to bottom and, within a row, from right to left (SortUnitIntoMapList).
extern core::SmartList MapOrderedUnits;
// The construction tapes (types 7 and 8) that mark build sites.
extern core::SmartList TapeUnits;
// A further list that only a loaded game fills; saved, loaded and torn down with the others.
extern core::SmartList SpareUnits;
// Units whose shot is being carried out.
extern core::SmartList FiringUnits;
// Per team 0 to 6, the units whose reaction fire is pending for the team.
extern std::array<core::SmartList, kTeamCount> TeamUnitLists;
// UnitEvents waiting for the end of the unit update pass, in the order queued.
extern core::SmartList PendingUnitEvents;

// The bits of UNITINFO::kind_lists: which of the lists a unit was put in.
constexpr uint8_t kInGroundCoverUnits = 0x01;
constexpr uint8_t kInMobileUnits = 0x02;
constexpr uint8_t kInStationaryUnits = 0x04;
constexpr uint8_t kInAirborneUnits = 0x08;
constexpr uint8_t kInProjectileUnits = 0x10;
constexpr uint8_t kInMapOrderedUnits = 0x20;

// The list of each kind_lists bit, in bit order.
struct KindList {
  uint8_t bit;
  core::SmartList* list;
};
extern const std::array<KindList, 6> KindLists;

// The ground-cover layer of a unit type, 1 (lowest) to 6: torpedoes and bubble trails, then the
// platforms, then slabs, roads, bridges and deposits, then rubble, then mines, then the rest.
int GroundCoverLayer(int type);

// Puts the unit into the lists that `flagWord` chooses, or its own flags when it is 0 (an aircraft
// landing or taking off passes its flags as they will be). The first rule that matches decides:
// land or sea unit; stationary ground cover; other stationary unit; aircraft in flight; landed
// aircraft; ground-cover projectile; other projectile; anything else goes in no list. The unit
// notes the lists in its kind_lists.
void AddUnitToLists(UNITINFO* unit, uint32_t flagWord);
// Notes in each unit's kind_lists the lists that hold it, after the lists were read from a file.
void NoteListMemberships();

// Moves the unit to its place in MapOrderedUnits (putting it there, when it was not): in front of
// the units already on its square, an exploding unit just behind the first of them. Nothing for a
// unit in flight. The list is kept
// in order by this alone: a unit that changes square is sorted anew.
void SortUnitIntoMapList(UNITINFO* unit);
// Takes the unit out of MapOrderedUnits, its node out of the index by which SortUnitIntoMapList
// finds its way: held there, the node would keep the unit alive, and the units it still links to.
// A unit leaves the map order through here (game flow's removal by kind does).
void RemoveUnitFromMapList(UNITINFO* unit);
// Lets go of the nodes by which SortUnitIntoMapList finds its way through MapOrderedUnits; the
// tear-down of the game's units calls it.
void ForgetMapOrderRows();

// Something to do to a unit at the end of the unit update pass, so that a unit's movement is not
// changed in the middle of a step.
class UnitEvent : public core::SmartObject {
 public:
  explicit UnitEvent(UNITINFO* target);
  virtual void Fire() {}

  core::SmartPointer unit;
};

// Stops a moving unit at its next square, when it still has hits: an enemy came in sight.
class UnitEventEmergencyStop : public UnitEvent {
 public:
  using UnitEvent::UnitEvent;
  void Fire() override;
};

}  // namespace world
