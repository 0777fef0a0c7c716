// The unit types' sound tables: what a tank plays for each event, the shape every table keeps,
// the amphibious units' water sounds one id on, and that every unit sound of the resource table
// belongs to some type.
#include "world/unit_sound_tables.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "core/resource_names.h"

namespace world {
namespace {

std::map<int32_t, std::string> NamedTable(int type) {
  std::map<int32_t, std::string> named;
  for (const UnitSoundEntry* entry = UnitTypeSoundTable(type); entry != nullptr && entry->event != 0; ++entry) {
    named[entry->event] = core::ResourceName(entry->resource);
  }
  return named;
}

constexpr int kFirstUnitSound = 2589;  // "RADAR13", behind "FXS_STRT"

TEST(UnitSoundTables, TypesPlayTheirOwnSoundsForEachEvent) {
  using Table = std::map<int32_t, std::string>;
  EXPECT_EQ(NamedTable(38), (Table{{1, "TANK1"}, {3, "TANK5"}, {5, "TANK7"}, {12, "TANK14"},
                                   {13, "TANK15"}, {14, "TANK16"}}));
  EXPECT_EQ(NamedTable(52), (Table{{1, "ESCRT2"}, {3, "ESCRT6"}, {5, "ESCRT8"}, {12, "ESCRT14"},
                                   {13, "ESCRT15"}, {14, "ESCRT16"}}))
      << "a ship takes the water versions as its own";
  EXPECT_EQ(NamedTable(61), (Table{{1, "ATRANS1"}, {3, "ATRANS5"}, {5, "ATRANS7"}, {13, "ATRANS15"},
                                   {14, "ATRANS16"}, {15, "ATRANS17"}, {16, "ATRANS18"},
                                   {17, "ATRANS19"}, {18, "ATRANS20"}}));
  EXPECT_EQ(NamedTable(35), (Table{{13, "EMPTYLND"}, {14, "EMPTYWTR"}}));
  EXPECT_EQ(NamedTable(116), (Table{{13, "ALNELAND"}, {14, "ALNEWATR"}}));
  for (int silent : {5, 7, 31, 121, 127, -1, kUnitTypeCount}) {
    EXPECT_EQ(UnitTypeSoundTable(silent), nullptr) << silent;
  }
}

// Every unit sound of the name table is some type's, or the water version of an amphibious
// unit's sound (the alien clan's mines aside: they are the mine types of every clan); and every
// table holds at most 19 pairs of known events, then {0, 3116}.
TEST(UnitSoundTables, TablesCoverEveryUnitSoundAndEndAlike) {
  std::set<int32_t> covered = {2914, 2915};  // "ALNLMN16", "ALNCMN16"
  for (int type = 0; type < kUnitTypeCount; ++type) {
    const UnitSoundEntry* table = UnitTypeSoundTable(type);
    if (table == nullptr) {
      continue;
    }
    constexpr uint32_t kLandAndSea = kMobileLandUnit | kMobileSeaUnit;
    const bool amphibious = (DefaultUnitTypes[type].flags & kLandAndSea) == kLandAndSea;
    std::set<int32_t> events;
    int pairs = 0;
    for (; table[pairs].event != 0; ++pairs) {
      const UnitSoundEntry& entry = table[pairs];
      EXPECT_TRUE(entry.event >= 1 && entry.event <= 18) << type;
      EXPECT_TRUE(events.insert(entry.event).second) << type << " event " << entry.event;
      ASSERT_GE(entry.resource, kFirstUnitSound) << type;
      ASSERT_LT(entry.resource, kSoundTableEnd) << type;
      covered.insert(entry.resource);
      if (amphibious && entry.event <= kSoundEventStopping) {
        // The land sound's number is odd, its water version the next even one.
        const std::string land = core::ResourceName(entry.resource);
        const std::string water = core::ResourceName(entry.resource + 1);
        const int number = std::stoi(land.substr(land.find_first_of("0123456789")));
        EXPECT_EQ(water, land.substr(0, land.find_first_of("0123456789")) + std::to_string(number + 1))
            << DefaultUnitTypes[type].name;
        covered.insert(entry.resource + 1);
      }
    }
    EXPECT_LE(pairs, 19) << type;
    EXPECT_EQ(table[pairs].resource, kSoundTableEnd) << type;
  }
  for (int id = kFirstUnitSound; id < kSoundTableEnd; ++id) {
    EXPECT_TRUE(covered.count(id)) << id << " " << core::ResourceName(id) << " belongs to no type";
  }
}

}  // namespace
}  // namespace world
