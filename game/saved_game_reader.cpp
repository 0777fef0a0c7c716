// Cutting the links among the units a saved game's reader read.
#include "game/saved_game_reader.h"

#include "world/unit.h"

namespace game {

void SavedGameReader::CutObjectLinks() {
  for (int16_t i = 0; i < objects.count; ++i) {
    if (auto* unit = dynamic_cast<world::UNITINFO*>(objects.At(i))) {
      unit->LeaveGroup();
      unit->LeaveLinkList();
      unit->ClearUnitLinks();
      unit->activation_list.reset();
    }
  }
}

}  // namespace game
