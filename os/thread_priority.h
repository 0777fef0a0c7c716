// Asking for more of the processor for the calling thread, as far as the user may.
#pragma once

namespace os {

// Raises the calling thread a few steps above normal. False when the system refuses, which is
// the normal case for a user without privileges.
bool RaiseCurrentThreadPriority();

}  // namespace os
