// The resource name table: its shape, the markers that bound the id ranges, and the lookup by
// name that binding uses, including the names that stand under several ids.
#include "core/resource_names.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace core {
namespace {

// The copy lets the expectations below compare and print whole id lists; a name that is not in the
// table gives an empty vector.
std::vector<int16_t> Ids(std::string_view name) {
  auto span = FindResourceIds(name);
  return std::vector<int16_t>(span.begin(), span.end());
}

TEST(ResourceNameTable, EveryIdHasAPlainAsciiName) {
  // Must stop the test on failure: the loop indexes up to kResourceCount, so a shorter table would
  // be read past its end.
  ASSERT_EQ(std::size(ResourceNameTable), static_cast<size_t>(kResourceCount));
  for (int id = 0; id < kResourceCount; ++id) {
    const char* name = ResourceNameTable[id];
    ASSERT_NE(name, nullptr) << id;
    const size_t length = std::strlen(name);
    EXPECT_TRUE(length >= 3 && length <= 27) << id << " " << name;
    // Ids 1866 to 1871 are spelled in lower case. Letters of the other case fail in either group,
    // while digits and underscores pass in both.
    const bool lowerCaseRun = id >= 1866 && id <= 1871;
    for (const char* c = name; *c != '\0'; ++c) {
      const bool letter = lowerCaseRun ? (*c >= 'a' && *c <= 'z') : (*c >= 'A' && *c <= 'Z');
      EXPECT_TRUE(letter || (*c >= '0' && *c <= '9') || *c == '_') << id << " " << name;
    }
  }
}

TEST(ResourceNameTable, MarkersStandAtTheEdgesOfTheirRanges) {
  // An entry added or dropped before a marker shifts it, so pairs such as 140 and 141 show where a
  // range has slipped.
  const std::pair<int, const char*> markers[] = {
      {0, "RADAR"},          {140, "SNOWDEVL"},    {141, "UNIT_END"},  {1981, "MEM_END"},
      {1982, "V_START"},     {2587, "V_END"},      {2588, "FXS_STRT"}, {3116, "FXS_END"},
      {kMakerLogoResource, "BLOGO"},  {kProductLogoResource, "QLOGO"},
      {kWarningResource, "WARNING"},  {kUnitAttributesResource, "ATTRIBS"},
      {kClanAttributesResource, "CLANATRB"}, {kSoundVolumesResource, "SOUNDVOL"},
      {1438, "CUST_UPG_MAX_UP"}, {1439, "CUST_UPG_MAX_DN"}, {3546, "WORLD_S"},
      {3547, "WORLD_1"},     {3578, "WORLD_32"},   {3579, "WORLD_E"},  {3584, "FLARE2"},
  };
  for (const auto& [id, name] : markers) {
    EXPECT_STREQ(ResourceNameTable[id], name) << id;
  }
}

TEST(ResourceNameTable, RepeatedNamesBindAllTheirIds) {
  // Keyed by std::string so that equal spellings at different addresses count as one name; const
  // char* keys would compare pointers.
  std::map<std::string, int> counts;
  for (const char* name : ResourceNameTable) {
    ++counts[name];
  }
  int repeated = 0;
  for (const auto& [name, count] : counts) {
    repeated += count > 1 ? 1 : 0;
    EXPECT_EQ(FindResourceIds(name).size(), static_cast<size_t>(count)) << name;
  }
  // Counts distinct names that repeat, not the ids under them: H1HITSOF adds one here, though it
  // has three ids.
  EXPECT_EQ(repeated, 144);

  // Ids come back in ascending order and need not be neighbours, as 776, 777 and 1808 show.
  const std::pair<const char*, std::vector<int16_t>> groups[] = {
      {"H1HITSOF", {314, 318, 324}},   {"V_F282", {2017, 2018, 2019}},
      {"H3SPYUNU", {466, 467}},        {"SCCLN2OF", {776, 777, 1808}},
      {"H_BLD_SCRL_DOWN_UP", {1381, 1383}}, {"ALNROTAT", {1591, 1594}},
  };
  for (const auto& [name, ids] : groups) {
    EXPECT_EQ(Ids(name), ids) << name;
  }
}

TEST(ResourceNameLookup, IgnoresLetterCaseAndFindsNothingForUnknownNames) {
  EXPECT_EQ(Ids("radar"), std::vector<int16_t>{0});
  EXPECT_EQ(Ids("Radar"), std::vector<int16_t>{0});
  EXPECT_EQ(Ids("UPGRADE_CATAGORY_UP"), std::vector<int16_t>{1866});
  // One letter short or one too many must miss, so a prefix match is not enough.
  EXPECT_TRUE(Ids("RADA").empty());
  EXPECT_TRUE(Ids("RADARS").empty());
  EXPECT_TRUE(Ids("").empty());
  EXPECT_EQ(ResourceName(-1), nullptr);
  EXPECT_EQ(ResourceName(kResourceCount), nullptr);
  EXPECT_STREQ(ResourceName(130), "BOBBLE");
}

}  // namespace
}  // namespace core
