// Drawing into the SpyCam view: while it is entered, layout entry 94 is the SpyCam pane and the
// SpyCam's flat view is current, so that every map drawing routine works on it unchanged. Entries
// nest; only the outermost one switches.
#pragma once

#include "screen/window_rect.h"

namespace screen {

// The SpyCam pane (the unit-picture pane of the game screen frame) while the frame has it, else
// null. The frame sets it when it makes and frees its panes.
void SetSpyCamPane(const WindowRect* pane);
const WindowRect* SpyCamPane();

// Whether the SpyCam view is shown in its pane, and whether its camera follows a unit (both set by
// the SpyCam panel).
bool IsSpyCamViewShown();
void SetSpyCamViewShown(bool shown);
bool IsSpyCamFollowingUnit();
void SetSpyCamFollowingUnit(bool following);

// Entering saves layout entry 94, puts the pane in its place and makes the SpyCam view current,
// flat, with zoom and vertical zoom 0x400000 / square size. Leaving the last entry puts entry 94
// and the main view back. A leave without an entry changes nothing.
void BeginSpyCamView();
void EndSpyCamView();
// True while the SpyCam view is entered.
bool IsDrawingSpyCamView();

// Enters the SpyCam view for the scope; every way out of it leaves again.
class SpyCamScope {
 public:
  SpyCamScope() { BeginSpyCamView(); }
  ~SpyCamScope() { EndSpyCamView(); }
  SpyCamScope(const SpyCamScope&) = delete;
  SpyCamScope& operator=(const SpyCamScope&) = delete;
};

}  // namespace screen
