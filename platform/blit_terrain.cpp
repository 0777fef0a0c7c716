// The terrain blitter. Running positions are 16.16 fixed point; the scaling steps carry a bias of
// +8 so that the last texel is reached.
#include "platform/blit_terrain.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/blit_target.h"

namespace platform {
namespace {

// One textured run of a row. u and v are 16.16 texture positions.
struct Span {
  uint16_t* out;
  int64_t count;
  int64_t u, v, du, dv;
};

class TexturedSpanWriter {
 public:
  TexturedSpanWriter(const uint8_t* texture, const uint8_t* mask, int size, const uint16_t* tableA,
                     const uint16_t* tableB)
      : texture_(texture),
        mask_(mask),
        last_(size - 1),
        shift_(size == 32 ? 5 : 4),
        tableA_(tableA),
        tableB_(tableB) {}

  // Positions must lie inside the texture unless `limit` is set, which holds them to its last
  // texel.
  void Write(const Span& span, bool limit) const {
    if (mask_ == nullptr) {
      limit ? Run<false, true>(span) : Run<false, false>(span);
    } else {
      limit ? Run<true, true>(span) : Run<true, false>(span);
    }
  }

 private:
  template <bool kMasked, bool kLimit>
  void Run(const Span& span) const {
    if (span.dv == 0 && !kLimit) {
      // A row of an axis-aligned square: one texture row throughout.
      const int64_t rowStart = (span.v >> 16) << shift_;
      const uint8_t* texels = texture_ + rowStart;
      const uint8_t* mask = kMasked ? mask_ + rowStart : nullptr;
      int64_t u = span.u;
      for (int64_t i = 0; i < span.count; ++i, u += span.du) {
        const int64_t column = u >> 16;
        if constexpr (kMasked) {
          span.out[i] = (mask[column] != 0 ? tableB_ : tableA_)[texels[column]];
        } else {
          span.out[i] = tableA_[texels[column]];
        }
      }
      return;
    }
    int64_t u = span.u;
    int64_t v = span.v;
    for (int64_t i = 0; i < span.count; ++i, u += span.du, v += span.dv) {
      int64_t row = v >> 16;
      int64_t column = u >> 16;
      if constexpr (kLimit) {
        row = std::min(row, last_);
        column = std::min(column, last_);
      }
      const int64_t texel = row << shift_ | column;
      if constexpr (kMasked) {
        span.out[i] = (mask_[texel] != 0 ? tableB_ : tableA_)[texture_[texel]];
      } else {
        span.out[i] = tableA_[texture_[texel]];
      }
    }
  }

  const uint8_t* texture_;
  const uint8_t* mask_;
  int64_t last_;
  int shift_;
  const uint16_t* tableA_;
  const uint16_t* tableB_;
};

// An axis-aligned square: one step per pixel across and one per row down.
int BlitSquare(const QuadCorner* c, const QuadClip& clip, int size,
               const TexturedSpanWriter& writer, const DrawTarget& target) {
  int64_t width = static_cast<int64_t>(c[2].x) - c[0].x;
  int64_t height = static_cast<int64_t>(c[2].y) - c[0].y;
  const auto step = [size](int64_t extent) -> int64_t {
    return extent == 1
               ? 0
               : static_cast<uint32_t>((size - 1) * 65536) / static_cast<uint64_t>(extent - 1) + 8;
  };
  const int64_t du = step(width);
  const int64_t dv = step(height);
  int64_t x = c[0].x;
  int64_t y = c[0].y;
  int64_t u = 0;
  int64_t v = 0;
  if (x < clip.left) {
    width -= clip.left - x;
    u = (clip.left - x) * du;
    x = clip.left;
  }
  if (y < clip.top) {
    height -= clip.top - y;
    v = (clip.top - y) * dv;
    y = clip.top;
  }
  if (c[2].x > clip.right) {
    width -= static_cast<int64_t>(c[2].x) - clip.right;
  }
  if (c[2].y > clip.bottom) {
    height -= static_cast<int64_t>(c[2].y) - clip.bottom;
  }
  if (width <= 0 || height <= 0) {
    return 0;
  }
  // The step bias carries the last position past the last texel only for squares thousands of
  // pixels across; only those need their positions held to the texture.
  const int64_t last = size - 1;
  const bool limit = (u + (width - 1) * du) >> 16 > last || (v + (height - 1) * dv) >> 16 > last;
  uint16_t* out = target.pixels + y * target.pitch + x;
  // A row depends only on its texture row, so a row that repeats the one above (every other row
  // when the square is magnified) is copied from it.
  int64_t textureRow = -1;
  for (int64_t row = 0; row < height; ++row, v += dv, out += target.pitch) {
    const int64_t next = limit ? std::min(v >> 16, last) : v >> 16;
    if (next == textureRow) {
      std::memmove(out, out - target.pitch, static_cast<size_t>(width) * sizeof(*out));
    } else {
      writer.Write(Span{out, width, u, v, du, 0}, limit);
      textureRow = next;
    }
  }
  return 1;
}

// One side of the quadrilateral: x, u and v walk down the current edge in 16.16.
struct Chain {
  int corner;  // where the current edge ends
  int64_t rows;
  int64_t x, u, v;
  int64_t dx, du, dv;

  void Advance(int64_t k) {
    rows -= k;
    x += k * dx;
    u += k * du;
    v += k * dv;
  }
};

struct TexturedCorner {
  int64_t x, y, u, v;
};

void BeginEdge(Chain* chain, const TexturedCorner* c, int from, int to) {
  chain->corner = to;
  chain->x = c[from].x << 16;
  chain->u = c[from].u << 16;
  chain->v = c[from].v << 16;
  // An edge that rises counts as flat: the chain moves straight on to its next edge.
  const int64_t dy = c[to].y - c[from].y;
  chain->rows = std::max<int64_t>(dy, 0);
  if (dy > 0) {
    chain->dx = ((c[to].x - c[from].x) << 16) / dy;
    chain->du = ((c[to].u - c[from].u) << 16) / dy;
    chain->dv = ((c[to].v - c[from].v) << 16) / dy;
  } else {
    chain->dx = chain->du = chain->dv = 0;
  }
}

// Any other quadrilateral: two edge chains from the topmost corner, the right one following the
// corner order and the left one going against it, with one span per row between them.
int BlitQuad(const QuadCorner* corners, const QuadClip& clip, int size,
             const TexturedSpanWriter& writer, const DrawTarget& target) {
  const int last = size - 1;
  const TexturedCorner c[4] = {{corners[0].x, corners[0].y, 0, 0},
                               {corners[1].x, corners[1].y, last, 0},
                               {corners[2].x, corners[2].y, last, last},
                               {corners[3].x, corners[3].y, 0, last}};
  int start = 0;
  for (int i = 1; i < 4; ++i) {
    if (c[i].y < c[start].y) {
      start = i;
    }
  }
  Chain right;
  Chain left;
  BeginEdge(&right, c, start, (start + 1) % 4);
  BeginEdge(&left, c, start, (start + 3) % 4);
  int movesLeft = 3;  // so at most the four edges of the square are used
  int64_t y = c[start].y;
  int drawn = 0;
  for (;;) {
    while (right.rows == 0) {
      if (--movesLeft == 0) {
        return drawn;
      }
      BeginEdge(&right, c, right.corner, (right.corner + 1) % 4);
    }
    while (left.rows == 0) {
      if (--movesLeft == 0) {
        return drawn;
      }
      BeginEdge(&left, c, left.corner, (left.corner + 3) % 4);
    }
    if (y >= clip.bottom) {
      return drawn;
    }
    if (y < clip.top) {
      // Rows above the clip are passed over in one move per edge; stepping k times adds k steps.
      const int64_t k = std::min({clip.top - y, left.rows, right.rows});
      left.Advance(k);
      right.Advance(k);
      y += k;
      continue;
    }
    const int64_t xl = left.x >> 16;
    const int64_t xr = right.x >> 16;
    if (xl < clip.right && clip.left <= xr && xl < xr) {
      int64_t n = xr - xl;
      Span span{nullptr, n, left.u, left.v, (right.u - left.u) / n, (right.v - left.v) / n};
      int64_t x = xl;
      if (x < clip.left) {
        const int64_t cut = clip.left - x;
        span.u += cut * span.du;
        span.v += cut * span.dv;
        span.count -= cut;
        x = clip.left;
      }
      if (xr > clip.right) {
        span.count -= xr - clip.right;
      }
      if (span.count > 0) {
        span.out = target.pixels + y * target.pitch + x;
        // Chains and spans interpolate between corner positions, so they stay in the texture.
        writer.Write(span, false);
        drawn = 1;
      }
    }
    ++y;
    left.Advance(1);
    right.Advance(1);
  }
}

}  // namespace

TerrainBlitState& GetTerrainBlitState() {
  static TerrainBlitState state;
  return state;
}

int BlitTerrainQuad(const QuadCorner corners[4], const QuadClip& clip, int small) {
  const QuadCorner& tl = corners[0];
  const QuadCorner& tr = corners[1];
  const QuadCorner& br = corners[2];
  const QuadCorner& bl = corners[3];
  const int32_t left = std::min(tl.x, bl.x);
  const int32_t right = std::max(tr.x, br.x);
  const int32_t top = std::min(tl.y, tr.y);
  const int32_t bottom = std::max(br.y, bl.y);
  if (left >= right || left >= clip.right || clip.left >= right || top >= bottom ||
      top >= clip.bottom || clip.top >= bottom) {
    return 0;
  }

  // The tile and mask numbers come from map data: a square that names a texture we do not have
  // is left undrawn.
  const TerrainBlitState& state = GetTerrainBlitState();
  const DrawTarget& target = MapDrawTarget();
  const int size = small != 0 ? 16 : 32;
  const size_t textureBytes = static_cast<size_t>(size) * size;
  if (target.pixels == nullptr || state.tilePictures == nullptr || state.tileIndexes == nullptr ||
      state.colorTableA == nullptr || state.currentSquare < 0 ||
      state.currentSquare >= state.squareCount) {
    return 0;
  }
  const int tile = state.tileIndexes[state.currentSquare];
  if (tile >= state.tileCount) {
    return 0;
  }
  const uint8_t* mask = nullptr;
  if (state.currentMask != 0) {
    if (state.maskPictures == nullptr || state.colorTableB == nullptr || state.currentMask < 0 ||
        state.currentMask >= state.maskCount) {
      return 0;
    }
    mask = state.maskPictures + state.currentMask * textureBytes;
  }
  const TexturedSpanWriter writer(state.tilePictures + tile * textureBytes, mask, size,
                                  state.colorTableA, state.colorTableB);

  if (tl.x == bl.x && tl.y == tr.y && br.x == tr.x && br.y == bl.y) {
    return BlitSquare(corners, clip, size, writer, target);
  }
  return BlitQuad(corners, clip, size, writer, target);
}

}  // namespace platform
