// The selection's messages and voice.
#include "screen/input/selection_messages.h"

#include <cstdio>

#include "core/setting_keys.h"
#include "core/settings.h"
#include "screen/messages/show_message.h"
#include "world/game_flow_state.h"
#include "world/screen_services.h"
#include "world/sound_services.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"
#include "world/unit_types.h"
#include "world/unit_values.h"

namespace screen {
namespace {

// Tells the player, in text and by voice, what a selected unit is doing. The messages go from
// repair through the training description to the build status, and several can follow one another
// in one selection. The voice part plays a general voice first, then goes through the unit's
// condition in order of importance and stops at the first that fits: no speed, damage, current
// order, research. Selecting a research unit can also change team data, as it clears the topic's
// finished flag.
constexpr int kTrainingGame = 1;
// Voices: the first plays at every selection, the others by what the unit does.
constexpr int kVoiceSelectFirst = 1982;
constexpr int kVoiceSelectLast = 1996;
constexpr int kVoiceNoSpeed = 1985;
constexpr int kVoiceBadlyDamaged = 1987;
constexpr int kVoiceDamaged = 1986;
constexpr int kVoiceAttacking = 1995;
constexpr int kVoicePlacingMines = 1993;
constexpr int kVoiceRemovingMines = 1994;
constexpr int kVoiceClearing = 1992;
constexpr int kVoiceBeingBuiltFirst = 1989;
constexpr int kVoiceBeingBuiltLast = 1990;
constexpr int kVoiceBuildFinished = 1991;
constexpr int kVoiceBuilding = 1984;
constexpr int kVoiceResearchFinished = 2027;
constexpr int kVoiceGroupSelected = 0;
constexpr int kLayingRemoving = 1;
constexpr int kLayingPlacing = 2;

// The names go into %s, which must not be given a null pointer, so an unnamed type becomes an
// empty string.
const char* Name(int type) {
  const char* name = world::UnitTypeName(type);
  return name != nullptr ? name : "";
}

void Show(const char* text) { ShowMessage(text, false, false, false); }

void Voice(int first, int last, int priority) {
  world::Services<world::SoundServices>().PlayVoice(first, last, priority);
}

// Gives 0 for a unit without base values, which makes PlaySelectionVoice skip the damage test.
int MaxHits(const world::UNITINFO& unit) {
  const world::UnitValues* values = unit.BaseValues();
  return values != nullptr ? values->hits : 0;
}

}  // namespace

void ShowRepairTurnsMessage(world::UNITINFO& unit) {
  char text[64];
  // Rounds up, so a part of a turn counts as a whole one: a single tick left shows 1, exactly one
  // turn's ticks also 1, and one tick more shows 2.
  const int turns = (unit.disable_timer + world::kTicksPerTurn - 1) / world::kTicksPerTurn;
  std::snprintf(text, sizeof text, "Turns to repair unit: %i.", turns);
  Show(text);
}

void ShowBuildStatusMessage(world::UNITINFO& unit) {
  char text[256];
  // These two types are taken to be clearing a site. They return before the build list is touched,
  // so the texts further down do not apply to them.
  if (unit.unit_type == world::kBulldozer || unit.unit_type == 89) {
    if (world::GameFlow().PlayMode == world::kPlayModeRealTime) {
      Show("Clearing rubble.");
    } else {
      std::snprintf(text, sizeof text, "Number of turns to clear site: %i.",
                    unit.build_time / world::kTicksPerTurn);
      Show(text);
    }
    return;
  }
  // Tested before the build list, since a finished unit waiting to be placed is found through
  // parent_unit and not through the list.
  if (unit.state == world::kStateAwaitingPlacement) {
    const auto* built = static_cast<const world::UNITINFO*>(unit.parent_unit.Get());
    const char* builtName = built != nullptr ? Name(built->unit_type) : "";
    const bool building = (unit.flags & world::kStationary) != 0;
    std::snprintf(
        text, sizeof text,
        building ? "Finished building %s.  To move the %s out of the factory, click on a square "
                   "with a symbol in it."
                 : "Finished building %s.  To move the %s out of the construction site, click on a "
                   "square with a symbol in it.",
        builtName, builtName);
    Show(text);
    return;
  }
  // Nothing in the list means no message, and it keeps At(0) below from reading an empty list.
  if (unit.build_list->length == 0) {
    return;
  }
  const auto* first = static_cast<const world::BuildEntry*>(unit.build_list->At(0));
  // Held to at least 1, as the rate is part of the divisor below.
  const int rate = unit.build_rate < 1 ? 1 : unit.build_rate;
  // Rounds up at the unit's own rate: three turns' worth of ticks at rate 2 gives 2 turns.
  const int turns =
      (unit.build_time + world::kTicksPerTurn * rate - 1) / (world::kTicksPerTurn * rate);
  // The halted case serves direct callers; ShowUnitSelectMessages does not call this for a halted
  // build.
  if (unit.orders == world::kOrderBuildHalted || unit.orders == world::kOrderMaterialsNeeded) {
    std::snprintf(text, sizeof text, "Was building %s, with %i turns to completion.",
                  Name(first->type), turns);
  } else {
    std::snprintf(text, sizeof text, "Currently building: %s.\nTurns to completion: %i.",
                  Name(first->type), turns);
  }
  Show(text);
}

void ShowUnitSelectMessages(world::UNITINFO& unit) {
  if ((unit.status & world::kStatusDisabled) != 0 && unit.team != world::kNeutralTeam) {
    ShowRepairTurnsMessage(unit);
  }
  if (core::GlobalSettings().GetSettingInt(core::SettingKey::game_file_type) == kTrainingGame) {
    world::Services<world::ScreenServices>().ShowUnitTypeDescription(unit.unit_type);
  }
  if (unit.orders == world::kOrderBuilding || unit.orders == world::kOrderClearing ||
      unit.orders == world::kOrderMaterialsNeeded) {
    ShowBuildStatusMessage(unit);
  }
}

void PlaySelectionVoice(world::UNITINFO& unit) {
  // Played for each unit whatever its condition; the more specific voice, if there is one, is
  // asked for after it.
  Voice(kVoiceSelectFirst, kVoiceSelectLast, -1);
  const bool mobile = (unit.flags & world::kMobileUnitFlags) != 0;
  // A unit that cannot move says so before any damage is considered, and nothing further is
  // played.
  if (mobile && unit.speed == 0) {
    Voice(kVoiceNoSpeed, kVoiceNoSpeed, 30);
    return;
  }
  const int maxHits = MaxHits(unit);
  // Multiplying avoids the rounding of a division. With 24 hits at most, 12 or fewer count as
  // damaged and 6 or fewer as badly damaged; 13 goes on to the orders.
  if (maxHits > 0 && unit.hits * 2 <= maxHits) {
    // The unit's own voice is preferred; the numbered damage voices stand in when PlayUnitVoice
    // returns false.
    if (!world::Services<world::SoundServices>().PlayUnitVoice(unit, kVoiceGroupSelected)) {
      if (unit.hits * 4 <= maxHits) {
        Voice(kVoiceBadlyDamaged, kVoiceBadlyDamaged, 45);
      } else {
        Voice(kVoiceDamaged, kVoiceDamaged, 40);
      }
    }
    return;
  }
  switch (unit.orders) {
    case world::kOrderAttacking:
      Voice(kVoiceAttacking, kVoiceAttacking, 50);
      return;
    case world::kOrderAwaiting:
    case world::kOrderMoving:
      if (unit.laying_state == kLayingPlacing) {
        Voice(kVoicePlacingMines, kVoicePlacingMines, 10);
        return;
      }
      if (unit.laying_state == kLayingRemoving) {
        Voice(kVoiceRemovingMines, kVoiceRemovingMines, 10);
        return;
      }
      // A plain move or wait has no voice of its own here, so it goes on to the research test and
      // the unit's own voice.
      break;
    case world::kOrderClearing:
      Voice(kVoiceClearing, kVoiceClearing, 10);
      return;
    case world::kOrderBuilding:
      // This comes first because a unit still being built also has the building order; the two
      // cases after it are for a unit that builds something else.
      if ((unit.status & world::kStatusBeingBuilt) != 0) {
        Voice(kVoiceBeingBuiltFirst, kVoiceBeingBuiltLast, 50);
      } else if (unit.state == world::kStateAwaitingPlacement) {
        Voice(kVoiceBuildFinished, kVoiceBuildFinished, 50);
      } else {
        Voice(kVoiceBuilding, kVoiceBuilding, 20);
      }
      return;
    default:
      break;
  }
  if (unit.unit_type == world::kResearchCenter || unit.unit_type == world::kResearchStations) {
    // Team and topic are both checked before they index the arrays; a negative topic is passed
    // over in silence.
    if (unit.team < world::kTeamCount && unit.research_topic >= 0 &&
        unit.research_topic < static_cast<int>(world::teams[unit.team].researchTopics.size())) {
      // A reference, so clearing it changes the team's record: the voice plays once, and not again
      // until the flag is set anew.
      uint8_t& flag = world::teams[unit.team].researchTopics[unit.research_topic].flag;
      if (flag != 0) {
        flag = 0;
        Voice(kVoiceResearchFinished, kVoiceResearchFinished, 10);
      }
    }
    return;
  }
  // Other units that do not move get no voice beyond the general one.
  if (mobile) {
    world::Services<world::SoundServices>().PlayUnitVoice(unit, kVoiceGroupSelected);
  }
}

}  // namespace screen
