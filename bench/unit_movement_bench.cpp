// One frame of movement for 1000 units moving over a 112 x 112 map in real-time play: speed,
// position, height, the square hash, the copy left behind and the map-ordered list as they cross
// squares. The goal is 0.2 ms a frame; moving the same units by their pixels alone is the floor.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "core/smart_object.h"
#include "world/game_flow_state.h"
#include "world/map_hash_table.h"
#include "world/map_size.h"
#include "world/unit.h"
#include "world/unit_list_files.h"
#include "world/unit_lists.h"
#include "world/unit_orders.h"
#include "world/unit_path.h"
#include "world/unit_types.h"
#include "world/world_map.h"

namespace {

constexpr int kUnits = 1000;
constexpr int kTank = 38;
constexpr int16_t kRealTimeVelocity = 320;  // a unit of speed 16 on open ground
constexpr int16_t kFrameTicks = 10;

// Drives a unit east and west along its row for ever, turning at the map's edges.
class ShuttlePath : public world::UnitPath {
 public:
  int16_t GetTypeIndex() const override { return 0; }
  void FileLoad(core::SmartFileReader&) override {}
  void FileSave(core::SmartFileWriter&) override {}
  void TextLoad(core::TextStructure&) override {}
  void TextSave(core::TextFileWriter&) override {}
  void OnBlocked(world::UNITINFO*) override {}
  int16_t RemainingCost(world::UNITINFO*) override { return 0; }
  bool MoveStep(world::UNITINFO* unit) override {
    if (unit->grid_x >= world::kMaxMapSize - 1) {
      unit->SetAngle(6);
    } else if (unit->grid_x <= 0) {
      unit->SetAngle(2);
    }
    unit->SetOrderState(unit->orders, world::kStateMoving);
    return true;
  }
};

struct MovingField {
  MovingField() {
    world::UnitTypes = world::DefaultUnitTypes;
    world::WorldMap& map = world::worldMap;
    map.mapWidth = map.mapHeight = world::kMaxMapSize;
    map.surfaceMap.assign(world::kMaxMapSize * world::kMaxMapSize, world::kSurfaceLand);
    // Rolling ground, so that every height is interpolated.
    map.cornerHeights.resize((world::kMaxMapSize + 1) * (world::kMaxMapSize + 1));
    for (size_t i = 0; i < map.cornerHeights.size(); ++i) {
      map.cornerHeights[i] = static_cast<int16_t>((i * 37) % 97);
    }
    world::GameFlow().PlayMode = world::kPlayModeRealTime;
    world::GameFlow().GameSpeed = kFrameTicks;
    std::mt19937 random(11);
    for (int i = 0; i < kUnits; ++i) {
      auto* unit = new world::UNITINFO(kTank, i % 6, static_cast<uint16_t>(i + 1), random() % 2 == 0 ? 2 : 6);
      unit->PlaceAt(static_cast<int>(random() % world::kMaxMapSize), static_cast<int>(random() % world::kMaxMapSize),
                    true);
      unit->path = new ShuttlePath;
      unit->SetOrder(world::kOrderMoving, world::kStateAdvancing);
      unit->speed = 16;
      unit->max_velocity = unit->velocity = kRealTimeVelocity;
      // Spread over the square, as units are in the middle of a game.
      unit->pixel_fractions_moved = static_cast<int16_t>(random() % world::kMoveFractionsPerSquare);
      units.push_back(unit);
    }
  }
  ~MovingField() {
    world::DestroyGameUnits();
    world::worldMap = {};
    world::GameFlow() = {};
    world::UnitTypes = {};
  }

  // The order handler's part of one frame for every unit.
  void Frame() {
    for (world::UNITINFO* unit : units) {
      if (unit->state == world::kStateAdvancing && !unit->AdvanceOnPath()) {
        continue;
      }
      unit->ProcessMoveOrder();
    }
  }

  std::vector<world::UNITINFO*> units;  // the lists and the square hash hold them
};

void BM_MoveFrameOf1000Units(benchmark::State& state) {
  MovingField field;
  for (auto _ : state) {
    field.Frame();
  }
  state.SetItemsProcessed(state.iterations() * kUnits);
}
BENCHMARK(BM_MoveFrameOf1000Units)->Unit(benchmark::kMicrosecond);

void BM_PixelMovesOf1000Units(benchmark::State& state) {
  MovingField field;
  int direction = 1;
  for (auto _ : state) {
    for (world::UNITINFO* unit : field.units) {
      unit->MoveBy(direction * 8, 0);
    }
    direction = -direction;
  }
  state.SetItemsProcessed(state.iterations() * kUnits);
}
BENCHMARK(BM_PixelMovesOf1000Units)->Unit(benchmark::kMicrosecond);

}  // namespace
