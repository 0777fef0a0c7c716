// Feeds arbitrary bytes as a frame set to the reducer. The first byte picks the kind and the
// factor; the rest is the frame set. Whatever comes back must be a well-formed frame set.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/rle_frame_set.h"
#include "screen/scaled_frame_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (size < 1) {
    return 0;
  }
  const uint8_t control = bytes[0];
  const std::vector<uint8_t> data(bytes + 1, bytes + size);
  const bool shadow = (control & 1) != 0;
  const int factor = 1 << ((control >> 1) & 3);
  const std::vector<uint8_t> copy =
      screen::BuildScaledFrameTable(data.data(), data.size(), shadow, factor);
  const int kind = shadow ? platform::kRleKindShadow : platform::kRleKindUnit;
  if (!copy.empty() && platform::RleCheckFrameSet(copy.data(), copy.size(), kind) != nullptr) {
    std::abort();
  }
  return 0;
}
