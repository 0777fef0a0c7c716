// What a unit says when it is selected: its messages (repair turns, its description in training
// games, its building or clearing) and its voice.
#pragma once

namespace world {
class UNITINFO;
}  // namespace world

namespace screen {

void ShowUnitSelectMessages(world::UNITINFO& unit);
void ShowBuildStatusMessage(world::UNITINFO& unit);
void ShowRepairTurnsMessage(world::UNITINFO& unit);
void PlaySelectionVoice(world::UNITINFO& unit);

}  // namespace screen
