// Coverage grids: allocation for a map, and saves read back whatever map came before.
#include "world/player_map_grids.h"

#include <gtest/gtest.h>

#include "core/smart_file_reader.h"
#include "tests/world/file_forms.h"

namespace world {
namespace {

using world_test::Bytes;

// The spawn grid starts out at 3 x 3 with a marked cell, so the test also proves that Allocate
// replaces a grid already in use and clears it, not just that a fresh one is zero.
TEST(PlayerMapGrids, AllocateGivesMapSizedGridsOfZeros) {
  PlayerMapGrids grids;
  grids.spawn.Allocate(3, 3);
  grids.spawn.Cell(1, 1) = 7;
  grids.Allocate(64, 48);
  for (ByteGrid* grid : {&grids.spawn, &grids.psiSpawn, &grids.command}) {
    ASSERT_EQ(grid->Width(), 64);
    ASSERT_EQ(grid->Height(), 48);
    for (int x = 0; x < 64; ++x) {
      for (int y = 0; y < 48; ++y) {
        ASSERT_EQ(grid->Cell(x, y), 0) << x << ", " << y;
      }
    }
  }
  // Freeing must bring the size back to 0 by 0, since the size is what gets saved for an empty
  // grid.
  grids.Free();
  EXPECT_EQ(grids.command.Width(), 0);
  EXPECT_EQ(grids.command.Height(), 0);
}

// Saved on a 64 x 48 map and read into grids made for a 10 x 10 one: sizes and every byte come
// back; each grid is its size then its columns.
TEST(PlayerMapGrids, SaveAndLoadKeepSizeAndCellsAcrossMapSizes) {
  PlayerMapGrids saved;
  saved.Allocate(64, 48);
  saved.psiSpawn.Free();  // an empty grid is saved as 0 by 0
  for (int x = 0; x < 64; ++x) {
    for (int y = 0; y < 48; ++y) {
      // The largest value is 63 * 3 + 47 = 236, so nothing wraps in a byte. Cells (1, 0) and (0,
      // 1) hold 3 and 1, which makes swapped axes show up.
      saved.spawn.Cell(x, y) = static_cast<uint8_t>(x * 3 + y);
      saved.command.Cell(x, y) = static_cast<uint8_t>(x ^ y);
    }
  }
  const Bytes bytes = world_test::SavedBytes([&](core::SmartFileWriter& writer) {
    saved.FileSave(writer);
  });
  // Each grid has 4 bytes of size, two 16-bit numbers with the low byte first; the freed middle
  // grid adds its size and no cells. That makes 6156 bytes.
  ASSERT_EQ(bytes.size(), 4 + 64 * 48 + 4 + 4 + 64 * 48);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), (Bytes{64, 0, 48, 0}));
  // Byte 52 is the first cell of column 1 and holds 3. Stored row by row, it would be cell (48,
  // 0), which holds 144.
  EXPECT_EQ(bytes[4 + 48], saved.spawn.Cell(1, 0));  // column-major
  EXPECT_EQ(Bytes(bytes.begin() + 4 + 64 * 48, bytes.begin() + 8 + 64 * 48), (Bytes{0, 0, 0, 0}));

  PlayerMapGrids loaded;
  loaded.Allocate(10, 10);
  core::SmartFileReader reader;
  reader.OpenMemory(bytes.data(), bytes.size());
  ASSERT_TRUE(loaded.FileLoad(reader));
  EXPECT_EQ(loaded.spawn.Width(), 64);
  EXPECT_EQ(loaded.spawn.Height(), 48);
  EXPECT_EQ(loaded.psiSpawn.Width(), 0);
  EXPECT_EQ(loaded.command.Height(), 48);
  for (int x = 0; x < 64; ++x) {
    for (int y = 0; y < 48; ++y) {
      ASSERT_EQ(loaded.spawn.Cell(x, y), saved.spawn.Cell(x, y));
      ASSERT_EQ(loaded.command.Cell(x, y), saved.command.Cell(x, y));
    }
  }
}

// A size no map has, or a file that ends early, leaves the grids as they were.
TEST(PlayerMapGrids, BadSizesAndShortFilesChangeNothing) {
  struct Case {
    const char* what;
    Bytes bytes;
  };
  const Bytes emptyGrid = {0, 0, 0, 0};
  auto join = [](std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  };
  // The first case carries all of its 113 cells, so only the size can make it fail: 112 is the
  // limit. In "third grid missing" two grids read correctly before the failure, so no grid may be
  // replaced until all three are read.
  const Case cases[] = {
      {"wider than a map", join({{113, 0, 1, 0}, Bytes(113, 0), emptyGrid, emptyGrid})},
      {"negative height", join({{1, 0, 0xFF, 0xFF}, emptyGrid, emptyGrid})},
      {"huge width", {0xFF, 0x7F, 1, 0}},
      {"columns cut short", join({{2, 0, 2, 0}, {1, 2, 3}})},
      {"third grid missing", join({emptyGrid, emptyGrid})},
      {"empty", {}},
  };
  for (const Case& c : cases) {
    PlayerMapGrids grids;
    grids.Allocate(4, 4);
    grids.spawn.Cell(3, 3) = 5;
    core::SmartFileReader reader;
    reader.OpenMemory(c.bytes.data(), c.bytes.size());
    EXPECT_FALSE(grids.FileLoad(reader)) << c.what;
    EXPECT_EQ(grids.spawn.Width(), 4) << c.what;
    EXPECT_EQ(grids.spawn.Cell(3, 3), 5) << c.what;
    EXPECT_EQ(grids.command.Height(), 4) << c.what;
  }
}

TEST(PlayerMapGrids, LargestMapLoads) {
  PlayerMapGrids saved;
  saved.Allocate(112, 112);
  // This is the last cell of the last grid, hence the final byte of the file.
  saved.command.Cell(111, 111) = 3;
  const Bytes bytes = world_test::SavedBytes([&](core::SmartFileWriter& writer) {
    saved.FileSave(writer);
  });
  PlayerMapGrids loaded;
  core::SmartFileReader reader;
  reader.OpenMemory(bytes.data(), bytes.size());
  ASSERT_TRUE(loaded.FileLoad(reader));
  EXPECT_EQ(loaded.command.Cell(111, 111), 3);
}

}  // namespace
}  // namespace world
