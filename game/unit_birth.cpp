// A unit's birth.
#include "game/unit_birth.h"

#include <cassert>

#include "platform/debug_output.h"
#include "world/ai_services.h"
#include "world/deposits.h"
#include "world/game_flow_state.h"
#include "world/screen_services.h"
#include "world/screen_state.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_id_hash_table.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"
#include "world/unit_values.h"

namespace game {
namespace {

// Ids: team x 8192 + a counter that runs 1 to 8190 and wraps; peers and saves count the same.
constexpr int kIdsPerTeam = 8192;
// Stopping at 8190 keeps each id within its team's block: team 2 runs from 16385 to 24574, and
// team 3 begins at 24577.
constexpr int kLastIdCounter = 8190;
constexpr uint8_t kLastSerial = 255;

constexpr int kGoldMiningStation = 20;
constexpr int kGoldHarvester = 69;

bool IsMiningType(int type) {
  return type == kGoldMiningStation || type == world::kMiningStation ||
         type == world::kMaterialHarvester || type == kGoldHarvester;
}

// Holders and transports start empty, whatever their values say they carry.
bool StartsEmpty(int type) {
  switch (type) {
    case 2:
    case 3:
    case 4:  // Depot, Hangar, Dock
    case 48:
    case 56:
    case 61:  // APC, Sea Transport, Air Transport
    case 70:
    case 71:
    case 72:  // Hive, Nest, Sea Pen
    case 95:
    case 103:
    case 106:  // Incubator, alien transports
      return true;
    default:
      return false;
  }
}

// Builders and the Repair Unit show their work frames below the firing frames.
bool HasWorkFrames(int type) {
  return type == world::kConstructor || type == world::kEngineer || type == world::kRepairUnit ||
         type == 86 || type == 87;
}

// Advances the team's counter before using it, so a counter of 0 gives 1. A negative counter
// restarts at 1, as does one that has reached 8190. For team 1 a counter of 5 becomes 6 and the id
// is 8198.
uint16_t NextUnitId(int team) {
  int16_t& counter = world::teams[team].unitSerial;
  counter = static_cast<int16_t>(counter >= kLastIdCounter || counter < 0 ? 1 : counter + 1);
  const auto id = static_cast<uint16_t>(team * kIdsPerTeam + counter);
  // The table is asked with a signed 16-bit id, so ids from team 4 on turn negative: 32769 is
  // looked up as -32767.
  if (world::unitIdHashTable.FindUnit(static_cast<int16_t>(id)) != nullptr) {
    // After 8190 units of one team the ids come round again; a unit that old still in play
    // shares its id with the new one.
    platform::DebugPrintf("Unit id %u of team %d is still in play\n", id, team);
    // Ends the program only where assertions are compiled in; otherwise the id is handed out all
    // the same.
    assert(!"unit id still in play");
  }
  return id;
}

// Hands out the current mark and then moves it on; 255 is followed by 1, so the wrap skips 0.
uint8_t NextSerial(int team, int type) {
  uint8_t& mark = world::teams[team].typeMarks[type];
  const uint8_t serial = mark;
  mark = static_cast<uint8_t>(mark >= kLastSerial ? 1 : mark + 1);
  return serial;
}

// The unit claims the deposits under its 2 x 2 site.
void ClaimDeposits(world::UNITINFO& unit) {
  for (int dy = 0; dy < 2; ++dy) {
    for (int dx = 0; dx < 2; ++dx) {
      if (world::MineralInfo* deposit = world::DepositAt(unit.grid_x + dx, unit.grid_y + dy)) {
        deposit->mine = &unit;
        if (deposit->kind == world::kDepositMaterial) {
          // Amounts are not added up: with two deposits of one kind under the site, the one
          // visited last sets the value.
          unit.raw_mining = deposit->amount;
        } else if (deposit->kind == world::kDepositGold) {
          unit.gold_mining = deposit->amount;
        }
      }
    }
  }
}

}  // namespace

// Builds the unit, corrects its starting values, places it and only then makes it known to the id
// table and the AI. With noId it is returned right after placing, so it claims no deposits and is
// not counted. An invalid type or team gives null before an id or serial is used up.
core::SmartPointer CreateUnit(int type, int team, int x, int y, int angle, bool noId,
                              bool noCoverage) {
  if (!world::IsUnitType(type) || !world::IsUnitTeam(team)) {
    return nullptr;
  }
  const uint16_t id = noId ? world::kNoUnitId : NextUnitId(team);
  core::SmartPointer held(new world::UNITINFO(type, team, id, angle));
  world::UNITINFO& unit = *static_cast<world::UNITINFO*>(held.Get());
  if (!noId) {
    unit.unit_id = NextSerial(team, type);
  }
  // Cargo stays for start units being placed, during build placement and for units without an id;
  // other units begin with none.
  const bool keepsCargo = world::GameFlow().GameState == kGameStatePlacingStartUnits ||
                          world::Services<world::ScreenServices>().IsBuildPlacementInProgress() ||
                          noId;
  if (!keepsCargo) {
    unit.storage = 0;
  }
  // Comes after the cargo reset, which would otherwise wipe the value set here.
  if (type == world::kInfiltrator) {
    const world::UnitValues* values = unit.BaseValues();
    unit.storage = values != nullptr ? values->agent_adjust : 0;
  } else if (type == world::kGasCloud) {
    unit.flags |= world::kHovering;
  }
  if ((unit.flags & world::kExploding) != 0) {
    unit.SetOrder(world::kOrderExploding, 0);
    unit.image_base = unit.image_index;
  }
  if (!noId) {
    // Overrides keepsCargo for units with an id, so a Depot placed among the start units is
    // emptied too.
    if (StartsEmpty(type)) {
      unit.storage = 0;
    }
    if (HasWorkFrames(type)) {
      // The work frames end just below the firing frames: a firing base of 16 gives a maximum of
      // 15.
      unit.image_index_max = static_cast<int16_t>(unit.firing_image_base - 1);
    }
  }
  if ((unit.flags & world::kTurretSprite) != 0) {
    unit.SetTurretAngle(unit.angle, false);
  }
  if ((unit.flags & world::kSpinningTurret) != 0) {
    unit.StartSpinningTurret();
  }
  // Placing comes before the deposits are claimed, because ClaimDeposits works from the unit's
  // grid position.
  unit.PlaceAt(x, y, noCoverage);
  if (noId) {
    return held;
  }
  if (IsMiningType(type)) {
    ClaimDeposits(unit);
  }
  const auto* selected =
      static_cast<const world::UNITINFO*>(world::GameScreenState().SelectedUnit.Get());
  if (selected != nullptr &&
      (selected->unit_type == world::kMiningStation ||
       selected->unit_type == world::kMaterialHarvester) &&
      selected->team == world::GameFlow().CurrentTeam && team == selected->team) {
    world::GameScreenState().deferredEvents.flags |= world::kDeferredStatusPanel;
  }
  // The unit enters the table before the AI hears of it, so it can already be looked up by id
  // during the notice.
  world::unitIdHashTable.AddUnit(&unit);
  world::AiServices& ai = world::Services<world::AiServices>();
  ai.NotifyAIUnitAdded(unit);
  ai.AddUnitCount(team, type);
  return held;
}

// Makes a unit without an id, so the AI is not told of it, no unit count changes and it keeps its
// cargo. The parent is set and the team can see the unit before it joins the list; with a null
// list the caller gets it in no list from here.
core::SmartPointer CreateUnitAt(core::SmartList* list, int type, int team, int x, int y,
                                world::UNITINFO* parent) {
  core::SmartPointer held = CreateUnit(type, team, x, y, 0, true);
  auto* unit = static_cast<world::UNITINFO*>(held.Get());
  if (unit == nullptr) {
    return held;
  }
  unit->SetParent(parent);
  unit->RevealToTeam(team);
  if (list != nullptr) {
    list->PushBack(unit);
  }
  return held;
}

}  // namespace game
