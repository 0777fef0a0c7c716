// The install log reader: every field in order, "nono", the refusal of damaged or crafted logs
// before anything is allocated, and the file checks of the reading itself.
#include "uninstaller/log/uninstall_log.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_dir.h"
#include "tools/und_log_writer.h"

namespace uninstaller {
namespace {

// Feeds logs made by the writer tool to the parser and checks what comes out. A test fills a
// content structure, Build turns it into bytes, the bytes are passed on whole or altered, and the
// parser returns either a complete log or nothing with an error text. In the parsed log, folders
// and file groups run in parallel, so group 2 holds the files of folder 2. ReadUninstallLog adds
// the checks on the file itself and fills in the installation folder, which parsing alone leaves
// empty.
std::vector<uint8_t> Build(const tools::UndLogContent& content) {
  std::vector<uint8_t> bytes;
  std::string error;
  EXPECT_TRUE(tools::BuildUndLog(content, &bytes, &error)) << error;
  return bytes;
}

// Drops the error text, for tests that ask only whether the log was accepted.
std::optional<UninstallLog> Parse(const std::vector<uint8_t>& bytes) {
  std::string error;
  return ParseUninstallLog(bytes, &error);
}

tools::UndLogContent FullContent() {
  tools::UndLogContent content;
  content.firstByte = 9;
  content.productName = "Ravurovideved Velquist Ação";
  content.hostFolderLevels = 2;
  content.shortcutFolderLevels = 3;
  content.keys = {{1, "[2]Software\\Velquist\\Prod"}, {4, "[1]Software\\Velquist"}};
  content.totalBytes = 1234567;
  content.uninstallKeyName = "Prod";
  content.shortcutBaseFolder = "\\home\\u\\.local\\share\\applications\\Velquist";
  content.shortcuts = {"\\home\\u\\Desktop\\Prod.desktop", "\\x\\Jogar.desktop"};
  // The second folder has no files, so its empty group must keep its place in the list. The last
  // file has a negative size and date and a flag of 255, the top of a byte.
  content.folders = {{"", 1, {{"prod.exe", 100, 0x2A3B4C5D, 2}, {"leia-me.txt", 7, 5, 0}}},
                     {"DATA\\", 0, {}},
                     {"DATA\\MAPAS\\", 3, {{"mapa é.map", -1, -2, 255}}}};
  return content;
}

TEST(ParseUninstallLog, ReadsEveryFieldInOrder) {
  std::optional<UninstallLog> log = Parse(Build(FullContent()));
  ASSERT_TRUE(log.has_value());
  const TUninsData& record = log->record;
  EXPECT_EQ(record.firstByte, 9);
  EXPECT_EQ(record.productName, "Ravurovideved Velquist Ação");
  EXPECT_EQ(record.hostFolderLevels, 2);
  EXPECT_EQ(record.shortcutFolderLevels, 3);
  EXPECT_EQ(record.totalBytes, 1234567);
  EXPECT_EQ(record.uninstallKeyName, "Prod");
  EXPECT_EQ(record.shortcutBaseFolder, "\\home\\u\\.local\\share\\applications\\Velquist\\")
      << "a base folder gets its trailing backslash";
  EXPECT_EQ(record.installFolder, "");
  ASSERT_EQ(log->keys.size(), 2u);
  EXPECT_EQ(log->keys[1].levels, 4);
  EXPECT_EQ(log->keys[1].spec, "[1]Software\\Velquist");
  EXPECT_EQ(log->shortcuts, FullContent().shortcuts);
  ASSERT_EQ(log->folders.size(), 3u);
  EXPECT_EQ(log->folders[2].path, "DATA\\MAPAS\\");
  EXPECT_EQ(log->folders[2].data.flag, 3);
  ASSERT_EQ(log->fileGroups.size(), 3u);
  EXPECT_TRUE(log->fileGroups[1].empty());
  const TZDataList& first = log->fileGroups[0];
  EXPECT_EQ(ZDataListGetName(first, 0), "prod.exe");
  EXPECT_EQ(ZDataListGetSize(first, 0, kZDataSize), 100);
  EXPECT_EQ(ZDataListGetSize(first, 0, kZDataDate), 0x2A3B4C5D);
  EXPECT_EQ(ZDataListGetFlag(first, 0), 2);
  EXPECT_EQ(ZDataListGetName(log->fileGroups[2], 0), "mapa é.map");
  // The logged size really is -1 here, the same value an index out of range gives.
  EXPECT_EQ(ZDataListGetSize(log->fileGroups[2], 0, kZDataSize), -1);
}

TEST(ParseUninstallLog, NonoMeansNoKeyAndNoShortcutFolder) {
  tools::UndLogContent content;
  // The two texts are left empty; the writer stores them as nono and the parser turns them back
  // into empty strings.
  content.productName = "P";
  std::optional<UninstallLog> log = Parse(Build(content));
  ASSERT_TRUE(log.has_value());
  EXPECT_EQ(log->record.uninstallKeyName, "");
  EXPECT_EQ(log->record.shortcutBaseFolder, "");
  EXPECT_TRUE(log->folders.empty()) << "zero folders read as an empty list";
  EXPECT_TRUE(log->fileGroups.empty()) << "zero groups read as an empty list";
}

TEST(ParseUninstallLog, ALogCutShortAnywhereIsRefusedWhole) {
  std::vector<uint8_t> bytes = Build(FullContent());
  // Runs from no bytes at all up to one byte short of the whole log, so a missing tail is noticed
  // wherever it starts.
  for (size_t length = 0; length < bytes.size(); ++length) {
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(length));
    EXPECT_FALSE(Parse(cut).has_value()) << "cut at " << length;
  }
}

// The content with no keys, product "P" and both texts "nono": the shortcut count is at 20.
constexpr size_t kShortcutCountAt = 20;

// Writes the value low byte first, so 0x7FFFFFFF becomes FF FF FF 7F. The vector must already hold
// at + 4 bytes.
void PutInt32(std::vector<uint8_t>* bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    (*bytes)[at + i] = static_cast<uint8_t>(value >> (8 * i));
  }
}

TEST(ParseUninstallLog, CountsThatCannotFitTheBytesLeftAreRefused) {
  tools::UndLogContent content;
  content.productName = "P";
  std::vector<uint8_t> bytes = Build(content);
  // Pins the offsets used below: three 4-byte counts end the log, shortcuts at 20, folders at 24
  // and groups at 28, 32 bytes in all.
  ASSERT_EQ(bytes.size(), kShortcutCountAt + 12);
  bytes.resize(100, 0);
  // The largest signed 32-bit count, with 100 - 24 = 76 bytes after it.
  PutInt32(&bytes, kShortcutCountAt, 0x7FFFFFFF);
  EXPECT_FALSE(Parse(bytes).has_value());
  // 30 folders of at least 2 bytes cannot fit in the 76 bytes after the count...
  PutInt32(&bytes, kShortcutCountAt, 0);
  PutInt32(&bytes, kShortcutCountAt + 4, 39);
  EXPECT_FALSE(Parse(bytes).has_value());
  // ...while 38 empty folders with their flags fit exactly and leave a group count of 0.
  PutInt32(&bytes, kShortcutCountAt + 4, 38);
  // 20 bytes of fields, two counts of 4, 38 * 2 = 76 for the folders and 4 for the group count:
  // 108 in all.
  bytes.resize(kShortcutCountAt + 8 + 38 * 2 + 4, 0);
  std::optional<UninstallLog> log = Parse(bytes);
  ASSERT_TRUE(log.has_value());
  EXPECT_EQ(log->folders.size(), 38u);
}

TEST(ParseUninstallLog, NegativeCountsAreEmptyLists) {
  tools::UndLogContent content;
  content.productName = "P";
  std::vector<uint8_t> bytes = Build(content);
  // As signed 32-bit numbers these are -2147483648 for the shortcuts and -1 for the groups; the
  // folder count between them stays 0.
  PutInt32(&bytes, kShortcutCountAt, 0x80000000);
  PutInt32(&bytes, kShortcutCountAt + 8, 0xFFFFFFFF);
  std::optional<UninstallLog> log = Parse(bytes);
  ASSERT_TRUE(log.has_value());
  EXPECT_TRUE(log->shortcuts.empty());
  EXPECT_TRUE(log->fileGroups.empty());
}

TEST(ParseUninstallLog, ANameWithANulAnywhereRefusesTheLog) {
  struct Case {
    const char* what;
    // Takes a lambda without captures, which converts to a plain function pointer.
    void (*damage)(tools::UndLogContent*);
  };
  // The lengths are given to std::string because a literal alone would end at its first NUL.
  const Case cases[] = {
      {"NUL in a file name",
       [](tools::UndLogContent* c) { c->folders[0].files[0].name = std::string("a\0b", 3); }},
      {"NUL in a folder",
       [](tools::UndLogContent* c) { c->folders[1].path = std::string("D\0\\", 3); }},
      {"NUL in a shortcut",
       [](tools::UndLogContent* c) { c->shortcuts[0] = std::string("\\a\0", 3); }},
      {"NUL in a key", [](tools::UndLogContent* c) { c->keys[0].spec = std::string("[2]\0", 4); }},
  };
  for (const Case& c : cases) {
    // Starts from undamaged content in each round, so the refusal is due to this one name.
    tools::UndLogContent content = FullContent();
    c.damage(&content);
    std::string error;
    EXPECT_FALSE(ParseUninstallLog(Build(content), &error).has_value()) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

// Such a name is the run's to refuse, item by item: the rest of the log must still be removed.
TEST(ParseUninstallLog, AFileNameWithASeparatorOrADriveIsReadAsLogged) {
  for (const char* name : {"a/b", "..\\sentinel", "C:\\Windows\\win.ini", "\\etc\\passwd", "c:x"}) {
    tools::UndLogContent content = FullContent();
    content.folders[0].files[1].name = name;
    std::string error;
    std::optional<UninstallLog> log = ParseUninstallLog(Build(content), &error);
    ASSERT_TRUE(log.has_value()) << name << ": " << error;
    EXPECT_EQ(ZDataListGetName(log->fileGroups[0], 1), name);
    EXPECT_EQ(ZDataListGetName(log->fileGroups[0], 0), "prod.exe");
  }
}

TEST(ParseUninstallLog, ALogOverSixteenMegabytesIsRefused) {
  std::vector<uint8_t> bytes = Build(FullContent());
  // A whole log followed by zeros, one byte over the limit.
  bytes.resize(kMaxUninstallLogBytes + 1, 0);
  EXPECT_FALSE(Parse(bytes).has_value());
}

TEST(ZDataList, OutOfRangeAnswers) {
  TZDataList list = {{"a", 1, 2, 3}, {"b", 4, 5, 6}};
  // Index 2 is the first past the end. Bad input is answered with -1, an empty name or flag 0, and
  // a deletion out of range changes nothing.
  EXPECT_EQ(ZDataListGetSize(list, 2, kZDataSize), -1);
  EXPECT_EQ(ZDataListGetSize(list, -1, kZDataDate), -1);
  EXPECT_EQ(ZDataListGetSize(list, 1, 2), -1) << "another kind";
  EXPECT_EQ(ZDataListGetName(list, 2), "");
  EXPECT_EQ(ZDataListGetFlag(list, 2), 0);
  ZDataListDelete(&list, 5);
  EXPECT_EQ(list.size(), 2u);
  ZDataListDelete(&list, 0);
  ASSERT_EQ(list.size(), 1u);
  // The entry b has moved down to index 0, so indexes held from before a deletion no longer fit.
  EXPECT_EQ(ZDataListGetName(list, 0), "b");
}

TEST(ReadUninstallLog, TheInstallationFolderIsTheLogsFolderAndOnlyRegularFilesAreRead) {
  testing_support::TempDir dir;
  dir.Write("install/prod.und", Build(FullContent()));
  std::filesystem::create_symlink(dir.path() / "install/prod.und", dir.path() / "link.und");
  std::string error;
  std::optional<UninstallLog> log = ReadUninstallLog(dir.Path("install/prod.und"), &error);
  ASSERT_TRUE(log.has_value()) << error;
  EXPECT_EQ(log->record.installFolder, dir.Path("install"));
  // Refused although it points to the log just read: the link is not followed.
  EXPECT_FALSE(ReadUninstallLog(dir.Path("link.und"), &error).has_value());
  EXPECT_FALSE(ReadUninstallLog(dir.Path("install"), &error).has_value());
  EXPECT_FALSE(ReadUninstallLog(dir.Path("missing.und"), &error).has_value());
}

}  // namespace
}  // namespace uninstaller
