// The New Game menu: stand-alone missions (Custom Game, Custom Scenarios and Campaign Game wait
// for their menus), and Cancel.
#pragma once

namespace menus {

// True when a game was played from it.
bool RunNewGameMenu();

}  // namespace menus
