// Process facts, and the fatal-signal hook: it runs once, then the signal's default action ends
// the process (it must never loop on a fault).
#include "os/process.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>

namespace os {
namespace {

TEST(Process, FactsAboutTheMachineAndTheProgram) {
  EXPECT_GT(PhysicalMemoryBytes(), 6000000u);
  ASSERT_TRUE(FreeDiskBytes("").has_value()) << "the current folder's file system";
  EXPECT_GT(*FreeDiskBytes(""), 0u);
  EXPECT_FALSE(FreeDiskBytes("/no/such/folder/anywhere").has_value()) << "unreadable, not empty";
  std::string program = ModuleFileName();
  EXPECT_EQ(program.substr(program.rfind('/') + 1), "os_tests");
}

TEST(Process, TestsCanPlayAnotherMachine) {
  SetPhysicalMemoryQuery([]() -> uint64_t { return 5999999; });
  SetFreeDiskQuery([](const std::string& folder) -> std::optional<uint64_t> {
    return folder == "." ? std::optional<uint64_t>(249999) : std::nullopt;
  });
  EXPECT_EQ(PhysicalMemoryBytes(), 5999999u);
  EXPECT_EQ(FreeDiskBytes("."), std::optional<uint64_t>(249999));
  EXPECT_FALSE(FreeDiskBytes("").has_value());
  SetPhysicalMemoryQuery(nullptr);
  SetFreeDiskQuery(nullptr);
  EXPECT_GT(PhysicalMemoryBytes(), 6000000u);
  EXPECT_TRUE(FreeDiskBytes("").has_value());
}

int fatalCalls = 0;
void CountFatal() {
  ++fatalCalls;
  std::fprintf(stderr, "shut down %d\n", fatalCalls);
}

TEST(FatalSignalsDeathTest, TheHookRunsOnceThenTheDefaultActionEndsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (int signal : {SIGSEGV, SIGABRT, SIGILL}) {
    EXPECT_EXIT(
        {
          InstallFatalSignalHandlers(CountFatal);
          std::raise(signal);
          std::raise(signal);  // never reached: the first one ends the process
        },
        ::testing::KilledBySignal(signal), "shut down 1\n$")
        << "signal " << signal;
  }
}

}  // namespace
}  // namespace os
