// The background thread ends before anything it reads is destroyed, whichever way the program
// ends the ordinary way.
#include "game/background_thread.h"

#include <gtest/gtest.h>

#include <memory>

#include <unistd.h>

#include "game/fatal_exit.h"
#include "os/headless_backend.h"
#include "platform/program_entry.h"

namespace game {
namespace {

// Made after the thread started, so the run-time destroys it before the exit routines registered
// by the start run: the thread must be gone by then. Ends the process with status 3 when not.
struct ThreadMustBeStopped {
  ~ThreadMustBeStopped() {
    if (BackgroundThreadActive != 0) {
      _exit(3);
    }
  }
};

TEST(BackgroundThreadDeathTest, StopsBeforeStaticObjectsAreDestroyed) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* how;
    void (*end)();
  };
  const Case cases[] = {
      {"window closed", [] { platform::DispatchWindowEvent({os::WindowEventType::Quit, {}}); }},
      {"quit from the menu", [] { FatalExit(1); }},
  };
  for (const Case& c : cases) {
    EXPECT_EXIT(
        {
          os::SetBackend(std::make_unique<os::HeadlessBackend>());
          if (!StartBackgroundThread()) {
            _exit(4);
          }
          static ThreadMustBeStopped witness;
          c.end();
        },
        ::testing::ExitedWithCode(0), "")
        << c.how;
  }
}

}  // namespace
}  // namespace game
