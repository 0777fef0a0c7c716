// How a game or a turn starts. The menus pass them: never renumber.
#pragma once

namespace game {

constexpr int kStartNewGame = 6;   // a new game set up on a new map
constexpr int kStartNextTurn = 8;  // an ordinary turn of a running game
constexpr int kStartLoaded = 10;   // the chosen save loaded; its turn resumes where it was saved

}  // namespace game
