// The world file reader: drawn worlds read back at both detail levels, extra levels skipped, and
// every damaged or cut file refused.
#include "world/world_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/resource_stream.h"
#include "tools/world_file_writer.h"
#include "world/world_map.h"

namespace world {
namespace {

using Bytes = std::vector<uint8_t>;

// Land 5, water 4, coast 2, air-only 3, rough 3, walkers-only 3.
const std::vector<std::string> kDrawing = {
    "..~~~",
    ".,,~#",
    "^^^##",
    "ww..w",
};

// Turns rows of surface characters into the parts of a world file. A refused drawing is reported
// here with its reason but does not stop the test, which goes on with whatever parts there are.
tools::WorldFileParts Drawn(const std::vector<std::string>& rows = kDrawing) {
  tools::WorldFileParts parts;
  std::string error;
  EXPECT_TRUE(tools::DrawWorld(rows, &parts, &error)) << error;
  return parts;
}

// A world of one land tile, sized as asked whether the game can hold it or not.
tools::WorldFileParts Plain(int width, int height) {
  // Fills the parts directly instead of going through DrawWorld, which refuses anything beyond 112
  // squares and so could not supply the 113-square worlds. Every square uses tile 0, whose terrain
  // code is 0.
  tools::WorldFileParts parts;
  tools::WorldFileLevel level;
  level.width = static_cast<uint16_t>(width);
  level.height = static_cast<uint16_t>(height);
  level.tileIndexes.assign(static_cast<size_t>(width) * height, 0);
  // Heights belong to corners, not squares, so each direction has one more than the size: 1 by 1
  // needs four.
  level.cornerHeights.assign(static_cast<size_t>(width + 1) * (height + 1), 0);
  level.overview.assign(12544, 0);
  parts.levels = {level};
  parts.tiles.assign(1024, 1);
  parts.palette.assign(768, 0);
  parts.terrainCodes = {0};
  return parts;
}

// Reads the bytes from memory and returns the reader's result code. Without a percents list the
// progress callback stays empty, so those calls also run the reader with nobody listening.
int Parse(const Bytes& bytes, bool lowDetail, WorldFileData* out, std::vector<int>* percents = nullptr) {
  std::unique_ptr<core::ResourceStream> stream = core::MakeMemoryResourceStream(bytes);
  WorldFileEvents events;
  if (percents != nullptr) {
    events.progress = [percents](int percent) { percents->push_back(percent); };
  }
  return ParseWorldFile(*stream, lowDetail, events, out);
}

// Counts squares by the surface of the tile they use, so the result does not depend on the order
// in which the tiles were numbered.
std::array<int, kSurfaceKinds> SurfaceHistogram(const WorldFileData& file) {
  std::array<int, kSurfaceKinds> squares{};
  for (uint16_t tile : file.tileIndexes) {
    const uint8_t surface = file.tileSurfaces[tile];
    for (int kind = 0; kind < kSurfaceKinds; ++kind) {
      // Matches a single bit exactly. A tile with two bits, or none, is counted nowhere, and the
      // counts then no longer add up to the number of squares.
      squares[kind] += surface == 1 << kind ? 1 : 0;
    }
  }
  return squares;
}

TEST(WorldFile, ADrawnWorldReadsBackAtBothDetailLevels) {
  const Bytes bytes = tools::WriteWorldFile(Drawn());
  // 5 + 4 + 12544 + 2 * 20 + 2 * 30 + 2 + 6 * 1024 + 768 + 6
  EXPECT_EQ(bytes.size(), 19573u);
  for (bool lowDetail : {false, true}) {
    WorldFileData file;
    std::vector<int> percents;
    ASSERT_EQ(Parse(bytes, lowDetail, &file, &percents), kWorldLoaded);
    EXPECT_EQ(file.width, 5);
    EXPECT_EQ(file.height, 4);
    EXPECT_EQ(file.tileCount, 6);
    EXPECT_EQ(file.tileSize, lowDetail ? 16 : 32);
    // The file holds tiles of 32 by 32 bytes; low detail keeps 16 by 16, a quarter of each, from
    // the same file.
    EXPECT_EQ(file.tilePictures.size(), lowDetail ? 6u * 256 : 6u * 1024);
    EXPECT_EQ(SurfaceHistogram(file), (std::array<int, kSurfaceKinds>{5, 4, 2, 3, 3, 3}));
    EXPECT_EQ(file.cornerHeights.size(), 30u);
    EXPECT_EQ(file.overview.size(), 12544u);
    // Progress may repeat a value but not go back, and it has to end at exactly 100.
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    ASSERT_FALSE(percents.empty());
    EXPECT_EQ(percents.back(), 100);
  }
}

// Pins the layout by position. Offset 9 follows from 3 + 2 + 4, and 9 + 12544 gives 12553 for the
// indexes. Their 24 bytes lead to the heights at 12577, whose 40 bytes lead to the tile count at
// 12617. The tiles start at 12619, the palette 2048 bytes later at 14667 and the two codes at
// 15435.
TEST(WorldFile, TheWorkedExampleHasItsSizeAndOffsets) {
  tools::WorldFileParts parts;
  tools::WorldFileLevel level;
  level.width = 4;
  level.height = 3;
  level.tileIndexes.assign(12, 1);
  level.cornerHeights.assign(20, -7);
  level.overview.assign(12544, 9);
  parts.levels = {level};
  parts.tiles.assign(2 * 1024, 5);
  parts.palette.assign(768, 200);
  parts.terrainCodes = {0, 5};
  const Bytes bytes = tools::WriteWorldFile(parts);
  ASSERT_EQ(bytes.size(), 15437u);
  EXPECT_EQ(bytes[9], 9);        // the overview
  EXPECT_EQ(bytes[12553], 1);    // the tile indexes
  // -7 is 0xFFF9 in sixteen bits, so finding 0xF9 first shows that the low byte comes first.
  EXPECT_EQ(bytes[12577], 0xF9);  // the heights
  EXPECT_EQ(bytes[12617], 2);    // T
  EXPECT_EQ(bytes[12619], 5);    // the tiles
  EXPECT_EQ(bytes[14667], 200);  // the palette
  EXPECT_EQ(bytes[15436], 5);    // the last code
  WorldFileData file;
  ASSERT_EQ(Parse(bytes, false, &file), kWorldLoaded);
  // A terrain code is kept as a bit, 1 shifted left by the code: 0 becomes 1 and 5 becomes 32.
  EXPECT_EQ(file.tileSurfaces, (Bytes{1, 32}));
  EXPECT_EQ(file.cornerHeights[19], -7);
  EXPECT_EQ(file.palette[767], 200);
}

TEST(WorldFile, FurtherLevelsAreSkippedAndChangeNothing) {
  const tools::WorldFileParts one = Drawn();
  tools::WorldFileParts three = one;
  tools::WorldFileLevel small;
  small.width = 2;
  small.height = 2;
  small.tileIndexes.assign(4, 60000);  // never read: beyond the tile count would be refused
  small.cornerHeights.assign(9, 3);
  small.overview.assign(12544, 1);
  tools::WorldFileLevel wide = small;
  wide.width = 200;  // a size level 0 may not have
  wide.height = 1;
  wide.tileIndexes.assign(200, 0);
  // 200 by 1 squares have 201 * 2 = 402 corners. The lists must fit the stated size, because the
  // reader works out from it how much to skip; a miscount would misplace the tiles and palette
  // that follow the levels.
  wide.cornerHeights.assign(402, 0);
  three.levels.push_back(small);
  three.levels.push_back(wide);
  WorldFileData first;
  WorldFileData third;
  ASSERT_EQ(Parse(tools::WriteWorldFile(one), false, &first), kWorldLoaded);
  ASSERT_EQ(Parse(tools::WriteWorldFile(three), false, &third), kWorldLoaded);
  EXPECT_EQ(third.width, first.width);
  EXPECT_EQ(third.height, first.height);
  EXPECT_EQ(third.overview, first.overview);
  EXPECT_EQ(third.tileIndexes, first.tileIndexes);
  EXPECT_EQ(third.cornerHeights, first.cornerHeights);
  EXPECT_EQ(third.tilePictures, first.tilePictures);
  EXPECT_EQ(third.palette, first.palette);
  EXPECT_EQ(third.tileSurfaces, first.tileSurfaces);
}

TEST(WorldFile, LowDetailKeepsTheEvenRowsAndColumnsOfEachTile) {
  tools::WorldFileParts parts = Drawn();
  for (size_t i = 0; i < parts.tiles.size(); ++i) {
    // The second term keeps the tiles apart: 1024 * 31 is a multiple of 256, so without it each
    // tile would hold the same bytes and a mixed-up tile would go unnoticed.
    parts.tiles[i] = static_cast<uint8_t>(i * 31 + i / 1024);
  }
  WorldFileData file;
  ASSERT_EQ(Parse(tools::WriteWorldFile(parts), true, &file), kWorldLoaded);
  for (int tile = 0; tile < 6; ++tile) {
    for (int row = 0; row < 16; ++row) {
      for (int column = 0; column < 16; ++column) {
        // For tile 1, row 2, column 3 the kept byte 256 + 32 + 3 = 291 must equal source byte 1024
        // + 4 * 32 + 6 = 1158.
        ASSERT_EQ(file.tilePictures[tile * 256 + row * 16 + column], parts.tiles[tile * 1024 + 2 * row * 32 + 2 * column])
            << "tile " << tile << " at " << column << ", " << row;
      }
    }
  }
}

TEST(WorldFile, AFileCutInAnySectionIsRefused) {
  const Bytes bytes = tools::WriteWorldFile(Drawn());
  // The first byte of each section and the last byte of the file: magic, level count, sizes,
  // overview, tile indexes, heights, tile count, tiles, palette, terrain codes.
  for (size_t cut : {size_t{0}, size_t{2}, size_t{4}, size_t{7}, size_t{9}, size_t{12553}, size_t{12580},
                     size_t{12593}, size_t{12653}, size_t{12655}, size_t{16000}, size_t{18799}, size_t{18800},
                     size_t{19567}, size_t{19572}}) {
    WorldFileData file;
    EXPECT_EQ(Parse(Bytes(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(cut)), false, &file),
              kWorldFileDamaged)
        << "cut at " << cut;
  }
}

TEST(WorldFile, FieldsTheGameCannotHoldAreRefused) {
  const Bytes good = tools::WriteWorldFile(Drawn());
  // Overwrites bytes in a copy without changing its length, so the offsets stay valid and a
  // refusal comes from the patched field.
  auto patched = [&good](size_t at, std::vector<uint8_t> bytes) {
    Bytes out = good;
    std::copy(bytes.begin(), bytes.end(), out.begin() + static_cast<ptrdiff_t>(at));
    return out;
  };
  tools::WorldFileParts noTiles = Drawn();
  // Tiles and codes are emptied together so that the file agrees with itself on a count of zero,
  // and that count is what gets refused.
  noTiles.tiles.clear();
  noTiles.terrainCodes.clear();
  // Values sit just past a limit where there is one. Six tiles make 6 the first bad index, placed
  // on the last square at 12553 + 2 * 19, and codes end at 5, so 6 is the first bad code. A tile
  // count of 7 asks for bytes the file does not have, and 0x8000 is 32768, which a signed
  // sixteen-bit count would read as negative.
  const std::vector<std::pair<const char*, Bytes>> damaged = {
      {"wrong magic", patched(0, {'D', 'M', 'P'})},
      {"no levels", patched(3, {0, 0})},
      {"no columns", patched(5, {0, 0})},
      {"no rows", patched(7, {0, 0})},
      {"113 columns", tools::WriteWorldFile(Plain(113, 1))},
      {"113 rows", tools::WriteWorldFile(Plain(1, 113))},
      {"no tiles", tools::WriteWorldFile(noTiles)},
      {"a tile index at the tile count", patched(12553 + 2 * 19, {6, 0})},
      {"a tile index far beyond it", patched(12553, {0xFF, 0xFF})},
      {"a terrain code of 6", patched(19572, {6})},
      {"a terrain code of 255", patched(19567, {255})},
      {"a tile count beyond the file", patched(12653, {7, 0})},
      {"a tile count no signed count holds", patched(12653, {0x00, 0x80})},
      {"levels beyond the file", patched(3, {9, 0})},
  };
  for (const auto& [name, bytes] : damaged) {
    WorldFileData file;
    EXPECT_EQ(Parse(bytes, false, &file), kWorldFileDamaged) << name;
  }
}

TEST(WorldFile, TheLargestWorldIs112SquaresEachWay) {
  WorldFileData file;
  EXPECT_EQ(Parse(tools::WriteWorldFile(Plain(112, 112)), false, &file), kWorldLoaded);
  EXPECT_EQ(Parse(tools::WriteWorldFile(Plain(1, 1)), false, &file), kWorldLoaded);
  // The same object held 112 * 112 indexes a moment ago, so a size of 1 also shows that a second
  // read replaces the old data instead of adding to it.
  EXPECT_EQ(file.tileIndexes.size(), 1u);
}

TEST(WorldFile, EverySquaresSurfaceIsASingleBit) {
  WorldFileData file;
  ASSERT_EQ(Parse(tools::WriteWorldFile(Drawn()), false, &file), kWorldLoaded);
  for (uint16_t tile : file.tileIndexes) {
    const int surface = file.tileSurfaces[tile];
    // The lower limit is needed because 0 passes the bit test too. For 32 the test gives 32 & 31 =
    // 0, while a mix such as 33 gives 33 & 32 = 32 and fails.
    EXPECT_TRUE(surface >= 1 && surface <= 32 && (surface & (surface - 1)) == 0) << surface;
  }
}

TEST(WorldDrawing, GridsThatAreNoWorldAreRefusedWithTheReason) {
  // Rows and columns are counted from 1 in the messages, so the x at index 1, 1 is reported as row
  // 2, column 2. An empty drawing and one that is too wide share the message about size.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{}, "a world is 1 to 112 squares wide and high"},
      {{"..", "."}, "row 2 is not 2 squares long"},
      {{"..", ".x"}, "row 2, column 2: 'x' is no surface (. ~ , # ^ w)"},
      {{std::string(113, '.')}, "a world is 1 to 112 squares wide and high"},
  };
  for (const auto& [rows, message] : cases) {
    tools::WorldFileParts parts;
    std::string error;
    EXPECT_FALSE(tools::DrawWorld(rows, &parts, &error));
    EXPECT_EQ(error, message);
  }
}

// A drawing with its own heights keeps them, corner by corner, into the file the game reads; a
// count that does not fit the corners is refused.
TEST(WorldDrawing, GivenCornerHeightsReachTheFileAndAWrongCountIsRefused) {
  const std::vector<std::string> rows = {"..", "~."};
  // Two by two squares have 3 * 3 = 9 corners. The values all differ, so a swapped corner would
  // show, and the last is negative to check that the sign survives the file.
  const std::vector<int16_t> heights = {0, 10, 20, 30, 40, 50, 60, 70, -80};
  tools::WorldFileParts parts;
  std::string error;
  ASSERT_TRUE(tools::DrawWorld(rows, heights, &parts, &error)) << error;
  WorldFileData file;
  ASSERT_EQ(Parse(tools::WriteWorldFile(parts), false, &file), kWorldLoaded);
  EXPECT_EQ(file.cornerHeights, heights);

  EXPECT_FALSE(tools::DrawWorld(rows, std::vector<int16_t>(8, 0), &parts, &error));
  EXPECT_EQ(error, "8 corner heights given for 9 corners");
}

}  // namespace
}  // namespace world
