// The game screen's globals that the world model reads: who looks at the map and what is
// selected, and the screen work the world queues during the unit update. The game screen owns
// and sets them. One record, so a test resets it whole (GameScreenState() = {}).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/smart_list.h"
#include "core/smart_object.h"
#include "world/view_projection.h"

namespace world {

// Screen work queued during the unit update and carried out (then cleared) by the game screen
// after it. A later request of a kind in the same frame replaces the arguments of an earlier one.
constexpr uint32_t kDeferredStatusPanel = 0x01;  // redraw the selected unit's status panel
constexpr uint32_t kDeferredSelectUnit = 0x02;   // select the record's unit (redraws its panel)
constexpr uint32_t kDeferredMiningPanes = 0x04;  // redraw the team's mining panes
constexpr uint32_t kDeferredVoice = 0x08;        // play a voice of the record's id range
constexpr uint32_t kDeferredUnitSound = 0x10;    // play the unit sound of soundUnit
constexpr uint32_t kDeferredSoundPosition = 0x20;  // the selected unit's sound follows it
constexpr uint32_t kDeferredSelectNext = 0x40;     // move on to the next unit (auto_select)
// Redraw the selected unit's status panel and play its damage voice.
constexpr uint32_t kDeferredDamagePanel = 0x80;

class UNITINFO;

struct DeferredScreenEvents {
  // Queues the unit's sound for an event (the unit's type's sound table) with its argument.
  void QueueUnitSound(UNITINFO* soundOf, int32_t event, int32_t argument);

  uint32_t flags = 0;
  core::SmartPointer unit;  // the unit to select
  int32_t voiceFirst = 0;   // the voice's resource id range
  int32_t voiceLast = 0;
  core::SmartPointer soundUnit;  // the unit sound's unit, event and argument
  int32_t soundEvent = 0;
  int32_t soundArgument = 0;

  // Queues the selection of a unit.
  void SelectUnit(core::SmartObject* selected) {
    flags |= kDeferredSelectUnit;
    unit = selected;
  }
  // Queues a voice of the resource id range.
  void PlayVoice(int32_t first, int32_t last) {
    flags |= kDeferredVoice;
    voiceFirst = first;
    voiceLast = last;
  }
};

// The number keys 0 to 9 each recall a group.
constexpr int kGroupHotkeySlots = 10;

struct ScreenState {
  // The team whose screen is shown; 6 for an observer, who sees every unit except mines.
  uint8_t ViewingTeam = 0;
  core::SmartPointer SelectedUnit;  // the unit selected on the game screen, or null
  // The unit being placed on the map, and a second one waiting while its flag is set.
  core::SmartPointer PlacementUnit;
  core::SmartPointer PendingPlacementUnit;
  uint8_t PendingPlacementFlag = 0;
  // Per number key, the group list it recalls, or null; a group that goes is forgotten here.
  std::array<core::SmartList*, kGroupHotkeySlots> GroupHotkeySlots = {};
  uint8_t SeeAll = 0;  // debug view: every unit counts as seen; cleared at each game start
  // The overlay toggles of the game screen as the current team set them.
  uint8_t RangeOverlayOn = 0;  // the Range overlay is shown
  uint8_t ScanOverlayOn = 0;   // the Scan overlay is shown
  uint8_t FogOverlayOn = 0;    // the Fog overlay shades what the viewing team does not see
  uint8_t StatusOverlayOn = 0;  // units show their speed, shots and disabled icons
  uint8_t HitsOverlayOn = 0;    // units show a bar of their hits and shields
  uint8_t NamesOverlayOn = 0;   // units show their names
  uint8_t GridOverlayOn = 0;    // the square edges are drawn in their surface's colour
  uint8_t SurveyOverlayOn = 0;  // deposits show their amounts
  uint8_t MinimapZoom2x = 0;    // the minimap shows 56 x 56 squares doubled
  uint8_t MinimapFilterOn = 0;  // the minimap shows only armed units and constructors
  // The first square the doubled minimap shows, each 0 to 56.
  int16_t MinimapZoomOriginX = 0;
  int16_t MinimapZoomOriginY = 0;
  // Debug view: squares the viewing team's scanners do not cover are marked (1) in the layer, one
  // byte per square indexed y * map width + x; empty while the view is off.
  uint8_t DrawLineOfSight = 0;
  std::vector<uint8_t> LineOfSightLayer;
  uint8_t ScreenRefreshMark = 0;  // the screen rebuilds its overlays at the next frame
  uint8_t FullRedrawPending = 0;  // the whole map view is redrawn when the turn ends
  ViewProjection projection;  // the main map view's perspective
  MapViewPlacement placement;  // the main map view's place and scale on the screen
  DeferredScreenEvents deferredEvents;
};

ScreenState& GameScreenState();

// The unit is the one selected on the game screen.
bool IsSelected(const UNITINFO& unit);
// Queues a redraw of the status panel when the unit is the selected one.
void RefreshPanelIfSelected(const UNITINFO& unit);

}  // namespace world
