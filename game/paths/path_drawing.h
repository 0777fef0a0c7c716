// The way ahead of the selected unit drawn over the map: square by square along its path, an
// arrow in the colour of squares its movement points still reach this turn, the other colour
// beyond, and where the points run out the shots it would keep there.
#pragma once

namespace world {
class UNITINFO;
}  // namespace world

namespace game {

class PathDrawing {
 public:
  explicit PathDrawing(const world::UNITINFO& unit);

  // The unit's way enters square (x, y), lifted by `height`, going in `direction` at `cost`
  // quarter points.
  void Enter(int x, int y, int height, int direction, int cost);

 private:
  const world::UNITINFO& unit_;
  bool counted_;  // points count: not in real-time play
  int quarters_;  // quarter points left after the squares so far
  int lastX_;     // the last square reached with points to spare
  int lastY_;
  int lastHeight_;
  bool shotsShown_ = false;
};

}  // namespace game
