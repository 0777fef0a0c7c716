// The modem service in place of a system telephony service: the modem lines this machine was
// configured with, each a serial device with an AT-command modem on it, and opening one for its
// command dialogue. With no line configured the service is unavailable, and every operation
// answers so.
//
// What stands in for each line function a telephony service offers:
//   lineInitialize           Initialize: the number of configured lines
//   lineNegotiateAPIVersion  nothing: every line speaks the one AT dialogue (version 1.4 always)
//   lineGetDevCaps           LineName: a line's name is all a caller learns of it
//   lineOpen                 OpenLine, then the "AT" probe (ModemDriver::Command)
//   lineSetStatusMessages    nothing: result lines arrive unasked
//   lineGetAddressCaps       nothing
//   lineGetAddressStatus     nothing
//   lineMakeCall             "ATDT" and the number (ModemDriver::Send)
//   lineAnswer               "ATA"
//   lineGetCallStatus        the caller's own record of its call (command, calling or data)
//   lineDrop                 ModemDriver::DropDtr, or ModemDriver::Escape and "ATH0"
//   lineDeallocateCall       nothing
//   lineGetID                the open SerialPort itself: data runs on the descriptor it dialled on
//   lineClose                SerialPort::Close
//   lineShutdown             hanging up and closing the open line
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "os/serial.h"

namespace os {

// The answer of every operation of a service that has no line.
constexpr uint32_t kModemServiceUnavailable = 0x80000049;

struct ModemLineConfig {
  std::string name;  // compared exactly
  std::string path;
  int speed = 115200;  // the port's rate towards the modem
  bool rtsCts = false;
  bool modemControl = true;  // DTR ends a call and DCD tells a lost carrier
  int guardMs = 1000;        // the silence around "+++" when a call is ended without DTR
  bool operator==(const ModemLineConfig&) const = default;
};

enum class ModemOpen {
  kOk,
  kInUse,          // the path does not open, or another program holds the line
  kNotCharDevice,  // opened, but no terminal
  kRefused,        // the line would not take the settings
};

class ModemService {
 public:
  explicit ModemService(std::vector<ModemLineConfig> lines) : lines_(std::move(lines)) {}

  bool Available() const { return !lines_.empty(); }
  // 0 and the number of lines, or kModemServiceUnavailable (the count is not written).
  uint32_t Initialize(uint32_t* count) const;
  // 0 and the name of line `device` (from 0), or kModemServiceUnavailable.
  uint32_t LineName(uint32_t device, std::string* name) const;
  // The line of that name; null when none.
  const ModemLineConfig* Find(const std::string& name) const;
  // Opens the line for its command dialogue: for this program alone, a character device, raw
  // 8N1 at the line's speed with the modem status lines ignored, RTS/CTS only when configured.
  // On failure the port is closed again and `error` holds the system's error number of a
  // refused setting.
  ModemOpen OpenLine(const ModemLineConfig& line, SerialPort& port, int* error) const;

 private:
  std::vector<ModemLineConfig> lines_;
};

}  // namespace os
