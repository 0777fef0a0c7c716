// Tests of the colour palette module and its tables, against palette files from the data
// builder.
#include "platform/color_palette.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/color_palette_tables.h"
#include "tools/palette_writer.h"

namespace platform {
namespace {

// File hooks over standard streams, as the file layer's would behave: a read answers 1 only when
// the whole item was there.
std::map<int, std::FILE*>& OpenFiles() {
  // Built on first use and shared by the three hooks and TearDown, which expects it to be empty
  // when a test is over.
  static std::map<int, std::FILE*> files;
  return files;
}
// Handles count up from 1 across the whole process and are not reused, so a handle used after its
// close makes the map's at() throw instead of reaching a later file.
int opens = 0;

// A file that cannot be opened answers -1 and takes no handle;
// MissingFileOrHooksAreReportedAsNotFound depends on this path.
int OpenHook(const char* name, int flags) {
  EXPECT_EQ(flags, kColorFileFlagUntranslated);
  std::FILE* file = std::fopen(name, "rb");
  if (file == nullptr) {
    return -1;
  }
  OpenFiles()[++opens] = file;
  return opens;
}
int ReadHook(int handle, void* buffer, int count) {
  // The byte count is passed as the item size, with one item asked for, so a short read answers 0
  // even if part of the buffer was filled. With the two swapped, fread would answer a byte count
  // instead of 1.
  return static_cast<int>(
      std::fread(buffer, static_cast<size_t>(count), 1, OpenFiles().at(handle)));
}
int CloseHook(int handle) {
  std::fclose(OpenFiles().at(handle));
  // Erasing the handle is what lets TearDown tell a closed file from one left open.
  OpenFiles().erase(handle);
  return 0;
}

// Owns the characters that MapName hands out, so it has to outlive that call. SetUp assigns it
// again for each test, after which earlier pointers may no longer be valid.
std::string& PaletteFilePath() {
  static std::string path;
  return path;
}
// Only "color.pal" is redirected into the test's folder; another name comes back unchanged.
const char* MapName(const char* name) {
  return std::strcmp(name, "color.pal") == 0 ? PaletteFilePath().c_str() : name;
}

// Palettes the module sends to the screen, in order.
struct SentPalette {
  // Index of the first entry sent, 0 for a whole palette. The length of rgb tells how many entries
  // follow: 3 bytes are one entry, 768 are 256.
  int first;
  std::vector<uint8_t> rgb;
};
std::vector<SentPalette>& Sent() {
  static std::vector<SentPalette> sent;
  return sent;
}
// The callbacks take a whole palette, a run of entries and a single entry. Each copies its bytes
// at once, so later changes to the caller's buffer do not alter the record. In the run callback
// rgb already points at the run's first entry, not at entry 0.
const ColorScreenOutput kCapture = {
    [](const uint8_t* rgb) {
      Sent().push_back({0, std::vector<uint8_t>(rgb, rgb + 768)});
    },
    [](const uint8_t* rgb, int first, int count) {
      Sent().push_back({first, std::vector<uint8_t>(rgb, rgb + 3 * count)});
    },
    [](int index, int red, int green, int blue) {
      Sent().push_back(
          {index,
           {static_cast<uint8_t>(red), static_cast<uint8_t>(green), static_cast<uint8_t>(blue)}});
    }};

// Everything the lookups can tell about the tables.
struct TableDump {
  std::vector<int> palette, used, inverse, intensity, mix, multiply;
  bool operator==(const TableDump&) const = default;
};
// Works through the public lookups alone, so dumps can be compared however the tables came about:
// read from a file, computed, or popped from the stack. It holds 768 palette components, 256
// flags, 32768 inverse cells and 65536 results for each of the other three tables.
TableDump Dump() {
  TableDump d;
  for (int i = 0; i < 256; ++i) {
    int r, g, b;
    ColorGetTableEntry(i, &r, &g, &b);
    d.palette.insert(d.palette.end(), {r, g, b});
    d.used.push_back(ColorIsEntryUsed(i));
  }
  for (int rgb = 0; rgb < 32768; ++rgb) {
    d.inverse.push_back(ColorFromRGB555(rgb));
  }
  for (int a = 0; a < 256; ++a) {
    for (int b = 0; b < 256; ++b) {
      // The first argument is a fixed-point level that is 512 times the table level, so b << 9
      // visits each of the 256 levels once; level 128 is passed as 65536. The colour index is the
      // second argument.
      d.intensity.push_back(ColorIntensity(b << 9, a));
      d.mix.push_back(ColorMix(a, b));
      d.multiply.push_back(ColorMultiply(a, b));
    }
  }
  return d;
}

// The module's hooks, gamma and tables belong to the process, not to a test object, so SetUp
// installs what the tests need and TearDown puts the settings back for the next test.
class ColorPaletteTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's folder.
    folder_ = std::filesystem::temp_directory_path() / ("qor2-color-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
    PaletteFilePath() = (folder_ / "color.pal").string();
    ColorSetFileHooks(OpenHook, ReadHook, CloseHook);
    ColorSetNameHook(MapName);
    ColorSetScreenOutput(&kCapture);
    Sent().clear();
  }
  void TearDown() override {
    // The module is shut down first, while the hooks the test installed are still in force; only
    // then are gamma and the hooks put back.
    ColorExit();
    ColorSetGamma(1.0);
    ColorSetFileHooks(nullptr, nullptr, nullptr);
    ColorSetNameHook(nullptr);
    ColorSetScreenOutput(nullptr);
    ColorSetMemoryHooks(std::malloc, std::realloc, std::free);
    EXPECT_TRUE(OpenFiles().empty()) << "a palette file was left open";
    std::filesystem::remove_all(folder_);
  }

  // A failed ASSERT returns from this helper only, so the calling test carries on with its next
  // statement. The same holds for Load.
  void WriteFile(const std::vector<uint8_t>& bytes) {
    std::string error;
    ASSERT_TRUE(tools::WriteDataFile(PaletteFilePath(), bytes, &error)) << error;
  }
  void Load(const std::vector<uint8_t>& palette, bool extended) {
    WriteFile(tools::BuildPaletteFile(palette.data(), extended));
    ASSERT_EQ(ColorLoadTable("color.pal"), 1);
  }

  std::filesystem::path folder_;
};

// Components stay in 0 to 63, the range of a used entry, and the same seed gives the same palette
// on each run.
std::vector<uint8_t> RandomPalette(uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> palette(768);
  for (uint8_t& c : palette) {
    c = static_cast<uint8_t>(random() % 64);
  }
  return palette;
}

TEST_F(ColorPaletteTest, FilesWithAndWithoutTheExtensionGiveTheSameTables) {
  const std::vector<uint8_t> palette = tools::GamePalette();
  ASSERT_EQ(palette.size(), 768u);
  const std::vector<uint8_t> plain = tools::BuildPaletteFile(palette.data(), false);
  const std::vector<uint8_t> extended = tools::BuildPaletteFile(palette.data(), true);
  // The plain file is the 768-byte palette followed by the 32768-cell inverse table, 33536 bytes.
  // The extension adds a four-byte tag and three tables of 65536 bytes: 33536 + 4 + 196608 =
  // 230148.
  EXPECT_EQ(plain.size(), 33536u);
  EXPECT_EQ(extended.size(), 230148u);
  EXPECT_EQ(std::vector<uint8_t>(extended.begin() + 33536, extended.begin() + 33540),
            (std::vector<uint8_t>{0x43, 0x57, 0x45, 0x4E}));

  WriteFile(extended);
  ASSERT_EQ(ColorLoadTable("color.pal"), 1);
  const TableDump stored = Dump();
  // Without this rebuild the second dump could match merely because the tables of the first load
  // were still in place.
  ColorBuildTables(RandomPalette(1).data(), nullptr);  // something else in between
  WriteFile(plain);
  ASSERT_EQ(ColorLoadTable("color.pal"), 1);
  EXPECT_TRUE(Dump() == stored);
  // Each game colour has a colour of its own in the inverse table.
  for (int i = 0; i < 256; ++i) {
    // The inverse table has one cell per 15-bit colour, so this holds only while no two palette
    // entries fall into the same cell.
    EXPECT_EQ(ColorFromRGB555(ColorToRGB555(i)), i) << "entry " << i;
  }
}

TEST_F(ColorPaletteTest, AnEntryAbove63IsBlackAndNeverChosen) {
  std::vector<uint8_t> palette = RandomPalette(2);
  // One component above 63 is enough to mark the whole entry as unused; the other two are valid
  // here to show that.
  palette[3 * 5] = 64;
  palette[3 * 5 + 1] = 0;
  palette[3 * 5 + 2] = 0;
  for (bool extended : {false, true}) {
    Load(palette, extended);
    EXPECT_EQ(ColorIsEntryUsed(5), 0);
    EXPECT_EQ(ColorIsEntryUsed(6), 1);
    int r, g, b;
    ColorGetTableEntry(5, &r, &g, &b);
    EXPECT_EQ(r + g + b, 0);
    for (int level = 0; level < 256; ++level) {
      // The result carries the colour index in its high byte and the looked-up entry in its low
      // byte, so 5 << 8 means that the lookup gave entry 0 at each level.
      ASSERT_EQ(ColorIntensity(level << 9, 5), 5 << 8) << "level " << level;
    }
    for (int rgb = 0; rgb < 32768; ++rgb) {
      ASSERT_NE(ColorFromRGB555(rgb), 5);
    }
    EXPECT_EQ(ColorMix(5, 6) & 0xFF, 6);  // an unused colour mixes to the other
    EXPECT_EQ(ColorMix(6, 5) & 0xFF, 6);
    EXPECT_EQ(ColorMultiply(5, 6) & 0xFF, 6);
  }
}

// Every way a file can end early: a short palette is refused and changes nothing; a short inverse
// table has every table computed from the palette; a short extension has the three tables
// computed. Everything read whole gives the same tables as the complete file.
TEST_F(ColorPaletteTest, ShortFilesAreRefusedOrCompletedFromThePalette) {
  const std::vector<uint8_t> palette = tools::GamePalette();
  const std::vector<uint8_t> full = tools::BuildPaletteFile(palette.data(), true);
  WriteFile(full);
  ASSERT_EQ(ColorLoadTable("color.pal"), 1);
  const TableDump complete = Dump();
  const std::vector<uint8_t> other = RandomPalette(3);
  struct Case {
    size_t size;
    bool loads;
  };
  // The sizes sit on and around the borders of the file's parts: 768 ends the palette, 33536 the
  // inverse table, 33540 the tag, and 99076 and 164612 the first and second extension tables.
  // 33538 cuts the tag in half and 230147 lacks just the last byte.
  const Case cases[] = {{0, false},    {1, false},    {767, false},   {768, true},   {769, true},
                        {20000, true}, {33535, true}, {33536, true},  {33538, true}, {33540, true},
                        {40000, true}, {99076, true}, {164612, true}, {230147, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size << " bytes");
    // Starting each case from another palette shows whether the load really replaced the tables,
    // and gives a refused load something to leave untouched. Building answers 0 on success,
    // whereas loading answers 1.
    ASSERT_EQ(ColorBuildTables(other.data(), nullptr), 0);
    const TableDump before = Dump();
    WriteFile(std::vector<uint8_t>(full.begin(), full.begin() + static_cast<ptrdiff_t>(c.size)));
    EXPECT_EQ(ColorLoadTable("color.pal"), c.loads ? 1 : 0);
    EXPECT_TRUE(Dump() == (c.loads ? complete : before));
    if (!c.loads) {
      EXPECT_STREQ(ColorGetError(), "color: color table damaged\n");
    }
  }
}

TEST_F(ColorPaletteTest, MissingFileOrHooksAreReportedAsNotFound) {
  // No file has been written yet, so the open hook answers -1.
  EXPECT_EQ(ColorLoadTable("color.pal"), 0);
  EXPECT_STREQ(ColorGetError(), "color: color table not found\n");
  Load(tools::GamePalette(), false);
  // The file now exists, so this second failure can come only from the missing hooks; both causes
  // give the same message.
  ColorSetFileHooks(nullptr, nullptr, nullptr);
  EXPECT_EQ(ColorLoadTable("color.pal"), 0);
  EXPECT_STREQ(ColorGetError(), "color: color table not found\n");
}

TEST_F(ColorPaletteTest, InitSendsBlackThenTheLoadedPaletteOnce) {
  const std::vector<uint8_t> palette = tools::GamePalette();
  WriteFile(tools::BuildPaletteFile(palette.data(), true));
  ASSERT_EQ(ColorInit(), 1);
  ASSERT_EQ(Sent().size(), 2u);
  // Black goes out before the file's palette. The second palette equals the file's bytes because
  // gamma is 1.0 here.
  EXPECT_EQ(Sent()[0].rgb, std::vector<uint8_t>(768, 0));
  EXPECT_EQ(Sent()[1].rgb, palette);
  EXPECT_EQ(std::vector<uint8_t>(ColorGetDisplayedPalette(), ColorGetDisplayedPalette() + 768),
            palette);
  // A repeated init succeeds without sending anything, so the count stays at 2.
  EXPECT_EQ(ColorInit(), 1);
  EXPECT_EQ(Sent().size(), 2u);
}

TEST_F(ColorPaletteTest, InitWithoutAFileLeavesTheScreenBlack) {
  EXPECT_EQ(ColorInit(), 0);
  EXPECT_STREQ(ColorGetError(), "color: color table not found\n");
  // The black palette is sent even though the load then fails, and nothing follows it.
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0].rgb, std::vector<uint8_t>(768, 0));
}

TEST_F(ColorPaletteTest, LookupsFollowTheirFormulas) {
  // Entries: 1 and 2 with red channels summing to 40, 3 white, 4 mid grey.
  std::vector<uint8_t> palette = RandomPalette(4);
  // Components are 6-bit here, while the lookups work on 5-bit channels, half of these: entry 1 is
  // (20, 5, 2), entry 2 is (20, 3, 1), white is 31 and mid grey 16 in each channel.
  const uint8_t entries[][3] = {{0, 0, 0}, {40, 10, 4}, {40, 6, 2}, {63, 63, 63}, {32, 32, 32}};
  for (int i = 0; i < 5; ++i) {
    std::memcpy(&palette[3 * i], entries[i], 3);
  }
  // The plain file has no extension, so the intensity, mix and multiply tables checked below are
  // the ones the module computes itself.
  Load(palette, false);
  EXPECT_EQ(ColorToRGB555(3), 0x7FFF);
  EXPECT_EQ(ColorToRGB555(1), 20 << 10 | 5 << 5 | 2);
  EXPECT_EQ(ColorIndexToPixel(77), 77);

  // Channel sums (40, 8, 3): red overflows by 9, so the sums are lowered by 9 (not below 0) to
  // (31, 0, 0) and that colour is brightened at level 128 + 9.
  const int lowered = ColorFromRGB555(31 << 10);
  EXPECT_EQ(ColorMix(1, 2), 1 << 8 | (ColorIntensity(137 << 9, lowered) & 0xFF));
  // Without overflow the mix is the colour of the sums; multiply takes products / 32.
  EXPECT_EQ(ColorMix(4, 0) & 0xFF, ColorFromRGB555(16 << 10 | 16 << 5 | 16));
  // Grey times white is 16 * 31 / 32 = 15.5 in each channel, cut to 15.
  EXPECT_EQ(ColorMultiply(4, 3) & 0xFF, ColorFromRGB555(15 << 10 | 15 << 5 | 15));
  // The channels are 20 * 16 / 32 = 10, 5 * 16 / 32 = 2.5 cut to 2, and 2 * 16 / 32 = 1.
  EXPECT_EQ(ColorMultiply(1, 4) & 0xFF, ColorFromRGB555(10 << 10 | 2 << 5 | 1));

  // Levels: 0 black, 128 the colour itself, 64 half, 255 nearly white.
  EXPECT_EQ(ColorIntensity(0, 4) & 0xFF, ColorFromRGB555(0));
  EXPECT_EQ(ColorIntensity(65536, 4), 4 << 8 | 4);
  // Mid grey is 16 in each channel, and level 64 out of 128 halves it to 8. The top level below
  // reaches 30, one short of the 31 of full white.
  EXPECT_EQ(ColorIntensity(32768, 4) & 0xFF, ColorFromRGB555(8 << 10 | 8 << 5 | 8));
  EXPECT_EQ(ColorIntensity(255 << 9, 4) & 0xFF, ColorFromRGB555(30 << 10 | 30 << 5 | 30));
}

TEST_F(ColorPaletteTest, LookupsHoldTheirArgumentsToTheTables) {
  Load(tools::GamePalette(), true);
  const int top = ColorIntensity(255 << 9, 7);
  EXPECT_EQ(ColorIntensity(1 << 30, 7), top);  // levels past 255 stop there
  // 131072 is 256 << 9, the first value past the highest level.
  EXPECT_EQ(ColorIntensity(131072, 7), top);
  EXPECT_EQ(ColorIntensity(-5, 7), ColorIntensity(0, 7));
  for (int bad : {-1, 256, 100000}) {
    // Levels are held to the range, but a colour index outside 0 to 255 is refused with -1. Level
    // 0 is valid, so the refusal is due to the index alone.
    EXPECT_EQ(ColorIntensity(0, bad), -1);
    EXPECT_EQ(ColorMix(bad, 1), -1);
    EXPECT_EQ(ColorMix(1, bad), -1);
    EXPECT_EQ(ColorMultiply(1, bad), -1);
    EXPECT_EQ(ColorToRGB555(bad), -1);
    ColorAddBlendTable(bad);
    EXPECT_EQ(ColorGetBlendTable(bad), nullptr);
  }
  EXPECT_EQ(ColorFromRGB555(-1), -1);
  EXPECT_EQ(ColorFromRGB555(0x8000), -1);

  const uint8_t rgb[768] = {};
  // Both ends of a range belong to it, so 256 is already one too far as the last entry. The pairs
  // cover a negative start, reversed ends, an end past the table and a range wholly outside it.
  for (auto [first, last] :
       {std::pair{-1, 3}, std::pair{5, 4}, std::pair{0, 256}, std::pair{300, 301}}) {
    ColorSetPaletteRange(rgb, first, last);
  }
  ColorSetPaletteEntry(256, 1, 1, 1);
  ColorSetPaletteEntry(-1, 1, 1, 1);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(ColorPaletteTest, GammaShapesWhatTheScreenReceives) {
  struct Case {
    double gamma;
    uint8_t in, out;
  };
  // The screen value is the component raised to gamma, cut to a whole number and held to 63: 7
  // squared is 49, 8 squared is 64 and becomes 63, and the square root of 63, about 7.94, becomes
  // 7.
  const Case cases[] = {{1.0, 0, 0},  {1.0, 8, 8}, {1.0, 63, 63}, {2.0, 7, 49},
                        {2.0, 8, 63}, {2.0, 1, 1}, {0.5, 63, 7},  {0.5, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "gamma " << c.gamma << " of " << int{c.in});
    ColorSetGamma(c.gamma);
    EXPECT_EQ(ColorGetGamma(), c.gamma);
    // Emptied after gamma is set, so the count below covers the single entry alone.
    Sent().clear();
    ColorSetPaletteEntry(9, c.in, c.in, 0);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].rgb, (std::vector<uint8_t>{c.out, c.out, 0}));
    int r, g, b;
    ColorGetPaletteEntry(9, &r, &g, &b);
    EXPECT_EQ(r, c.in);  // the displayed palette is kept before gamma
  }
}

TEST_F(ColorPaletteTest, FadesSendEachStepThenTheTarget) {
  std::vector<uint8_t> from(768, 10);
  std::vector<uint8_t> to(768, 0);
  from[1] = 0;  // a component that rises
  to[1] = 10;
  struct Case {
    int steps;
    std::vector<std::pair<int, int>> sent;  // components 0 and 1 of each palette sent
  };
  // A fade of n steps sends n + 1 palettes, the start included; zero or negative steps send the
  // target alone. The change is what gets rounded down: a third of 10 is 3, so the falling
  // component goes to 10 - 3 = 7 and the rising one to 3, then 10 - 6 = 4 and 6.
  const Case cases[] = {{0, {{0, 10}}},
                        {-3, {{0, 10}}},
                        {1, {{10, 0}, {0, 10}}},
                        {3, {{10, 0}, {7, 3}, {4, 6}, {0, 10}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.steps << " steps");
    Sent().clear();
    ColorFadePalette(from.data(), to.data(), c.steps);
    ASSERT_EQ(Sent().size(), c.sent.size());
    for (size_t i = 0; i < c.sent.size(); ++i) {
      EXPECT_EQ(Sent()[i].rgb.size(), 768u);
      EXPECT_EQ(Sent()[i].rgb[0], c.sent[i].first) << "palette " << i;
      EXPECT_EQ(Sent()[i].rgb[1], c.sent[i].second) << "palette " << i;
    }
    EXPECT_EQ(std::vector<uint8_t>(ColorGetDisplayedPalette(), ColorGetDisplayedPalette() + 768),
              to);
  }
  Sent().clear();
  ColorSetBlackPalette();
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0].rgb, std::vector<uint8_t>(768, 0));
}

TEST_F(ColorPaletteTest, TheStackHoldsSixteenPalettes) {
  Load(tools::GamePalette(), true);
  const TableDump original = Dump();
  for (int i = 0; i < kColorPaletteStackDepth; ++i) {
    ASSERT_EQ(ColorPushPalette(), 1) << "push " << i;
  }
  // The push beyond the depth is refused and must not disturb the stored palettes, which the pops
  // below compare one by one.
  EXPECT_EQ(ColorPushPalette(), 0);
  EXPECT_STREQ(ColorGetError(), "color: colorpalettestack overflow\n");
  ColorBuildTables(RandomPalette(5).data(), nullptr);
  // Makes sure the tables really differ now; otherwise the first pop could pass without restoring
  // anything.
  ASSERT_FALSE(Dump() == original);
  for (int i = 0; i < kColorPaletteStackDepth; ++i) {
    ASSERT_EQ(ColorPopPalette(), 1) << "pop " << i;
    ASSERT_TRUE(Dump() == original) << "pop " << i;
  }
  EXPECT_EQ(ColorPopPalette(), 0);
  // The messages are compared exactly, and this one has no newline at its end, unlike the overflow
  // message.
  EXPECT_STREQ(ColorGetError(), "color: colorpalettestack underflow");
}

// A second reckoning of the nearest entry, cell by cell over every entry, with the module's
// distance: squared distance to the cell centre, except that each entry's own-cell offsets count
// as db^2 + dg^2 / 36 + dr^2 / 9 there and shift every cell of the channel by the same amount.
int NearestByDistance(const uint8_t* palette8, const uint8_t* exclude, int cell) {
  // A cell number packs five bits each of red, green and blue, red highest, in the same order as
  // the palette bytes.
  const int c[3] = {cell >> 10, (cell >> 5) & 31, cell & 31};
  int best = -1;
  int64_t bestDistance = 0;
  for (int i = 0; i < 256; ++i) {
    if (exclude != nullptr && exclude[i]) {
      continue;
    }
    int64_t distance = 0;
    const int divisor[3] = {9, 36, 1};
    for (int ch = 0; ch < 3; ++ch) {
      const int v = palette8[3 * i + ch];
      // Distance of the component from the centre of its own 8-wide cell, from -4 to 3: a value of
      // 13 lies in cell 1 with centre 12, so its offset is 1.
      const int offset = v - (8 * (v >> 3) + 4);
      const int d = 8 * c[ch] + 4 - v;
      // Swaps the square of the own-cell offset for its scaled form, with integer division. For
      // value 8 and channel cell 3, d is 20 and the offset -4: red counts 400 - 16 + 1 = 385,
      // green 400 - 16 + 0 = 384 and blue 400.
      distance += d * d - offset * offset + offset * offset / divisor[ch];
    }
    // The strict comparison keeps the lowest index when distances are equal, which the tie between
    // entries 30 and 40 checks.
    if (best < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

TEST_F(ColorPaletteTest, BuiltInverseTablePicksTheNearestEntryByTheTableDistance) {
  std::mt19937 random(6);
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    std::vector<uint8_t> palette8(768);
    for (uint8_t& c : palette8) {
      c = static_cast<uint8_t>(random());
    }
    std::vector<uint8_t> exclude(256, 0);
    // Round 0 offers the full palette, the later ones just the first 32, 52 and 72 entries, so the
    // search also meets sparse palettes.
    const int entries = round == 0 ? 256 : 12 + round * 20;
    for (int i = 0; i < 256; ++i) {
      exclude[i] = i >= entries || random() % 8 == 0;
    }
    palette8[3 * 40] = palette8[3 * 30];  // a tie: entry 30 comes first
    palette8[3 * 40 + 1] = palette8[3 * 30 + 1];
    palette8[3 * 40 + 2] = palette8[3 * 30 + 2];
    // Both halves of the tie must take part. Entry 40 lies past the 32 entries of round 1 and
    // would be excluded there without this.
    exclude[30] = exclude[40] = 0;
    ASSERT_EQ(ColorBuildTables(palette8.data(), exclude.data()), 0);
    for (int cell = 0; cell < 32768; ++cell) {
      ASSERT_EQ(ColorFromRGB555(cell), NearestByDistance(palette8.data(), exclude.data(), cell))
          << "cell " << cell;
    }
    for (int i = 0; i < 256; ++i) {
      ASSERT_EQ(ColorIsEntryUsed(i), exclude[i] ? 0 : 1);
      int r, g, b;
      ColorGetTableEntry(i, &r, &g, &b);
      // An excluded entry keeps the colour it had before the build, so its components cannot be
      // derived from palette8.
      if (!exclude[i]) {
        // The table keeps 6-bit components, so the 8-bit input loses its two lowest bits: 255
        // becomes 63.
        ASSERT_EQ(r, palette8[3 * i] >> 2);
        ASSERT_EQ(b, palette8[3 * i + 2] >> 2);
      }
    }
  }
}

TEST_F(ColorPaletteTest, AnExcludedEntryKeepsItsOldColourButIsNotPicked) {
  Load(RandomPalette(3), false);
  constexpr int kExcluded = 77;
  int r, g, b;
  ColorGetTableEntry(kExcluded, &r, &g, &b);
  // A black entry could not show whether the old colour was kept or the entry was cleared.
  ASSERT_NE(r + g + b, 0) << "the test needs a colour that is not black";
  const int rgb555 = ColorToRGB555(kExcluded);

  std::vector<uint8_t> palette8(768);
  for (int i = 0; i < 768; ++i) {
    // If the exclusion were ignored, entry 77 would take bytes 231 to 233, which are 24, 23 and
    // 22, and show up as (6, 5, 5).
    palette8[i] = static_cast<uint8_t>(255 - i % 256);
  }
  std::vector<uint8_t> exclude(256, 0);
  exclude[kExcluded] = 1;
  ASSERT_EQ(ColorBuildTablesAndShow(palette8.data(), exclude.data()), 0);

  int after[3];
  ColorGetTableEntry(kExcluded, &after[0], &after[1], &after[2]);
  EXPECT_EQ(std::vector<int>(after, after + 3), (std::vector<int>{r, g, b}));
  EXPECT_EQ(ColorToRGB555(kExcluded), rgb555);
  ASSERT_FALSE(Sent().empty());
  const std::vector<uint8_t>& shown = Sent().back().rgb;
  EXPECT_EQ(std::vector<int>(shown.begin() + 3 * kExcluded, shown.begin() + 3 * kExcluded + 3),
            (std::vector<int>{r, g, b}));
  EXPECT_EQ(ColorIsEntryUsed(kExcluded), 0);
  for (int cell = 0; cell < 32768; ++cell) {
    ASSERT_NE(ColorFromRGB555(cell), kExcluded) << "cell " << cell;
  }
}

TEST_F(ColorPaletteTest, BuildAndShowSendsTheNewTablePalette) {
  std::vector<uint8_t> palette8(768);
  for (int i = 0; i < 768; ++i) {
    palette8[i] = static_cast<uint8_t>(i);
  }
  ASSERT_EQ(ColorBuildTablesAndShow(palette8.data(), nullptr), 0);
  ASSERT_EQ(Sent().size(), 1u);
  for (int i = 0; i < 768; ++i) {
    // The input wraps at 256, so the expected value does too: byte 300 holds 44 and is sent as 11.
    ASSERT_EQ(Sent()[0].rgb[i], (i & 0xFF) >> 2);
  }
}

// An allocator that has nothing to give, used to make creating a blend table fail.
void* RefuseAll(size_t) { return nullptr; }

TEST_F(ColorPaletteTest, BlendTablesAreSharedRebuiltAndReleased) {
  Load(tools::GamePalette(), true);
  const int colour = 9;
  ColorAddBlendTable(colour);
  const uint8_t* table = ColorGetBlendTable(colour);
  ASSERT_NE(table, nullptr);
  int r, g, b;
  ColorGetTableEntry(colour, &r, &g, &b);
  // The palette entry nearest to the colour's own 5-bit form, which need not be the colour's own
  // index.
  const int own = ColorFromRGB555((r >> 1) << 10 | (g >> 1) << 5 | (b >> 1));
  // The levels run from 127 to 255 in seven steps of 128 / 7, rounded up: the first step reaches
  // 145.3 and gives 146.
  const int levels[8] = {127, 146, 164, 182, 201, 219, 237, 255};
  for (int i = 0; i < 256; ++i) {
    ASSERT_EQ(table[i], i);              // row 0: the identity
    ASSERT_EQ(table[256 * 7 + i], own);  // row 7: the colour itself
    for (int k = 0; k < 8; ++k) {
      // Rows 8 to 15 hold one value across all 256 columns, since the brightness of the colour
      // does not depend on the background index.
      ASSERT_EQ(table[256 * (8 + k) + i], ColorIntensity(levels[k] << 9, colour) & 0xFF);
    }
  }
  ColorAddBlendTable(colour);
  // Adding twice and releasing once must keep the table at the same address; only the second
  // release, further down, makes the lookup answer null.
  ColorReleaseBlendTable(colour);
  EXPECT_EQ(ColorGetBlendTable(colour), table);
  // A new palette rebuilds the table in place.
  ASSERT_EQ(ColorBuildTables(std::vector<uint8_t>(768, 0).data(), nullptr), 0);
  // With an all-black palette the entries are equally near and the lowest index wins, so a rebuilt
  // cell holds 0.
  EXPECT_EQ(ColorGetBlendTable(colour)[256 * 3 + 200], 0);
  ColorReleaseBlendTable(colour);
  EXPECT_EQ(ColorGetBlendTable(colour), nullptr);

  // The table was released above, so the next add has to allocate again. Only allocation is
  // refused; freeing still works for the shutdown in TearDown.
  ColorSetMemoryHooks(RefuseAll, std::realloc, std::free);
  ColorAddBlendTable(colour);
  EXPECT_EQ(ColorGetBlendTable(colour), nullptr);
}

TEST_F(ColorPaletteTest, TablePaletteSettersChangeNeitherScreenNorTables) {
  Load(tools::GamePalette(), true);
  const int inverseBefore = ColorFromRGB555(0x7FFF);
  std::vector<uint8_t> rgb(768, 5);
  ColorSetTablePalette(rgb.data());
  ColorSetTableEntry(3, 70, -2, 9);
  int r, g, b;
  ColorGetTableEntry(3, &r, &g, &b);
  EXPECT_EQ(r, 63);
  EXPECT_EQ(g, 0);
  EXPECT_EQ(b, 9);
  // Entry 4 still has the value from the whole-palette call, so setting entry 3 left its neighbour
  // alone.
  EXPECT_EQ(ColorGetTablePalette()[4 * 3], 5);
  EXPECT_EQ(ColorIsEntryUsed(200), 1);
  // The palette no longer holds white, yet the inverse table still answers as before, because the
  // setters do not recompute it.
  EXPECT_EQ(ColorFromRGB555(0x7FFF), inverseBefore);
  EXPECT_TRUE(Sent().empty());
}

}  // namespace
}  // namespace platform
