// The player GUID that tells this machine's player from every other: the high half from a
// seeded generator, the low half from the machine's identity. Two programs on one machine share
// the low half, so the seed mixes the time with the process id and a counter of libraries made
// in this process; two instances started in the same millisecond still differ.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "net/net_log.h"

namespace net {

// One step: an arithmetic shift right by one; when the bit shifted out was 1, the result is
// exclusive-ored with 0x48000000. Answers the new state.
uint32_t GuidGeneratorStep(uint32_t& state);
// Milliseconds, process id and the number of libraries made so far, mixed.
uint32_t DefaultGuidSeed();
// FNV-1a of the machine's id text; none when the machine has none.
std::optional<uint32_t> MachineGuidLowHalf();
// High half then low half, "%08lx%08lx".
std::string FormatGuid(uint64_t guid);
// Seeds the generator, steps it once for the high half and logs the GUID; 0 (and no log line)
// without a low half.
uint64_t MakePlayerGuid(uint32_t seed, std::optional<uint32_t> lowHalf, tNetLog& log);

}  // namespace net
