// Resource files: binding and precedence across files, colour tables in the screen's format,
// the loaders' answers for absent and damaged resources, the cache, and a damaged or cut file
// failing cleanly at open.
#include "core/resource_archive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "tests/core/resource_fixture.h"
#include "tests/support/temp_dir.h"
#include "tools/resource_writer.h"

namespace core {
namespace {

using test_support::Bytes;
using test_support::kRgb555;
using test_support::kRgb565;
using test_support::RampTable;
using test_support::Stream;
using tools::ResourceFileWriter;

std::string DataOf(ResourceArchive& archive, int id) {
  const std::vector<uint8_t>* data = archive.GetData(id);
  return data == nullptr ? std::string("<none>") : std::string(data->begin(), data->end());
}

struct BindCase {
  const char* what;
  int id;
  const char* expected;
  // Index of the file in opening order, or -1 when no file binds the id.
  int file;
};

TEST(ResourceBinding, EarlierFilesAndEarlierEntriesWin) {
  ResourceFileWriter patches;
  patches.Add("TANK", 2, Bytes("patched tank"));
  ResourceFileWriter main;
  // "RADAR" appears here in two spellings and again in the third file. The first entry of the
  // first file that has the name is the one bound, so id 0 must read "first radar".
  main.Add("TANK", 2, Bytes("main tank"));
  main.Add("radar", 2, Bytes("first radar"));
  main.Add("RADAR", 2, Bytes("second radar"));
  // This name stands in the name table at 314, 318 and 324, so one entry serves several ids.
  main.Add("H1HITSOF", 5, Bytes("hits button"));
  // No id in the name table has this name, so its bytes stay out of reach; the loop at the end
  // asks every id.
  main.Add("NOSUCHNAME", 0, Bytes("unreachable"));
  ResourceFileWriter extra;
  extra.Add("SCOUT", 2, Bytes("extra scout"));
  extra.Add("RADAR", 2, Bytes("extra radar"));

  ResourceArchive archive(kRgb565);
  ASSERT_EQ(archive.OpenFile(Stream(patches)), kResourceOk);
  ASSERT_EQ(archive.OpenFile(Stream(main)), kResourceOk);
  ASSERT_EQ(archive.OpenFile(Stream(extra)), kResourceOk);
  EXPECT_EQ(archive.FileCount(), 3);

  const BindCase cases[] = {
      {"patches over main", 38, "patched tank", 0},
      {"first entry of a name in a file, matched ignoring case", 0, "first radar", 1},
      {"a repeated table name binds every id", 314, "hits button", 1},
      {"", 318, "hits button", 1},
      {"", 324, "hits button", 1},
      {"a later file fills what earlier ones lack", 37, "extra scout", 2},
      {"unbound id", 39, "<none>", -1},
  };
  for (const BindCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DataOf(archive, c.id), c.expected) << c.id;
    EXPECT_EQ(archive.FileOf(c.id), c.file) << c.id;
  }
  EXPECT_EQ(archive.Kind(314), 5);
  // The ids of one name share the entry but cache separately.
  EXPECT_NE(archive.GetData(314), archive.GetData(318));
  for (int id = 0; id < kResourceCount; ++id) {
    EXPECT_NE(DataOf(archive, id), "unreachable");
  }
}

TEST(ResourceBinding, IdsOutsideTheTableAreUnbound) {
  ResourceFileWriter file;
  file.Add("RADAR", 1, std::vector<uint8_t>(800, 7));
  ResourceArchive archive(kRgb565);
  ASSERT_EQ(archive.OpenFile(Stream(file)), kResourceOk);
  uint8_t header[kWindowHeaderBytes];
  for (int id : {-1, -2, kResourceCount, 40000}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(archive.IsBound(id));
    EXPECT_EQ(archive.Size(id), 0u);
    EXPECT_EQ(archive.GetData(id), nullptr);
    EXPECT_EQ(archive.GetPicture(id), nullptr);
    EXPECT_FALSE(archive.LoadText(id).has_value());
    EXPECT_FALSE(archive.ReadWindowHeader(id, header));
    EXPECT_EQ(archive.OpenSoundStream(id, header), nullptr);
    EXPECT_EQ(archive.SetCache(id, {1, 2}), 0u);
  }
}

struct ColorCase {
  const char* what;
  int index;
  uint8_t rgb[3];
  uint16_t rgb565;
  uint16_t rgb555;
};

TEST(ResourceColorTables, ChannelsKeepTheirTopBitsAndOnlyEntryZeroIsZero) {
  // 565 shifts red, green and blue right by 3, 2 and 3; 555 shifts each by 3. So {0, 4, 0} gives 1
  // << 5 = 0x20 in 565 but nothing in 555, and {8, 8, 8} gives 0x0800 + 0x0040 + 0x0001 = 0x0841.
  // Zero means transparent and belongs to entry 0 alone, so a colour that comes out as zero
  // elsewhere is raised to 1.
  const ColorCase cases[] = {
      {"black at entry 0 stays transparent", 0, {0, 0, 0}, 0x0000, 0x0000},
      {"black elsewhere becomes 1", 1, {0, 0, 0}, 0x0001, 0x0001},
      {"too dark for any channel becomes 1", 2, {7, 3, 7}, 0x0001, 0x0001},
      {"white", 3, {255, 255, 255}, 0xFFFF, 0x7FFF},
      {"red", 4, {255, 0, 0}, 0xF800, 0x7C00},
      {"green keeps its sixth bit only in 565", 5, {0, 4, 0}, 0x0020, 0x0001},
      {"lowest step of every channel", 6, {8, 8, 8}, 0x0841, 0x0421},
      {"blue", 7, {0, 0, 200}, 0x0019, 0x0019},
  };
  std::vector<uint8_t> rgb(kColorTableBytes, 0);
  for (const ColorCase& c : cases) {
    std::memcpy(&rgb[3 * c.index], c.rgb, 3);
  }
  ColorTable table565{};
  ColorTable table555{};
  ConvertColorTable(rgb.data(), kRgb565, &table565);
  ConvertColorTable(rgb.data(), kRgb555, &table555);
  for (const ColorCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(table565[c.index], c.rgb565);
    EXPECT_EQ(table555[c.index], c.rgb555);
  }
}

TEST(ResourcePictures, ColourTableIndexCountsWithinThePicturesOwnFile) {
  ResourceFileWriter patches;
  for (int i = 0; i < 5; ++i) {
    // Five tables in the first file push the second file's table 0 to place 5 in the archive, so a
    // picture that used its index unshifted would get the wrong colours.
    patches.AddColorTable(std::vector<uint8_t>(kColorTableBytes, static_cast<uint8_t>(i)));
  }
  ResourceFileWriter main;
  main.AddColorTable(RampTable());
  main.Add("RADAR", 5, tools::WritePicture(3, 2, 1, -1, 0, {1, 2, 3, 4, 5, 6}));

  ResourceArchive archive(kRgb565);
  ASSERT_EQ(archive.OpenFile(Stream(patches)), kResourceOk);
  ASSERT_EQ(archive.OpenFile(Stream(main)), kResourceOk);
  EXPECT_EQ(archive.ColorTableBase(0), 0);
  EXPECT_EQ(archive.ColorTableBase(1), 5);

  const ResourcePicture* picture = archive.GetPicture(0);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->colors, archive.ColorTableAt(5));
  EXPECT_EQ(picture->colors[200], 0xC800 | ((55 >> 2) << 5) | (100 >> 3));
  EXPECT_EQ(picture->width, 3);
  EXPECT_EQ(picture->height, 2);
  EXPECT_EQ(picture->hotX, 1);
  EXPECT_EQ(picture->hotY, -1);
  EXPECT_EQ(picture->pixels, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
  // Cached: the same block again; a fresh read is the caller's own copy.
  EXPECT_EQ(archive.GetPicture(0), picture);
  // ReadPicture goes past the cache, so its block differs from the cached one while the pixels
  // agree.
  std::unique_ptr<ResourcePicture> fresh = archive.ReadPicture(0);
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh.get(), picture);
  EXPECT_EQ(fresh->pixels, picture->pixels);
}

TEST(ResourcePictures, AHeaderThatDoesNotFitItsBlockIsAbsent) {
  auto header = [](int width, int height, int table, size_t pixelBytes) {
    // The picture is written empty and its size patched in afterwards, low byte first, so that the
    // header can claim a size its pixels do not have. A width of -4 becomes 0xFC, 0xFF.
    std::vector<uint8_t> bytes = tools::WritePicture(0, 0, 0, 0, table, {});
    bytes[0] = static_cast<uint8_t>(width);
    bytes[1] = static_cast<uint8_t>(width >> 8);
    bytes[2] = static_cast<uint8_t>(height);
    bytes[3] = static_cast<uint8_t>(height >> 8);
    bytes.resize(bytes.size() + pixelBytes, 9);
    return bytes;
  };
  // Each case breaks one rule: 4 by 4 needs 16 bytes and gets 15; the negative sizes get 64 bytes,
  // so a shortage cannot be what refuses them; table 2 is one past the last of the file's two.
  const std::pair<const char*, std::vector<uint8_t>> cases[] = {
      {"shorter than the header", {4, 0, 2, 0}},
      {"more pixels than bytes", header(4, 4, 0, 15)},
      {"negative width", header(-4, 4, 0, 64)},
      {"negative height", header(4, -1, 0, 64)},
      {"colour table past its file's tables", header(2, 2, 2, 4)},
      {"negative colour table", header(2, 2, -1, 4)},
  };
  ResourceFileWriter file;
  file.AddColorTable(RampTable());
  file.AddColorTable(RampTable());
  file.Add("TANK", 5, header(2, 2, 1, 4));
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Case i goes under the name at place i of the name table, so i serves as its id below.
    file.Add(ResourceNameTable[i], 5, cases[i].second);
  }
  ResourceArchive archive(kRgb565);
  ASSERT_EQ(archive.OpenFile(Stream(file)), kResourceOk);
  EXPECT_NE(archive.GetPicture(38), nullptr) << "the well-formed one";
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].first);
    EXPECT_EQ(archive.GetPicture(static_cast<int>(i)), nullptr);
    EXPECT_EQ(archive.ReadPicture(static_cast<int>(i)), nullptr);
  }
}

TEST(ResourceLoaders, WholeBlocksHeadersAndEmptyResources) {
  std::vector<uint8_t> window(kWindowHeaderBytes + 3);
  for (size_t i = 0; i < window.size(); ++i) {
    window[i] = static_cast<uint8_t>(i * 7);
  }
  ResourceFileWriter file;
  file.Add("WARNING", 1, window);
  file.Add("DIALGPIC", 1, std::vector<uint8_t>(kWindowHeaderBytes - 1, 1));
  file.Add("ATTRIBS", 7, Bytes("a=1\r\n"));
  file.Add("HELP_ENG", 7, {});
  ResourceArchive archive(kRgb565);
  ASSERT_EQ(archive.OpenFile(Stream(file)), kResourceOk);

  uint8_t header[kWindowHeaderBytes];
  ASSERT_TRUE(archive.ReadWindowHeader(3307, header));
  EXPECT_EQ(std::vector<uint8_t>(header, header + sizeof header),
            std::vector<uint8_t>(window.begin(), window.begin() + kWindowHeaderBytes));
  // The pattern makes a write visible: a refused read must leave the caller's buffer as it was.
  std::memset(header, 0xAB, sizeof header);
  EXPECT_FALSE(archive.ReadWindowHeader(3301, header)) << "a block shorter than the header";
  EXPECT_EQ(header[0], 0xAB);
  EXPECT_EQ(header[kWindowHeaderBytes - 1], 0xAB);

  std::optional<std::string> text = archive.LoadText(3541);
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(*text, "a=1\r\n");
  EXPECT_EQ(text->c_str()[text->size()], '\0');
  EXPECT_EQ(archive.Size(3541), 5u);

  // Size answers 0 for an empty resource and for an unbound id alike; GetData, with an empty block
  // or null, tells them apart.
  EXPECT_EQ(archive.Size(3544), 0u);
  ASSERT_NE(archive.GetData(3544), nullptr) << "an empty resource is present";
  EXPECT_TRUE(archive.GetData(3544)->empty());
  EXPECT_EQ(archive.LoadText(3544), std::string());
}

TEST(ResourceSounds, OnlyWholeSoundsOpenAndTheirStreamEndsWithThem) {
  const std::vector<uint8_t> sound = tools::WriteSoundResource({1, -2, 3}, 1, 22050);
  ResourceFileWriter file;
  file.Add("MBUTT0", 8, sound);
  // The same whole sound is stored under kind 7, so the kind alone makes the open fail.
  file.Add("ERRDING", 7, sound);
  file.Add("ENEMBEEP", 8, std::vector<uint8_t>(kSoundHeaderBytes - 1, 0));
  file.Add("RADRPING", 8, Bytes("what follows the sound"));
  ResourceArchive archive(kRgb565);
  ASSERT_EQ(archive.OpenFile(Stream(file)), kResourceOk);

  uint8_t header[kSoundHeaderBytes] = {};
  EXPECT_EQ(archive.OpenSoundStream(3154, header), nullptr) << "kind 7";
  EXPECT_EQ(archive.OpenSoundStream(3152, header), nullptr) << "shorter than its header";
  EXPECT_EQ(archive.OpenSoundStream(3151, header), nullptr) << "unbound";

  std::unique_ptr<ResourceStream> stream = archive.OpenSoundStream(3155, header);
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(std::vector<uint8_t>(header, header + sizeof header),
            std::vector<uint8_t>(sound.begin(), sound.begin() + kSoundHeaderBytes));
  // The buffer is larger than what is left, so a stream without an end of its own would run on
  // into the next resource.
  std::vector<uint8_t> rest(sound.size());
  const size_t got = stream->Read(rest.data(), rest.size());
  ASSERT_EQ(got, sound.size() - kSoundHeaderBytes) << "no bytes of the next resource";
  rest.resize(got);
  EXPECT_EQ(rest, std::vector<uint8_t>(sound.begin() + kSoundHeaderBytes, sound.end()));
  EXPECT_EQ(stream->Read(rest.data(), 1), 0u);
}

TEST(ResourceSounds, EachSoundReaderKeepsItsOwnPlaceInTheFile) {
  // The sound thread reads sounds while the game thread reads pictures from the same file.
  testing_support::TempDir dir;
  const std::vector<uint8_t> first = tools::WriteSoundResource({1, 2, 3, 4, 5, 6, 7, 8}, 1, 22050);
  const std::vector<uint8_t> second = tools::WriteSoundResource({-9, -8, -7}, 1, 11025);
  ResourceFileWriter file;
  file.Add("MBUTT0", 8, first);
  file.Add("RADAR", 2, Bytes("a picture in between"));
  file.Add("ERRDING", 8, second);
  dir.Write("sounds.res", file.Build());
  ResourceArchive archive(kRgb565);
  ASSERT_EQ(archive.OpenFile(OpenResourceStream(dir.Path("sounds.res"))), kResourceOk);

  uint8_t header[kSoundHeaderBytes];
  std::unique_ptr<ResourceStream> a = archive.OpenSoundStream(3155, header);
  ASSERT_NE(a, nullptr);
  std::vector<uint8_t> readA(first.size());
  // Reading a in two parts leaves its place open while the picture is read and b is opened; the
  // second part must go on where the first stopped.
  size_t atA = a->Read(readA.data(), 10);
  EXPECT_EQ(DataOf(archive, 0), "a picture in between");
  std::unique_ptr<ResourceStream> b = archive.OpenSoundStream(3154, header);
  ASSERT_NE(b, nullptr);
  // The two rates differ in their low byte, 0x11 against 0x22, so byte 8 shows whose header was
  // read.
  EXPECT_EQ(header[8], 11025 & 0xFF) << "the second sound's header";
  std::vector<uint8_t> readB(second.size());
  readB.resize(b->Read(readB.data(), readB.size()));
  atA += a->Read(readA.data() + atA, readA.size() - atA);
  readA.resize(atA);
  EXPECT_EQ(readA, std::vector<uint8_t>(first.begin() + kSoundHeaderBytes, first.end()));
  EXPECT_EQ(readB, std::vector<uint8_t>(second.begin() + kSoundHeaderBytes, second.end()));
}

TEST(ResourceCache, FreeingDropsOnlyTheRangeAndSetCacheReplaces) {
  ResourceFileWriter file;
  file.Add("RADAR", 2, Bytes("radar"));
  file.Add("CLANATRB", 7, Bytes("clans"));
  ResourceArchive archive(kRgb565);
  ASSERT_EQ(archive.OpenFile(Stream(file)), kResourceOk);

  EXPECT_EQ(archive.SetCache(0, Bytes("converted")), 9u);
  EXPECT_EQ(DataOf(archive, 0), "converted");
  // The pointer is kept to show that the block outside the freed range is still the same one, not
  // one read anew.
  const std::vector<uint8_t>* kept = archive.GetData(3542);
  archive.FreeCache(0, kMemEndResource);
  EXPECT_EQ(DataOf(archive, 0), "radar") << "read again from the file";
  EXPECT_EQ(archive.GetData(3542), kept);
}

// A small file of every part: two entries, one colour table.
std::vector<uint8_t> SmallFile() {
  ResourceFileWriter file;
  file.AddColorTable(RampTable());
  file.Add("RADAR", 5, tools::WritePicture(2, 2, 0, 0, 0, {1, 2, 3, 4}));
  file.Add("CLANATRB", 7, Bytes("[Clan A]\r\nName=x\r\n"));
  return file.Build();
}

size_t IndexEnd(const std::vector<uint8_t>& file) {
  auto le32 = [&](size_t at) {
    return size_t(file[at]) | size_t(file[at + 1]) << 8 | size_t(file[at + 2]) << 16 |
           size_t(file[at + 3]) << 24;
  };
  // Header fields, low byte first: the index offset at 6 and the index size at 10. Their sum is
  // where the colour table count begins.
  return le32(6) + le32(10);
}

TEST(ResourceFileChecks, EveryCutOfAFileFailsOrLosesOnlyItsColourTables) {
  const std::vector<uint8_t> file = SmallFile();
  const size_t indexEnd = IndexEnd(file);
  for (size_t length = 0; length < file.size(); ++length) {
    SCOPED_TRACE(length);
    ResourceArchive archive(kRgb565);
    const int code =
        archive.OpenFile(Stream(std::vector<uint8_t>(file.begin(), file.begin() + length)));
    // The count takes two bytes, so a cut that leaves none or one of them reads as no count. At
    // indexEnd + 2 the count is whole and promises a table whose bytes are missing, which is an
    // error again.
    if (length == indexEnd || length == indexEnd + 1) {
      // Without the table count the file has no colour tables: its picture has none to use.
      ASSERT_EQ(code, kResourceOk);
      EXPECT_EQ(archive.ColorTableCount(), 0);
      EXPECT_EQ(archive.GetPicture(0), nullptr);
      EXPECT_EQ(DataOf(archive, 3542), "[Clan A]\r\nName=x\r\n");
    } else {
      EXPECT_EQ(code, kResourceReadError);
      EXPECT_EQ(archive.FileCount(), 0);
    }
  }
}

struct Corruption {
  const char* what;
  size_t at;
  std::vector<uint8_t> bytes;
  int code;
};

TEST(ResourceFileChecks, DamagedHeaderAndIndexFieldsAreRefused) {
  const std::vector<uint8_t> file = SmallFile();
  // Index end less index size gives the index offset. Two bytes of the size are enough for a file
  // this small.
  const size_t index = IndexEnd(file) - (file[10] | file[11] << 8);
  // An entry has 13 fixed bytes, the last of them the name length, and then its name; the 5 is the
  // length of "RADAR".
  const size_t secondEntry = index + 13 + 5;
  // Sizes of 0xFFFFFFFF catch a check that adds in 32 bits: the offset plus that size wraps to one
  // less than the offset, which looks as if it lay inside the file. A wrong magic or version gives
  // kResourceBadFile, counts and ranges that do not fit give kResourceReadError.
  const Corruption cases[] = {
      {"magic", 3, {'1'}, kResourceBadFile},
      {"magic in lower case", 0, {'r', 'e', 's'}, kResourceBadFile},
      {"version 4", 14, {4}, kResourceBadFile},
      {"negative entry count", 4, {0xFF, 0xFF}, kResourceReadError},
      {"more entries than the index holds", 4, {3, 0}, kResourceReadError},
      {"index past the end", 6, {0xF0, 0xFF, 0, 0}, kResourceReadError},
      {"index size past the end", 10, {0xF0, 0xFF, 0, 0}, kResourceReadError},
      {"index size so large the sum wraps", 10, {0xFF, 0xFF, 0xFF, 0xFF}, kResourceReadError},
      {"name runs past the index", secondEntry + 12, {200}, kResourceReadError},
      {"data offset past the end", index, {0xFF, 0xFF, 0, 0}, kResourceReadError},
      {"data size past the end", index + 4, {0xFF, 0xFF, 0, 0}, kResourceReadError},
      {"data size wraps 32 bits", index + 4, {0xFF, 0xFF, 0xFF, 0xFF}, kResourceReadError},
      {"more colour tables than bytes", IndexEnd(file), {2, 0}, kResourceReadError},
  };
  for (const Corruption& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> damaged = file;
    std::copy(c.bytes.begin(), c.bytes.end(), damaged.begin() + c.at);
    // A good file is opened first, so the checks below can see that a refused one takes no file
    // place, binds no id and adds no colour table.
    ResourceFileWriter earlier;
    earlier.Add("TANK", 2, Bytes("tank"));
    ResourceArchive archive(kRgb565);
    ASSERT_EQ(archive.OpenFile(Stream(earlier)), kResourceOk);
    EXPECT_EQ(archive.OpenFile(Stream(damaged)), c.code);
    // The failed file changed nothing; the earlier one stays usable.
    EXPECT_EQ(archive.FileCount(), 1);
    EXPECT_FALSE(archive.IsBound(0));
    EXPECT_EQ(archive.ColorTableCount(), 0);
    EXPECT_EQ(DataOf(archive, 38), "tank");
  }
}

TEST(ResourceFileChecks, NoStreamOrNoFreePlaceCannotOpen) {
  ResourceArchive archive(kRgb565);
  EXPECT_EQ(archive.OpenFile(nullptr), kResourceCannotOpen);
  for (int i = 0; i < kMaxResourceFiles; ++i) {
    ASSERT_EQ(archive.OpenFile(Stream(SmallFile())), kResourceOk);
  }
  // Every place is taken, so even a well-formed file is refused and the count stays.
  EXPECT_EQ(archive.OpenFile(Stream(SmallFile())), kResourceCannotOpen);
  EXPECT_EQ(archive.FileCount(), kMaxResourceFiles);
}

}  // namespace
}  // namespace core
