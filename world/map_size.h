// The largest planet: 112 x 112 squares. Per-square records sized for any map use it.
#pragma once

namespace world {

constexpr int kMaxMapSize = 112;

}  // namespace world
