// The message logs in a saved game: every entry comes back with its text, unit, square, link and
// icon; a loaded log keeps more than fifty entries; damaged logs change nothing.
#include "screen/message_logs.h"

#include <gtest/gtest.h>

#include "core/smart_file_reader.h"
#include "tests/world/file_forms.h"
#include "tests/world/unit_fixture.h"
#include "world/game_flow_state.h"
#include "world/unit_values.h"

namespace screen {
namespace {

using world_test::Bytes;
using world_test::UnitWorld;

class MessageLogsTest : public ::testing::Test {
 protected:
  ~MessageLogsTest() override { ClearMessageLogs(); }

  static bool Load(const Bytes& bytes) {
    core::SmartFileReader reader;
    reader.OpenMemory(bytes.data(), bytes.size());
    return LoadMessageLogs(reader);
  }

  UnitWorld world;
};

TEST_F(MessageLogsTest, EveryEntryComesBackWithTheUnitItPointsAt) {
  world::UNITINFO* tank = UnitWorld::Place(38, 2, 4, 5, 0x4003);
  MessageLogs()[2].push_back({-1, "Tank under attack.", tank, 4 | 5u << 16, 1});
  MessageLogs()[2].push_back({1656, "Game saved.", nullptr, 0, 0});
  for (int i = 0; i < kMessageLogLimit + 5; ++i) {
    MessageLogs()[5].push_back({1655, "chat", nullptr, 0, 0});
  }
  const Bytes saved = world_test::SavedBytes([](core::SmartFileWriter& writer) { SaveMessageLogs(writer); });
  // Teams 0 and 1 have nothing; team 2's first entry: length with its NUL, the text, the unit.
  EXPECT_EQ(Bytes(saved.begin(), saved.begin() + 8), (Bytes{0, 0, 0, 0, 2, 0, 19, 0}));
  ClearMessageLogs();

  ASSERT_TRUE(Load(saved));
  ASSERT_EQ(MessageLogs()[2].size(), 2u);
  const MessageLogEntry& alert = MessageLogs()[2][0];
  EXPECT_EQ(alert.text, "Tank under attack.");
  ASSERT_NE(alert.unit, 0);
  EXPECT_EQ(static_cast<world::UNITINFO*>(alert.unit.Get())->id, 0x4003);
  EXPECT_EQ(alert.square, 4 | 5u << 16);
  EXPECT_EQ(alert.hasLink, 1);
  EXPECT_EQ(alert.icon, -1);
  EXPECT_EQ(MessageLogs()[2][1].icon, 1656);
  EXPECT_EQ(MessageLogs()[5].size(), static_cast<size_t>(kMessageLogLimit + 5));  // no cap on loading
  ClearMessageLogs();
}

TEST_F(MessageLogsTest, AHandMadeLogOfSixtyIsKeptWholeUntilTheNextEntry) {
  // Team 3's log as a file holds it: u16 count, then per entry u16 length with the NUL, the text
  // and its NUL, u16 object reference (0: none), s32 square, u8 link, s32 icon.
  Bytes file = {0, 0, 0, 0, 0, 0, 60, 0};
  for (int i = 0; i < 60; ++i) {
    const char text[3] = {static_cast<char>('0' + i / 10), static_cast<char>('0' + i % 10), 0};
    file.insert(file.end(),
                {3, 0, static_cast<uint8_t>(text[0]), static_cast<uint8_t>(text[1]), 0});
    file.insert(file.end(), {0, 0, static_cast<uint8_t>(i), 0, 0, 0, 0, 0x8F, 6, 0, 0});
  }
  file.insert(file.end(), {0, 0, 0, 0});
  ASSERT_TRUE(Load(file));
  ASSERT_EQ(MessageLogs()[3].size(), 60u);
  EXPECT_EQ(MessageLogs()[3][59].text, "59");
  EXPECT_EQ(MessageLogs()[3][59].square, 59u);
  EXPECT_EQ(MessageLogs()[3][59].icon, 1679);
  // Saved again, the same bytes.
  EXPECT_EQ(world_test::SavedBytes([](core::SmartFileWriter& writer) { SaveMessageLogs(writer); }),
            file);
  world::GameFlow().CurrentTeam = 3;
  AddMessageLogText("new", kChatLineIcon);
  ASSERT_EQ(MessageLogs()[3].size(), static_cast<size_t>(kMessageLogLimit));
  EXPECT_EQ(MessageLogs()[3].front().text, "11");
  world::GameFlow().CurrentTeam = 0;
}

TEST_F(MessageLogsTest, DamagedLogsChangeNothing) {
  MessageLogs()[0].push_back({1, "kept", nullptr, 0, 0});
  core::SmartPointer values = new world::UnitValues;
  MessageLogs()[1].push_back({1, "no unit", nullptr, 0, 0});
  const Bytes good = world_test::SavedBytes([](core::SmartFileWriter& writer) { SaveMessageLogs(writer); });
  // Team 1's entry pointing at unit values instead of a unit.
  const Bytes notAUnit = world_test::SavedBytes([&](core::SmartFileWriter& writer) {
    writer.WriteShort(0);
    writer.WriteShort(1);
    writer.WriteShort(2);
    writer.WriteBytes("x", 2);
    writer.WriteObject(static_cast<world::UnitValues*>(values.Get()));
  });
  for (const Bytes& damaged : {Bytes(good.begin(), good.end() - 1), notAUnit, Bytes{0, 0, 5, 0}}) {
    EXPECT_FALSE(Load(damaged));
    ASSERT_EQ(MessageLogs()[0].size(), 1u);
    EXPECT_EQ(MessageLogs()[0][0].text, "kept");
  }
  // A text without its NUL, or with one inside, ends at the NUL or its length.
  ASSERT_TRUE(Load({0, 0, 1, 0, 3, 0, 'a', 0, 'b', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(MessageLogs()[1][0].text, "a");
}

}  // namespace
}  // namespace screen
