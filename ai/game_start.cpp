// StartComputerPlayer.
#include "ai/game_start.h"

#include "core/setting_keys.h"
#include "core/settings.h"
#include "game/newgame/ring_walk.h"
#include "game/newgame/start_zones.h"
#include "world/start_records.h"
#include "world/team_info.h"
#include "world/world_map.h"

namespace ai {
namespace {

// Whether the team could start on the square: a base site, and no zone overlapping a team that
// chose before it.
bool IsStartSquare(int team, world::Point square) {
  if (!game::CheckAreaSurface(square.x, square.y, game::kBaseSurfaceWanted,
                              game::kBaseSurfaceExcluded)) {
    return false;
  }
  // CheckStartZones takes team numbers, not squares, so the candidate has to stand in the team's
  // record before the comparison. A refused candidate stays there until the next one overwrites
  // it.
  world::StartRecord& record = world::startRecords[team];
  record.x = square.x;
  record.y = square.y;
  for (int other = 0; other < world::kPlayerTeams; ++other) {
    if (other != team && game::CheckStartZones(team, other) != game::kZonesApart) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool StartComputerPlayer(int team) {
  // The key is found by adding the team to red_team_name, so the team name keys must follow one
  // another in team order. The name is set even when no square is found later.
  core::GlobalSettings().SetSettingString(
      static_cast<core::SettingKey>(static_cast<int>(core::SettingKey::red_team_name) + team),
      "Computer");
  const int middleX = world::worldMap.mapWidth / 2;
  const int middleY = world::worldMap.mapHeight / 2;
  const world::Point middle{static_cast<int16_t>(middleX), static_cast<int16_t>(middleY)};
  // The middle is tried first, and the rings are walked just when it fails.
  const auto square =
      IsStartSquare(team, middle)
          ? std::optional<world::Point>(middle)
          : game::WalkRings(middleX, middleY, game::WholeMapRings(),
                            [team](world::Point p) { return IsStartSquare(team, p); });
  if (!square) {
    return false;
  }
  // The state is set on success alone; after a failure the record may still hold the last square
  // tried.
  world::startRecords[team].x = square->x;
  world::startRecords[team].y = square->y;
  world::startRecords[team].state = world::kStartChosen;
  world::BuildDefaultCargo(team);
  return true;
}

}  // namespace ai
