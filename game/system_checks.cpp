// The machine checks.
#include "game/system_checks.h"

#include <string>

#include "game/program_start.h"
#include "game/system_message.h"
#include "os/backend.h"
#include "os/process.h"
#include "platform/program_entry.h"

namespace game {
namespace {

// Tests the machine through the os layer in three independent checks. The memory and disk checks
// report by message box and end the program themselves on a failure, while the component check
// shows nothing and leaves the decision to its caller.
constexpr int kCheckFailedStatus = 1;
// Only the minor number is compared: 5 passes, 4 does not.
constexpr uint16_t kMinimumMinorVersion = 5;

}  // namespace

uint64_t GetPhysicalMemorySize() { return os::PhysicalMemoryBytes(); }

void CheckPhysicalMemory() {
  const uint64_t found = GetPhysicalMemorySize();
  if (found >= kRequiredMemoryBytes) {
    return;
  }
  ShowSystemMessage("\nNot enough Extended Memory available to run Q.O.R. 2\nAmount Needed: " +
                    std::to_string(kRequiredMemoryBytes) +
                    ", Amount found: " + std::to_string(found) + "\n\n");
  platform::ExitProgram(kCheckFailedStatus);
}

void CheckDiskSpace() {
  const std::string& folder = ProgramFolder();
  const char drive = folder.empty() ? '.' : folder[0];
  const std::optional<uint64_t> free = os::FreeDiskBytes(folder.empty() ? "." : folder);
  if (!free) {
    ShowSystemMessage(std::string("\nError Checking Drive ") + drive + "!  Run SCANDISK.\n");
    // This call must not return, since *free is read below without another test.
    platform::ExitProgram(kCheckFailedStatus);
  }
  if (*free < kLowDiskSpaceBytes) {
    ShowSystemMessage(std::string("Drive ") + drive + " has only " + std::to_string(*free) +
                      " bytes available.  You may have trouble saving games..\n");
  }
}

int CheckDirectXVersion() {
  int problems = 0;
  for (os::DeviceComponent component :
       {os::DeviceComponent::Display, os::DeviceComponent::Sound, os::DeviceComponent::Input}) {
    const std::optional<os::ComponentVersion> version =
        os::GetBackend().ComponentVersionOf(component);
    if (!version) {
      // The bits are ORed in, so repeats change nothing: a missing display with a sound component
      // of minor version 4 gives 3.
      problems |= 1;
    } else if (version->minor < kMinimumMinorVersion) {
      problems |= 2;
    }
  }
  return problems;
}

}  // namespace game
