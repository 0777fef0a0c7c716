// A small LZSS encoder for building packed fixtures: greedy, with references only to bytes the
// stream itself wrote, so its output decodes the same whatever the ring held before.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace testing_support {

std::vector<uint8_t> LzssEncode(const uint8_t* data, size_t size);
std::vector<uint8_t> LzssEncode(std::string_view text);

// Block-packs a file: per 16384 bytes a big-endian header and its body, LZSS when that is
// smaller, else the bytes stored with bit 15 of the header set.
std::vector<uint8_t> PackBlocks(const std::vector<uint8_t>& data);

}  // namespace testing_support
