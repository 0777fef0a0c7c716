// The run-length sprite walk and its three pixel operations. Positions are 16.16 fixed point;
// a transparent run is skipped with one division instead of visiting its pixels.
#include "platform/blit_rle_sprite.h"

#include <algorithm>
#include <cstdint>

#include "platform/blit_target.h"
#include "platform/byte_order.h"
#include "platform/rle_frame_set.h"

namespace platform {
namespace {

// A run's pixels that land in the destination: `count` pixels at `out`, the first at destination
// position `first` of the row, from the run whose first source position is `runStart` and whose
// `runLength` bytes start at `runOffset` in the picture (none for shadow rows).
struct VisibleRun {
  uint16_t* out;
  int count;
  uint32_t first;
  uint32_t runStart;
  int runLength;
  size_t runOffset;
};

// Calls draw(run) for every visible part of a pixel run of every drawn row.
template <bool kRowsHavePixels, typename Draw>
void WalkFrame(const SpriteBlitState& s, Draw draw) {
  const DrawTarget& target = MapDrawTarget();
  if (s.pictureBase == nullptr || s.rowOffsets == nullptr || target.pixels == nullptr ||
      s.horizontalStep == 0 || s.frameWidth <= 0 || s.frameHeight <= 0) {
    return;
  }
  // The row offset table must lie in the picture (a table before it wraps to a huge offset).
  const uintptr_t tableOffset =
      reinterpret_cast<uintptr_t>(s.rowOffsets) - reinterpret_cast<uintptr_t>(s.pictureBase);
  if (tableOffset > s.pictureSize ||
      (s.pictureSize - tableOffset) / 4 < static_cast<size_t>(s.frameHeight)) {
    return;
  }
  const uint8_t* data = s.pictureBase;
  const size_t size = s.pictureSize;
  const uint64_t step = s.horizontalStep;
  // Source positions never pass the frame width, so in frames narrower than 65536 pixels A << 16
  // fits in 32 bits and the division by the step becomes a multiply by its rounded-up reciprocal
  // 2^64 / step, exact for every 32-bit dividend and every divisor of at least 2.
  const bool reciprocal = s.frameWidth < 65536 && step >= 2;
  const uint64_t inverse = reciprocal ? UINT64_MAX / step + 1 : 0;
  // Destination positions 0 .. end(A) - 1 lie at or before source position A.
  const auto end = [step, reciprocal, inverse](uint32_t a) {
    const uint64_t n = uint64_t{a} << 16;
    if (reciprocal) {
      // The high 64 bits of inverse * n, taken in 32-bit halves.
      return static_cast<uint32_t>(((inverse >> 32) * n + ((inverse & 0xFFFFFFFF) * n >> 32)) >> 32) +
             1;
    }
    return static_cast<uint32_t>(n / step + 1);
  };

  uint64_t sourceRow = uint64_t{s.firstRow} * s.verticalStep;
  uint16_t* rowOut = target.pixels + s.destinationOffset;
  for (int rows = s.rows; rows > 0; --rows, sourceRow += s.verticalStep, rowOut += target.pitch) {
    const uint64_t row = sourceRow >> 16;
    if (row >= static_cast<uint64_t>(s.frameHeight)) {
      return;
    }
    size_t at = LoadLe32(s.rowOffsets + 4 * row);
    uint32_t a = 0;  // source position
    uint32_t b = 0;  // destination position
    int cut = s.leftCut;
    int width = s.visibleWidth;
    uint16_t* out = rowOut;
    while (width > 0) {
      if (at >= size || data[at] == kRleRowEnd) {
        break;
      }
      if (size - at < 2) {
        break;
      }
      const uint32_t skip = data[at];
      const int count = data[at + 1];
      at += 2;
      if (a + skip + count > static_cast<uint32_t>(s.frameWidth) ||
          (kRowsHavePixels && size - at < static_cast<size_t>(count))) {
        break;
      }
      a += skip;
      if (a != 0) {
        int covered = static_cast<int>(end(a) - b);
        b += covered;
        const int taken = std::min(covered, cut);
        cut -= taken;
        covered -= taken;
        width -= covered;
        if (width <= 0) {
          break;
        }
        out += covered;
      }
      const uint32_t runStart = a;
      a += count;
      int covered = static_cast<int>(end(a) - b);
      uint32_t first = b;
      b += covered;
      const int taken = std::min(covered, cut);
      cut -= taken;
      covered -= taken;
      first += taken;
      covered = std::min(covered, width);
      width -= covered;
      if (covered > 0 && count > 0) {
        draw(VisibleRun{out, covered, first, runStart, count, at});
      }
      out += covered;
      if (kRowsHavePixels) {
        at += count;
      }
    }
  }
}

// Calls pixel(out, byteOffset) for each destination pixel of a visible run, with the offset in
// the picture of the source byte it shows.
template <typename Pixel>
inline void ForEachRunPixel(const VisibleRun& run, uint32_t step, Pixel pixel) {
  // The source position lies in [runStart, runStart + runLength] (the run's first destination
  // pixel lies past runStart); the upper end is reached only when a destination pixel falls
  // exactly on the run's end, and then takes the last byte. Positions only grow, so once the
  // next-to-last pixel is known to lie inside the run only the last one needs holding to it.
  const int64_t lastByte = run.runLength - 1;
  const auto byteAt = [&run, step](int i) {
    return static_cast<int64_t>((uint64_t{run.first} + static_cast<uint64_t>(i)) * step >> 16) -
           run.runStart;
  };
  const size_t source = run.runOffset;
  const int body = run.count - 1;
  const int64_t firstByte = byteAt(0);
  const int64_t bodyLastByte = body > 0 ? byteAt(body - 1) : firstByte;
  if (bodyLastByte > lastByte) {
    uint64_t position = uint64_t{run.first} * step;
    for (int i = 0; i < run.count; ++i, position += step) {
      const int64_t byte = std::min(static_cast<int64_t>(position >> 16) - run.runStart, lastByte);
      pixel(run.out + i, source + static_cast<size_t>(byte));
    }
    return;
  }
  if (bodyLastByte - firstByte == body - 1) {
    // Every step moves exactly one source byte (steps of 1.0 plus the bias over a short run):
    // the body shows consecutive bytes.
    const size_t from = source + static_cast<size_t>(firstByte);
    for (int i = 0; i < body; ++i) {
      pixel(run.out + i, from + i);
    }
  } else {
    uint64_t position = uint64_t{run.first} * step;
    for (int i = 0; i < body; ++i, position += step) {
      pixel(run.out + i, source + static_cast<size_t>((position >> 16) - run.runStart));
    }
  }
  pixel(run.out + body, source + static_cast<size_t>(std::min(byteAt(body), lastByte)));
}

}  // namespace

SpriteBlitState& GetSpriteBlitState() {
  static SpriteBlitState state;
  return state;
}

void BlitScaledRleSprite() {
  const SpriteBlitState& s = GetSpriteBlitState();
  if (s.colorTable == nullptr) {
    return;
  }
  WalkFrame<true>(s, [&s](const VisibleRun& run) {
    ForEachRunPixel(run, s.horizontalStep, [&s](uint16_t* out, size_t offset) {
      const uint16_t colour = s.colorTable[s.pictureBase[offset]];
      if (colour != 0) {
        *out = colour;
      }
    });
  });
}

void BlitScaledRleAlpha() {
  const SpriteBlitState& s = GetSpriteBlitState();
  if (s.colorTable == nullptr || s.alphaBase == nullptr) {
    return;
  }
  const uint16_t masks[3] = {s.redMask, s.greenMask, s.blueMask};
  WalkFrame<true>(s, [&s, &masks](const VisibleRun& run) {
    ForEachRunPixel(run, s.horizontalStep, [&s, &masks](uint16_t* out, size_t offset) {
      const int colour = s.colorTable[s.pictureBase[offset]];
      const int alpha = s.alphaBase[offset];
      const int destination = *out;
      int result = 0;
      for (int mask : masks) {
        const int d = destination & mask;
        // An arithmetic shift rounds toward minus infinity.
        result |= (d + (((colour & mask) - d) * alpha >> 8)) & mask;
      }
      *out = static_cast<uint16_t>(result);
    });
  });
}

void BlitScaledRleShadow() {
  const SpriteBlitState& s = GetSpriteBlitState();
  WalkFrame<false>(s, [&s](const VisibleRun& run) {
    for (int i = 0; i < run.count; ++i) {
      run.out[i] = static_cast<uint16_t>((run.out[i] >> 1) & s.halfMask);
    }
  });
}

}  // namespace platform
