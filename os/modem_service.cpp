// The configured modem lines and opening one.
#include "os/modem_service.h"

namespace os {

// Answers from a fixed list of configured lines and opens one of them on a port that the caller
// supplies. A device number is an index into that list, so an empty list refuses every number.
uint32_t ModemService::Initialize(uint32_t* count) const {
  if (!Available()) {
    return kModemServiceUnavailable;
  }
  *count = static_cast<uint32_t>(lines_.size());
  return 0;
}

uint32_t ModemService::LineName(uint32_t device, std::string* name) const {
  if (device >= lines_.size()) {
    return kModemServiceUnavailable;
  }
  *name = lines_[device].name;
  return 0;
}

const ModemLineConfig* ModemService::Find(const std::string& name) const {
  for (const ModemLineConfig& line : lines_) {
    if (line.name == name) {
      return &line;
    }
  }
  return nullptr;
}

ModemOpen ModemService::OpenLine(const ModemLineConfig& line, SerialPort& port, int* error) const {
  *error = 0;
  if (!port.Open(line.path)) {
    return ModemOpen::kInUse;
  }
  ModemOpen answer = ModemOpen::kOk;
  // The order matters: exclusive use and settings are tried only on a character device, and
  // settings only once the line is held exclusively.
  if (!port.IsCharDevice()) {
    answer = ModemOpen::kNotCharDevice;
  } else if (!port.SetExclusive()) {
    answer = ModemOpen::kInUse;
  } else {
    LineSettings settings;
    settings.baud = line.speed;
    settings.rtsCts = line.rtsCts;
    *error = port.Configure(settings);
    answer = *error == 0 ? ModemOpen::kOk : ModemOpen::kRefused;
  }
  // Each failure after a successful open comes through here, so a single place closes the port.
  if (answer != ModemOpen::kOk) {
    port.Close();
  }
  return answer;
}

}  // namespace os
