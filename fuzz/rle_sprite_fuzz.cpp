// Feeds arbitrary bytes as a frame set to the checker and, checked or not, to the sprite, alpha
// and shadow blitters at a few scales, drawing into a bounded target. The first byte picks the
// kind and the scale; the rest is the frame set, copied to a buffer of exactly its size.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/blit_rle_sprite.h"
#include "platform/blit_target.h"
#include "platform/rle_frame_set.h"

namespace {

constexpr int kTargetWidth = 48;
constexpr int kTargetHeight = 40;

uint32_t BiasedStep(int source, int destination) {
  return static_cast<uint32_t>(((static_cast<int64_t>(source) << 16) - 65536) / (destination - 1) +
                               8);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (size < 1) {
    return 0;
  }
  const uint8_t control = bytes[0];
  const std::vector<uint8_t> data(bytes + 1, bytes + size);
  const int kind = (control & 1) != 0 ? platform::kRleKindShadow : platform::kRleKindUnit;
  platform::RleCheckFrameSet(data.data(), data.size(), kind);

  std::vector<uint16_t> pixels(kTargetWidth * kTargetHeight, 0x1234);
  std::vector<uint8_t> alpha(data.size(), 0x80);
  uint16_t table[256];
  for (int i = 0; i < 256; ++i) {
    table[i] = static_cast<uint16_t>(i * 0x0101);
  }
  platform::MapDrawTarget() = {pixels.data(), kTargetWidth};
  const int frames = std::min(platform::RleFrameCount(data.data(), data.size(), kind), 4);
  for (int index = 0; index < frames; ++index) {
    platform::RleFrame frame;
    if (!platform::RleGetFrame(data.data(), data.size(), kind, index, &frame) || frame.width <= 0 ||
        frame.height <= 0) {
      continue;
    }
    // Scale from a quarter to four times the frame, the drawn part held to the target.
    const int scale = 1 + ((control >> 1) & 15);
    const int scaledWidth = std::max(2, frame.width * scale / 4);
    const int scaledHeight = std::max(2, frame.height * scale / 4);
    platform::SpriteBlitState& s = platform::GetSpriteBlitState();
    s = {};
    s.pictureBase = data.data();
    s.pictureSize = data.size();
    s.rowOffsets = frame.rowOffsets;
    s.frameWidth = frame.width;
    s.frameHeight = frame.height;
    s.horizontalStep = BiasedStep(frame.width, scaledWidth);
    s.verticalStep = BiasedStep(frame.height, scaledHeight);
    s.firstRow = static_cast<uint16_t>(control >> 5);
    s.leftCut = (control >> 6) * 3;
    s.visibleWidth = std::min(scaledWidth - std::min(s.leftCut, scaledWidth - 1), kTargetWidth);
    s.rows = static_cast<uint16_t>(std::clamp(scaledHeight - s.firstRow, 0, kTargetHeight));
    s.colorTable = table;
    s.alphaBase = alpha.data();
    s.halfMask = 0x7BEF;
    s.redMask = 0xF800;
    s.greenMask = 0x07E0;
    s.blueMask = 0x001F;
    if (kind == platform::kRleKindShadow) {
      platform::BlitScaledRleShadow();
    } else {
      platform::BlitScaledRleSprite();
      platform::BlitScaledRleAlpha();
    }
  }
  platform::MapDrawTarget() = {};
  return 0;
}
