// The rules of the screen's services that the world model shares with it.
#include "world/screen_services.h"

#include "core/setting_keys.h"
#include "core/settings.h"
#include "world/start_records.h"
#include "world/team_info.h"
#include "world/unit_types.h"
#include "world/unit_values.h"

namespace world {

bool ScreenServices::RunCargoMenu(int team) {
  BuildDefaultCargo(team);
  return true;
}

int16_t ScreenServices::GetBuildTurns(int type, int team) {
  const core::Settings& settings = core::GlobalSettings();
  if (settings.GetSettingInt(core::SettingKey::quick_build) != 0) {
    return 1;
  }
  // The team is range-checked before it indexes teams; a bad type or team answers 1 turn, as quick
  // building does.
  if (!IsUnitType(type) || team < 0 || team >= kTeamCount) {
    return 1;
  }
  const UnitValues* values = GetUnitValues(teams[team], type);
  int turns = values != nullptr ? values->turns : 1;
  if (teams[team].kind == kTeamComputer) {
    switch (settings.GetSettingInt(core::SettingKey::opponent)) {
      case 0:
        // Multiplying before dividing truncates only once: 10 turns become 12 here, 8 at setting 4
        // and 6 at setting 5.
        turns = turns * 5 / 4;
        break;
      case 4:
        turns = turns * 4 / 5;
        break;
      case 5:
        turns = turns * 2 / 3;
        break;
      default:
        break;
    }
  }
  // Scaling can truncate to nothing, as 1 * 2 / 3 gives 0, so the result is raised to 1.
  return static_cast<int16_t>(turns < 1 ? 1 : turns);
}

}  // namespace world
