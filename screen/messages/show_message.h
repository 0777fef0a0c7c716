// Every text the game tells a player goes through ShowMessage: into the message box over the map,
// or into a modal dialog that holds the game until it is closed (the system's box while the game
// window does not exist). Unit events also go into the current team's message log.
#pragma once

#include <cstdint>

namespace world {
class UNITINFO;
}  // namespace world

namespace screen {

// Nothing for an empty text. With `log` the text first goes into the current team's log (screen
// message icon, no unit, square 0). Modal: a dialog with an OK button, its lines centred with
// `centred`; the mouse queue is emptied after it. Otherwise the message box.
void ShowMessage(const char* text, bool modal, bool centred, bool log);
// The form the world and the menus are written against: `kind` has no meaning, a `style` other
// than 0 centres the dialog's lines.
void ShowMessage(const char* text, int kind, int modal, int style, int log);

// A unit alert or other unit event: the text goes into the current team's log, linked to the unit
// and the packed square, and into the message box. Nothing for an empty text.
void AddMessageLogEntry(const char* text, world::UNITINFO* unit, uint32_t square);

}  // namespace screen
