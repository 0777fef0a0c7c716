// The loading bar as the world model sees it while a world loads: it shows how far loading has
// come and goes away when the object does. The game screen provides the real one.
#pragma once

namespace world {

class LoadProgress {
 public:
  virtual ~LoadProgress() = default;
  // 0 to 100.
  virtual void SetPercent(int /*percent*/) {}
};

}  // namespace world
