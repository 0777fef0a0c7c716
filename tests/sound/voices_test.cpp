// Voices: one range at a time, a waiting voice that takes a more urgent id, stopping a range, the
// voice column by danger and health, and the voice rows a unit's voice mask and clan choose.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/settings.h"
#include "tests/sound/sound_fixture.h"
#include "world/team_info.h"
#include "world/unit_values.h"

namespace sound {
namespace {

class VoiceTest : public SoundManagerTest {
 protected:
  // A unit at (1, 1) aiming at (5, 5), whose type has 100 hits; the danger of a square is what
  // dangerAt holds for it.
  VoiceTest() {
    auto* values = new world::UnitValues;
    values->hits = 100;
    unit.base_values = values;
    unit.hits = 100;
    unit.grid_x = 1;
    unit.grid_y = 1;
    unit.target_grid_x = 5;
    unit.target_grid_y = 5;
    host.danger = [this](const world::UNITINFO&, int x, int y) -> int16_t {
      return x == 1 && y == 1 ? here : (x == 5 && y == 5 ? atTarget : kNoDangerData);
    };
  }

  // The columns PickVoiceColumn answers over many draws.
  std::set<int> Columns(int group) {
    std::set<int> columns;
    for (int i = 0; i < 60; ++i) {
      columns.insert(manager.PickVoiceColumn(unit, group));
    }
    return columns;
  }

  int16_t here = kNoDangerData;
  int16_t atTarget = kNoDangerData;
  world::UNITINFO unit;
};

TEST_F(VoiceTest, TheColumnFollowsDangerAndHealthWithACoinBetweenTwo) {
  const int dangers[] = {2, 4, 8, 16, 1000};  // the highest danger of each row
  const int healths[] = {80, 60, 40, 20, 0};           // the lowest health of each column
  const std::set<int> expected[5][5] = {
      {{1}, {1}, {1, 0}, {0}, {0}},
      {{1}, {1, 0}, {1, 0}, {0}, {0}},
      {{1, 2}, {1, 2}, {2}, {2, 0}, {0}},
      {{2}, {2, 0}, {2, 0}, {0}, {0}},
      {{2, 0}, {2, 0}, {0}, {0}, {0}},
  };
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < 5; ++column) {
      here = static_cast<int16_t>(dangers[row]);
      unit.hits = static_cast<uint8_t>(healths[column]);
      EXPECT_EQ(Columns(kVoiceGroupSelected), expected[row][column]) << row << " " << column;
      if (row > 0) {
        here = static_cast<int16_t>(dangers[row - 1] + 1);  // the lowest danger of the row
        EXPECT_EQ(Columns(kVoiceGroupSelected), expected[row][column]) << row << " " << column;
      }
    }
  }
  here = kNoDangerData;
  unit.hits = 100;
  EXPECT_EQ(Columns(kVoiceGroupSelected), std::set<int>{1}) << "no threat data: the first row";
  here = 3;
  unit.hits = 79;
  EXPECT_EQ(Columns(kVoiceGroupSelected), (std::set<int>{1, 0})) << "79 %: the second column";
  unit.base_values = nullptr;
  unit.hits = 0;
  EXPECT_EQ(Columns(kVoiceGroupSelected), std::set<int>{1}) << "a type without hits: whole";
}

TEST_F(VoiceTest, AttackAndMoveVoicesWeighTheDangerAtTheTarget) {
  here = 0;
  atTarget = 20;
  for (int group : {2, 4, 5, 6, 7}) {
    EXPECT_EQ(Columns(group), (std::set<int>{2, 0})) << group;
  }
  for (int group : {0, 1, 3}) {
    EXPECT_EQ(Columns(group), std::set<int>{1}) << group;
  }
}

TEST_F(VoiceTest, TheVoiceMaskAndClanChooseTheRow) {
  struct Case {
    uint32_t mask;
    int clan;
    int group;
    int32_t first, last;  // the range of the chosen row's column; 0 for no voice
  } cases[] = {
      {0x1000300, 0, kVoiceGroupSelected, 2097, 2100},  // row 7
      {0x8000, 1, kVoiceGroupSelected, 2137, 2138},     // the clan's row 0
      {0x1010000, 2, kVoiceGroupSelected, 2143, 2144},  // row 1 for clan 2
      {0x1010000, 9, kVoiceGroupSelected, 2097, 2100},  // no clan bit for the aliens: row 7
      {0x8000, 2, kVoiceGroupSelected, 2137, 2138},     // mask bits 15 to 22 alone: the first row
      {0x1000000, 0, 6, 0, 0},                          // no row of group 6 fits
      {0x1000000, 0, kVoiceGroupHit, 2287, 2290},       // row 7 holds the mask's other bits
      {0, 1, kVoiceGroupSelected, 0, 0},                // a type without voices
      {0x8000, 1, 8, 0, 0},                             // no such group
  };
  for (const Case& c : cases) {
    manager.StopAll();
    unit.type_flags3 = c.mask;
    unit.team = 2;
    world::teams[2].clan = static_cast<uint8_t>(c.clan);
    const bool played = manager.PlayUnitVoice(unit, c.group);
    EXPECT_EQ(played, c.first != 0) << std::hex << c.mask;
    if (c.first == 0) {
      EXPECT_TRUE(QueuedIds().empty());
      continue;
    }
    ASSERT_EQ(QueuedIds().size(), 1u) << std::hex << c.mask;
    EXPECT_GE(QueuedIds()[0], c.first) << std::hex << c.mask;
    EXPECT_LE(QueuedIds()[0], c.last) << std::hex << c.mask;
    EXPECT_EQ(manager.QueuedRequests()[0].kind, kSoundVoice);
  }
  // A unit below 20 % speaks from column 0.
  unit.hits = 10;
  unit.type_flags3 = 0x1000300;
  world::teams[2].clan = 0;
  manager.StopAll();
  manager.PlayUnitVoice(unit, kVoiceGroupSelected);
  ASSERT_EQ(QueuedIds().size(), 1u);
  EXPECT_GE(QueuedIds()[0], 2093);
  EXPECT_LE(QueuedIds()[0], 2096);
}

TEST_F(VoiceTest, OneVoiceOfARangeAtATimeAndTheMostUrgentWaits) {
  std::set<int32_t> drawn;
  for (int i = 0; i < 100; ++i) {
    manager.StopAll();
    manager.PlayVoice(1989, 1992, 0);
    drawn.insert(QueuedIds()[0]);
  }
  EXPECT_EQ(drawn, (std::set<int32_t>{1989, 1990, 1991, 1992}));
  manager.StopAll();

  manager.PlayVoice(1985, 1985, 30);
  manager.PlayVoice(1985, 1985, 50);
  EXPECT_EQ(QueuedIds(), std::vector<int32_t>{1985}) << "queued already";
  manager.PlayVoice(1986, 1986, 20);
  EXPECT_EQ(QueuedIds(), std::vector<int32_t>{1985}) << "less urgent than the waiting one";
  manager.PlayVoice(1988, 1988, 30);
  EXPECT_EQ(QueuedIds(), std::vector<int32_t>{1988}) << "as urgent: the waiting voice takes it";
  manager.PlayVoice(1987, 1987, 45);
  EXPECT_EQ(QueuedIds(), std::vector<int32_t>{1987}) << "more urgent";
  EXPECT_EQ(manager.QueuedRequests()[0].priority, 45);
  manager.Update();
  ASSERT_EQ(manager.VoiceId(), 1987);
  manager.PlayVoice(1987, 1987, 60);
  EXPECT_TRUE(QueuedIds().empty()) << "it plays already";
  EXPECT_TRUE(manager.IsVoiceRangeActive(1980, 1990));
  EXPECT_FALSE(manager.IsVoiceRangeActive(1988, 1990));

  manager.PlayVoice(1995, 1995, 10);
  manager.PlayVoice(1982, 1996, -1);
  EXPECT_TRUE(Made(1987).stopped) << "priority -1 stops the range";
  EXPECT_EQ(manager.VoiceId(), -1);
  EXPECT_TRUE(QueuedIds().empty()) << "and its waiting voices";

  manager.PlayVoice(2033, 2033, 0);
  manager.Update();
  manager.PlayVoice(1995, 1995, 10);
  manager.PlayVoice(1982, 1996, -1);
  EXPECT_FALSE(Made(2033).stopped) << "a voice outside the range plays on";
  EXPECT_TRUE(QueuedIds().empty());

  testWorld.SetSetting(core::SettingKey::disable_voice, 1);
  manager.PlayVoice(1995, 1995, 0);
  EXPECT_TRUE(QueuedIds().empty()) << "voices off";
  manager.QueueRequest(SoundRequest{1996, 100, 100, 100, kSoundVoice});
  manager.SetVoiceDisabled(true);
  EXPECT_TRUE(Made(2033).stopped);
  EXPECT_EQ(manager.VoiceChannel(), -1);
  EXPECT_TRUE(QueuedIds().empty()) << "a waiting voice does not speak once voices are off";
}

}  // namespace
}  // namespace sound
