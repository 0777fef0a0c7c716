// The missions' unit rules as a table: for each mission, which of the team's own units and which
// of the other teams' units count, and what the start puts into the goal lists and counters.
#include "game/victory/mission_unit_rule.h"

#include <initializer_list>

#include "game/victory/mission_goals.h"
#include "world/game_flow_state.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_type_ids.h"

namespace game {
namespace {

// Decides which units a campaign mission counts, from a table with one row per mission.
// MissionUnitRule drops the units that no mission counts, finds the row of the running mission,
// wraps the unit in a RuleUnit and answers the opposite of the row's `counts`: true means leave
// the unit out. With `starting` it first runs the row's `atStart`, which adds to the lists and
// counters in Missions(). So SetUpMissionGoals must come before the start, the start must ask once
// per unit, and later callers pass false.
constexpr int kFirstRuledMission = 12;
constexpr int kLastRuledMission = 49;

// What the rules look at: whose the unit is and whether it moves.
struct RuleUnit {
  world::UNITINFO& unit;
  bool own;    // a unit of CurrentTeam
  bool fixed;  // neither a land, a sea nor an air unit

  int type() const { return unit.unit_type; }
  bool Is(std::initializer_list<int> types) const {
    for (int type : types) {
      if (unit.unit_type == type) {
        return true;
      }
    }
    return false;
  }
  // Given several flags joined together, this is true when at least one of them is set.
  bool Has(uint32_t flag) const { return (unit.flags & flag) != 0; }
  // Not the same as `fixed`, which says only that no mobile flag is set: a unit can be fixed
  // without being a building.
  bool IsBuilding() const { return Has(world::kBuilding); }
};

// Unless a mission says otherwise: the team's own fixed units do not count, its mobile units and
// every unit of the other teams do.
bool General(const RuleUnit& u) { return !u.own || !u.fixed; }
bool Every(const RuleUnit&) { return true; }

// The conditional binds more loosely than &&, so the two exceptions touch the other teams only;
// CurrentTeam's units go by General.
bool OthersBuildingsButShipyardAndDock(const RuleUnit& u) {  // 13
  return u.own ? General(u) : u.IsBuilding() && !u.Is({world::kShipyard, world::kDock});
}
bool OthersMiningStations(const RuleUnit& u) {
  return u.own ? General(u) : u.type() == world::kMiningStation;
}  // 14
bool OthersFiringUnits(const RuleUnit& u) {
  return u.own ? General(u) : u.Has(world::kHasFiringSprite);
}  // 18
bool OthersRadarPods(const RuleUnit& u) {
  return u.own ? General(u) : u.type() == world::kRadarPod;
}  // 22
bool OthersBuildings(const RuleUnit& u) { return u.own ? General(u) : u.IsBuilding(); }  // 24, 39
// `u.own ||` lets every unit of CurrentTeam count, its fixed ones too, which General would leave
// out.
bool OthersGroundAttackPlanes(const RuleUnit& u) {
  return u.own || u.type() == world::kAlienGroundAttackPlane;
}  // 26
// 27: the team's buildings, standalone units, Engineers and Constructors.
bool IsMission27Unit(const RuleUnit& u) {
  return u.IsBuilding() || u.Has(world::kStandalone) ||
         u.Is({world::kEngineer, world::kConstructor});
}
// Here the narrowing falls on CurrentTeam: every unit of the other teams counts, fixed or not.
bool OwnBaseUnits(const RuleUnit& u) { return !u.own || IsMission27Unit(u); }  // 27
bool OwnApcs(const RuleUnit& u) { return !u.own || u.type() == world::kApc; }  // 28
bool OthersHarvestersAndBuilders(const RuleUnit& u) {                          // 29
  return u.own ? General(u)
               : u.Is({world::kMaterialHarvester, world::kAlienConstructor, world::kAlienEngineer});
}
bool OwnTransportsAndInfantry(const RuleUnit& u) {
  return !u.own || u.Is({world::kAirTransport, world::kInfantry});
}  // 31
// Both sides are narrowed and General is not asked, so CurrentTeam's other mobile units do not
// count either.
bool TransportsInfantryAndPods(const RuleUnit& u) {  // 32
  return u.own ? u.Is({world::kAirTransport, world::kInfantry}) : u.type() == world::kAntiAirPod;
}
bool OthersRadarPodsAndHarvesters(const RuleUnit& u) {  // 33
  return u.own ? General(u) : u.Is({world::kRadarPod, world::kMaterialHarvester});
}
// For CurrentTeam's units General comes down to !fixed as well, so this gives the same answers as
// MobileUnits. The buildings mission 34 follows are kept in buildingsLeft instead.
bool OthersMobileUnits(const RuleUnit& u) { return u.own ? General(u) : !u.fixed; }  // 34
bool OthersAlienTransports(const RuleUnit& u) {                                      // 37
  return u.own ? General(u) : u.Is({world::kAlienSeaTransport, world::kAlienAirTransport});
}
bool OthersButCommandUnitAndFixed(const RuleUnit& u) {  // 38
  return u.own || (u.type() != world::kCommandUnit && !u.fixed);
}
bool OthersPlantsAndBuilders(const RuleUnit& u) {  // 44
  return u.own ? General(u)
               : u.Is({world::kShipyard, world::kLightUnitsPlant, world::kHeavyUnitsPlant,
                       world::kAirUnitsPlant, world::kEngineer, world::kConstructor});
}
// Fixed units of the other teams count here, since only the air flag rules a unit out.
bool OthersButAircraft(const RuleUnit& u) {
  return u.own ? General(u) : !u.Has(world::kMobileAirUnit);
}  // 45
bool OthersWalkers(const RuleUnit& u) {
  return u.own ? General(u) : u.Has(world::kWalkingUnit);
}  // 46
bool OthersRadarScannersAndApcs(const RuleUnit& u) {  // 47
  return u.own || u.Is({world::kRadarStation, world::kScanner, world::kApc});
}
// A mobile unit of CurrentTeam does not count unless it also has the building flag.
bool OwnBuildings(const RuleUnit& u) { return !u.own || u.IsBuilding(); }  // 48
bool MobileUnits(const RuleUnit& u) { return !u.fixed; }                   // 49

// What the start puts into the goal lists and counters.
void StartNothing(RuleUnit&) {}
void Start15(RuleUnit& u) {
  if (u.own && u.type() == world::kInfiltrator) {
    AddToGoalListB(u.unit);
  } else if (!u.own && u.IsBuilding()) {
    // Joins by PushBack, which leaves the unit's destRect alone; only list B gives its units the
    // goal area.
    Missions().listA.PushBack(&u.unit);
  }
}
void Start17(RuleUnit& u) {
  if (u.own) {
    return;
  }
  // A Radar Pod goes into both lists: list A holds the pods alone, list C every unit of the other
  // teams that comes here.
  if (u.type() == world::kRadarPod) {
    Missions().listA.PushBack(&u.unit);
  }
  Missions().listC.PushBack(&u.unit);
}
void Start18(RuleUnit& u) {
  if (!u.own && u.type() == world::kRadarPod) {
    Missions().listC.PushBack(&u.unit);
  }
}
void Start19(RuleUnit& u) {
  if (u.own && !u.fixed) {
    AddToGoalListB(u.unit);
  }
}
void Start21(RuleUnit& u) {
  if (u.own && u.type() == world::kAirTransport) {
    AddToGoalListB(u.unit);
  }
}
void Start23(RuleUnit& u) {
  if (u.own && u.Is({world::kMissileTurret, world::kAntiAircraftTurret})) {
    AddToGoalListB(u.unit);
  }
}
// Takes Engineers and Constructors too, while OnBuilt later adds only units with the building or
// standalone flag.
void Start27(RuleUnit& u) {
  if (u.own && IsMission27Unit(u)) {
    AddToGoalListB(u.unit);
  }
}
void Start28(RuleUnit& u) {
  if (u.own && u.type() == world::kApc) {
    AddToGoalListB(u.unit);
  }
}
void Start32(RuleUnit& u) {
  if (u.own && u.type() == world::kAirTransport) {
    AddToGoalListB(u.unit);
  }
}
// Both counters start equal and OnDestroyed lowers only buildingsLeft: with 8 at the start, 3
// losses leave 8 and 5.
void Start34(RuleUnit& u) {
  if (u.own && u.IsBuilding()) {
    ++Missions().buildingsAtStart;
    ++Missions().buildingsLeft;
  }
}
void Start37(RuleUnit& u) {
  if (u.own) {
    return;
  }
  // Separate from the test below, so an Alien Sea Transport with the sea flag is both counted and
  // put into list B.
  if (u.Has(world::kMobileSeaUnit)) {
    ++Missions().seaUnitsAtStart;
    ++Missions().seaUnitsLeft;
  }
  if (u.type() == world::kAlienSeaTransport) {
    AddToGoalListB(u.unit);
  }
}
void Start47(RuleUnit& u) {
  if (!u.own && u.type() == world::kApc) {
    AddToGoalListB(u.unit);
  }
}

// A mission's row. `counts` only answers, while `atStart` may change the goal record, which is why
// it is kept for the start.
struct MissionUnitRuleRow {
  int mission;
  bool (*counts)(const RuleUnit&);
  void (*atStart)(RuleUnit&);
};

// Every mission from kFirstRuledMission to kLastRuledMission.
constexpr MissionUnitRuleRow kMissionUnitRules[] = {
    {12, General, StartNothing},
    {13, OthersBuildingsButShipyardAndDock, StartNothing},
    {14, OthersMiningStations, StartNothing},
    {15, General, Start15},
    {16, General, StartNothing},
    {17, General, Start17},
    {18, OthersFiringUnits, Start18},
    {19, General, Start19},
    {20, Every, StartNothing},
    {21, General, Start21},
    {22, OthersRadarPods, StartNothing},
    {23, General, Start23},
    {24, OthersBuildings, StartNothing},
    {25, General, StartNothing},
    {26, OthersGroundAttackPlanes, StartNothing},
    {27, OwnBaseUnits, Start27},
    {28, OwnApcs, Start28},
    {29, OthersHarvestersAndBuilders, StartNothing},
    {30, Every, StartNothing},
    {31, OwnTransportsAndInfantry, StartNothing},
    {32, TransportsInfantryAndPods, Start32},
    {33, OthersRadarPodsAndHarvesters, StartNothing},
    {34, OthersMobileUnits, Start34},
    {35, General, StartNothing},
    {36, General, StartNothing},
    {37, OthersAlienTransports, Start37},
    {38, OthersButCommandUnitAndFixed, StartNothing},
    {39, OthersBuildings, StartNothing},
    {40, Every, StartNothing},
    {41, General, StartNothing},
    {42, General, StartNothing},
    {43, General, StartNothing},
    {44, OthersPlantsAndBuilders, StartNothing},
    {45, OthersButAircraft, StartNothing},
    {46, OthersWalkers, StartNothing},
    {47, OthersRadarScannersAndApcs, Start47},
    {48, OwnBuildings, StartNothing},
    {49, MobileUnits, StartNothing},
};

// Null when no row has the number; the caller then counts the unit.
const MissionUnitRuleRow* RuleOf(int mission) {
  for (const MissionUnitRuleRow& row : kMissionUnitRules) {
    if (row.mission == mission) {
      return &row;
    }
  }
  return nullptr;
}

}  // namespace

bool MissionUnitRule(world::UNITINFO& unit, bool starting) {
  // Tested before anything else, so these units are left out in every mission and `atStart` never
  // gets to list them.
  if ((unit.flags & (world::kExploding | world::kMissileUnit | world::kTreeCover)) != 0 ||
      unit.unit_type == world::kDefensiveBlock || unit.unit_type == world::kCasting) {
    return true;
  }
  const int mission = MissionNumber();
  // Outside 12 to 49 every unit that got this far counts, and `starting` has no effect: in mission
  // 5 the answer is false for both sides.
  if (mission < kFirstRuledMission || mission > kLastRuledMission) {
    return false;
  }
  const MissionUnitRuleRow* rule = RuleOf(mission);
  if (rule == nullptr) {
    return false;
  }
  RuleUnit u{unit, unit.team == world::GameFlow().CurrentTeam,
             (unit.flags & world::kMobileUnitFlags) == 0};
  if (starting) {
    // Runs whether or not the unit counts: in mission 23 a fixed turret of CurrentTeam joins list
    // B although General leaves it out of the unit count.
    rule->atStart(u);
  }
  return !rule->counts(u);
}

}  // namespace game
