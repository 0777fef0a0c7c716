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
  EXPECT_GT(FreeDiskBytes(""), 0u) << "the current folder's file system";
  EXPECT_EQ(FreeDiskBytes("/no/such/folder/anywhere"), 0u);
  std::string program = ModuleFileName();
  EXPECT_EQ(program.substr(program.rfind('/') + 1), "os_tests");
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
