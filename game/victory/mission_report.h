// The end of a decided game: the mission report (or, for a campaign mission, the briefing that
// takes its result), after which the game returns to the menus.
#pragma once

#include "screen/window_rect.h"

namespace game {

class ReportTypist;

// The report picture "ENDGAME1" and its OK button.
constexpr int kReportPicture = 3280;
constexpr int kReportButtonPlate = 1333;  // "HELPBOVL"
constexpr int kReportButtonUp = 1335;     // "HELPBUP_"
constexpr int kReportButtonDown = 1336;   // "HELPBDN_"

// The game is over: the turn clock stops, sounds stop, the screen's menus close and the cursor
// becomes the arrow; the victory voice and music (or the defeat music) start. A campaign mission
// hands its result to the briefing and sets its goals up again; any other game shows the report
// window (after telling the other players and the online server in a network game) until Enter or
// Escape, Space drawing it again. GameState becomes 3.
void ShowMissionReport(bool win);

// Draws the report into the window target with the typist: the objective, a row per team in the
// game with the columns of the victory type, outside hot seat the result, and the button's plate.
void DrawMissionReport(const screen::WindowRect& target, ReportTypist& typist, bool win);

}  // namespace game
