// Set while the team set-up menu edits a scenario: the options menu then offers every victory
// type and no starting credit.
#pragma once

namespace menus {

inline bool& ScenarioEditing() {
  static bool editing = false;
  return editing;
}

}  // namespace menus
