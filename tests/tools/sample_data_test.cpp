// The sample data set: written the same way every time, read back by the game's own resource
// code with what start-up and the first screens need present and well-formed.
#include "tools/sample_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "core/clan_attributes.h"
#include "core/resource_archive.h"
#include "core/resource_names.h"
#include "core/resources.h"
#include "core/sound_volumes.h"
#include "platform/rle_frame_set.h"
#include "tools/resource_list.h"
#include "tools/sample_resources.h"

namespace tools {
namespace {

// Builds the sample resource file and reads it with the game's resource, clan, sound volume and
// frame-set code, so that a fault in the data shows here and not at start-up. The first tests work
// on an archive of their own from OpenSample. The clan and volume readers take their data from the
// global archive, so that test installs the sample there and must put an empty one back. The last
// test writes the whole data set to a folder twice and compares the resource files.
constexpr core::PixelMasks kRgb565{0xF800, 0x07E0, 0x001F};

core::ResourceArchive OpenSample() {
  core::ResourceArchive archive(kRgb565);
  EXPECT_EQ(archive.OpenFile(core::MakeMemoryResourceStream(BuildSampleResourceFile())),
            core::kResourceOk);
  return archive;
}

TEST(SampleResources, StartUpResourcesArePresentInTheirKinds) {
  core::ResourceArchive archive = OpenSample();
  // Pairs of a resource id and the kind it must have.
  const std::pair<int, int> expected[] = {
      {3307, 1}, {3303, 1}, {3304, 1}, {3301, 1}, {3266, 1}, {1541, 5}, {1544, 5},
      {3541, 7}, {3542, 7}, {3543, 7}, {130, 2}, {247, 3}, {269, 9}, {127, 2}, {266, 9},
  };
  for (const auto& [id, kind] : expected) {
    EXPECT_EQ(archive.Kind(id), kind) << core::ResourceName(id);
  }
  uint8_t header[core::kWindowHeaderBytes];
  for (int id : {3307, 3303, 3304, 3301, 3266}) {
    EXPECT_TRUE(archive.ReadWindowHeader(id, header)) << id;
  }
  for (int id : {1541, 1544}) {
    const core::ResourcePicture* picture = archive.GetPicture(id);
    ASSERT_NE(picture, nullptr) << id;
    EXPECT_GT(picture->width, 0);
  }
  // Goes through the whole name table, so that a name added later under one of these prefixes is
  // checked as well.
  for (int id = 0; id < core::kResourceCount; ++id) {
    const std::string name = core::ResourceNameTable[id];
    if (name.starts_with("D_")) {
      EXPECT_EQ(archive.Size(id), 20u) << name;
    }
    if (name.starts_with("WORLD_") && name != "WORLD_S" && name != "WORLD_E") {
      std::optional<std::string> text = archive.LoadText(id);
      ASSERT_TRUE(text.has_value()) << name;
      // The text is "WORLD", the part behind the underscore, ".DMO" and a closing zero byte that
      // is stored in the file: WORLD_3 would hold "WORLD3.DMO" and the zero.
      EXPECT_EQ(*text, "WORLD" + name.substr(6) + ".DMO" + std::string(1, '\0'));
    }
  }
}

TEST(SampleResources, FrameSetsAndSoundsAreWellFormed) {
  core::ResourceArchive archive = OpenSample();
  for (int id : {130, 247, 269, 127, 266}) {
    const std::vector<uint8_t>* data = archive.GetData(id);
    ASSERT_NE(data, nullptr) << id;
    EXPECT_GT(platform::RleFrameCount(data->data(), data->size(), archive.Kind(id)), 0) << id;
    // A null result means that no fault was found; otherwise it is a message.
    EXPECT_EQ(platform::RleCheckFrameSet(data->data(), data->size(), archive.Kind(id)), nullptr)
        << id;
  }
  for (int id : {3154, 3155}) {
    uint8_t header[core::kSoundHeaderBytes];
    std::unique_ptr<core::ResourceStream> stream = archive.OpenSoundStream(id, header);
    ASSERT_NE(stream, nullptr) << id;
    // The header's first four bytes hold the stream's length, lowest byte first. It must match the
    // stream handed out, which does not include the header.
    const uint32_t streamLength = header[0] | header[1] << 8 | header[2] << 16 | header[3] << 24;
    EXPECT_EQ(streamLength, stream->Size());
  }
}

TEST(SampleResources, UnitValuesHoldFifteenNumbersForEveryType) {
  core::ResourceArchive archive = OpenSample();
  std::optional<std::string> text = archive.LoadText(core::kUnitAttributesResource);
  ASSERT_TRUE(text.has_value());
  std::istringstream lines(*text);
  std::string line;
  int dataLines = 0;
  while (std::getline(lines, line)) {
    ASSERT_FALSE(line.empty());
    // getline cuts at the line feed, so the carriage return is still the last character. An empty
    // line would fail the check above, even at the end of the text.
    EXPECT_EQ(line.back(), '\r') << "CR LF line ends";
    EXPECT_LT(line.size(), 100u);
    if (line[0] == ';') {
      continue;
    }
    std::istringstream numbers(line);
    int value = 0;
    int count = 0;
    // The carriage return is white space to the stream and ends the count without adding to it.
    while (numbers >> value) {
      ++count;
    }
    EXPECT_EQ(count, 15) << line;
    ++dataLines;
  }
  EXPECT_EQ(dataLines, 141);
}

// Holds the name that the hook in the next test returns. It is static because the hook passes out
// a plain character pointer, which must stay valid after the call, and because a lambda without
// captures has no other way to reach the current key.
std::string& CurrentUnitKey() {
  static std::string key;
  return key;
}

TEST(SampleResources, ClansAndVolumesReadThroughTheGame) {
  core::Resources() = OpenSample();
  ASSERT_TRUE(core::OpenClanAttributes());
  // The hook ignores the type number and returns the key under test, so a lookup for type 0 finds
  // whichever unit entry the loop has reached.
  core::SetUnitTypeNameFunction([](int) { return CurrentUnitKey().c_str(); });
  for (int clan = 1; clan <= 9; ++clan) {
    SCOPED_TRACE(clan);
    char name[32] = "";
    core::GetClanName(clan, name, sizeof name);
    EXPECT_GT(std::strlen(name), 0u);
    char text[100] = "";
    core::GetClanText(clan, text, sizeof text);
    // This is the text for no clan; getting it for clans 1 to 9 would mean that their own text is
    // missing.
    EXPECT_STRNE(text, "No clan chosen - computer will choose a clan at random.");
    std::vector<std::string> unitKeys;
    char line[100];
    // ReadClanTextLine is given no clan and reads on from where the last call stopped. Asking for
    // the name again takes it back to this clan, after the text was read.
    core::GetClanName(clan, name, sizeof name);
    while (core::ReadClanTextLine(line, sizeof line)) {
      // The key is what stands before '='. Keys other than the three named below are taken as unit
      // names.
      const std::string key = std::string(line).substr(0, std::string(line).find('='));
      if (key != "Name" && key != "Text" && key != "Gold") {
        unitKeys.push_back(key);
      }
    }
    EXPECT_FALSE(unitKeys.empty());
    for (const std::string& key : unitKeys) {
      CurrentUnitKey() = key;
      ASSERT_TRUE(core::FindClanUnitEntry(clan, 0)) << key;
      int16_t attribute = 0;
      int16_t value = 0;
      int modifiers = 0;
      while (core::ReadClanModifier(&attribute, &value)) {
        // An unknown attribute points to a misspelt word in the data, and a value of 0 to a
        // modifier without effect.
        EXPECT_NE(attribute, core::kClanAttributeUnknown) << key;
        EXPECT_NE(value, 0) << key;
        ++modifiers;
      }
      EXPECT_GT(modifiers, 0) << key;
    }
  }
  // The hook and the open clan data outlive the test, so both are undone by hand.
  core::SetUnitTypeNameFunction(nullptr);
  core::CloseClanAttributes();

  ASSERT_TRUE(core::OpenSoundVolumes());
  uint8_t volumes[3];
  core::GetUnitSoundVolume(3154, volumes);
  EXPECT_EQ(volumes[0], 80);
  core::GetUnitSoundVolume(3155, volumes);
  EXPECT_EQ(volumes[1], 10);
  core::CloseSoundVolumes();
  core::Resources() = core::ResourceArchive();
}

// Picks a random folder name but does not create the folder, so WriteSampleData has to do that
// itself.
class SampleFolder : public testing::Test {
 protected:
  SampleFolder() {
    std::random_device random;
    folder_ = std::filesystem::temp_directory_path() / ("qor2-tools-" + std::to_string(random()));
  }
  ~SampleFolder() override {
    std::error_code ignored;
    // The form with an error code is used so that the destructor does not throw if the removal
    // fails.
    std::filesystem::remove_all(folder_, ignored);
  }
  std::string Read(const std::string& name) const {
    // Binary mode keeps line ends as they are, so that the comparison is byte for byte.
    std::ifstream in(folder_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::filesystem::path folder_;
};

TEST_F(SampleFolder, WritesTheSameFilesEveryTimeAndListsThem) {
  std::string error;
  ASSERT_TRUE(WriteSampleData(folder_.string(), &error)) << error;
  const std::string first = Read("qor2.res");
  // The second run writes over the files of the first, so existing files must not be an error.
  ASSERT_TRUE(WriteSampleData(folder_.string(), &error)) << error;
  EXPECT_EQ(Read("qor2.res"), first);

  std::string listing;
  ASSERT_TRUE(ListResourceFile((folder_ / "qor2.res").string(), &listing, &error)) << error;
  // The size is left out where the text stops after the kind; for D_DEFALT the whole line is
  // given, with its 20 bytes.
  EXPECT_NE(listing.find("3307 WARNING 1 "), std::string::npos) << listing;
  EXPECT_NE(listing.find("1683 D_DEFALT 0 20\n"), std::string::npos);
  EXPECT_NE(listing.find("3155 MBUTT0 8 "), std::string::npos);

  EXPECT_FALSE(ListResourceFile((folder_ / "color.pal").string(), &listing, &error));
  EXPECT_FALSE(ListResourceFile((folder_ / "missing.res").string(), &listing, &error));
}

}  // namespace
}  // namespace tools
