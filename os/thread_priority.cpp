// Thread priority through the thread's nice value.
#include "os/thread_priority.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace os {

bool RaiseCurrentThreadPriority() {
  // On Linux a nice value set for a thread id applies to that thread alone.
  auto thread = static_cast<id_t>(syscall(SYS_gettid));
  return setpriority(PRIO_PROCESS, thread, -5) == 0;
}

}  // namespace os
