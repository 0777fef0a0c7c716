// ShowUnitAlert, ReportTurnStart, AllocateTurnBuildBudget and the unit choices of the selection.
#include "screen/input/unit_reports.h"

#include <cctype>
#include <cstdio>
#include <string>

#include "os/ticks.h"
#include "screen/frame/control_buttons.h"
#include "screen/frame/game_screen.h"
#include "screen/map/map_view.h"
#include "screen/messages/message_box.h"
#include "screen/messages/show_message.h"
#include "screen/screen_color.h"
#include "world/complex.h"
#include "world/elevation.h"
#include "world/game_flow_state.h"
#include "world/point.h"
#include "world/ring_search.h"
#include "world/screen_services.h"
#include "world/sound_services.h"
#include "world/team_info.h"
#include "world/team_unit_finders.h"
#include "world/team_unit_values.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_lists.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"
#include "world/unit_types.h"

namespace screen {
namespace {

// Turns unit events, new units and the square under the mouse into text and voices for the player,
// and settles which builders work this turn and which unit the selection goes to. An alert fills
// the one shared tag first, then builds its text, and whether the unit lies in the main view
// decides if some of the voices play. The turn report and the build budget each work from one pass
// over counters or unit lists and keep nothing between calls.
constexpr int kAlertVoicePriority = 40;
constexpr int kVoiceRadar = 2012;
constexpr int kVoiceFrozenAttacked = 2035;
constexpr int kVoiceBuildingAttacked = 2046;
constexpr int kVoiceAttacked = 2009;
constexpr int kVoiceDestroyed = 2010;
constexpr int kVoiceCaptured = 2002;
constexpr int kVoiceDisabled = 2004;
constexpr int kVoiceCaptureAttemptFirst = 1997;
constexpr int kVoiceCaptureAttemptLast = 1999;
constexpr int kVoiceDisableAttempt = 1997;
constexpr int kVoiceNewUnitsAre = 2028;
constexpr int kVoiceNewUnitIs = 2029;
constexpr int kCoordinatesPane = 0;
constexpr int kHeightPane = 1;
constexpr int32_t kStateBuildingWork = 8;

// A type without a name gives an empty string, so the result can go straight to a %s.
const char* TypeName(int type) {
  const char* name = world::UnitTypeName(type);
  return name != nullptr ? name : "";
}

// A square of the unit (all four of a 2x2 one) lies in the main view's visible squares.
bool IsInMainView(const world::UNITINFO& unit) {
  const MapView& view = MainMapView();
  const int size = (unit.flags & world::kBuilding) != 0 ? 2 : 1;
  // One visible square is enough, and the view's edges count as visible. A 2x2 building at column
  // 9 is in view when view.left is 10, because its second column is 10.
  for (int dy = 0; dy < size; ++dy) {
    for (int dx = 0; dx < size; ++dx) {
      const int x = unit.grid_x + dx;
      const int y = unit.grid_y + dy;
      if (x >= view.left && x <= view.right && y >= view.top && y <= view.bottom) {
        return true;
      }
    }
  }
  return false;
}

void PlayAlertVoice(int first, int last) {
  world::Services<world::SoundServices>().PlayVoice(first, last, kAlertVoicePriority);
}

// The format must hold exactly one %s and no other conversion. A result over 159 characters is cut
// to fit the buffer rather than overrunning it.
void AppendFormatted(std::string& text, const char* format, const char* name) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, format, name);
  text += buffer;
}

}  // namespace

// The tag is created at the first call and lasts until the program ends, so each alert overwrites
// the unit and point of the one before, while the radar time carries over between alerts.
AlertTag& UnitAlertTag() {
  static AlertTag tag;
  return tag;
}

void ShowUnitAlert(world::UNITINFO& unit, int kind) {
  if (TheGameScreen().pictureSet() == kEditorPictureSet) {
    return;
  }
  AlertTag& tag = UnitAlertTag();
  tag.unit = &unit;
  // The point is copied, so it still tells where the event happened after the unit has moved on.
  tag.x = unit.x;
  tag.y = unit.y;
  const bool inView = IsInMainView(unit);
  const char* name = TypeName(unit.unit_type);
  std::string text;
  switch (kind) {
    case kAlertRadar: {
      AppendFormatted(text, "Enemy %s in radar range.", name);
      const uint32_t now = os::TickMs();
      // The unsigned difference stays right when the tick counter wraps: from 4294967000 to 5000
      // it gives 5296, which is over the gap.
      if (!inView && now - tag.lastRadarAlertMs > kRadarVoiceGapMs) {
        PlayAlertVoice(kVoiceRadar, kVoiceRadar);
      }
      // The time is stored for silent alerts too, so the gap runs from the last radar alert of
      // either sort. Alerts at 0, 3000 and 6000 ms leave the third one silent, as only 3000 ms
      // have passed.
      tag.lastRadarAlertMs = now;
      break;
    }
    case kAlertAttacked:
      // The hits left tell an attack from a destruction; both arrive as the same kind.
      if (unit.hits > 0) {
        AppendFormatted(text, "%s under attack!", name);
        if (!inView) {
          // Frozen is tested first, so a frozen building gets the frozen voice and not the
          // building one.
          const int voice = (unit.status & world::kStatusFrozen) != 0 ? kVoiceFrozenAttacked
                            : (unit.flags & world::kStationary) != 0  ? kVoiceBuildingAttacked
                                                                      : kVoiceAttacked;
          PlayAlertVoice(voice, voice);
        }
      } else {
        AppendFormatted(text, "%s has been destroyed!", name);
        if (!inView) {
          PlayAlertVoice(kVoiceDestroyed, kVoiceDestroyed);
          tag.unit = nullptr;
        }
      }
      break;
    case kAlertCaptured:
      AppendFormatted(text, "%s has been captured!", name);
      PlayAlertVoice(kVoiceCaptured, kVoiceCaptured);
      break;
    case kAlertDisabled:
      AppendFormatted(text, "%s has been disabled!", name);
      PlayAlertVoice(kVoiceDisabled, kVoiceDisabled);
      break;
    case kAlertCaptureAttempt:
      AppendFormatted(text, "Attempt to capture %s!", name);
      PlayAlertVoice(kVoiceCaptureAttemptFirst, kVoiceCaptureAttemptLast);
      break;
    case kAlertDisableAttempt:
      AppendFormatted(text, "Attempt to disable %s!", name);
      PlayAlertVoice(kVoiceDisableAttempt, kVoiceDisableAttempt);
      break;
    default:
      return;
  }
  // The hint appears only while the tag still holds a unit; the destroyed case may have emptied it
  // above.
  if (tag.unit.Get() != nullptr) {
    text += " Press F1.";
  }
  const uint32_t square = world::PackSquare(tag.x / kSquarePixels, tag.y / kSquarePixels);
  AddMessageLogEntry(text.c_str(), &unit, square);
}

void ReportTurnStart(const int16_t* counts) {
  const world::GameFlowState& flow = world::GameFlow();
  const bool realTime = flow.PlayMode == world::kPlayModeRealTime;
  std::string sentence;
  int items = 0;
  int total = 0;
  bool slowToBuild = false;
  // Types are walked from the highest down and each item is put in front, so the sentence reads in
  // ascending type order. Items C, B, A grow as "C", "B and C", "A, B and C": only the second item
  // brings the "and".
  for (int type = world::kUnitTypeCount - 1; type >= 0; --type) {
    const int count = counts[type];
    if (count <= 0) {
      continue;
    }
    char item[160];
    if (count == 1) {
      std::snprintf(item, sizeof item, "a new %s", TypeName(type));
    } else {
      const char* plural = world::UnitTypes[type].pluralName;
      std::snprintf(item, sizeof item, "%i new %s", count,
                    plural != nullptr ? plural : TypeName(type));
    }
    if (items == 0) {
      sentence = item;
    } else {
      sentence = std::string(item) + (items == 1 ? " and " : ", ") + sentence;
    }
    ++items;
    // Units are counted apart from types, since the verb and the voice follow the number of units:
    // one type with three units still takes "are".
    total += count;
    if (world::Services<world::ScreenServices>().GetBuildTurns(type, flow.CurrentTeam) > 1) {
      slowToBuild = true;
    }
  }
  std::string text;
  if (!realTime) {
    char begin[48];
    std::snprintf(begin, sizeof begin, "Begin turn %i.\n", flow.TurnNumber);
    text = begin;
  }
  if (items > 0) {
    // The cast keeps toupper defined for characters above 127. A sentence that starts with a digit
    // is left as it is.
    sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
    sentence += total == 1 ? " is" : " are";
    sentence += " available this turn.";
    text += sentence;
    // The voice needs at least one new type that takes more than one turn to build; otherwise the
    // text stands alone.
    if (slowToBuild && !realTime) {
      const int voice = total == 1 ? kVoiceNewUnitIs : kVoiceNewUnitsAre;
      world::Services<world::SoundServices>().PlayVoice(voice, voice, kAlertVoicePriority);
    }
  }
  // In real-time play without new units there is nothing to say, so no message opens.
  if (!text.empty()) {
    ShowMessage(text.c_str(), false, false, true);
  }
}

void AllocateTurnBuildBudget(int team) {
  // The range test on the team comes before the lookup in world::teams, which it protects.
  if (world::GameFlow().PlayMode == world::kPlayModeRealTime || team < 0 ||
      team >= world::kPlayerTeams || world::teams[team].kind == world::kTeamRemoteHuman) {
    return;
  }
  int budget = 0;
  if (const world::Complex* totals = world::teamUnitValues[team].Totals()) {
    // Stored material is divided by the stock scale, so that it counts in the same units as the
    // mining output and the costs per turn.
    budget = totals->material.storage / world::kStockScale;
  }
  for (core::ListNode* node = world::StationaryUnits.Head(); node != nullptr; node = node->Next()) {
    const auto* unit = static_cast<const world::UNITINFO*>(node->payload.Get());
    if (unit->team == team && (unit->unit_type == world::kMiningStation ||
                               unit->unit_type == world::kMaterialHarvester)) {
      budget += unit->raw_mining;
    }
  }
  // Mobile builders are served before stationary ones. Each list is first copied into held
  // pointers, so the walk does not depend on the list's links, and the units stay alive, while
  // orders change.
  for (const core::SmartList* list : {&world::MobileUnits, &world::StationaryUnits}) {
    std::vector<core::SmartPointer> units;
    for (core::ListNode* node = list->Head(); node != nullptr; node = node->Next()) {
      units.emplace_back(node->payload);
    }
    for (const core::SmartPointer& held : units) {
      auto* unit = static_cast<world::UNITINFO*>(held.Get());
      // Builders already waiting for materials are looked at again along with those at work, so a
      // waiting one resumes once the budget covers it.
      if (unit->team != team || unit->build_time == 0 ||
          (unit->state != world::kStateStanding && unit->state != kStateBuildingWork) ||
          (unit->orders != world::kOrderBuilding && unit->orders != world::kOrderMaterialsNeeded)) {
        continue;
      }
      const int cost = unit->GetBuildCostPerTurn();
      const bool stationary = (unit->flags & world::kStationary) != 0;
      // A builder that costs too much takes nothing, and later cheaper ones may still be paid.
      // With a budget of 10 and costs 6, 5 and 4, the first leaves 4, the second waits and the
      // third brings the budget to 0.
      if (cost > budget) {
        unit->RestoreAndSetOrder(world::kOrderMaterialsNeeded, world::kStateStanding);
        if (stationary) {
          unit->SetImageIndex(unit->image_base);
        }
      } else {
        unit->RestoreAndSetOrder(world::kOrderBuilding, kStateBuildingWork);
        if (stationary) {
          // A stationary builder shows the image after its base while it works, and the base image
          // while it waits.
          unit->SetImageIndex(static_cast<int16_t>(unit->image_base + 1));
        }
        budget -= cost;
      }
    }
  }
}

world::UNITINFO* FindUnitToSelect(int team) {
  if (world::UNITINFO* station = world::FindTeamMiningStation(team)) {
    return station;
  }
  for (const core::SmartList* list :
       {&world::MobileUnits, &world::AirborneUnits, &world::StationaryUnits}) {
    if (world::UNITINFO* first = world::FindTeamUnitInList(team, *list)) {
      return first;
    }
  }
  return nullptr;
}

bool UnitWantsOrders(const world::UNITINFO& unit) {
  constexpr uint16_t kCannotAct =
      world::kStatusDisabled | world::kStatusFrozen | world::kStatusOffMap | world::kStatusSkipped;
  // These states and orders rule the unit out whatever speed or shots it has left, so they are
  // tested first.
  if ((unit.status & kCannotAct) != 0 || unit.orders == world::kOrderExploding ||
      unit.state == world::kStateFinal || unit.orders == world::kOrderBuilding ||
      unit.orders == world::kOrderClearing || unit.orders == world::kOrderMaterialsNeeded) {
    return false;
  }
  // Speed left settles the answer without the ring search below.
  if (unit.speed > 0) {
    return true;
  }
  int16_t x = unit.grid_x;
  int16_t y = unit.grid_y;
  const int size = (unit.flags & world::kBuilding) != 0 ? 1 : 0;
  if (unit.shots > 0) {
    // A unit without base values searches with range 0.
    const int16_t range = unit.BaseValues() != nullptr ? unit.BaseValues()->range : 0;
    if (world::SearchRingsAroundSquare(unit.unit_type, const_cast<world::UNITINFO*>(&unit), x, y,
                                       range, size, world::kRingSearchTarget) != 0) {
      return true;
    }
  }
  if (unit.unit_type != world::kRepairUnit) {
    return false;
  }
  if (unit.shots == 0) {
    x = unit.grid_x;
    y = unit.grid_y;
  }
  const int reachRight = size != 0 ? 2 : 1;
  return x >= unit.grid_x - 1 && x <= unit.grid_x + reachRight && y >= unit.grid_y - 1 &&
         y <= unit.grid_y + reachRight;
}

void ShowSquareCoordinates(int x, int y) {
  char text[32];
  std::snprintf(text, sizeof text, "%i-%i", x, y);
  const uint16_t colour = ScreenColours().listText;
  TheGameScreen().PrintInPane(kCoordinatesPane, text, colour, kMessageFont);
  int height = 0;
  // Squares are shown counted from 1 but measured from 0, so "12-7" reads the centre of square
  // (11, 6). A zero coordinate would give a point off the map, and the height stays 0.
  if (x > 0 && y > 0) {
    height = world::GetElevation((x - 1) * kSquarePixels + kSquarePixels / 2,
                                 (y - 1) * kSquarePixels + kSquarePixels / 2);
  }
  // The height is padded to three digits, so 5 shows as "005".
  std::snprintf(text, sizeof text, "%3.3i", height);
  TheGameScreen().PrintInPane(kHeightPane, text, colour, kMessageFont);
}

}  // namespace screen
