// A builder's or bulldozer's work from turn to turn (or frame to frame in real time), what it pays
// in material, its pause for lack of material and the power check before a build.
#include <array>

#include "core/setting_keys.h"
#include "core/settings.h"
#include "world/ai_services.h"
#include "world/complex.h"
#include "world/construction_rules.h"
#include "world/net_services.h"
#include "world/screen_services.h"
#include "world/team_economy.h"
#include "world/unit.h"
#include "world/unit_orders.h"
#include "world/unit_screen_events.h"
#include "world/unit_values.h"

namespace world {
namespace {

// Carries a unit's building or clearing forward by a number of ticks, paying for builds from the
// material stock of the unit's complex. AdvanceWorkTurn lowers build_time and, at zero, finishes
// the work; when material runs short it pauses the build through SetMaterialsNeeded, and a later
// call resumes it once the stock allows. In a network game each of these changes is followed by a
// position packet. CheckPower stands apart: it compares a type's power draw with what the complex
// can supply and keeps its warning state in the unit's status.
constexpr int32_t kStateClearingNext = 0;    // order 10: no rubble in hand
constexpr int32_t kStateClearingMarked = 38;  // order 10: marked, the work not begun
constexpr int32_t kStatePausedCancelled = 10;  // order 26: the paused build is being cancelled
constexpr int32_t kStatePaused = 1;
// A paused build resumes only when two units of material are left over.
constexpr int32_t kResumeReserve = 2 * kStockScale;
// Position packets of a build.
constexpr int kPacketBuildPaused = 66;
constexpr int kPacketBuildFinished = 67;
constexpr int kPacketBuildResumed = 68;

bool IsWorking(const UNITINFO& unit) {
  switch (unit.orders) {
    case kOrderBuilding:
      return unit.state == kStateFactoryAtWork || unit.state == kStateBuilderAtWork;
    case kOrderClearing:
      return unit.state != kStateClearingNext && unit.state != kStateClearingMarked;
    // A paused build counts as working, since AdvanceWorkTurn must keep reaching it to try the
    // stock again.
    case kOrderMaterialsNeeded:
      return unit.state != kStatePausedCancelled;
    default:
      return false;
  }
}

// A computer team at the hardest opponent levels builds one-turn types for nothing.
bool IsFreeBuild(const UNITINFO& unit, int type) {
  if (teams[unit.team].kind != kTeamComputer ||
      core::GlobalSettings().GetSettingInt(core::SettingKey::opponent) < 4) {
    return false;
  }
  // An unknown type has no values and is paid for as usual.
  const UnitValues* values = IsUnitType(type) ? GetUnitValues(teams[unit.team], type) : nullptr;
  return values != nullptr && values->turns <= 1;
}

void SendPositionPacket(UNITINFO& unit, int packet) {
  if (IsNetworkGame()) {
    Services<NetServices>().SendUnitPositionPacket(unit, packet);
  }
}

}  // namespace

void UNITINFO::AdvanceWorkTurn(int16_t* counts, int ticks) {
  if ((status & (kStatusDisabled | kStatusFrozen)) != 0 || IsRemoteTeam(team) || !IsWorking(*this) ||
      build_time <= 0) {
    return;
  }
  Complex* totals = GetTeamComplex();
  // A rate below 1 (a damaged save) works as rate 1.
  const int rate = build_rate < 1 ? 1 : build_rate;
  const int type = GetFirstBuildType();
  int32_t step = ticks * rate;
  // The cap keeps build_time from going below zero and charges only for work still to do: 100
  // ticks at rate 2 with 150 left give a step of 150, not 200.
  step = step < build_time ? step : build_time;
  if (orders != kOrderClearing && !IsFreeBuild(*this, type) && totals != nullptr) {
    // The step counts work, not time, so dividing by the rate gives back the ticks to pay for: a
    // step of 150 at rate 2 costs 75 ticks at that rate's price.
    int32_t need = step * world::GetBuildCostPerTurn(type, rate) / rate;
    int32_t stock = totals->material.storage;
    if (orders == kOrderMaterialsNeeded) {
      stock = stock > kResumeReserve ? stock - kResumeReserve : 0;
    }
    // Too little for the fast rate: this call falls back to rate 1, with a shorter step and its
    // own price. build_rate stays as it is, so the next call tries the full rate again.
    if (stock < need && rate > 1) {
      step = ticks < build_time ? ticks : build_time;
      need = step * world::GetBuildCostPerTurn(type, 1);
    }
    if (stock < need) {
      const BuildEntry* build = FirstBuild(*this);
      // A build that passes this check goes on despite the shortage and takes just the stock
      // counted above, which for a paused build leaves the reserve untouched.
      if (build != nullptr && Services<AiServices>().CheckDepositSite(type, team, build->x, build->y)) {
        need = stock;
      } else {
        SetMaterialsNeeded();
        SendPositionPacket(*this, kPacketBuildPaused);
        return;
      }
    }
    if (orders == kOrderMaterialsNeeded) {
      if ((flags & kStationary) != 0) {
        SetImageIndex(static_cast<int16_t>(image_base + 1));
        state = kStateFactoryAtWork;
      } else {
        state = kStateBuilderAtWork;
        if (image_index < image_base + kWorkingFrames) {
          SetImageIndex(static_cast<int16_t>(image_index + kWorkingFrames));
        }
      }
      orders = kOrderBuilding;
      SendPositionPacket(*this, kPacketBuildResumed);
      // Gives back the consumption that SetMaterialsNeeded took off; the two calls must stay
      // paired or the complex's totals drift.
      ChangeBuildConsumption(*this, 1);
      RefreshStatusIfMiningStationSelected();
    }
    totals->material.storage -= need;
  }
  // Compares whole turns left before and after the step, so it must run while build_time still
  // holds the old value.
  if (IsSelected(*this) && build_time / kTicksPerTurn != (build_time - step) / kTicksPerTurn) {
    RefreshPanelIfSelected(*this);
  }
  build_time = static_cast<int16_t>(build_time - step);
  if (build_time > 0) {
    return;
  }
  build_time = 0;
  if (orders != kOrderClearing && IsUnitType(type)) {
    // A caller that passes counts gathers the finished units by type and gets no report from here;
    // without it, a single build is reported at once.
    if (counts != nullptr) {
      ++counts[type];
    } else if (teams[team].kind == kTeamLocalHuman || IsCurrentTeamUnit(*this)) {
      std::array<int16_t, kUnitTypeCount> finished = {};
      finished[type] = 1;
      Services<ScreenServices>().ReportTurnStart(finished.data());
    }
  }
  FinishWork();
  SendPositionPacket(*this, kPacketBuildFinished);
}

void UNITINFO::SetMaterialsNeeded() {
  // Without this return, a build that stays paused would have its consumption taken off again at
  // each failed try. build_time is left alone, so the work already done is kept.
  if (orders == kOrderMaterialsNeeded) {
    return;
  }
  ChangeBuildConsumption(*this, -1);
  orders = kOrderMaterialsNeeded;
  state = kStatePaused;
  if ((flags & kStationary) != 0) {
    SetImageIndex(image_base);
  } else if (IsConstructor(unit_type)) {
    ShowPlainFrame(*this);
  } else if (IsEngineer(unit_type)) {
    SetImageIndex(static_cast<int16_t>(image_index % 16));
  }
  RefreshPanelIfSelected(*this);
}

bool UNITINFO::CheckPower(int type) {
  const UnitValues* values = IsUnitTeam(team) && IsUnitType(type) ? GetUnitValues(teams[team], type) : nullptr;
  const int draw = values != nullptr ? -values->power : 0;
  Complex* totals = GetTeamComplex();
  if (draw <= 0 || totals == nullptr) {
    return true;
  }
  // With 10 usable, 8 in use and a draw of 3, the 11 needed are too many. A capacity of 10 then
  // asks for more plants, while a capacity of 12 would be enough and the message asks for
  // material.
  if (totals->power_usable < draw + totals->power_consumption) {
    // One warning until power was found again.
    if ((status & kStatusPowerOn) != 0) {
      const char* text = totals->power_capacity < draw + totals->power_consumption
                             ? "More power needed.  Build more power plants."
                             : "Power plants need more material.   Build more mining stations.";
      Services<ScreenServices>().AddMessageLogEntry(text, 0, this, PackSquare(grid_x, grid_y));
    }
    status &= static_cast<uint16_t>(~kStatusPowerOn);
    return false;
  }
  // Arms the warning again. The early return above leaves the flag alone, so a type that draws no
  // power does not.
  status |= kStatusPowerOn;
  return true;
}

}  // namespace world
