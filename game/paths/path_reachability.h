// Which squares a unit can reach at all, by the cost map of its request kind: a flood fill, made
// on the first question and kept for the later ones.
#pragma once

#include <cstdint>
#include <memory>

#include "core/smart_object.h"
#include "world/game_flow_services.h"
#include "world/point.h"

namespace game {

class ByteMap;

class PathReachability : public world::SquareReachability {
 public:
  // From the unit's square, or its carrier's for a unit inside one. With a carrier type (-1 for
  // none) a land unit may also go where a carrier of that type takes it.
  PathReachability(world::UNITINFO& unit, uint32_t flags, int danger, int carrierType);
  ~PathReachability() override;

  // The flood reached the square, and the unit may stand there without the carrier.
  bool IsReachable(uint32_t square) override;

 private:
  void FillFloodMap();

  world::Point start_;
  std::unique_ptr<ByteMap> flood_;
  core::SmartPointer unit_;
  uint32_t flags_;
  int32_t danger_;
  int32_t carrierType_;
};

}  // namespace game
