// The blitters' shared drawing target.
#include "platform/blit_target.h"

namespace platform {

DrawTarget& MapDrawTarget() {
  static DrawTarget target;
  return target;
}

}  // namespace platform
