// The lists of stand-alone missions (game file type 8, "sce") and custom scenarios (type 9,
// "mps"), from which a game is chosen, set up and played. Until the lists are built this is the
// place the New Game menu calls: it shows nothing and answers 0, as a cancelled list does.
#pragma once

namespace menus {

constexpr int kGameFileTypeMissions = 8;
constexpr int kGameFileTypeScenarios = 9;

// 0 when the list was cancelled; 1 when a game was played from it (or, for type 9 without
// `returnAfterChoice`, chosen for the caller to start). `teamSetup` is passed on to the team
// set-up menu.
int RunGameFileList(int type, bool returnAfterChoice, bool teamSetup);

}  // namespace menus
