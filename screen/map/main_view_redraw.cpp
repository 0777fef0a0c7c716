// The main view's redraw.
#include "screen/map/main_view_redraw.h"

#include "screen/input/map_input_state.h"
#include "screen/map/build_markers.h"
#include "screen/map/dirty_rect_list.h"
#include "screen/map/map_flush.h"
#include "screen/map/map_redraw.h"
#include "screen/map/map_view.h"
#include "screen/map/selection_band.h"
#include "screen/map/unit_circles.h"
#include "screen/map/view_geometry.h"
#include "screen/messages/message_box.h"
#include "screen/screen_color.h"
#include "screen/screen_layout.h"
#include "world/ai_services.h"
#include "world/game_flow_state.h"
#include "world/screen_state.h"

namespace screen {
namespace {

// Redraws the main view when ScreenRefreshMark is set, and steps the blink colour as it goes.
// Everything that must be drawn again is first added to the dirty list, then the dirty rectangles
// are drawn, then the overlays on top, and last the result is flushed and the mark cleared.
// Marking after DrawMainDirtyRects would come too late for that frame.
constexpr int kBlinkFrames = 5;

struct Blink {
  uint16_t colour = 0;
  int frame = 0;
};

Blink& GetBlink() {
  static Blink blink;
  return blink;
}

void StepBlink() {
  Blink& blink = GetBlink();
  if (++blink.frame >= kBlinkFrames) {
    blink.frame = 0;
    // XOR with white ^ black turns either of the two into the other, and a second flip restores
    // the earlier value.
    blink.colour =
        static_cast<uint16_t>(blink.colour ^ ScreenColours().white ^ ScreenColours().black);
  }
}

// While a hot-seat turn is handed over, the screen shows nothing of the next team's map.
bool HandingOver() {
  const world::GameFlowState& flow = world::GameFlow();
  return flow.GameState == world::kGameStateStarting && flow.HotSeat != 0 &&
         flow.TurnTeam != world::GameScreenState().ViewingTeam;
}

}  // namespace

uint16_t BlinkColour() { return GetBlink().colour; }

bool& ThreatOverlayOn() {
  static bool on = false;
  return on;
}

void RedrawMainView() {
  // Must come before the test of the mark: the animation may set it, and the redraw then follows
  // in this same call.
  AnimateBuildMarkers();
  world::ScreenState& screen = world::GameScreenState();
  if (screen.ScreenRefreshMark == 0) {
    return;
  }
  // AddDirtyRect clips to the current view, so the main view has to be current before anything is
  // marked.
  const ScopedMapView main(MainMapView());
  MapInputState& input = GameMapInput();
  const bool bandShown = input.dragState == kBandDrag && !input.bandInSpyCam;
  if (input.bandNeedsRedraw && bandShown) {
    MarkBandDirty(kMapViewElement);
  }
  MarkLastCirclesDirty();
  Rect box;
  // Tested after the band and circles are marked, since they may touch the box. One overlap is
  // enough to have the whole box drawn again.
  const bool drawBox = GetMessageBoxMapRect(&box) && RectOverlapsAny(MainDirtyRects(), box);
  if (drawBox) {
    AddDirtyRect(box, MainDirtyRects());
  }
  if (!HandingOver()) {
    StepBlink();
    DrawMainDirtyRects();
    if (ThreatOverlayOn()) {
      world::Services<world::AiServices>().DrawThreatOverlay();
    }
    const WindowRect* target = GetLayoutRect(kMapViewElement);
    if (screen.SelectedUnit.Get() != nullptr && target != nullptr) {
      DrawSelectedUnitCircles(*target);
    }
    if (drawBox) {
      DrawMessageBox();
    }
    if (bandShown && target != nullptr) {
      DrawBand(*target);
    }
  }
  // Runs during a hand-over too, so the main list is emptied although its rectangles were not
  // drawn.
  FlushMapToScreen(GetMapViewGeometry().backdropDrawn);
  screen.ScreenRefreshMark = 0;
}

}  // namespace screen
