// Running another program and taking what it writes to its standard output. The arguments go to
// the program as they are, through no shell, so no text in them can change what runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace os {

// Runs arguments[0] (looked up on PATH when it names no folder) with the rest as its arguments,
// its input empty and its error output discarded. Its standard output, or nothing when it cannot
// be started, ends other than with status 0, or writes more than `limit` bytes.
std::optional<std::vector<uint8_t>> RunProgramOutput(const std::vector<std::string>& arguments,
                                                     size_t limit);

}  // namespace os
