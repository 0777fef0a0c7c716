// What the building rules share: the builder families, the frames builders show at work, and the
// bookkeeping of a job's material consumption.
#pragma once

#include <cstdint>

#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_type_ids.h"
#include "world/unit_types.h"

namespace world {

constexpr int kAlienBulldozer = 89;

constexpr bool IsConstructor(int type) { return type == kConstructor || type == kAlienConstructor; }
constexpr bool IsEngineer(int type) { return type == kEngineer || type == kAlienEngineer; }
constexpr bool IsBulldozer(int type) { return type == kBulldozer || type == kAlienBulldozer; }

// A type that takes 2 x 2 squares.
inline bool IsLargeType(int type) { return IsUnitType(type) && (UnitTypes[type].flags & kBuilding) != 0; }

// A builder's working frames follow its eight plain ones.
constexpr int16_t kWorkingFrames = 8;

// Order states of building (order 4) and of the half-square move of order 19.
constexpr int32_t kStateBuildBegins = 0;
constexpr int32_t kStateFactoryAtWork = 1;
constexpr int32_t kStateBuilderAtWork = 8;
constexpr int32_t kStateIntoSiteCentre = 31;
constexpr int32_t kStateOutOfSiteCentre = 33;

// Unit sound events of building.
constexpr int32_t kSoundBuildStarted = 15;
constexpr int32_t kSoundBuildStopped = 16;

// The cost per turn of the unit's first build at its rate goes into (sign 1) or out of (-1) its
// team's material consumption, and its mines under construction for a deposit-site type.
void ChangeBuildConsumption(UNITINFO& unit, int sign);

// The plain frame of the unit's facing.
inline void ShowPlainFrame(UNITINFO& unit) { unit.SetImageIndex(static_cast<int16_t>(unit.image_base + unit.angle)); }

// The team totals panel shows the unit's team anew when it is the current team.
void RefreshTotalsIfCurrent(const UNITINFO& unit);

// The job in hand: the first entry of the unit's list. Null for a remote team's unit (its owner's
// game decides) and for an empty list, after which the prior order comes back, sent.
const BuildEntry* FirstJobOrPriorOrder(UNITINFO& unit);

// The selected unit's status panel is redrawn when the selected unit is a mining station: it
// shows the team's material flow, which a build starting or ending changes.
void RefreshStatusIfMiningStationSelected();

}  // namespace world
