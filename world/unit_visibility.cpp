// Which teams see a unit, and a team's seeing or losing it.
#include "world/unit_visibility.h"

#include "world/ai_services.h"
#include "world/game_flow_services.h"
#include "world/screen_services.h"
#include "world/screen_state.h"
#include "world/sound_services.h"
#include "world/square_surface.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"
#include "world/world_map.h"

namespace world {
namespace {

constexpr int16_t kSpottingTicks = 1280;  // a sighting keeps the unit seen for a turn

// The frame bases of the units that look different while seen.
constexpr int16_t kHiddenImageBase = 0;
constexpr int16_t kApcSeenImageBase = 8;
constexpr int16_t kSubmarineSeenImageBase = 32;
constexpr int16_t kLowestSeenImageBase = 8;

constexpr int32_t kInfiltratorSpottedVoice = 2039;
constexpr int32_t kPsiSpawnSpottedVoice = 2038;
constexpr int kEnemySpottedSound = 3153;
constexpr int kOwnSubmarineDetectedSound = 2007;

// The APC, the submarines, the Infiltrator and the Psi-Spawn change their looks when seen.
bool HasHiddenImage(int type) {
  return type == kApc || IsSubmarineType(type) || type == kInfiltrator || type == kPsiSpawn;
}

// The body frame base a unit shows while some enemy sees it; -1 for units that look the same.
int16_t SeenImageBase(int type) {
  if (type == kApc) {
    return kApcSeenImageBase;
  }
  return IsSubmarineType(type) ? kSubmarineSeenImageBase : -1;
}

// Orders during which a newly seen unit raises no alarm: it is working on the spot.
bool IsQuietOrder(int32_t order) {
  return order == kOrderBuilding || order == kOrderClearing || order == kOrderMaterialsNeeded;
}

// Some team in the game other than the unit's own still sees it.
bool AnotherTeamSees(const UNITINFO& unit) {
  for (int viewer = 0; viewer < kPlayerTeams; ++viewer) {
    if (viewer != unit.team && teams[viewer].kind != kTeamNone && unit.visible_to[viewer] != 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool TeamSeesUnit(int team, const UNITINFO& unit) {
  if (team == kNeutralTeam) {
    return !IsMineType(unit.unit_type);
  }
  return IsUnitTeam(team) && unit.visible_to[team] != 0;
}

bool IsSubmerged(const UNITINFO& unit) {
  if (IsSubmarineType(unit.unit_type)) {
    return true;
  }
  return unit.unit_type == kApc && GetSquareSurface(unit.grid_x, unit.grid_y) == kSurfaceWater;
}

void UNITINFO::SetSpottedBy(int viewer) {
  if (IsUnitTeam(viewer)) {
    spotted_by[viewer] = kSpottingTicks;
  }
}

void UNITINFO::RevealToTeam(int viewer) {
  if (!IsUnitTeam(viewer) || viewer == team || (status & kStatusOffMap) != 0 || visible_to[viewer] != 0) {
    return;
  }
  visible_to[viewer] = 1;
  spotted_by[viewer] = kSpottingTicks;
  if (IsUnitTeam(team) && (teams[team].kind == kTeamLocalHuman || teams[team].kind == kTeamComputer)) {
    Services<AiServices>().QueueRetreatCheck(*this);
  }
  Invalidate();
  const int16_t seenBase = SeenImageBase(unit_type);
  if (seenBase >= 0) {
    image_base = seenBase;
    SetImageIndex(static_cast<int16_t>(angle + image_base));
  }
  Services<AiServices>().NotifyAIUnitSpotted(*this, viewer);

  const int viewingTeam = GameScreenState().ViewingTeam;
  if (viewer == viewingTeam) {
    const bool building = (flags & kStationary) != 0 && !IsMineType(unit_type);
    if (!IsQuietOrder(orders) && !building && (flags & kSelectable) != 0) {
      if (unit_type == kInfiltrator) {
        GameScreenState().deferredEvents.PlayVoice(kInfiltratorSpottedVoice, kInfiltratorSpottedVoice);
      } else if (unit_type == kPsiSpawn) {
        GameScreenState().deferredEvents.PlayVoice(kPsiSpawnSpottedVoice, kPsiSpawnSpottedVoice);
      } else {
        Services<SoundServices>().PlayInterfaceSound(kEnemySpottedSound);
      }
      Services<ScreenServices>().ShowUnitAlert(*this, kAlertInRadarRange);
    }
  } else if (team == viewingTeam && IsSubmarineType(unit_type)) {
    Services<SoundServices>().PlayInterfaceSound(kOwnSubmarineDetectedSound);
  }
  Services<GameFlowServices>().QueueUnitForReaction(*this);
  Services<AiServices>().QueueThreatUpdate(*this);
}

void UNITINFO::HideFromTeam(int viewer) {
  if (!IsUnitTeam(viewer) || viewer == team) {
    return;
  }
  // A unit still showing its seen image goes on, so that it can take its hidden one back.
  const bool showsSeenImage = HasHiddenImage(unit_type) && image_base >= kLowestSeenImageBase;
  if ((visible_to[viewer] == 0 && !showsSeenImage) || (flags & kStationary) != 0) {
    return;
  }
  visible_to[viewer] = 0;
  if (HasHiddenImage(unit_type) && !AnotherTeamSees(*this)) {
    const bool hiddenAgent =
        (unit_type == kInfiltrator || unit_type == kPsiSpawn) && orders == kOrderAwaiting && image_base == kHiddenImageBase;
    if (IsSubmerged(*this)) {
      image_base = kHiddenImageBase;
      SetImageIndex(angle);
    } else if (hiddenAgent) {
      SetImageIndex(angle);
    }
  }
  Invalidate();
  if (viewer == GameScreenState().ViewingTeam) {
    if (IsSelected(*this)) {
      GameScreenState().deferredEvents.flags |= kDeferredStatusPanel;
    }
    Services<ScreenServices>().InvalidateMinimap();
  }
}

void UNITINFO::UpdateVisibilityForTeam(int viewer) {
  if (!IsUnitTeam(viewer)) {
    return;
  }
  const bool submerged = IsSubmerged(*this);
  const bool stealthy = (status & kStatusStealthy) != 0;
  if (spotted_by[viewer] > 0 || (!submerged && !stealthy && !IsMineType(unit_type))) {
    RevealToTeam(viewer);
  } else if (submerged && CoverageAt(teams[viewer].sonarMap, grid_x, grid_y) == 0) {
    HideFromTeam(viewer);
  } else if (stealthy && CoverageAt(teams[viewer].agentMap, grid_x, grid_y) == 0) {
    HideFromTeam(viewer);
  }
}

}  // namespace world
