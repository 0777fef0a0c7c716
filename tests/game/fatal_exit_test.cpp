// The fatal exit ends the process with a status that tells success from failure, after showing
// its numbered message.
#include "game/fatal_exit.h"

#include <gtest/gtest.h>

#include <memory>

#include "os/headless_backend.h"

namespace game {
namespace {

TEST(FatalExitDeathTest, QuitIsSuccessAndFailuresAreNot) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    int index;
    int status;
  };
  for (Case c : {Case{0, 0}, Case{1, 0}, Case{3, 3}, Case{7, 7}, Case{12, 12}}) {
    EXPECT_EXIT(
        {
          os::SetBackend(std::make_unique<os::HeadlessBackend>());
          FatalExit(c.index);
        },
        ::testing::ExitedWithCode(c.status), "")
        << "index " << c.index;
  }
}

TEST(FatalExit, MessagesOfTheStartUpFailures) {
  EXPECT_STREQ(FatalExitMessage(3), "\nNot enough memory for buffers.\n\n");
  EXPECT_STREQ(FatalExitMessage(12), "\nQOR2.INI not found. \n\n");
  EXPECT_EQ(FatalExitMessage(0), nullptr);
  EXPECT_EQ(FatalExitMessage(1), nullptr);
}

}  // namespace
}  // namespace game
