// Entering and leaving the SpyCam view.
#include "screen/map/spy_cam_view.h"

#include "screen/map/map_view.h"
#include "screen/screen_layout.h"

namespace screen {
namespace {

// Redirects map drawing into the SpyCam pane by copying the pane over layout entry 94 and making
// the flat view current, then undoing both. One shared state holds the pane, the panel's flags,
// the nesting count and the saved entry. The pane must be set before the outermost entry, since it
// is copied only then.
struct SpyCamDrawing {
  const WindowRect* pane = nullptr;
  bool shown = false;
  bool following = false;
  int nesting = 0;
  WindowRect savedEntry{};  // layout entry 94 with its pitch while the pane takes its place
};

SpyCamDrawing& State() {
  static SpyCamDrawing state;
  return state;
}

}  // namespace

void SetSpyCamPane(const WindowRect* pane) { State().pane = pane; }
const WindowRect* SpyCamPane() { return State().pane; }

bool IsSpyCamViewShown() { return State().shown; }
void SetSpyCamViewShown(bool shown) { State().shown = shown; }
bool IsSpyCamFollowingUnit() { return State().following; }
void SetSpyCamFollowingUnit(bool following) { State().following = following; }

void BeginSpyCamView() {
  SpyCamDrawing& state = State();
  WindowRect* entry = GetLayoutRect(kMapViewElement);
  // The count rises even without a layout entry, so every begin needs its end.
  if (state.nesting++ == 0 && entry != nullptr) {
    state.savedEntry = *entry;
    if (state.pane != nullptr) {
      *entry = *state.pane;
    }
  }
  // Inner entries come through here too, so the flat view becomes current again even if another
  // was chosen meanwhile.
  MapView& view = SpyCamMapView();
  view.flat = true;
  SetMapViewScale(view, view.squareSize, 0);
  MakeMapViewCurrent(view);
}

void EndSpyCamView() {
  SpyCamDrawing& state = State();
  if (state.nesting == 0) {
    return;
  }
  if (--state.nesting == 0) {
    if (WindowRect* entry = GetLayoutRect(kMapViewElement)) {
      *entry = state.savedEntry;
    }
    MakeMapViewCurrent(MainMapView());
  }
}

bool IsDrawingSpyCamView() { return State().nesting > 0; }

}  // namespace screen
