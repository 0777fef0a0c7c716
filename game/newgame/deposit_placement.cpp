// PlaceDeposits with its placers and staggered grids.
#include "game/newgame/deposit_placement.h"

#include <algorithm>

#include "core/setting_keys.h"
#include "core/settings.h"
#include "game/newgame/ring_walk.h"
#include "game/newgame/staggered_grid.h"
#include "game/newgame/start_zones.h"
#include "game/unit_birth.h"
#include "net/net_state.h"
#include "platform/debug_output.h"
#include "world/deposits.h"
#include "world/game_flow_state.h"
#include "world/random.h"
#include "world/square_surface.h"
#include "world/start_records.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_type_ids.h"
#include "world/unit_types.h"
#include "world/world_map.h"

namespace game {
namespace {

using core::SettingKey;

// Lays out a new map's mineral deposits and its opening wind from one seeded run of random draws.
// PlaceDeposits reads the settings into two placers, seeds the generator, restarts the deposit
// list and its index grid, and then places the teams' first deposits, the scattered ones and the
// concentrations. Each deposit passes through DepositPlacer::Place, which looks for a free site,
// and AddDeposit, which updates list, grid and units together. Earlier deposits take sites from
// later ones, so the order of the steps shapes the map as much as the seed does.
constexpr int kStartDepositAmount = 16;
constexpr uint8_t kNoDepositSurfaces =
    world::kSurfaceAirOnly | world::kSurfaceRough | world::kSurfaceWalkersOnly;

int Setting(SettingKey key) { return core::GlobalSettings().GetSettingInt(key); }
int Random(int n) { return world::GameRandom().Choice(n); }

}  // namespace

// The radius is a fifth of the spacing, rounded down: 27 gives 5. It limits both the search in
// Place and the jitter of the concentrations.
DepositPlacer::DepositPlacer(int32_t depositKind, int16_t lowAmount, int16_t highAmount,
                             int16_t spacing)
    : kind(depositKind),
      low(lowAmount),
      high(highAmount),
      separation(spacing),
      radius(static_cast<int16_t>(spacing / 5)) {}

void DepositPlacer::Place(int x, int y, int amount) const {
  world::Point square{static_cast<int16_t>(std::clamp(x, 0, world::worldMap.mapWidth - 1)),
                      static_cast<int16_t>(std::clamp(y, 0, world::worldMap.mapHeight - 1))};
  // The test may move `square` in from the last column or row even when it fails, so the rings
  // below start from the moved square.
  if (!IsDepositSiteFree(square)) {
    // The lambda's candidate is a copy, so a shift made by the test is lost here; that is why the
    // test is repeated on the result.
    const auto found = WalkRings(square.x, square.y, radius, [](world::Point candidate) {
      return IsDepositSiteFree(candidate);
    });
    if (!found) {
      return;
    }
    square = *found;
    IsDepositSiteFree(square);  // the site the test passed on, held inside the map
  }
  AddDeposit(square.x, square.y, kind, amount);
}

bool IsDepositSiteFree(world::Point& square) {
  // Leaves room for the site's second column and row: on a map 64 wide, x 63 becomes 62 and the
  // site covers 62 and 63.
  square.x = static_cast<int16_t>(std::min<int>(square.x, world::worldMap.mapWidth - 2));
  square.y = static_cast<int16_t>(std::min<int>(square.y, world::worldMap.mapHeight - 2));
  for (int y = square.y; y <= square.y + 1; ++y) {
    for (int x = square.x; x <= square.x + 1; ++x) {
      // Index 0 means no deposit, because record 0 of the list is a placeholder.
      if (world::worldMap.depositIndexGrid.At(x, y) != 0 ||
          (world::GetSquareSurface(x, y) & kNoDepositSurfaces) != 0) {
        return false;
      }
    }
  }
  return true;
}

void AddDeposit(int x, int y, int32_t kind, int amount) {
  // The grid holds a byte per square: record 0 and 255 deposits fill it.
  if (world::deposits.size() > world::kMaxDeposits || !world::IsMapSquare(x, y)) {
    return;
  }
  // The index is the list's size before the push, so this line must stay ahead of it; afterwards
  // the size would point one past the new record.
  world::worldMap.depositIndexGrid.Cell(x, y) = static_cast<uint8_t>(world::deposits.size());
  world::deposits.push_back({kind, world::kDepositReserve, static_cast<int16_t>(x),
                             static_cast<int16_t>(y), static_cast<uint8_t>(amount), nullptr});
  // An amount past the last picture (the settings allow it) shows the last.
  CreateUnit(kind == world::kDepositMaterial ? world::kMaterialDeposit : world::kGoldDeposit,
             world::kNeutralTeam, x, y, std::clamp(amount, 1, world::kDepositPictures) - 1, false);
}

void PlaceScatteredDeposits(const DepositPlacer& placer) {
  // The grid and the jitter follow this setting and not the placer's own separation; from the
  // placer come the kind and the search radius.
  const int separation = Setting(SettingKey::mixed_resource_seperation);
  const int spread = separation / 5;
  WalkStaggeredGrid(separation, [&](int x, int y) {
    // Amount, x and y are worked out in separate statements because C++ leaves the order of
    // evaluating arguments open, and the draws must come in the same order on every machine.
    const int amount = Random(5) + 2;
    const int px = JitterSquare(x, spread);
    const int py = JitterSquare(y, spread);
    placer.Place(px, py, amount);
  });
}

void PlaceDepositConcentrations(const DepositPlacer& placer) {
  // Needs `high` to be at least `low`, or there is nothing to draw from.
  const int range = placer.high - placer.low + 1;
  WalkStaggeredGrid(placer.separation, [&](int x, int y) {
    const int first = Random(range);
    const int second = Random(range);
    // The mean of two draws, rounded up, which favours the middle amounts. With low 3, draws of 2
    // and 5 stand for 5 and 8 and give (2 + 5 + 6 + 1) / 2 = 7. The result stays within low to
    // high.
    const int amount = (first + second + 2 * placer.low + 1) / 2;
    const int px = JitterSquare(x, placer.radius);
    const int py = JitterSquare(y, placer.radius);
    placer.Place(px, py, amount);
  });
}

void PlaceDeposits() {
  const DepositPlacer raw(world::kDepositMaterial,
                          static_cast<int16_t>(Setting(SettingKey::raw_concentrate_low)),
                          static_cast<int16_t>(Setting(SettingKey::raw_concentrate_high)),
                          static_cast<int16_t>(Setting(SettingKey::raw_concentrate_seperation)));
  const DepositPlacer gold(world::kDepositGold,
                           static_cast<int16_t>(Setting(SettingKey::gold_concentrate_low)),
                           static_cast<int16_t>(Setting(SettingKey::gold_concentrate_high)),
                           static_cast<int16_t>(Setting(SettingKey::gold_concentrate_seperation)));
  // Must come before the first draw. One draw more or less after it shifts everything that
  // follows.
  world::GameRandom().Seed(net::NetworkGameStamp);
  world::GameFlowState& flow = world::GameFlow();
  flow.WindDirection = static_cast<int16_t>(Random(8));
  flow.WindSpeed = static_cast<int16_t>(Random(3));
  flow.WindCountdown = world::kTicksPerTurn;

  // Record 0 is the placeholder that lets a grid value of 0 mean an empty square. The list and the
  // grid are restarted together, since the grid holds indices into the list.
  world::deposits.assign(1, world::MineralInfo{});
  world::worldMap.depositIndexGrid.Allocate(world::worldMap.mapWidth, world::worldMap.mapHeight);

  for (int team = 0; team < world::kPlayerTeams; ++team) {
    if (world::teams[team].kind == world::kTeamNone) {
      continue;
    }
    const world::StartRecord& record = world::startRecords[team];
    std::optional<world::Point> site = world::Point{record.x, record.y};
    // The recorded start is used if its surroundings suit a base; otherwise the nearest suitable
    // square on the rings is. Only the deposit's site moves, and the start record keeps its
    // position.
    if (!CheckAreaSurface(record.x, record.y, kBaseSurfaceWanted, kBaseSurfaceExcluded)) {
      site = WalkRings(record.x, record.y, WholeMapRings(), [](world::Point square) {
        return CheckAreaSurface(square.x, square.y, kBaseSurfaceWanted, kBaseSurfaceExcluded);
      });
    }
    if (!site) {
      platform::DebugPrintf("No site for team %d's first deposit near (%d, %d).\n", team, record.x,
                            record.y);
      // The team goes without its deposit, and the remaining teams still get theirs.
      continue;
    }
    // The amount is fixed, whatever range the settings give. Place may still shift the deposit
    // within the placer's radius when the site is taken.
    raw.Place(site->x, site->y, kStartDepositAmount);
  }
  // These come after the teams' deposits so that they cannot occupy a start site first.
  PlaceScatteredDeposits(raw);
  PlaceDepositConcentrations(raw);
  PlaceDepositConcentrations(gold);
}

}  // namespace game
