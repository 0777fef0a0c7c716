// Switching a generator on and off.
#include "world/ai_services.h"
#include "world/complex.h"
#include "world/construction_rules.h"
#include "world/unit.h"
#include "world/unit_screen_events.h"
#include "world/unit_values.h"

namespace world {
namespace {

// Switches a generator by its status bit and keeps the team's power production in step, adding the
// type's power when it goes on and subtracting the same amount when it goes off. Both switches
// return early if the unit is already in the wanted state, so repeated calls can't count its power
// twice.
void ChangePowerProduction(UNITINFO& unit, int sign) {
  const UnitValues* values = unit.BaseValues();
  if (Complex* totals = unit.GetTeamComplex(); totals != nullptr && values != nullptr) {
    totals->power_production = static_cast<int16_t>(totals->power_production + sign * values->power);
  }
}

}  // namespace

void UNITINFO::PowerOn() {
  if ((status & kStatusPowerOn) != 0) {
    return;
  }
  ChangePowerProduction(*this, 1);
  status |= kStatusPowerOn;
  // The running picture directly follows the idle one, to which PowerOff returns.
  SetImageIndex(static_cast<int16_t>(image_base + 1));
  QueueSoundIfSelected(*this, kSoundBuildStarted);
  RefreshPanelIfSelected(*this);
  RefreshTotalsIfCurrent(*this);
  Services<AiServices>().SetComputerPlayerBusy("power on", team);
}

void UNITINFO::PowerOff() {
  if ((status & kStatusPowerOn) == 0) {
    return;
  }
  Services<AiServices>().SetComputerPlayerBusy("power off", team);
  // A mobile air unit goes off without the sound.
  if ((flags & kMobileAirUnit) == 0) {
    QueueSoundIfSelected(*this, kSoundBuildStopped);
  }
  ChangePowerProduction(*this, -1);
  SetImageIndex(image_base);
  status &= static_cast<uint16_t>(~kStatusPowerOn);
  RefreshPanelIfSelected(*this);
  RefreshTotalsIfCurrent(*this);
}

}  // namespace world
