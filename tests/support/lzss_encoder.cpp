// Greedy LZSS encoding with hash chains over three-byte prefixes.
#include "tests/support/lzss_encoder.h"

#include <algorithm>
#include <unordered_map>

namespace testing_support {
namespace {

// Turns bytes into a greedy LZSS stream, and cuts larger data into blocks that are packed or
// stored. LzssEncode looks up earlier positions with the same three-byte prefix, emits a two-byte
// reference or a literal, then indexes the positions it passed. PackBlocks encodes each block on
// its own, so no reference crosses a block edge.
constexpr size_t kRingSize = 4096;
constexpr size_t kRingStart = kRingSize - 18;
constexpr size_t kMinMatch = 3;
constexpr size_t kMaxMatch = 18;
constexpr size_t kCandidates = 64;
constexpr size_t kBlockSize = 16384;

}  // namespace

std::vector<uint8_t> LzssEncode(const uint8_t* data, size_t size) {
  // A byte written at output index t sits at ring place (4078 + t) mod 4096 until index
  // t + 4096 overwrites it; a reference at distance d therefore copies data[i - d + k].
  std::unordered_map<uint32_t, std::vector<size_t>> seen;
  auto key = [&](size_t at) {
    return static_cast<uint32_t>(data[at]) << 16 | static_cast<uint32_t>(data[at + 1]) << 8 |
           data[at + 2];
  };
  std::vector<uint8_t> out;
  size_t i = 0;
  while (i < size) {
    // The flag byte is reserved ahead of its up to eight items and filled in as they are chosen; a
    // set bit marks a literal.
    size_t flagAt = out.size();
    out.push_back(0);
    for (int item = 0; item < 8 && i < size; ++item) {
      size_t bestLength = 0;
      size_t bestFrom = 0;
      if (i + kMinMatch <= size) {
        auto found = seen.find(key(i));
        if (found != seen.end()) {
          const std::vector<size_t>& starts = found->second;
          size_t tried = 0;
          for (auto it = starts.rbegin(); it != starts.rend() && tried < kCandidates; ++it, ++tried) {
            size_t from = *it;
            // Starts are tried newest first, so distances only grow and the first one of 4078 or
            // more ends the search.
            if (i - from >= kRingSize - kMaxMatch) {
              break;
            }
            size_t length = 0;
            // The source may run on into the bytes being matched: in "aaaaaa" at i = 1, from = 0
            // gives a length of 5.
            while (length < kMaxMatch && i + length < size &&
                   data[from + length] == data[i + length]) {
              ++length;
            }
            if (length > bestLength) {
              bestLength = length;
              bestFrom = from;
            }
          }
        }
      }
      size_t advance = 1;
      if (bestLength >= kMinMatch) {
        size_t place = (kRingStart + bestFrom) % kRingSize;
        out.push_back(static_cast<uint8_t>(place & 0xFF));
        // The upper nibble holds bits 8 to 11 of the place, the lower one the length less 3: place
        // 0xFEE and length 5 give 0xEE, 0xF2.
        out.push_back(static_cast<uint8_t>(((place >> 4) & 0xF0) | (bestLength - kMinMatch)));
        advance = bestLength;
      } else {
        out[flagAt] |= static_cast<uint8_t>(1u << item);
        out.push_back(data[i]);
      }
      for (size_t k = 0; k < advance; ++k, ++i) {
        if (i + kMinMatch <= size) {
          seen[key(i)].push_back(i);
        }
      }
    }
  }
  return out;
}

std::vector<uint8_t> LzssEncode(std::string_view text) {
  return LzssEncode(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

std::vector<uint8_t> PackBlocks(const std::vector<uint8_t>& data) {
  std::vector<uint8_t> out;
  for (size_t at = 0; at < data.size(); at += kBlockSize) {
    size_t length = std::min(kBlockSize, data.size() - at);
    std::vector<uint8_t> packed = LzssEncode(data.data() + at, length);
    bool store = packed.size() >= length;
    // A packed size is below 16384 here, so bit 15 stays clear; a full stored block gives 0xC000.
    size_t header = store ? 0x8000 | length : packed.size();
    out.push_back(static_cast<uint8_t>(header >> 8));
    out.push_back(static_cast<uint8_t>(header));
    if (store) {
      out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                 data.begin() + static_cast<std::ptrdiff_t>(at + length));
    } else {
      out.insert(out.end(), packed.begin(), packed.end());
    }
  }
  return out;
}

}  // namespace testing_support
