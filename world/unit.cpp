// The unit's making: the new unit, the copy, the empty unit of the class registry, and what it
// takes from its type and team.
#include "world/unit.h"

#include <algorithm>
#include <new>

#include "world/game_flow_services.h"
#include "world/game_flow_state.h"
#include "world/team_unit_values.h"
#include "world/unit_flags.h"
#include "world/unit_orders.h"
#include "world/unit_values.h"
#include "world/world_map.h"

namespace world {
namespace {

// Makes units in three ways: from a type and team, as a copy of another unit, and empty through
// CreateEmpty, which is registered here under the class name. The main constructor takes flags
// from the type and team tables and statistics from the team's current values, then derives the
// picture layout, the automatic behaviour and who sees the unit. The team's flag and values must
// therefore be set up before its units are made. Without values the unit keeps its default
// statistics, while layout, auto_fire and visibility are still set.
const core::QORRegisterClass registration("UNITINFO", &UNITINFO::typeIndex, &UNITINFO::CreateEmpty);

constexpr uint8_t kFullBrightness = 255;
constexpr int32_t kAutoFireAlways = 2;
constexpr int32_t kAutoFireOnRequest = 3;
constexpr int32_t kAutoFireNever = 0;
constexpr int32_t kAutoMoveOn = 2;

bool StartsHidden(int type) {
  return IsMineType(type) || IsSubmarineType(type) || type == kInfiltrator || type == kPsiSpawn;
}

}  // namespace

UNITINFO::UNITINFO(int type, int owner, uint16_t unitId, int facing) {
  // A bad type or team leaves the members at their defaults, and the early return also keeps the
  // table lookups below within range.
  if (!IsUnitType(type) || !IsUnitTeam(owner)) {
    return;
  }
  const UnitTypeInfo& typeInfo = UnitTypes[type];
  orders = 0;  // awaiting orders
  state = 1;
  unit_type = type;
  team = static_cast<uint8_t>(owner);
  original_team = team;
  id = unitId;
  // The unit holds on to the record that is current now; later research puts a new record into the
  // team's table and does not change this one.
  base_values = GetUnitValues(teams[owner], type);
  flags = typeInfo.flags | teamUnitValues[owner].teamFlag;
  type_flags2 = typeInfo.flags2;
  type_flags3 = typeInfo.flags3;
  if (owner == kNeutralTeam && (typeInfo.flags & kRegeneratingUnit) != 0) {
    status = kStatusDisabled;
  }
  if (type == kInfiltrator || type == kPsiSpawn) {
    status |= kStatusStealthy;
  }
  brightness = kFullBrightness;
  Services<GameFlowServices>().SetUnitTypeTables(*this);

  total_images = TypeImageFrameCount(typeInfo);
  angle = static_cast<uint8_t>(facing);
  dissipation_delay = kTicksPerTurn;
  // The layout is computed from unit_type, flags, type_flags2 and angle, so all four must be set
  // before this call.
  SetFrameLayout();

  const UnitValues* values = BaseValues();
  if (values != nullptr) {
    hits = static_cast<uint8_t>(values->hits);
    effective_hits = values->hits;
    shield_strength = values->shields;
    effective_shields = values->shields;
    effective_attack = values->attack;
    armor = values->armor;
    speed = static_cast<uint8_t>(values->speed);
    effective_speed = values->speed;
    shots = static_cast<uint8_t>(values->rounds);
    move_and_fire = values->move_and_fire;
    storage = values->storage;
    training = values->training;
    missionFlags = values->missionFlags;
    if (GameFlow().PlayMode == kPlayModeRealTime) {
      turn_delay = RealTimeTurnDelay(values->speed);
      turret_turn_delay = kTurretTurnDelay;
      // A gas cloud without rounds would divide by zero: it fires once a turn.
      if (type == kGasCloud) {
        fire_delay = static_cast<int16_t>(values->rounds > 0 ? kTicksPerTurn / values->rounds : kTicksPerTurn);
      }
    }
    auto_move = DefaultAutoMove(values->attack, values->speed);
  }
  auto_fire = DefaultAutoFire(type);
  InitVisibility();
}

// Copies the whole unit, then resets what must not carry over: name, kind_lists, the stacked
// orders, the referring tasks and the threat records. The path and waypoints are still copied
// here; MakeCopy is what drops them.
UNITINFO::UNITINFO(const UNITINFO& other) : core::TextFileObject(other), UnitData(other) {
  name.clear();
  kind_lists = 0;
  prior_orders = core::Array<UnitState>(kPriorOrderStep);
  referring_tasks.Clear();
  threat_records = {};
}

// Lays the body, turret, firing and death frames end to end. With 8 body, 8 turret and 8 firing
// frames the bases are 0, 8, 16 and 24, and at angle 3 the body shows frame 3 and the turret frame
// 11.
void UNITINFO::SetFrameLayout() {
  const FrameCounts frames = TypeFrameCounts(UnitTypes[unit_type]);
  image_base = 0;
  turret_image_base = frames.body;
  firing_image_base = static_cast<int16_t>(frames.body + frames.turret);
  death_image_base = static_cast<int16_t>(frames.body + frames.turret + frames.firing);
  image_index = angle;
  turret_image_index = static_cast<int16_t>(angle + turret_image_base);
  // With those counts a walking or animated body may run through both groups, up to frame 15; any
  // other unit at angle 3 gets 3 + 8 - 1 = 10.
  image_index_max = (flags & kWalkingUnit) != 0 || (type_flags2 & kTypeAnimatedBody) != 0
                        ? static_cast<int16_t>(frames.body + frames.turret - 1)
                        : static_cast<int16_t>(image_index + frames.body - 1);
}

void UNITINFO::SetPriorOrders(const std::vector<UnitState>& bottomUp) {
  // The array is sized to the number of saved orders, but to at least 1 so that an empty list does
  // not ask for size 0.
  core::Array<UnitState> stack(static_cast<int16_t>(std::max<size_t>(bottomUp.size(), 1)));
  for (const UnitState& saved : bottomUp) {
    stack.Append(saved);
  }
  prior_orders = stack;
  // Later growth goes by the usual step, not by the size used to build the stack.
  prior_orders.growthStep = kPriorOrderStep;
}

// Answers null instead of throwing when there is no memory for the unit, so a caller has to test
// the result.
core::FileObject* UNITINFO::CreateEmpty() { return new (std::nothrow) UNITINFO; }

core::SmartPointer UNITINFO::MakeCopy() const {
  auto* copy = new UNITINFO(*this);
  // The copy must not hold the original's path object, so it starts without a path or waypoints.
  // It still shares the original's base_values record.
  copy->path = nullptr;
  copy->waypoints.Clear();
  return copy;
}

UnitValues* UNITINFO::BaseValues() const { return static_cast<UnitValues*>(base_values.Get()); }

Complex* UNITINFO::GetTeamComplex() const {
  return team < kTeamValueTables ? teamUnitValues[team].Totals() : nullptr;
}

void UNITINFO::InitVisibility() {
  // Types that start hidden begin unseen even when revealAll is on. The owner's own entry is set
  // after the fill, which would otherwise wipe it.
  const uint8_t seen = StartsHidden(unit_type) ? 0 : (revealAll ? 1 : 0);
  visible_to.fill(seen);
  spotted_by.fill(0);
  if (team < kTeamCount) {
    visible_to[team] = 1;
  }
}

int32_t DefaultAutoFire(int type) {
  if (type == kInfiltrator || type == kEwPod) {
    return kAutoFireOnRequest;
  }
  if (IsSubmarineType(type) || type == kPsiSpawn) {
    return kAutoFireNever;
  }
  return kAutoFireAlways;
}

// Both values must be above 0: attack 10 with speed 0 gives 0, and so does speed 10 with attack 0.
int32_t DefaultAutoMove(int attack, int speed) { return attack > 0 && speed > 0 ? kAutoMoveOn : 0; }

int32_t StateAfterLoad(int32_t state) {
  return state == 4 || state == 25 || state == 27 || state == 39 ? kStateStanding : state;
}

}  // namespace world
