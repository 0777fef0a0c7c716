// The listing of a resource file: every entry with the ids its name binds.
#include "tools/resource_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "tools/resource_writer.h"

namespace tools {
namespace {

// Builds a resource file of three entries, writes it to the temporary folder under a random name
// and compares its listing. A line holds ids, name, kind and size; a name may bind one id,
// several, or none, shown as '-'.
TEST(ResourceList, EachEntryWithItsIdsNameKindAndSize) {
  ResourceFileWriter file;
  file.Add("radar", 2, {1, 2, 3});
  file.Add("H1HITSOF", 5, {});
  file.Add("NOSUCHNAME", 7, {9});
  const std::vector<uint8_t> bytes = file.Build();
  std::random_device random;
  const auto path = std::filesystem::temp_directory_path() /
                    ("qor2-list-" + std::to_string(random()) + ".res");
  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // it is listed.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

  std::string listing;
  std::string error;
  EXPECT_TRUE(ListResourceFile(path.string(), &listing, &error)) << error;
  EXPECT_EQ(listing, "0 radar 2 3\n314,318,324 H1HITSOF 5 0\n- NOSUCHNAME 7 1\n");
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace tools
