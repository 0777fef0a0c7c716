// The machine id file and getpid.
#include "os/machine_identity.h"

#include <fstream>

#include <unistd.h>

namespace os {

// Takes the first line of the first id file that has a non-empty one, so a missing or blank file
// falls through to the next.
std::string MachineIdText() {
  for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
    std::ifstream file(path);
    std::string line;
    if (file && std::getline(file, line) && !line.empty()) {
      return line;
    }
  }
  return std::string();
}

uint32_t CurrentProcessId() { return static_cast<uint32_t>(getpid()); }

}  // namespace os
