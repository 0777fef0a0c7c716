// The saved game's header: every field at its fixed offset, texts cut to 29 characters and always
// terminated when read, the stamp; and the save types' file names and the type a running game is
// saved under.
#include "game/save_file_header.h"

#include <gtest/gtest.h>

#include <string>

#include "core/setting_keys.h"
#include "game/save_slots.h"
#include "net/net_state.h"
#include "platform/byte_order.h"
#include "tests/support/test_world.h"
#include "world/game_flow_state.h"

namespace game {
namespace {

// Pins the saved game's header to fixed byte positions, then the rules for stamps, file names and
// save types. The layout test packs a header whose fields differ, reads the bytes directly, and
// then unpacks and packs again, so writer and reader are checked apart as well as together. The
// later tests call small functions on slots and types, the last of them through the settings and
// the network and hot-seat flags it sets for each case.
TEST(SaveFileHeaderTest, EveryFieldLiesAtItsOffset) {
  SaveFileHeader header;
  header.saveType = 8;
  header.description = MakeSaveText("abcdefghijklmnopqrstuvwxyz0123456789");  // 29 kept
  header.world = 31;
  header.victoryType = -2;
  header.teamNames[1] = MakeSaveText("Green");
  header.teamNames[5] = MakeSaveText("Magenta");
  header.teamKinds = {1, 2, 0, 3, 4, 2};
  header.teamClans = {1, 9, 0, 3, 4, 8};
  header.stamp = 0x12345678;
  header.opponent = 3;
  header.timer = 0x0102;
  header.endturn = 0x0304;
  header.pauseMaxTime = 0x0506;
  header.playMode = 2;
  header.lineOfSight = 1;
  header.secondsPlayed = 0xA1B2C3D4;
  const auto bytes = PackSaveHeader(header);
  ASSERT_EQ(bytes.size(), 247u);
  // The version number comes from the packing, as the test sets no such field.
  EXPECT_EQ(platform::LoadLe16(&bytes[0]), 130);
  EXPECT_EQ(bytes[2], 8);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[3]), 29), "abcdefghijklmnopqrstuvwxyz012");
  EXPECT_EQ(bytes[32], 0);
  EXPECT_EQ(bytes[33], 31);
  // The victory type -2 is stored in two's complement, so it reads back as 0xFFFE.
  EXPECT_EQ(platform::LoadLe16(&bytes[34]), 0xFFFE);
  // Names take 30 bytes each from offset 36: team 1 starts at 66 and team 5 at 186.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[36 + 30])), "Green");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[36 + 150])), "Magenta");
  EXPECT_EQ(bytes[36], 0);  // team 0 has no name
  EXPECT_EQ(bytes[216 + 3], 3);
  // Six kinds are followed by a seventh byte that is zero, and the clans after them have the same
  // shape.
  EXPECT_EQ(bytes[222], 0);
  EXPECT_EQ(bytes[223 + 1], 9);
  EXPECT_EQ(bytes[229], 0);
  EXPECT_EQ(platform::LoadLe32(&bytes[230]), 0x12345678u);
  EXPECT_EQ(bytes[234], 3);
  EXPECT_EQ(platform::LoadLe16(&bytes[235]), 0x0102);
  EXPECT_EQ(platform::LoadLe16(&bytes[237]), 0x0304);
  EXPECT_EQ(platform::LoadLe16(&bytes[239]), 0x0506);
  EXPECT_EQ(bytes[241], 2);
  EXPECT_EQ(bytes[242], 1);
  EXPECT_EQ(platform::LoadLe32(&bytes[243]), 0xA1B2C3D4u);

  const SaveFileHeader back = UnpackSaveHeader(bytes.data());
  // Comparing packed bytes covers the whole header without needing an equality operator on it.
  EXPECT_EQ(PackSaveHeader(back), bytes);
}

TEST(SaveFileHeaderTest, TextsReadFromAFileAreTerminated) {
  std::array<uint8_t, kSaveHeaderBytes> bytes;
  // No byte is zero, so a text can end only where the reader puts the terminator: after 29 of the
  // field's 30 bytes.
  bytes.fill('x');
  const SaveFileHeader header = UnpackSaveHeader(bytes.data());
  EXPECT_EQ(SaveTextView(header.description), std::string(29, 'x'));
  for (const SaveText& name : header.teamNames) {
    EXPECT_EQ(SaveTextView(name).size(), 29u);
  }
}

TEST(SaveFileHeaderTest, TheStampAddsTheFileNamesBytes) {
  EXPECT_EQ(SaveStamp(1000, ""), 1000u);
  EXPECT_EQ(SaveStamp(1000, "save1.dta"), 1000u + 's' + 'a' + 'v' + 'e' + '1' + '.' + 'd' + 't' + 'a');
  EXPECT_EQ(SaveStamp(0xFFFFFFFF, "\x02"), 1u);  // wraps as the 32-bit field does
  // With signed characters 0xFF would add -1 and the stamp would be 4.
  EXPECT_EQ(SaveStamp(5, "\xFF"), 5u + 255u);    // bytes count unsigned
}

TEST(SaveSlotsTest, EachSaveTypeHasItsExtension) {
  const char* extensions[] = {"dta", "tra", "cam", "hot", "mlt", "dmo", "dbg", "txt", "sce", "mps"};
  for (int type = 0; type < kSaveTypeCount; ++type) {
    EXPECT_STREQ(SaveFileExtension(type), extensions[type]);
  }
  // Here 10 is a slot, written without padding; as a type it is one past the last, so it has no
  // extension and yields an empty file name.
  EXPECT_EQ(SaveFileName(10, kSaveHotSeat), "save10.hot");
  EXPECT_EQ(SaveFileExtension(10), nullptr);
  EXPECT_EQ(SaveFileExtension(-1), nullptr);
  EXPECT_EQ(SaveFileName(1, 10), "");
}

TEST(SaveSlotsTest, MissionGamesSaveAsCustomGamesAndMpsGamesByHowTheyArePlayed) {
  testing_support::TestWorld world;
  struct Case {
    int fileType;
    bool network;
    bool hotSeat;
    int saved;
  };
  // Types 1, 2 and 8 are saved as type 0, even 8 in a network game. Type 9 becomes 4 on a network,
  // 3 in hot seat and 0 otherwise, while 3, 4, 5 and 7 keep their own type.
  const Case cases[] = {{0, false, false, 0}, {1, false, false, 0}, {2, false, false, 0}, {8, true, false, 0},
                        {9, true, false, 4},  {9, false, true, 3},  {9, false, false, 0}, {3, false, false, 3},
                        {4, true, false, 4},  {5, false, false, 5}, {7, false, false, 7}};
  for (const Case& c : cases) {
    world.SetSetting(core::SettingKey::game_file_type, c.fileType);
    // Both flags are written for each case, so none inherits the one before.
    net::NetworkGameActive = c.network ? 1 : 0;
    world::GameFlow().HotSeat = c.hotSeat ? 1 : 0;
    EXPECT_EQ(GetSaveGameType(), c.saved) << c.fileType << " " << c.network << " " << c.hotSeat;
  }
}

}  // namespace
}  // namespace game
