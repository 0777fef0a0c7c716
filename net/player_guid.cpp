// The player GUID.
#include "net/player_guid.h"

#include <atomic>
#include <cstdio>

#include "os/machine_identity.h"
#include "os/ticks.h"

namespace net {

// Builds a 64-bit player GUID from two 32-bit halves. MakePlayerGuid steps the generator once from
// the seed for the high half and joins the low half its caller passes in, which MachineGuidLowHalf
// can supply. FormatGuid gives the text for the log.
uint32_t GuidGeneratorStep(uint32_t& state) {
  bool out = (state & 1) != 0;
  // The signed shift copies the top bit down: 0x80000001 becomes 0xC0000000, then 0x88000000 after
  // the exclusive-or.
  state = static_cast<uint32_t>(static_cast<int32_t>(state) >> 1);
  if (out) {
    state ^= 0x48000000;
  }
  return state;
}

uint32_t DefaultGuidSeed() {
  static std::atomic<uint32_t> librariesMade{0};
  // Only the low 16 bits of the process id survive the shift.
  return os::TickMs() ^ (os::CurrentProcessId() << 16) ^ librariesMade.fetch_add(1);
}

std::optional<uint32_t> MachineGuidLowHalf() {
  std::string id = os::MachineIdText();
  if (id.empty()) {
    return std::nullopt;
  }
  uint32_t hash = 2166136261u;
  for (unsigned char c : id) {
    hash = (hash ^ c) * 16777619u;
  }
  return hash;
}

std::string FormatGuid(uint64_t guid) {
  char text[17];
  std::snprintf(text, sizeof text, "%08lx%08lx", static_cast<unsigned long>(guid >> 32),
                static_cast<unsigned long>(guid & 0xFFFFFFFF));
  return text;
}

uint64_t MakePlayerGuid(uint32_t seed, std::optional<uint32_t> lowHalf, tNetLog& log) {
  if (!lowHalf) {
    return 0;
  }
  uint32_t state = seed;
  uint64_t guid = uint64_t{GuidGeneratorStep(state)} << 32 | *lowHalf;
  log.Log("mGetPlayerGUID: Our GUID is %s\n", FormatGuid(guid).c_str());
  return guid;
}

}  // namespace net
