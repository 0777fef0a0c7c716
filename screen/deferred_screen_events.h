// The screen work and sounds that the unit update queued in the deferred events record, carried out
// once after the update, in a fixed order, and then cleared.
#pragma once

namespace screen {

// The queued selection, voice and unit sound happen; every flag is cleared, the panel redraws and
// the move to the next unit included, which wait for the panels that draw them.
void FlushDeferredScreenEvents();

}  // namespace screen
