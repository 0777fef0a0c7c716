// The serial transport ("Serial"): two machines joined by a null-modem cable on a serial port.
// The ports it may use come from the configuration's port map; a port is listed when it opens
// and no other program holds it. The peer is chosen by the port's name and a line settings text
// (net/line_settings.h).
#pragma once

#include <string>
#include <vector>

#include "net/line_transport.h"
#include "net/net_config.h"

namespace net {

class tSerialTransport final : public LineTransportBase {
 public:
  tSerialTransport(const NetConfig& config, tNetLog& log);
  ~tSerialTransport() override;

  // Lists the mapped ports that open now, in the map's order; always 0.
  int mInitialise() override;
  int mEnumerateDevices(const iString& applicationName, uint32_t applicationValue,
                        std::vector<iString>& devices) override;
  // 0; 12 (not a listed name), 13 (the port does not open, or will not be ours alone),
  // 15 (not a character device), 14 (the settings text), 2 (the line refused the settings),
  // 7 (no worker thread). A port chosen before is given up first; a port that fails is closed.
  int mSetAddress(const iString& port, const iString& settings) override;
  // Ends the worker, then closes the port; what the queues hold waits for the next port.
  int mHangUp() override;

 private:
  int mConfigurePort(const iString& settings);

  std::vector<SerialPortEntry> ports_;
  std::vector<size_t> listed_;  // indexes into ports_ of the ports found at initialisation
};

}  // namespace net
