// The serial transport: its ports, and choosing and configuring one.
#include "net/serial_transport.h"

#include "net/line_settings.h"
#include "net/net_result.h"

namespace net {

// Lists the configured serial ports that open and brings one up as the line to the peer.
// mInitialise fills listed_, which mEnumerateDevices and mSetAddress read, so no port can be
// chosen before it has run. mSetAddress opens the port and mConfigurePort prepares it, starting
// the worker last. Ports beyond kMaxSerialPorts are dropped.
tSerialTransport::tSerialTransport(const NetConfig& config, tNetLog& log)
    : LineTransportBase("Serial", log), ports_(config.serialPorts) {
  if (ports_.size() > kMaxSerialPorts) {
    ports_.resize(kMaxSerialPorts);
  }
}

tSerialTransport::~tSerialTransport() {
  mHangUp();
  mShutdown();
}

int tSerialTransport::mInitialise() {
  listed_.clear();
  for (size_t i = 0; i < ports_.size(); ++i) {
    os::SerialPort probe;
    if (probe.Open(ports_[i].path)) {
      // Keeps the position in ports_, which does not change after construction.
      listed_.push_back(i);
    }
  }
  return kNetOk;
}

int tSerialTransport::mEnumerateDevices(const iString&, uint32_t, std::vector<iString>& devices) {
  devices.clear();
  for (size_t index : listed_) {
    devices.emplace_back(ports_[index].name.c_str());
  }
  return kNetOk;
}

int tSerialTransport::mSetAddress(const iString& port, const iString& settings) {
  const SerialPortEntry* entry = nullptr;
  for (size_t index : listed_) {
    if (iString(ports_[index].name.c_str()) == port) {
      entry = &ports_[index];
      break;
    }
  }
  if (entry == nullptr) {
    // Returned before mHangUp, so an unknown name leaves the current line running.
    return kNetUnknownServer;
  }
  // One port at a time: a second worker on the same queues would interleave two lines' frames.
  mHangUp();
  if (!Port().Open(entry->path)) {
    return kNetConnectFailed;
  }
  int answer = mConfigurePort(settings);
  if (answer != kNetOk) {
    Port().Close();
  }
  return answer;
}

int tSerialTransport::mConfigurePort(const iString& settings) {
  if (!Port().IsCharDevice()) {
    log_.Log("File handle is not a comm handle.\n");
    return kNetNotCharacterDevice;
  }
  if (!Port().SetExclusive()) {
    return kNetConnectFailed;
  }
  std::optional<os::LineSettings> line = ParseLineSettings(settings.Text());
  if (!line) {
    return kNetBadLineSettings;
  }
  if (int error = Port().Configure(*line); error != 0) {
    log_.Log("Error setting comm state %d\n", error);
    return kNetFailure;
  }
  // Started only once the line is configured, so the worker never runs on a port with the wrong
  // settings.
  if (StartWorker([this] { mModemWorkThread(); }) != kNetOk) {
    Port().Close();
    mShutdown();
    return kNetNoWorker;
  }
  return kNetOk;
}

int tSerialTransport::mHangUp() {
  // The worker stops before the port closes, or it could still be using the port.
  StopWorker();
  Port().Close();
  return kNetOk;
}

}  // namespace net
