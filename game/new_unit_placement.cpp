// PlaceNewUnit.
#include "game/new_unit_placement.h"

#include "game/unit_birth.h"
#include "screen/frame/control_buttons.h"
#include "screen/frame/game_screen.h"
#include "world/game_flow_state.h"
#include "world/screen_services.h"
#include "world/team_economy.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_type_ids.h"
#include "world/world_map.h"

namespace game {

// Checks the request before anything is touched, creates the unit, and then does the follow-up
// work that depends on its type and team, handing back the pointer that holds it.
core::SmartPointer PlaceNewUnit(int team, int type, int x, int y) {
  if (!world::IsUnitType(type) || !world::IsUnitTeam(team) || !world::IsMapSquare(x, y)) {
    return nullptr;
  }
  const bool creature = world::IsCreatureType(type);
  // The team changes before creation, so that the unit, the totals and the selection test below
  // all go by the neutral team. The requested team has still had to pass the check above.
  if (creature) {
    team = world::kNeutralTeam;
  }
  core::SmartPointer held = CreateUnit(type, team, x, y, 0, false);
  auto* unit = static_cast<world::UNITINFO*>(held.Get());
  // Creation can fail even after the checks, and nothing below may run without a unit.
  if (unit == nullptr) {
    return held;
  }
  if (creature && world::teams[world::kNeutralTeam].kind != world::kTeamRemoteHuman) {
    unit->surveying = 1;
  }
  if (type == world::kMiningStation || type == world::kMaterialHarvester) {
    unit->UpdateMiningAmounts();
  }
  world::RecomputeTeamTotals(team);
  if (screen::TheGameScreen().pictureSet() != screen::kEditorPictureSet &&
      team == world::GameFlow().CurrentTeam) {
    world::Services<world::ScreenServices>().SelectUnit(unit);
  }
  return held;
}

}  // namespace game
