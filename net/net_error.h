// The one exception of the network library: a packet that cannot be read or written, a pool that
// ran dry, a second library object. Every operation and packet handler catches it and turns it
// into a result code or a dropped packet.
#pragma once

#include <stdexcept>

namespace net {

class NetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace net
