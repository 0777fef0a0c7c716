// Team unit values: a new game's values with the clan's modifiers, the clan drawn when none is
// chosen, and the table's file form, which keeps a shared base and current record one object.
#include "world/team_unit_values.h"

#include <gtest/gtest.h>

#include "core/settings.h"
#include "core/smart_file_reader.h"
#include "tests/support/test_world.h"
#include "tests/world/file_forms.h"
#include "world/random.h"
#include "world/team_info.h"

namespace world {
namespace {

using world_test::Bytes;

constexpr int kTank = 38;
constexpr int kScout = 37;

class TeamUnitValuesTest : public testing::Test {
 protected:
  void SetUp() override { world_.UseSampleResources(); }

  testing_support::TestWorld world_;
};

TEST_F(TeamUnitValuesTest, NewGameValuesAreTheClansAndBaseIsCurrent) {
  world_.SetTeam(0, kTeamLocalHuman, 1);  // Clan A: Tank +2 armor, +4 hits
  world_.SetTeam(1, kTeamComputer, 5);    // Clan E: Scout +2 scan
  InitTeamUnitValues(0);
  InitTeamUnitValues(1);
  const TeamUnitValues& ironhold = teamUnitValues[0];
  EXPECT_EQ(ironhold.Base(kTank)->armor, 8 + 2);
  EXPECT_EQ(ironhold.Base(kTank)->hits, 30 + 8);
  EXPECT_EQ(ironhold.Base(kScout)->scan, 10);
  EXPECT_EQ(teamUnitValues[1].Base(kScout)->scan, 10 + 2);
  EXPECT_EQ(teamUnitValues[1].Base(kTank)->hits, 30);
  for (int team : {0, 1}) {
    for (int type = 0; type < kUnitTypeCount; ++type) {
      ASSERT_NE(teamUnitValues[team].Base(type), nullptr);
      EXPECT_EQ(teamUnitValues[team].Base(type), teamUnitValues[team].Current(type)) << type;
    }
    ASSERT_NE(teamUnitValues[team].Totals(), nullptr);
    EXPECT_EQ(teamUnitValues[team].Totals()->material.storage, 0);
  }
  EXPECT_EQ(teams[0].clan, 1);
  EXPECT_EQ(teams[1].clan, 5);
}

// With no clan chosen (or one the settings file should not hold) a human clan is drawn and kept
// in the setting; the neutral team is always clan 1.
TEST_F(TeamUnitValuesTest, ClanIsDrawnWhenNoneIsChosen) {
  for (int setting : {0, 10, -3}) {
    world_.SetTeam(2, kTeamComputer, setting);
    InitTeamUnitValues(2);
    const int clan = core::GlobalSettings().GetSettingInt(core::SettingKey::blue_team_clan);
    EXPECT_GE(clan, 1) << setting;
    EXPECT_LE(clan, 8) << setting;
    EXPECT_EQ(teams[2].clan, clan) << setting;
  }
  world_.SetTeam(5, kTeamComputer, 7);  // no setting exists for team 6; team 5's is not it
  InitTeamUnitValues(kNeutralTeam);
  EXPECT_EQ(teams[kNeutralTeam].clan, 1);
  EXPECT_EQ(teamUnitValues[kNeutralTeam].Base(kTank)->hits, 30 + 8);  // Clan A
}

TEST_F(TeamUnitValuesTest, ClanDrawFollowsTheGenerator) {
  world_.SetTeam(3, kTeamComputer, 0);
  GameRandom().Seed(1);
  RandomGenerator same;
  same.Seed(1);
  InitTeamUnitValues(3);
  EXPECT_EQ(teams[3].clan, same.Choice(8) + 1);
}

// A table saved and read back: the base and current record of a type stay one object where
// they were one, and separate where research made a new current record.
TEST_F(TeamUnitValuesTest, SaveAndLoadKeepSharedRecordsShared) {
  world_.SetTeam(0, kTeamLocalHuman, 1);
  InitTeamUnitValues(0);
  TeamUnitValues& table = teamUnitValues[0];
  table.credit = -2;  // saved as 16 bits
  auto* researched = new UnitValues(*table.Current(kTank));
  researched->attack = 99;
  table.currentValues[kTank] = researched;
  table.Totals()->material.storage = 1280 * 3;

  const Bytes bytes = world_test::SavedBytes([&](core::SmartFileWriter& writer) {
    table.FileSave(writer);
  });
  // credit, 141 new records, 140 back references and one new record, the new totals.
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes[0], 0xFE);
  EXPECT_EQ(bytes[1], 0xFF);
  EXPECT_EQ(bytes.size(), 2 + 141 * (4 + 37) + 140 * 2 + (4 + 37) + (4 + 38));

  TeamUnitValues loaded;
  core::SmartFileReader reader;
  reader.OpenMemory(bytes.data(), bytes.size());
  ASSERT_TRUE(loaded.FileLoad(reader));
  reader.Close();
  EXPECT_EQ(loaded.credit, -2);
  for (int type = 0; type < kUnitTypeCount; ++type) {
    ASSERT_NE(loaded.Base(type), nullptr) << type;
    if (type == kTank) {
      EXPECT_NE(loaded.Base(type), loaded.Current(type));
    } else {
      EXPECT_EQ(loaded.Base(type), loaded.Current(type)) << type;
    }
    EXPECT_TRUE(loaded.Base(type)->IsAtLeast(*table.Base(type)) &&
                table.Base(type)->IsAtLeast(*loaded.Base(type)))
        << type;
  }
  EXPECT_EQ(loaded.Current(kTank)->attack, 99);
  EXPECT_EQ(loaded.Base(kTank)->hits, 38);
  EXPECT_EQ(loaded.Totals()->material.storage, 1280 * 3);
  // Written again, the loaded table gives the same bytes.
  EXPECT_EQ(world_test::SavedBytes([&](core::SmartFileWriter& writer) { loaded.FileSave(writer); }),
            bytes);
}

TEST_F(TeamUnitValuesTest, DamagedFileChangesNothing) {
  world_.SetTeam(0, kTeamLocalHuman, 1);
  InitTeamUnitValues(0);
  const Bytes good = world_test::SavedBytes([&](core::SmartFileWriter& writer) {
    teamUnitValues[0].FileSave(writer);
  });
  // A whole table but for a complex where the first base record belongs.
  core::SmartPointer wrong = new Complex;
  const Bytes wrongClass = world_test::SavedBytes([&](core::SmartFileWriter& writer) {
    writer.WriteShort(5);
    writer.WriteObject(static_cast<Complex*>(wrong.Get()));
    for (int reference = 1; reference < 2 * kUnitTypeCount + 1; ++reference) {
      writer.WriteObject(nullptr);
    }
  });
  struct Case {
    const char* what;
    Bytes bytes;
  };
  const Case cases[] = {
      {"empty", {}},
      {"credit only", {1, 0}},
      {"cut in the middle", Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
      {"cut before the totals", Bytes(good.begin(), good.end() - 42)},
      {"wrong class", wrongClass},
  };
  for (const Case& c : cases) {
    TeamUnitValues table;
    table.credit = 7;
    table.NewTotals();
    const Complex* totals = table.Totals();
    core::SmartFileReader reader;
    reader.OpenMemory(c.bytes.data(), c.bytes.size());
    EXPECT_FALSE(table.FileLoad(reader)) << c.what;
    EXPECT_EQ(table.credit, 7) << c.what;
    EXPECT_EQ(table.Totals(), totals) << c.what;
    EXPECT_EQ(table.Base(0), nullptr) << c.what;
  }
}

TEST_F(TeamUnitValuesTest, ReceivedTotalsAreTakenEvenBeforeAGame) {
  TeamUnitValues table;
  ComplexTotals received;
  received.gold.storage = 640;
  table.SetTotals(received);
  ASSERT_NE(table.Totals(), nullptr);
  EXPECT_EQ(table.Totals()->gold.storage, 640);
}

TEST(TeamUnitValues, LookUpsOutsideTheTypesAnswerNull) {
  TeamUnitValues table;
  table.baseValues[0] = new UnitValues;
  table.currentValues[0] = table.baseValues[0];
  for (int type : {-1, kUnitTypeCount, 1000}) {
    EXPECT_EQ(table.Base(type), nullptr) << type;
    EXPECT_EQ(table.Current(type), nullptr) << type;
  }
  EXPECT_NE(table.Current(0), nullptr);
}

}  // namespace
}  // namespace world
