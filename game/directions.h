// The direction of a square offset: eight directions for units, sixteen (or thirty-two) facings
// for projectiles. Directions count clockwise from north (0); y grows southward.
#pragma once

namespace game {

// 0 to 7: straight north or south when |dx| is below half of |dy| (halves rounded down) or dx is
// 0, straight east or west when |dy| is below half of |dx| or dy is 0, else the diagonal of the
// quadrant; (0, 0) gives 0.
int DirectionFromDelta(int dx, int dy);

// 0 to 15 (4 east, 8 south, 12 west): the axis when the smaller component is below a quarter of
// the larger one (or 0), the diagonal when each component exceeds half of the other, else the
// facing beside the axis of the larger component. The plasma balls (types 124, 125) always face
// 0; the alien missile (type 123) has 32 facings and gets the answer doubled.
int Direction16FromDelta(int dx, int dy, int type);

}  // namespace game
