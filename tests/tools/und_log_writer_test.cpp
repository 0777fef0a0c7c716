// Describing an installed folder for a log: folders parents first, regular files with their
// sizes and dates, links left out.
#include "tools/und_log_writer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "os/file_system.h"
#include "tests/support/temp_dir.h"

namespace tools {
namespace {

TEST(DescribeInstallFolder, ListsFoldersParentsFirstAndFilesWithSizesAndDates) {
  testing_support::TempDir dir;
  dir.Write("b.txt", "12345");
  dir.Write("a/x.dat", "1");
  dir.Write("a/deep/y.dat", "22");
  dir.Write("c/z.dat", "");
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

TEST(BuildUndLog, RefusesTextsTheLogCannotHold) {
  UndLogContent content;
  std::vector<uint8_t> bytes;
  std::string error;
  content.productName = "日本";
  EXPECT_FALSE(BuildUndLog(content, &bytes, &error));
  content.productName = std::string(256, 'a');
  EXPECT_FALSE(BuildUndLog(content, &bytes, &error));
  content.productName = std::string(255, 'a');
  EXPECT_TRUE(BuildUndLog(content, &bytes, &error)) << error;
}

}  // namespace
}  // namespace tools
