// The end of a unit's movement step, and the renewal of what the teams' threat maps hold of it.
#include <string>

#include "core/setting_keys.h"
#include "core/settings.h"
#include "os/trace.h"
#include "world/ai_services.h"
#include "world/game_flow_services.h"
#include "world/point.h"
#include "world/screen_services.h"
#include "world/screen_state.h"
#include "world/team_info.h"
#include "world/unit.h"

namespace world {
namespace {

constexpr int32_t kAutoMoveRetreat = 1;  // the unit withdraws by itself when threatened
// The opponent setting from which a computer team's threat map holds every enemy, seen or not,
// and from which it keeps following an enemy it once recorded.
constexpr int32_t kOpponentKnowsAll = 4;
constexpr int32_t kOpponentRemembers = 3;

}  // namespace

void UNITINFO::EndMove(bool arrived) {
  const core::SmartPointer keep(this);  // the square hash may hold its last reference
  RefreshPanelIfSelected(*this);
  velocity = 0;
  NotifyTasks(false);
  // Walkers and aircraft stand still in their first frame.
  if ((flags & kWalkingUnit) != 0 || (type_flags2 & kTypeAnimatedBody) != 0) {
    image_base = 0;
    SetImageIndex(angle);
  }
  if (IsSeenOnScreen()) {
    // The selected unit's range and scan shading move with it.
    const ScreenState& screen = GameScreenState();
    if (IsSelected(*this) || screen.RangeOverlayOn != 0 || screen.ScanOverlayOn != 0) {
      Services<ScreenServices>().InvalidateMapView();
    } else {
      Invalidate();
    }
    Services<ScreenServices>().InvalidateMinimap();
  }
  ClearDuplicateSquare();
  CentreOnSquare();
  os::Trace("move-end " + std::to_string(id) + " " + std::to_string(grid_x) + " " +
            std::to_string(grid_y) + (arrived ? " arrived" : ""));
  if (unit_type == kMinelayer || unit_type == kSeaMinelayer) {
    Services<AiServices>().NoteAIUnitOnSquare(*this);
  }
  if (arrived && core::GlobalSettings().GetSettingInt(core::SettingKey::disable_fire) == 0 &&
      (flags & kSelectable) != 0) {
    HoldFire();
    Services<GameFlowServices>().QueueUnitForReaction(*this);
  }
  if (auto_move == kAutoMoveRetreat && IsUnitTeam(team) && teams[team].kind != kTeamRemoteHuman) {
    Services<AiServices>().QueueRetreatCheck(*this);
  }
}

void UNITINFO::UpdateThreatMaps() {
  const int32_t opponent = core::GlobalSettings().GetSettingInt(core::SettingKey::opponent);
  const uint32_t square = PackSquare(grid_x, grid_y);
  for (int viewer = 0; viewer < kPlayerTeams; ++viewer) {
    const bool ownOrSeen = viewer == team || visible_to[viewer] != 0;
    bool renew = false;
    if (teams[viewer].kind == kTeamComputer) {
      const bool remembered =
          threat_records[viewer].footprint.valid != 0 && opponent >= kOpponentRemembers;
      renew = ownOrSeen || opponent >= kOpponentKnowsAll || remembered;
    } else if (teams[viewer].kind == kTeamLocalHuman) {
      renew = ownOrSeen;
    }
    if (renew) {
      Services<AiServices>().UpdateThreatRecord(*this, square, viewer);
    }
  }
}

}  // namespace world
