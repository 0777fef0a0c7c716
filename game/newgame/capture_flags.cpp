// PlaceCaptureFlags and the flag sites.
#include "game/newgame/capture_flags.h"

#include <cmath>
#include <numbers>

#include "core/setting_keys.h"
#include "core/settings.h"
#include "game/newgame/ring_walk.h"
#include "game/unit_birth.h"
#include "world/random.h"
#include "world/square_surface.h"
#include "world/team_info.h"
#include "world/unit_type_ids.h"
#include "world/world_map.h"

namespace game {
namespace {

using core::SettingKey;

// Puts one neutral flag per team on a rough circle when the settings call for flags in the field.
// PlaceCaptureFlags draws a centre and steps round it by equal angles, and PlaceFlagNear turns
// each spot into a unit on the site that FindFlagSite returns. The draws come from the game's
// random generator, so their number and order decide the layout. The map's size and surfaces and
// the table of teams must be filled in beforehand.
constexpr int kCaptureTheFlag = 2;   // victory_type
constexpr int kFlagsInTheField = 1;  // flag_start
constexpr int kStationaryFlags = 1;  // flag_type
constexpr int kStationaryFlag = 133;
constexpr int kFlagCircleRadius = 35;  // squares
// The radius, the jitter and the one-square border add up to it: 35 + 6 + 1 = 42. A spot thrown as
// far out as possible still passes the bounds test of IsFlagSiteFree, so raise this along with
// either of the others.
constexpr int kFlagCentreMargin = 42;  // the centre's least distance from the map's edges
constexpr int kFlagJitter = 6;

int Setting(SettingKey key) { return core::GlobalSettings().GetSettingInt(key); }
int Random(int n) { return world::GameRandom().Choice(n); }

// One coordinate of the circle's centre: drawn between the margins, or the map's middle where the
// map is too small for them.
int CentreCoordinate(int size, bool small) {
  // With a size of 100 the draw is Random(16) + 42, which gives 42 to 57.
  return small ? size / 2 : Random(size - 2 * kFlagCentreMargin) + kFlagCentreMargin;
}

}  // namespace

bool IsFlagSiteFree(int x, int y) {
  // This test comes first so that the eight neighbours read below also lie inside the map.
  if (x < 1 || y < 1 || x > world::worldMap.mapWidth - 2 || y > world::worldMap.mapHeight - 2) {
    return false;
  }
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (world::GetSquareSurface(x + dx, y + dy) != world::kSurfaceLand) {
        return false;
      }
    }
  }
  return true;
}

std::optional<world::Point> FindFlagSite(int x, int y) {
  if (IsFlagSiteFree(x, y)) {
    return world::Point{static_cast<int16_t>(x), static_cast<int16_t>(y)};
  }
  return WalkRings(x, y, 2 * world::worldMap.mapWidth,
                   [](world::Point square) { return IsFlagSiteFree(square.x, square.y); });
}

void PlaceFlagNear(int x, int y) {
  const auto site = FindFlagSite(x, y);
  if (!site) {
    return;
  }
  const int type =
      Setting(SettingKey::flag_type) == kStationaryFlags ? kStationaryFlag : world::kMobileFlag;
  CreateUnit(type, world::kNeutralTeam, site->x, site->y, 0, false);
}

void PlaceCaptureFlags() {
  if (Setting(SettingKey::victory_type) != kCaptureTheFlag ||
      Setting(SettingKey::flag_start) != kFlagsInTheField) {
    return;
  }
  int teamsInGame = 0;
  for (int team = 0; team < world::kPlayerTeams; ++team) {
    teamsInGame += world::teams[team].kind != world::kTeamNone ? 1 : 0;
  }
  if (teamsInGame == 0) {
    return;
  }
  const int width = world::worldMap.mapWidth;
  // One short side is enough to put both coordinates in the middle.
  const int height = world::worldMap.mapHeight;
  // The draw between the margins needs a map wider and higher than both margins.
  const bool small = width <= 2 * kFlagCentreMargin || height <= 2 * kFlagCentreMargin;
  const int centreX = CentreCoordinate(width, small);
  const int centreY = CentreCoordinate(height, small);
  // Whole degrees: four teams stand 90 apart, and the first angle is drawn from 0 to 90. Any
  // remainder of the division widens the gap between the last flag and the first.
  const int spacing = 360 / teamsInGame;
  int angle = Random(spacing + 1);
  for (int flag = 0; flag < teamsInGame; ++flag) {
    const double radians = angle * std::numbers::pi / 180.0;
    // Sine goes with x and cosine with y, so angle 0 points towards larger y. The jitter is
    // Random(13) - 6, from -6 to 6, drawn separately for each coordinate.
    const int x = centreX + static_cast<int>(kFlagCircleRadius * std::sin(radians)) +
                  Random(2 * kFlagJitter + 1) - kFlagJitter;
    const int y = centreY + static_cast<int>(kFlagCircleRadius * std::cos(radians)) +
                  Random(2 * kFlagJitter + 1) - kFlagJitter;
    // On a small map the spot can fall outside the edges; IsFlagSiteFree refuses it and the ring
    // search takes over.
    PlaceFlagNear(x, y);
    angle += spacing;
  }
}

}  // namespace game
