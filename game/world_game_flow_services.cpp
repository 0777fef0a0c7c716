// Game flow's answers to the world model.
#include "game/world_game_flow_services.h"

#include "game/damage.h"
#include "game/directions.h"
#include "game/move_points.h"
#include "game/orders/reaction_fire.h"
#include "game/orders/unit_scaling.h"
#include "game/paths/air_path.h"
#include "game/paths/ground_path.h"
#include "game/paths/path_manager.h"
#include "game/paths/path_reachability.h"
#include "game/paths/request_path.h"
#include "game/program_start.h"
#include "game/sight/attack_map.h"
#include "game/sight/lightning_target.h"
#include "game/sight/line_of_fire.h"
#include "game/sight/unit_scan_maps.h"
#include "game/team_threat.h"
#include "game/threat/threat_map.h"
#include "game/tree_cover_finder.h"
#include "game/unit_birth.h"
#include "game/unit_command_groups.h"
#include "game/unit_death.h"
#include "game/unit_placement.h"
#include "game/unit_update.h"
#include "game/victory/victory_counting.h"
#include "screen/unit_type_graphics.h"
#include "world/unit.h"

namespace game {

// Answers the world model's requests by handing each one to the matching game function, sometimes
// under another name. Most methods forward their arguments as they are. The others adapt them on
// the way: they check a range, narrow or convert integers, turn an int into a flag, or cut a
// SmartPointer down to a plain pointer. The class keeps no state of its own, so whatever a call
// changes lies in the unit passed in or behind the game function.
void WorldGameFlowServices::SetUnitTypeTables(world::UNITINFO& unit) {
  // The type is used as an index into UnitTypes below, so it has to be checked first; a unit of an
  // unknown type keeps the tables it had.
  if (!world::IsUnitType(unit.unit_type)) {
    return;
  }
  world::UnitTypeInfo& type = world::UnitTypes[unit.unit_type];
  screen::LoadUnitTypeGraphics(type, unit.unit_type);
  // The unit stores only the address, so the command group has to outlive every unit that points
  // to it.
  unit.handler_table = &CommandGroupOf(unit.unit_type);
  unit.sound_table = type.sound_table;
}

void WorldGameFlowServices::InitThreatMap(int team) {
  // The team is an index into the threat maps; one outside the player teams is ignored.
  if (team >= 0 && team < world::kPlayerTeams) {
    ThreatMaps()[team].Init(team);
  }
}

// The game:: is needed here and in the methods below that share a name with their function:
// without it the name would find the method itself, which would call itself without end.
std::string WorldGameFlowServices::ProgramFolder() { return game::ProgramFolder(); }

int16_t WorldGameFlowServices::ComputeDamage(const world::UNITINFO& attacker, const world::UNITINFO& target,
                                             int distance, int roll) {
  // The roll comes from the caller; this method draws no random number.
  return game::ComputeDamage(attacker, target, distance, roll);
}

int WorldGameFlowServices::DirectionFromDelta(int dx, int dy) { return game::DirectionFromDelta(dx, dy); }

int WorldGameFlowServices::ProjectileFacing(int dx, int dy, int type) {
  return game::Direction16FromDelta(dx, dy, type);
}

world::UNITINFO* WorldGameFlowServices::FindUnitAtSquare(int x, int y) { return game::FindUnitAtSquare(x, y); }

bool WorldGameFlowServices::CanThreatenTeam(world::UNITINFO& unit, int team) {
  return game::IsUnitThreatToTeam(unit, team);
}

void WorldGameFlowServices::SpendUnitMovePoints(world::UNITINFO& unit, int cost) {
  game::SpendUnitMovePoints(unit, cost);
}

void WorldGameFlowServices::RemoveUnitFromKindLists(world::UNITINFO& unit) { game::RemoveUnitFromKindLists(unit); }

void WorldGameFlowServices::RelocateUnitToPixel(world::UNITINFO& unit, int x, int y) {
  game::RelocateUnitToPixel(unit, x, y);
}

void WorldGameFlowServices::StartScaling(world::UNITINFO& unit, int state) { game::StartScaling(unit, state); }

void WorldGameFlowServices::QueueUnitForReaction(world::UNITINFO& unit) {
  game::QueueUnitForReaction(unit);
}

bool WorldGameFlowServices::IsLineOfFireClear(uint32_t from, int16_t fromHeight, uint32_t to,
                                              int16_t toHeight, int type) {
  return game::IsLineOfFireClear(from, fromHeight, to, toHeight, type);
}

void WorldGameFlowServices::UpdateUnitScanMaps(world::UNITINFO& unit, bool add) {
  game::UpdateUnitScanMaps(unit, add);
}

void WorldGameFlowServices::UpdateUnitAttackMap(world::UNITINFO& unit, bool add) {
  game::UpdateUnitAttackMap(unit, add);
}

world::UNITINFO* WorldGameFlowServices::FindLightningTarget(world::UNITINFO& bolt) {
  // The finder is a temporary that ends with this statement, so only the found pointer comes back.
  return LightningTargetFinder(bolt).Search();
}

void WorldGameFlowServices::ResetVictoryStatistics() { game::ResetVictoryStatistics(); }

void WorldGameFlowServices::OnUnitEventForVictory(int team, world::UNITINFO& unit,
                                                  world::UNITINFO* other, int kind) {
  // The second unit is a pointer where the first is a reference, so that an event can come without
  // one; it is passed on as it is, null included.
  game::OnUnitEventForVictory(team, unit, other, kind);
}

core::SmartPointer WorldGameFlowServices::MakeOneStepPath(world::UNITINFO& unit, int dx, int dy) {
  return game::MakeOneStepPath(unit, dx, dy);
}

core::SmartPointer WorldGameFlowServices::MakeAirPath(world::UNITINFO& unit) {
  return game::MakeAirPath(unit);
}

int WorldGameFlowServices::RequestPath(world::UNITINFO& unit, int mode, int flag) {
  // Any nonzero flag counts as set, and the bool answer becomes 1 or 0 for the interface.
  return game::RequestPath(unit, static_cast<uint32_t>(mode), flag != 0) ? 1 : 0;
}

bool WorldGameFlowServices::IsPathRequestQueued(world::UNITINFO& unit) {
  return game::IsPathRequestQueued(unit);
}

void WorldGameFlowServices::RequestFactoryExitPath(world::UNITINFO& unit, int x, int y) {
  // The square is narrowed to 16 bits: a coordinate of 40000 would arrive as -25536.
  game::RequestFactoryExitPath(unit,
                               world::Point{static_cast<int16_t>(x), static_cast<int16_t>(y)});
}

bool WorldGameFlowServices::CanPlaceUnitAt(world::UNITINFO& unit, int x, int y, int flags) {
  return game::CanPlaceUnitAt(unit, x, y, flags);
}

void WorldGameFlowServices::PlaceUnitAtSquare(world::UNITINFO& unit, int x, int y) {
  game::PlaceUnitAtSquare(unit, x, y);
}

void WorldGameFlowServices::CancelPathRequestsForUnit(world::UNITINFO& unit) {
  game::CancelPathRequestsForUnit(unit);
}

std::unique_ptr<world::SquareReachability> WorldGameFlowServices::MakePathReachability(
    world::UNITINFO& unit, int mode) {
  // The caller owns the object and deletes it through the base type, which therefore needs a
  // virtual destructor. The last two arguments are fixed here, so the world model can choose only
  // the unit and the mode.
  return std::make_unique<PathReachability>(unit, static_cast<uint32_t>(mode), 0, -1);
}

// The SmartPointer from game::CreateUnit ends with the return statement, so the plain pointer is
// good only while some other holder keeps the unit.
world::UNITINFO* WorldGameFlowServices::CreateUnit(int type, int team, int x, int y, int facing,
                                                   bool noId) {
  // The unit lists hold the new unit; the caller is handed a plain pointer.
  return static_cast<world::UNITINFO*>(game::CreateUnit(type, team, x, y, facing, noId).Get());
}

void WorldGameFlowServices::DestroyUnitObject(world::UNITINFO& unit) {
  game::DestroyUnitObject(unit);
}

void WorldGameFlowServices::RemoveUnitLeavingRubble(world::UNITINFO& unit, bool leaveRubble) {
  // The same function serves both cases; leaveRubble is passed on and not tested here.
  game::DestroyUnitWithRubble(unit, leaveRubble);
}

void WorldGameFlowServices::ResetUnitUpdateLists() { game::ResetOrderLists(); }

bool WorldGameFlowServices::HasWorkLeftThisTurn(world::UNITINFO& unit) {
  return game::IsUnitReadyForOrders(unit);
}

}  // namespace game
