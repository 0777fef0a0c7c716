// Describing an installed folder for a log: folders parents first, regular files with their
// sizes and dates, links left out.
#include "tools/und_log_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "os/file_system.h"
#include "tests/support/temp_dir.h"

namespace tools {
namespace {

// Small folder trees are built on disk, described into an UndLogContent, and checked for order,
// sizes, dates and refusals; the last test hands such content to BuildUndLog directly. Folder
// paths come out relative to the root, with backslashes and a trailing one, the root itself being
// the empty path. Refusals are checked through the error text, which has to name the offending
// size or name.
TEST(DescribeInstallFolder, ListsFoldersParentsFirstAndFilesWithSizesAndDates) {
  testing_support::TempDir dir;
  dir.Write("b.txt", "12345");
  dir.Write("a/x.dat", "1");
  dir.Write("a/deep/y.dat", "22");
  dir.Write("c/z.dat", "");
  // Following the link would list a second file in the root and raise the total from 8 to 13
  // bytes.
  std::filesystem::create_symlink(dir.path() / "b.txt", dir.path() / "link");
  UndLogContent content;
  std::string error;
  ASSERT_TRUE(DescribeInstallFolder(dir.Path(""), "Produto", &content, &error)) << error;
  EXPECT_EQ(content.productName, "Produto");
  EXPECT_EQ(content.totalBytes, 8);
  ASSERT_EQ(content.folders.size(), 4u);
  EXPECT_EQ(content.folders[0].path, "");
  EXPECT_EQ(content.folders[1].path, "a\\");
  EXPECT_EQ(content.folders[2].path, "a\\deep\\");
  EXPECT_EQ(content.folders[3].path, "c\\");
  ASSERT_EQ(content.folders[0].files.size(), 1u) << "the link is left out";
  EXPECT_EQ(content.folders[0].files[0].name, "b.txt");
  EXPECT_EQ(content.folders[0].files[0].size, 5);
  EXPECT_EQ(static_cast<uint32_t>(content.folders[0].files[0].date),
            os::DosFileAge(dir.Path("b.txt")));
}

// The sizes of sparse files: gigabytes that take no room on the disk.
TEST(DescribeInstallFolder, RefusesATotalTheLogsFieldCannotHold) {
  testing_support::TempDir dir;
  dir.Write("one.dat", "");
  dir.Write("two.dat", "");
  std::filesystem::resize_file(dir.Path("one.dat"), uint64_t{1} << 30);
  // 2^30 + (2^30 - 1) is 2147483647, exactly INT32_MAX; one byte more, further down, has to be
  // refused.
  std::filesystem::resize_file(dir.Path("two.dat"), (uint64_t{1} << 30) - 1);
  UndLogContent content;
  std::string error;
  ASSERT_TRUE(DescribeInstallFolder(dir.Path(""), "Produto", &content, &error)) << error;
  EXPECT_EQ(content.totalBytes, INT32_MAX) << "the largest total the log holds";
  std::filesystem::resize_file(dir.Path("two.dat"), uint64_t{1} << 30);
  EXPECT_FALSE(DescribeInstallFolder(dir.Path(""), "Produto", &content, &error));
  EXPECT_NE(error.find("2147483648 bytes"), std::string::npos) << error;
  std::filesystem::resize_file(dir.Path("two.dat"), INT32_MAX);
  dir.Write("three.dat", "");
  // The sum is now 2^30 + 2 * (2^31 - 1) = 5368709118. Kept in 32 bits it would wrap to 1073741822
  // and look acceptable, so the total has to be added up in a wider type.
  std::filesystem::resize_file(dir.Path("three.dat"), INT32_MAX);
  EXPECT_FALSE(DescribeInstallFolder(dir.Path(""), "Produto", &content, &error))
      << "far past 32 bits";
}

// A log separates the folders of a name with backslashes, so a name holding one would be read
// back as another path.
TEST(DescribeInstallFolder, RefusesANameHoldingABackslash) {
  struct Case {
    const char* file;
    const char* named;
  };
  // One backslash is in a file's name, the other in a folder's; the error has to name just that
  // part of the path.
  const Case cases[] = {{"data/a\\b.txt", "a\\b.txt"}, {"x\\y/z.txt", "x\\y"}};
  for (const Case& c : cases) {
    // A fresh folder for each case keeps the first bad name from causing the second refusal.
    testing_support::TempDir dir;
    dir.Write("plain.txt", "1");
    dir.Write(c.file, "2");
    UndLogContent content;
    std::string error;
    EXPECT_FALSE(DescribeInstallFolder(dir.Path(""), "Produto", &content, &error)) << c.file;
    EXPECT_NE(error.find(c.named), std::string::npos) << error;
    EXPECT_NE(error.find("backslash"), std::string::npos) << error;
  }
}

TEST(BuildUndLog, RefusesTextsTheLogCannotHold) {
  UndLogContent content;
  std::vector<uint8_t> bytes;
  std::string error;
  content.productName = "日本";
  EXPECT_FALSE(BuildUndLog(content, &bytes, &error));
  // 255 characters is the longest product name accepted, so 256 fails and 255 passes.
  content.productName = std::string(256, 'a');
  EXPECT_FALSE(BuildUndLog(content, &bytes, &error));
  content.productName = std::string(255, 'a');
  EXPECT_TRUE(BuildUndLog(content, &bytes, &error)) << error;
}

}  // namespace
}  // namespace tools
