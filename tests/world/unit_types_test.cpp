// The default unit-type table: its invariants, the plural names, the resources each type names,
// the gender letters, and the names that the clan attribute lines are keyed by.
#include "world/unit_types.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/resource_names.h"
#include "tools/sample_texts.h"
#include "world/unit_sound_tables.h"

namespace world {
namespace {

// Checks the constant table DefaultUnitTypes against rules that hold for all its rows and against
// literal rows, id ranges and names. Most cases walk the table by type number, collect what they
// find and compare it with an expected set, so a missing entry fails as surely as an extra one.
// The remaining cases cover the helpers around the table: SetGender, UnitTypeName and
// IconReduction, and the separate run-time table UnitTypes. Type numbers are written out as
// literals, so inserting or reordering types means renumbering the expectations here.
TEST(DefaultUnitTypes, EachTypeIsItsOwnImageAndHasNoTeamBits) {
  for (int type = 0; type < kUnitTypeCount; ++type) {
    const UnitTypeInfo& info = DefaultUnitTypes[type];
    // An image resource id equals its type number, so the order of the table and the order of the
    // image names must change together.
    EXPECT_EQ(info.imageResource, type);
    EXPECT_EQ(info.flags & 0xFC00u, 0u) << type;
    // The null check is needed beside the next one, because a null name counts as different from
    // an empty string and would pass there.
    ASSERT_NE(info.name, nullptr) << type;
    EXPECT_STRNE(info.name, "") << type;
    // A type without a plural has an empty string here, not null, so the text can be used without
    // a null check.
    EXPECT_NE(info.pluralName, nullptr) << type;
    EXPECT_NE(info.description, nullptr) << type;
    EXPECT_NE(info.secondDescription, nullptr) << type;
    EXPECT_EQ(info.sound_table, UnitTypeSoundTable(type)) << type;
  }
  EXPECT_STREQ(core::ResourceName(DefaultUnitTypes[0].imageResource), "RADAR");
}

// Exact rows of the table: a tank, the Incubator (the only infection attack) and the Gas Cloud.
TEST(DefaultUnitTypes, RowsMatchTheTypeTable) {
  // The flag words are compared whole, so a change to any bit of these types has to be made here
  // as well.
  struct Row {
    int type;
    const char* name;
    uint32_t flags;
    uint32_t flags2;
    uint32_t flags3;
    uint8_t terrain;
    int32_t attack;
    int32_t cargo;
    int32_t gender;
  };
  const Row rows[] = {
      {38, "Tank", 0x19990100, 0, 0x880100, 17, 1, 0, kGenderMasculine},
      {95, "Incubator", 0x91890100, 0x6, 0x1000100, 17, 4, 3, kGenderNeuter},
      {126, "Gas Cloud", 0x80000040, 0x10, 0, 63, 3, 0, kGenderNeuter},
      {1, "Storage Unit", 0x7010200, 0, 0, 1, 0, 1, kGenderNeuter},
      {139, "Hopper Seal", 0x1080088, 0x182, 0, 6, 1, 0, kGenderNeuter},
  };
  for (const Row& row : rows) {
    const UnitTypeInfo& info = DefaultUnitTypes[row.type];
    EXPECT_STREQ(info.name, row.name);
    EXPECT_EQ(info.flags, row.flags) << row.type;
    EXPECT_EQ(info.flags2, row.flags2) << row.type;
    EXPECT_EQ(info.flags3, row.flags3) << row.type;
    EXPECT_EQ(info.terrainMask, row.terrain) << row.type;
    EXPECT_EQ(info.attackKind, row.attack) << row.type;
    EXPECT_EQ(info.cargoKind, row.cargo) << row.type;
    EXPECT_EQ(info.gender, row.gender) << row.type;
  }
}

TEST(DefaultUnitTypes, RegeneratingTypesAreThreeAlienUnitsAndTheConcord) {
  // Bit 30 of the first flag word. None of the five literal rows above has it set, in agreement
  // with the set expected below.
  constexpr uint32_t kRegeneratingUnit = 0x40000000;
  std::set<int> regenerating;
  for (int type = 0; type < kUnitTypeCount; ++type) {
    if ((DefaultUnitTypes[type].flags & kRegeneratingUnit) != 0) {
      regenerating.insert(type);
    }
  }
  EXPECT_EQ(regenerating, (std::set<int>{92, 101, 105, 108, 109, 110, 111}));
}

// Effects, projectiles, tapes, deposits and flags have no damage overlay; every other type shares
// the one record of a single place at the unit's centre.
TEST(DefaultUnitTypes, DamageOverlayRecordsAreSharedOrAbsent) {
  for (int type = 0; type < kUnitTypeCount; ++type) {
    const std::span<const uint8_t> overlay = DefaultUnitTypes[type].damageOverlay;
    // The ranges include both ends: 7, 8, 31 to 35 and 112 to 134 have an empty overlay.
    const bool none =
        type == 7 || type == 8 || (type >= 31 && type <= 35) || (type >= 112 && type <= 134);
    if (none) {
      EXPECT_TRUE(overlay.empty()) << type;
    } else {
      // A span has no equality operator of its own, so the bytes are copied into a vector to be
      // compared by content.
      EXPECT_EQ(std::vector<uint8_t>(overlay.begin(), overlay.end()),
                (std::vector<uint8_t>{1, 0, 0, 0, 0}))
          << type;
    }
  }
}

TEST(DefaultUnitTypes, OnlyTheListedTypesCanBeInfected) {
  std::set<int> expected;
  // Both ends of each pair belong to the range. The gaps matter as much: 97 between 96 and 98 is
  // left out, and so is 111 after 110.
  for (auto [first, last] : {std::pair{49, 50}, {63, 79}, {84, 96}, {98, 110}, {136, 140}}) {
    for (int type = first; type <= last; ++type) {
      expected.insert(type);
    }
  }
  std::set<int> infectable;
  for (int type = 0; type < kUnitTypeCount; ++type) {
    if ((DefaultUnitTypes[type].flags2 & kTypeInfectable) != 0) {
      infectable.insert(type);
    }
  }
  EXPECT_EQ(infectable, expected);
}

TEST(DefaultUnitTypes, PluralNamesFollowTheRuleAndItsExceptions) {
  struct Case {
    int type;
    const char* plural;
  };
  // Some plurals equal the singular form, and some are shared by two types: 42 and 88 have the
  // same one, as do 62 and 107. A plural therefore cannot serve as a key to a type.
  const Case cases[] = {
      {0, "Radar Stations"},
      {4, "Docks"},
      {5, ""},
      {12, ""},
      {13, "Roads"},
      {31, ""},
      {35, ""},
      {36, "Constructors"},
      {42, "Mobile Anti-Aircraft"},
      {50, "Infantry"},
      {62, "AWACS"},
      {69, "Gold Harvester"},
      {73, "Research Stations"},
      {88, "Mobile Anti-Aircraft"},
      {96, "Psi-Spawn"},
      {97, "Spawn"},
      {107, "AWACS"},
      {111, "Concord Attack Planes"},
      {112, ""},
      {125, ""},
      {126, "Gas Clouds"},
      {127, ""},
      {132, ""},
      {133, "Stationary Flags"},
      {135, ""},
      {136, "Eenoks"},
      {138, "Knibettes"},
      {140, "Snow Devils"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(DefaultUnitTypes[c.type].pluralName, c.plural) << c.type;
  }
}

// Every resource a type names is one the name table has: a misspelt name would come out as no
// resource, so each family of names must be used up by the types.
TEST(DefaultUnitTypes, NamedResourcesAreTheNameTablesFamilies) {
  struct Family {
    const char* what;
    // A pointer to member lets one loop check several columns of the table, with the row's object
    // supplied at the point of use.
    int32_t UnitTypeInfo::*field;
    int first;
    int last;
    bool eachOnce;  // shared names (portraits of ground objects, frame data) may repeat
  };
  const Family families[] = {
      {"shadow", &UnitTypeInfo::shadowResource, 142, 258, true},
      {"second animation", &UnitTypeInfo::animationResource, 259, 271, true},
      {"icon", &UnitTypeInfo::iconResource, 1872, 1980, true},
      {"portrait", &UnitTypeInfo::portraitResource, 3434, 3540, false},
  };
  for (const Family& family : families) {
    // A multiset keeps repeats, which the exactly-once check needs in order to notice two types
    // naming the same resource.
    std::multiset<int> used;
    for (const UnitTypeInfo& info : DefaultUnitTypes) {
      const int id = info.*family.field;
      // Having no resource is allowed for a single type, so it is skipped here. If a name was lost
      // by mistake, its id turns up unused in the loop over the family.
      if (id != core::kNoResource) {
        EXPECT_GE(id, family.first) << family.what;
        EXPECT_LE(id, family.last) << family.what;
        used.insert(id);
      }
    }
    // The reverse direction: the loop above shows that no id lies outside the family, and this one
    // that no id within it is left over.
    for (int id = family.first; id <= family.last; ++id) {
      if (family.eachOnce) {
        EXPECT_EQ(used.count(id), 1u) << family.what << " " << core::ResourceName(id);
      } else {
        EXPECT_GE(used.count(id), 1u) << family.what << " " << core::ResourceName(id);
      }
    }
  }
  // Unlike the families above, there is no exception for types without a resource, so each type
  // must name frame data. Only the range is checked; ids may repeat.
  for (const UnitTypeInfo& info : DefaultUnitTypes) {
    EXPECT_GE(info.frameDataResource, 1683) << info.name;
    EXPECT_LE(info.frameDataResource, 1775) << info.name;
  }
  // Tapes, slabs and cones have neither portrait nor icon.
  for (int type = 7; type <= 12; ++type) {
    EXPECT_EQ(DefaultUnitTypes[type].portraitResource, core::kNoResource) << type;
    EXPECT_EQ(DefaultUnitTypes[type].iconResource, core::kNoResource) << type;
  }
}

TEST(UnitTypeInfo, GenderLetterInEitherCaseAndOtherLettersKeepTheValue) {
  struct Case {
    char letter;
    int32_t before;
    int32_t after;
  };
  // For the six valid letters the starting gender differs from the result, so a call that did
  // nothing would fail. For the others it is the same before and after.
  const Case cases[] = {
      {'F', kGenderNeuter, kGenderFeminine},    {'f', kGenderMasculine, kGenderFeminine},
      {'M', kGenderFeminine, kGenderMasculine}, {'m', kGenderNeuter, kGenderMasculine},
      {'N', kGenderFeminine, kGenderNeuter},    {'n', kGenderMasculine, kGenderNeuter},
      {'X', kGenderFeminine, kGenderFeminine},  {'x', kGenderMasculine, kGenderMasculine},
      {'\0', kGenderFeminine, kGenderFeminine}, {' ', kGenderNeuter, kGenderNeuter},
  };
  for (const Case& c : cases) {
    UnitTypeInfo info;
    info.gender = c.before;
    info.SetGender(c.letter);
    EXPECT_EQ(info.gender, c.after) << "'" << c.letter << "' after " << c.before;
  }
}

TEST(UnitTypes, RunTimeTableIsEmptyUntilFilled) {
  // This table is writable and shared by the whole process, so the case holds only while no
  // earlier code has left entries in it.
  for (const UnitTypeInfo& info : UnitTypes) {
    EXPECT_EQ(info.name, nullptr);
    EXPECT_EQ(info.flags, 0u);
    EXPECT_EQ(info.frameData, nullptr);
    EXPECT_EQ(info.image, nullptr);
  }
}

TEST(UnitTypeName, NamesTypesAndNothingElse) {
  EXPECT_STREQ(UnitTypeName(38), "Tank");
  EXPECT_STREQ(UnitTypeName(140), "Snow Devil");
  // The numbers just outside either end give null instead of reading past the table, so a caller
  // with an unchecked type must test the result.
  EXPECT_EQ(UnitTypeName(-1), nullptr);
  EXPECT_EQ(UnitTypeName(kUnitTypeCount), nullptr);
}

// The sample clans improve unit types by name; a line under a name no type has would do nothing.
TEST(UnitTypeName, SampleClanLinesNameUnitTypes) {
  std::set<std::string> names;
  for (int type = 0; type < kUnitTypeCount; ++type) {
    // Building a string from a null pointer is undefined, so this relies on the loop staying
    // within the table, where each name is set.
    names.insert(UnitTypeName(type));
  }
  std::istringstream text(tools::SampleClanAttributesText());
  int unitLines = 0;
  for (std::string line; std::getline(text, line);) {
    const size_t equals = line.find('=');
    // The empty test must come first, before the first character is looked at. Comments, section
    // headings and lines without an equals sign carry no key.
    if (line.empty() || line[0] == ';' || line[0] == '[' || equals == std::string::npos) {
      continue;
    }
    // The key is taken exactly as written up to the equals sign, without trimming, so a space
    // before the sign would make the name unknown.
    const std::string key = line.substr(0, equals);
    // These three keys describe the clan itself, so they are not looked up as unit types.
    if (key == "Name" || key == "Text" || key == "Gold") {
      continue;
    }
    ++unitLines;
    EXPECT_TRUE(names.contains(key)) << key;
  }
  // Without this the test would pass on a text that has no unit lines at all.
  EXPECT_GT(unitLines, 0);
}

TEST(IconReduction, LargePicturesAndBuildingsAreReducedMore) {
  struct Case {
    bool large;
    bool building;
    int factor;
  };
  // Each of the two properties halves the icon and they multiply: large and building gives 2 * 2 =
  // 4, neither gives 1.
  const Case cases[] = {{true, true, 4}, {true, false, 2}, {false, true, 2}, {false, false, 1}};
  for (const Case& c : cases) {
    UnitTypeInfo type;
    type.flags2 = c.large ? kTypeLargePictures : 0;
    type.flags = c.building ? kBuilding : 0;
    EXPECT_EQ(IconReduction(type), c.factor) << c.large << c.building;
  }
}

}  // namespace
}  // namespace world
