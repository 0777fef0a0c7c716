// What tells this machine and this process apart from others: the machine's id text and the
// process id. The network library makes its player GUID from them.
#pragma once

#include <cstdint>
#include <string>

namespace os {

// The text of /etc/machine-id (or /var/lib/dbus/machine-id), without the line end; empty when
// neither can be read.
std::string MachineIdText();
uint32_t CurrentProcessId();

}  // namespace os
