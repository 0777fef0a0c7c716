// Loopback UDP ports for network tests that run beside other test programs: never a fixed
// number, always a run of ports that were free a moment ago.
#pragma once

#include <cstdint>

namespace testing_support {

// The first of `count` consecutive ports that could all be bound on 127.0.0.1 just now.
uint16_t FreeUdpPortRun(int count);

}  // namespace testing_support
