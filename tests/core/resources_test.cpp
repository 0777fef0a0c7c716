// Resource start-up from the program folder, the hooks it calls on the way (logos, warning
// screen, unit types), the cache flush, and file-name texts.
#include "core/resources.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/core/resource_fixture.h"
#include "tests/core/temp_folder.h"
#include "tools/resource_writer.h"

namespace core {
namespace {

using test_support::Bytes;
using test_support::kRgb565;
using test_support::Stream;
using test_support::TempFolder;
using test_support::WriteBytes;
using tools::ResourceFileWriter;

// The hooks below capture nothing, so they need a log with static storage. It outlives a test,
// which is why SetUp clears it.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// What the startUnitTypes hook returns. With 0 the start-up ends in kResourceOk; another value is
// used to show that a failing hook ends InitResources with its code.
int unitTypesResult = 0;

// Each hook appends one line with its arguments, so a single comparison of Calls() checks which
// hooks ran, with what values and in what order.
ResourceHooks SpyHooks() {
  ResourceHooks hooks{};
  hooks.showPictureScreen = [](int id, uint32_t timeoutMs) {
    Calls().push_back("show " + std::to_string(id) + " " + std::to_string(timeoutMs));
  };
  hooks.drawLoadingBanner = [] { Calls().push_back("banner"); };
  hooks.startUnitTypes = [] {
    Calls().push_back("unit types");
    return unitTypesResult;
  };
  hooks.dropUnitGraphics = [] { Calls().push_back("drop graphics"); };
  hooks.setMouseCursor = [](int cursor) { Calls().push_back("cursor " + std::to_string(cursor)); };
  return hooks;
}

// The hooks and the archive behind Resources() are global, so this fixture installs spies before a
// test and puts empty ones back after it.
class ResourcesTest : public testing::Test {
 protected:
  void SetUp() override {
    Calls().clear();
    unitTypesResult = 0;
    SetResourceHooks(SpyHooks());
  }
  // Runs before folder_ is destroyed, so the archive that InitResources opened from the folder is
  // replaced while its files still exist.
  void TearDown() override {
    SetResourceHooks({});
    Resources() = ResourceArchive();
  }

  void Write(const char* name, const ResourceFileWriter& writer) {
    WriteBytes(folder_.Path(name), writer.Build());
  }
  std::string Folder() const { return folder_.Path(""); }

  TempFolder folder_;
};

// The marker text keeps a resource that cannot be loaded apart from one whose text is empty, and
// makes a failed comparison readable.
std::string Text(int id) {
  std::optional<std::string> text = LoadResourceText(id);
  return text ? *text : "<none>";
}

TEST_F(ResourcesTest, MainFileAloneIsFileZero) {
  ResourceFileWriter main;
  main.Add("ATTRIBS", 7, Bytes("main"));
  Write(kMainResourceFileName, main);
  ASSERT_EQ(InitResources(Folder()), kResourceOk);
  EXPECT_EQ(Resources().FileCount(), 1);
  EXPECT_EQ(Resources().FileOf(kUnitAttributesResource), 0);
  EXPECT_EQ(Text(kUnitAttributesResource), "main");
  // The warning screen is asked for although the file holds just ATTRIBS: the hook is called
  // whether or not the picture is bound. Unit types start last.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"show 3307 0", "unit types"}));
}

TEST_F(ResourcesTest, FileNamesAreFoundWhateverTheirLetterCase) {
  ResourceFileWriter main;
  main.Add("ATTRIBS", 7, Bytes("upper case file"));
  // The test passes just the folder to InitResources, so on a case-sensitive file system this
  // spelling is found by a search that ignores case.
  Write("QOR2.RES", main);
  ASSERT_EQ(InitResources(Folder()), kResourceOk);
  EXPECT_EQ(Text(kUnitAttributesResource), "upper case file");
}

TEST_F(ResourcesTest, PatchesOverrideTheMainFileAndTheExtraFileFillsGaps) {
  // ATTRIBS is in patches and main, CLANATRB in main and extra, SOUNDVOL in extra alone. Each
  // overlap settles one step of the order: patches, then main, then extra.
  ResourceFileWriter patches;
  patches.Add("ATTRIBS", 7, Bytes("patched"));
  ResourceFileWriter main;
  main.Add("ATTRIBS", 7, Bytes("main"));
  main.Add("CLANATRB", 7, Bytes("main clans"));
  ResourceFileWriter extra;
  extra.Add("CLANATRB", 7, Bytes("extra clans"));
  extra.Add("SOUNDVOL", 7, Bytes("extra volumes"));
  Write(kPatchesFileName, patches);
  Write(kMainResourceFileName, main);
  Write(kExtraResourceFileName, extra);
  ASSERT_EQ(InitResources(Folder()), kResourceOk);
  EXPECT_EQ(Resources().FileCount(), 3);
  EXPECT_EQ(Text(kUnitAttributesResource), "patched");
  EXPECT_EQ(Text(kClanAttributesResource), "main clans");
  EXPECT_EQ(Text(kSoundVolumesResource), "extra volumes");
}

TEST_F(ResourcesTest, FailuresEndStartUpWithTheirCode) {
  ResourceFileWriter good;
  good.Add("ATTRIBS", 7, Bytes("x"));
  std::vector<uint8_t> badVersion = good.Build();
  // Nothing but this byte differs from a good file, so kResourceBadFile below has no other cause.
  badVersion[14] = 4;
  // Patches alone do not stand in for the main file. The extra file may be absent, but when
  // present and cut to four bytes it fails the whole start-up, even with a good main file.
  const std::pair<const char*, std::vector<std::pair<const char*, std::vector<uint8_t>>>>
      cases[] = {
          {"no main file", {{kPatchesFileName, good.Build()}}},
          {"main file of another version", {{kMainResourceFileName, badVersion}}},
          {"damaged optional file",
           {{kMainResourceFileName, good.Build()}, {kExtraResourceFileName, Bytes("RES0")}}},
      };
  // Matched to the cases by index, so the two lists must keep the same order and length.
  const int codes[] = {kResourceCannotOpen, kResourceBadFile, kResourceReadError};
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].first);
    // A new folder for each case; otherwise the patches file of the first would be found by the
    // next two.
    TempFolder folder;
    for (const auto& [name, bytes] : cases[i].second) {
      WriteBytes(folder.Path(name), bytes);
    }
    Calls().clear();
    EXPECT_EQ(InitResources(folder.Path("")), codes[i]);
    EXPECT_EQ(Calls(), std::vector<std::string>{}) << "no warning screen, no unit types";
  }
  // The files are good here, so the code can come from the hook alone. The fixture's own folder is
  // still empty, as the loop used others.
  unitTypesResult = kResourceNoMemory;
  Write(kMainResourceFileName, good);
  EXPECT_EQ(InitResources(Folder()), kResourceNoMemory);
}

TEST_F(ResourcesTest, LogosShowOnceAsTheyAreBoundThenTheWarningScreen) {
  ResourceFileWriter patches;
  // QLOGO stands in both files, so three logo entries are added but two logo screens are expected:
  // the overridden copy must not show again.
  patches.Add("QLOGO", 1, Bytes("product"));
  ResourceFileWriter main;
  main.Add("BLOGO", 1, Bytes("maker"));
  main.Add("QLOGO", 1, Bytes("product again"));
  Write(kPatchesFileName, patches);
  Write(kMainResourceFileName, main);
  ASSERT_EQ(InitResources(Folder()), kResourceOk);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"show 3304 1", "banner", "show 3303 3000",
                                               "show 3307 0", "unit types"}));
}

TEST_F(ResourcesTest, FlushFreesTheGraphicsAndKeepsTheRest) {
  ResourceFileWriter main;
  main.Add("RADAR", 2, Bytes("radar"));
  main.Add("SOUNDVOL", 7, Bytes("volumes"));
  // The archive is filled directly, not through InitResources, so the log holds the calls of the
  // flush and nothing from start-up.
  Resources() = ResourceArchive(kRgb565);
  ASSERT_EQ(Resources().OpenFile(Stream(main)), kResourceOk);
  // The cached bytes differ from those in the file, so reading "radar" after the flush proves that
  // the copy was dropped and loaded again.
  SetResourceCache(0, Bytes("converted"));
  // The address is kept because equal contents would also pass if the entry had been freed and
  // reloaded; callers may hold such pointers across a flush.
  const std::vector<uint8_t>* kept = GetResourceData(kSoundVolumesResource);
  FlushResourceCache();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"drop graphics", "cursor 1"}));
  EXPECT_EQ(*GetResourceData(0), Bytes("radar"));
  EXPECT_EQ(GetResourceData(kSoundVolumesResource), kept);
}

TEST_F(ResourcesTest, SoundStreamAnswersTrueWhenNotAvailable) {
  // Both entries hold these same bytes, so the different answers for 3154 and 3155 do not come
  // from the sound itself.
  const std::vector<uint8_t> sound = tools::WriteSoundResource({5, 6}, 1, 22050);
  ResourceFileWriter main;
  main.Add("MBUTT0", 8, sound);
  main.Add("ERRDING", 1, sound);
  Resources() = ResourceArchive(kRgb565);
  ASSERT_EQ(Resources().OpenFile(Stream(main)), kResourceOk);
  uint8_t header[kSoundHeaderBytes];
  std::unique_ptr<ResourceStream> stream;
  // True means that no stream was opened, the reverse of the usual reading, and the caller's
  // pointer stays null.
  EXPECT_TRUE(OpenResourceSoundStream(3154, header, &stream));
  EXPECT_EQ(stream, nullptr);
  EXPECT_FALSE(OpenResourceSoundStream(3155, header, &stream));
  ASSERT_NE(stream, nullptr);
  // The header goes into the caller's buffer and the stream covers just what follows it.
  EXPECT_EQ(stream->Size(), sound.size() - kSoundHeaderBytes);
}

TEST_F(ResourcesTest, FileNameTextsAreBareFileNamesOnly) {
  // Explicit lengths keep the embedded NULs: "A.DMO", a NUL and "../../x" make 13 bytes. The text
  // ends at the first NUL, so that path is ignored, while a separator, a drive colon or a dot name
  // before it rejects the text.
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {std::string("WORLD1.DMO\0", 11), "WORLD1.DMO"},
      {"WORLD2.DMO", "WORLD2.DMO"},
      {std::string("A.DMO\0../../x", 13), "A.DMO"},
      {"../WORLD3.DMO", std::nullopt},
      {"maps/WORLD4.DMO", std::nullopt},
      {"maps\\WORLD5.DMO", std::nullopt},
      {"C:WORLD6.DMO", std::nullopt},
      {"..", std::nullopt},
      {".", std::nullopt},
      {std::string("\0", 1), std::nullopt},
      {"", std::nullopt},
  };
  ResourceFileWriter main;
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Case i goes in as WORLD_(i + 1) and is read back as id 3547 + i, since WORLD_1 has id 3547.
    // The eleven cases fill 3547 to 3557, which leaves 3567 unbound.
    main.Add("WORLD_" + std::to_string(i + 1), 4, Bytes(cases[i].first));
  }
  Resources() = ResourceArchive(kRgb565);
  ASSERT_EQ(Resources().OpenFile(Stream(main)), kResourceOk);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(LoadResourceFileName(3547 + static_cast<int>(i)), cases[i].second);
  }
  EXPECT_EQ(LoadResourceFileName(3547 + 20), std::nullopt) << "unbound";
  EXPECT_EQ(LoadResourceFileName(kNoResource), std::nullopt);
}

}  // namespace
}  // namespace core
