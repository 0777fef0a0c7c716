// Reading a world file: every size is checked against what the file holds before it is used, and
// nothing outside the reader changes until the whole level has been read.
#include "world/world_file.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "world/map_size.h"
#include "world/world_map.h"

namespace world {
namespace {

constexpr char kMagic[3] = {'D', 'M', 'O'};
constexpr int kHeaderBytes = 5;
constexpr int kLevelSizeBytes = 4;
constexpr int kTileIndexPieces = 4;
constexpr int kTileChunks = 8;
constexpr int kTerrainCodes = kSurfaceKinds;  // 0 to 5

// A damaged file. Thrown inside the reader only; ParseWorldFile answers its code.
struct Damaged {};

uint16_t Little16(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | bytes[1] << 8); }

// The stream, its length and a position the reader keeps itself.
class Cursor {
 public:
  Cursor(core::ResourceStream& stream, const WorldFileEvents& events)
      : stream_(stream), size_(stream.Size()), events_(events) {}

  void Read(void* buffer, size_t count) {
    if (count > size_ - position_ || stream_.Read(buffer, count) != count) {
      throw Damaged{};
    }
    position_ += count;
  }

  uint16_t ReadU16() {
    uint8_t bytes[2];
    Read(bytes, sizeof(bytes));
    return Little16(bytes);
  }

  void SeekTo(uint64_t offset) {
    if (offset > size_ || !stream_.Seek(offset)) {
      throw Damaged{};
    }
    position_ = offset;
  }

  void Skip(uint64_t count) { SeekTo(position_ + count); }

  uint64_t Position() const { return position_; }

  void Progress() const {
    if (events_.progress && size_ > 0) {
      events_.progress(static_cast<int>(position_ * 100 / size_));
    }
  }

 private:
  core::ResourceStream& stream_;
  uint64_t size_;
  uint64_t position_ = 0;
  const WorldFileEvents& events_;
};

struct LevelSize {
  uint16_t width;
  uint16_t height;

  // The tile indexes and corner heights of the level; 64-bit, since a level that is not played
  // may claim any size and must still be skipped exactly.
  uint64_t TableBytes() const {
    const uint64_t squares = uint64_t{width} * height;
    const uint64_t corners = (uint64_t{width} + 1) * (uint64_t{height} + 1);
    return 2 * (squares + corners);
  }
};

std::vector<LevelSize> ReadLevelSizes(Cursor& cursor) {
  uint8_t header[kHeaderBytes];
  cursor.Read(header, sizeof(header));
  if (std::memcmp(header, kMagic, sizeof(kMagic)) != 0) {
    throw Damaged{};
  }
  const uint16_t levels = Little16(header + 3);
  if (levels == 0) {
    throw Damaged{};
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(levels) * kLevelSizeBytes);
  cursor.Read(bytes.data(), bytes.size());
  std::vector<LevelSize> sizes(levels);
  for (size_t i = 0; i < sizes.size(); ++i) {
    sizes[i] = {Little16(&bytes[i * kLevelSizeBytes]), Little16(&bytes[i * kLevelSizeBytes + 2])};
  }
  // Level 0 is played: the team maps and the minimap hold at most 112 x 112 squares.
  const LevelSize& played = sizes[0];
  if (played.width < 1 || played.width > kMaxMapSize || played.height < 1 || played.height > kMaxMapSize) {
    throw Damaged{};
  }
  return sizes;
}

// Looks ahead past every level's tables for the tile count and the palette, then comes back.
void ReadTileCountAndPalette(Cursor& cursor, const std::vector<LevelSize>& sizes, WorldFileData* out) {
  const uint64_t resume = cursor.Position();
  uint64_t tablesBytes = 0;
  for (const LevelSize& level : sizes) {
    tablesBytes += level.TableBytes();
  }
  cursor.Skip(uint64_t{kOverviewMapPixels} * (sizes.size() - 1) + tablesBytes);
  const uint16_t tiles = cursor.ReadU16();
  if (tiles == 0) {
    throw Damaged{};
  }
  // Held as a signed 16-bit count by the game, like the map's other counts.
  if (tiles > 0x7FFF) {
    throw Damaged{};
  }
  out->tileCount = static_cast<int16_t>(tiles);
  cursor.Skip(uint64_t{tiles} * kWorldFileTileBytes);
  cursor.Read(out->palette.data(), out->palette.size());
  cursor.SeekTo(resume);
}

void ReadTileIndexes(Cursor& cursor, WorldFileData* out) {
  const size_t squares = static_cast<size_t>(out->width) * out->height;
  std::vector<uint8_t> bytes(squares * 2);
  for (int piece = 0; piece < kTileIndexPieces; ++piece) {
    const size_t begin = squares * piece / kTileIndexPieces;
    const size_t end = squares * (piece + 1) / kTileIndexPieces;
    if (end == begin) {
      continue;
    }
    cursor.Read(&bytes[begin * 2], (end - begin) * 2);
    cursor.Progress();
  }
  out->tileIndexes.resize(squares);
  for (size_t i = 0; i < squares; ++i) {
    out->tileIndexes[i] = Little16(&bytes[i * 2]);
    if (out->tileIndexes[i] >= out->tileCount) {
      throw Damaged{};
    }
  }
}

void ReadCornerHeights(Cursor& cursor, WorldFileData* out) {
  const size_t corners = static_cast<size_t>(out->width + 1) * (out->height + 1);
  std::vector<uint8_t> bytes(corners * 2);
  cursor.Read(bytes.data(), bytes.size());
  out->cornerHeights.resize(corners);
  for (size_t i = 0; i < corners; ++i) {
    out->cornerHeights[i] = static_cast<int16_t>(Little16(&bytes[i * 2]));
  }
  cursor.Progress();
}

// Full detail reads the tiles into place; low detail reads a chunk at a time and keeps every
// second pixel of every second row, so the full-size tiles are never all in memory.
void ReadTilePictures(Cursor& cursor, bool lowDetail, WorldFileData* out) {
  const int tiles = out->tileCount;
  const int size = lowDetail ? kLowDetailTileSize : kFileTileSize;
  out->tileSize = static_cast<int16_t>(size);
  out->tilePictures.resize(static_cast<size_t>(tiles) * size * size);
  const int chunk = (tiles + kTileChunks - 1) / kTileChunks;
  std::vector<uint8_t> scratch(lowDetail ? static_cast<size_t>(chunk) * kWorldFileTileBytes : 0);
  for (int first = 0; first < tiles; first += chunk) {
    const int count = std::min(chunk, tiles - first);
    cursor.Progress();
    if (!lowDetail) {
      cursor.Read(&out->tilePictures[static_cast<size_t>(first) * kWorldFileTileBytes],
                  static_cast<size_t>(count) * kWorldFileTileBytes);
      continue;
    }
    cursor.Read(scratch.data(), static_cast<size_t>(count) * kWorldFileTileBytes);
    for (int tile = 0; tile < count; ++tile) {
      const uint8_t* source = &scratch[static_cast<size_t>(tile) * kWorldFileTileBytes];
      uint8_t* target = &out->tilePictures[static_cast<size_t>(first + tile) * size * size];
      for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
          target[row * size + column] = source[2 * row * kFileTileSize + 2 * column];
        }
      }
    }
  }
}

void ReadTerrainCodes(Cursor& cursor, WorldFileData* out) {
  out->tileSurfaces.resize(static_cast<size_t>(out->tileCount));
  cursor.Read(out->tileSurfaces.data(), out->tileSurfaces.size());
  for (uint8_t& code : out->tileSurfaces) {
    if (code >= kTerrainCodes) {
      throw Damaged{};
    }
    code = static_cast<uint8_t>(1 << code);
  }
  cursor.Progress();
}

}  // namespace

int ParseWorldFile(core::ResourceStream& stream, bool lowDetail, const WorldFileEvents& events,
                   WorldFileData* out) {
  try {
    Cursor cursor(stream, events);
    const std::vector<LevelSize> sizes = ReadLevelSizes(cursor);
    out->width = static_cast<int16_t>(sizes[0].width);
    out->height = static_cast<int16_t>(sizes[0].height);
    out->overview.resize(kOverviewMapPixels);
    cursor.Read(out->overview.data(), out->overview.size());
    ReadTileCountAndPalette(cursor, sizes, out);
    if (events.overviewRead) {
      events.overviewRead(*out);
    }
    cursor.Skip(uint64_t{kOverviewMapPixels} * (sizes.size() - 1));
    ReadTileIndexes(cursor, out);
    ReadCornerHeights(cursor, out);
    for (size_t level = 1; level < sizes.size(); ++level) {
      cursor.Skip(sizes[level].TableBytes());
    }
    cursor.Skip(2);  // the tile count, read already
    cursor.Progress();
    ReadTilePictures(cursor, lowDetail, out);
    cursor.Skip(kWorldPaletteBytes);
    ReadTerrainCodes(cursor, out);
  } catch (const Damaged&) {
    return kWorldFileDamaged;
  } catch (const std::bad_alloc&) {
    return kWorldNoMemory;
  }
  return kWorldLoaded;
}

}  // namespace world
