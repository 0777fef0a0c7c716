// Game flow's answers to the world model.
#include "game/world_game_flow_services.h"

#include "game/game_main.h"
#include "screen/unit_type_graphics.h"
#include "world/unit.h"

namespace game {

void WorldGameFlowServices::SetUnitTypeTables(world::UNITINFO& unit) {
  if (!world::IsUnitType(unit.unit_type)) {
    return;
  }
  world::UnitTypeInfo& type = world::UnitTypes[unit.unit_type];
  screen::LoadUnitTypeGraphics(type, unit.unit_type);
  unit.sound_table = type.sound_table;
}

std::string WorldGameFlowServices::ProgramFolder() { return game::ProgramFolder(); }

}  // namespace game
