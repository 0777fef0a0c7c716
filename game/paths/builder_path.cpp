// Builder paths: the turning of a unit at work, and the saved forms.
#include "game/paths/builder_path.h"

#include "core/setting_keys.h"
#include "core/settings.h"
#include "core/smart_file_reader.h"
#include "core/smart_file_writer.h"
#include "core/text_file_writer.h"
#include "core/text_structure.h"
#include "game/directions.h"
#include "world/directions.h"
#include "world/screen_state.h"
#include "world/unit.h"
#include "world/unit_screen_events.h"

namespace game {

// Keeps a unit at work turning without leaving its square, and saves and loads the step it last
// turned toward. MoveStep works out a fresh step from the unit's facing each time, so a loaded x
// and y do not steer the next turn.
core::FileObject* BuilderPath::CreateEmpty() { return new BuilderPath; }

void BuilderPath::FileLoad(core::SmartFileReader& reader) {
  int16_t readX = 0;
  int16_t readY = 0;
  reader.ReadShort(&readX);
  reader.ReadShort(&readY);
  // A failed read leaves x and y as they were.
  if (!reader.Failed()) {
    x = readX;
    y = readY;
  }
}

void BuilderPath::FileSave(core::SmartFileWriter& writer) {
  writer.WriteShort(x);
  writer.WriteShort(y);
}

void BuilderPath::TextLoad(core::TextStructure& structure) {
  x = static_cast<int16_t>(structure.GetIntValue("x"));
  y = static_cast<int16_t>(structure.GetIntValue("y"));
}

void BuilderPath::TextSave(core::TextFileWriter& writer) {
  writer.WriteInteger("x", x);
  writer.WriteInteger("y", y);
}

bool BuilderPath::MoveStep(world::UNITINFO* unit) {
  if (core::GlobalSettings().GetSettingInt(core::SettingKey::effects) != 0) {
    unit->Invalidate();
  }
  if (!world::IsNetworkGame() && !unit->IsSeenOnScreen()) {
    return false;
  }
  // Facing 1, for example, asks for the step of direction 3; as the facing follows, the target
  // moves on ahead of it.
  const world::Point step = world::DirectionStep(unit->angle + 2);
  x = step.x;
  y = step.y;
  unit->TurnTowards(DirectionFromDelta(x, y));
  return false;
}

}  // namespace game
