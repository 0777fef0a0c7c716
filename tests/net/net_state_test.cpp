// The network pump: it serves the network library only while the library is started.
#include "net/net_state.h"

#include <gtest/gtest.h>

#include "tests/support/pump_counting_net.h"

namespace net {
namespace {

using CountingNet = testing_support::PumpCountingNet;

TEST(PumpNetLibrary, PumpsOnlyAStartedLibrary) {
  struct Case {
    uint8_t started;
    bool withLibrary;
    int pumps;
  };
  const Case cases[] = {{0, true, 0}, {1, true, 1}, {1, false, 0}, {0, false, 0}};
  for (const Case& c : cases) {
    CountingNet library;
    SetNetLibrary(c.withLibrary ? &library : nullptr);
    GetNetState().libraryStarted = c.started;
    PumpNetLibrary();
    EXPECT_EQ(library.pumps, c.pumps) << int{c.started} << c.withLibrary;
    if (c.pumps != 0) {
      EXPECT_EQ(library.lastWaitMs, 0);
    }
  }
  SetNetLibrary(nullptr);
  GetNetState() = {};
}

}  // namespace
}  // namespace net
