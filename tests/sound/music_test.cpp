// Music and music tags: the rotation over the 16 tracks and over failing ones, asking for music
// while it plays or is off, the tag rows drawn without repeats, and the three tag triggers.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "core/settings.h"
#include "tests/sound/sound_fixture.h"
#include "world/game_flow_state.h"
#include "world/unit_values.h"

namespace sound {
namespace {

// Music and tags are driven step by step through the fixture's fake samples. Asking for music or a
// tag only queues a request, and the next Update makes its sample and starts it. A fake stream
// runs until a test sets its finished flag, and the Update after that moves the manager on. Sound
// ids put in the failing set get samples without a buffer, so they have to be there before the
// Update that would start them. Results are read from the queue, the current ids and the marks
// that the manager keeps for tracks and tag rows.
class MusicTest : public SoundManagerTest {
 protected:
  // Ends the playing track (if any) and runs one update: the next track starts, or a failed one
  // is marked. Answers the music id afterwards.
  int32_t EndTrackAndUpdate() {
    if (manager.MusicChannel() >= 0) {
      OnChannel(manager.MusicChannel()).finished = true;
    }
    manager.Update();
    return manager.MusicId();
  }

  std::vector<int> Marks() const {
    std::vector<int> marks;
    // TrackMark takes an index from 0, not a sound id: the id less kFirstMusicTrack, so 3118 is
    // track 1.
    for (int track = 0; track < kMusicTrackCount; ++track) {
      marks.push_back(manager.TrackMark(track));
    }
    return marks;
  }

  // A unit whose type has 10 hits.
  static void GiveTypeHits(world::UNITINFO& unit, uint8_t hits) {
    auto* values = new world::UnitValues;
    values->hits = 10;
    unit.base_values = values;
    unit.hits = hits;
  }
};

// The win music lies outside the set, so the rotation begins with all 16 tracks unplayed. The 16
// rounds use up the set, and the next one has to renew the marks before it can pick. That leaves
// just the new pick marked as played.
TEST_F(MusicTest, EveryTrackPlaysOnceBeforeAnyPlaysTwice) {
  manager.PlayMusic(kWinMusic, true);
  manager.Update();
  ASSERT_EQ(manager.MusicId(), kWinMusic);
  std::set<int32_t> heard;
  for (int i = 0; i < kMusicTrackCount; ++i) {
    const int32_t id = EndTrackAndUpdate();
    ASSERT_GE(id, kFirstMusicTrack);
    ASSERT_LT(id, kFirstMusicTrack + kMusicTrackCount);
    EXPECT_TRUE(heard.insert(id).second) << id << " twice";
    EXPECT_FALSE(Made(id).source.loop) << "following tracks play once";
  }
  EXPECT_EQ(Marks(), std::vector<int>(kMusicTrackCount, kMarkPlayed));
  const int32_t again = EndTrackAndUpdate();
  EXPECT_NE(again, -1) << "the set starts over";
  std::vector<int> renewed(kMusicTrackCount, kMarkNotYetPlayed);
  renewed[again - kFirstMusicTrack] = kMarkPlayed;
  EXPECT_EQ(Marks(), renewed);
}

TEST_F(MusicTest, AFailedTrackIsMarkedAndNeverPickedAgain) {
  failing = {3118, 3120};
  manager.PlayMusic(kWinMusic, true);
  manager.Update();
  std::map<int32_t, int> started;
  bool sawPending = false;
  // With 14 tracks able to play, 60 rounds take the rotation through several restarts, so the
  // failed marks have to outlast each renewal. A round whose start failed answers -1 and is not
  // counted.
  for (int i = 0; i < 60; ++i) {
    const int32_t id = EndTrackAndUpdate();
    sawPending = sawPending || manager.NextTrackPending();
    if (id != -1) {
      ++started[id];
    }
  }
  EXPECT_TRUE(sawPending) << "a failed start asks for the next track";
  EXPECT_EQ(started.count(3118), 0u);
  EXPECT_EQ(started.count(3120), 0u);
  EXPECT_EQ(started.size(), 14u);
  EXPECT_EQ(manager.TrackMark(1), kMarkFailed);
  EXPECT_EQ(manager.TrackMark(3), kMarkFailed);
  // A sample was made for 3118 but came without a buffer, so Play was not called on it.
  EXPECT_EQ(Made(3118).plays, 0);
}

TEST_F(MusicTest, WhenEveryTrackFailsTheMusicStops) {
  for (int id = kFirstMusicTrack; id < kFirstMusicTrack + kMusicTrackCount; ++id) {
    failing.insert(id);
  }
  failing.insert(kWinMusic);
  manager.PlayMusic(kWinMusic, true);
  for (int i = 0; i < 40; ++i) {
    manager.Update();
  }
  EXPECT_EQ(Marks(), std::vector<int>(kMusicTrackCount, kMarkFailed));
  EXPECT_FALSE(manager.NextTrackPending());
  EXPECT_EQ(manager.MusicChannel(), -1);
  // The 17 are the win music and the 16 tracks. The 40 updates leave room for repeated tries, so
  // the count shows that a failed track is not tried again.
  EXPECT_EQ(made.size(), 17u) << "each track tried once";
}

TEST_F(MusicTest, AskingForMusicThatPlaysOrWhileMusicIsOff) {
  manager.PlayMusic(kFirstMusicTrack, false);
  manager.Update();
  ASSERT_EQ(manager.MusicId(), kFirstMusicTrack);
  EXPECT_TRUE(Made(kFirstMusicTrack).source.loop) << "not following: asked to loop";
  manager.PlayMusic(kFirstMusicTrack, true);
  EXPECT_TRUE(QueuedIds().empty()) << "the music that plays already";

  testWorld.SetSetting(core::SettingKey::disable_music, 1);
  manager.SetMusicDisabled(true);
  EXPECT_TRUE(Made(kFirstMusicTrack).stopped);
  EXPECT_EQ(manager.MusicId(), -1);
  EXPECT_EQ(manager.RememberedMusicId(), kFirstMusicTrack);
  manager.PlayMusic(3118, true);
  EXPECT_TRUE(QueuedIds().empty()) << "music off: only remembered";
  EXPECT_EQ(manager.RememberedMusicId(), 3118);
  // Ten updates of 50 ms pass, and the remembered music still does not start.
  RunFor(500);
  EXPECT_EQ(manager.MusicChannel(), -1);

  testWorld.SetSetting(core::SettingKey::disable_music, 0);
  manager.SetMusicDisabled(false);
  manager.Update();
  EXPECT_EQ(manager.MusicId(), 3118);
  EXPECT_FALSE(Made(3118).source.loop) << "with the follow flag it was asked with";
}

// The request is still in the queue when music goes off. The update makes no sample for it, but
// its id is kept as the remembered one.
TEST_F(MusicTest, MusicAskedForButNotStartedWaitsWhileMusicIsOff) {
  manager.PlayMusic(kWinMusic, true);
  testWorld.SetSetting(core::SettingKey::disable_music, 1);
  manager.SetMusicDisabled(true);
  manager.Update();
  EXPECT_TRUE(made.empty());
  EXPECT_EQ(manager.RememberedMusicId(), kWinMusic);
}

TEST_F(MusicTest, FollowOnATrackOutsideTheSetRenewsThePlayedButNotTheFailed) {
  failing = {3119};
  manager.PlayMusic(kLoseMusic, true);
  manager.Update();
  for (int i = 0; i < 6; ++i) {
    EndTrackAndUpdate();
  }
  std::vector<int> marks = Marks();
  ASSERT_NE(std::count(marks.begin(), marks.end(), kMarkPlayed), 0);
  // The marks are renewed by the request itself, since no Update runs before they are compared.
  // The expected marks come from the copy taken earlier: played turns into not yet played, and the
  // rest stay as they were.
  manager.PlayMusic(kWinMusic, true);
  for (int& mark : marks) {
    mark = mark == kMarkPlayed ? kMarkNotYetPlayed : mark;
  }
  EXPECT_EQ(Marks(), marks);
  manager.PlayMusic(kFirstMusicTrack + 5, true);
  EXPECT_EQ(Marks(), marks) << "a track of the set renews nothing";
}

// The swell category holds rows 3 to 8, so six draws use it up and the seventh starts it over with
// its own row as the only one marked. Categories 7 and -1 are out of range and draw nothing.
TEST_F(MusicTest, TagRowsAreDrawnWithoutRepeatsUntilTheCategoryStartsOver) {
  EXPECT_EQ(manager.PickMusicTag(7), kNoMusicTag);
  EXPECT_EQ(manager.PickMusicTag(-1), kNoMusicTag);
  EXPECT_TRUE(QueuedIds().empty());
  std::set<int> rows;
  for (int i = 0; i < 6; ++i) {
    const int row = manager.PickMusicTag(kTagSwell);
    EXPECT_GE(row, 3);
    EXPECT_LE(row, 8);
    EXPECT_TRUE(rows.insert(row).second) << row;
  }
  const int again = manager.PickMusicTag(kTagSwell);
  EXPECT_GE(again, 3);
  EXPECT_LE(again, 8);
  EXPECT_EQ(manager.TagRow(again).mark, kMarkPlayed);
  for (int row = 3; row <= 8; ++row) {
    EXPECT_EQ(manager.TagRow(row).mark, row == again ? kMarkPlayed : kMarkNotYetPlayed);
  }
}

TEST_F(MusicTest, AFailedTagRowIsNeverDrawnAgain) {
  failing = {3137, 3138};
  manager.PlayMusic(kFirstMusicTrack, false);
  world::UNITINFO unit;
  GiveTypeHits(unit, 1);
  // Rows 0 to 2 are the hit category, with sounds 3136 to 3138. Three draws without repeats reach
  // all of them, so both failing rows are tried. A tag that did start is ended here, because no
  // other is queued while one plays.
  for (int i = 0; i < 3; ++i) {
    manager.PlayDamageMusicTag(unit);
    manager.Update();
    if (manager.TagChannel() >= 0) {
      OnChannel(manager.TagChannel()).finished = true;
      manager.Update();
    }
  }
  EXPECT_EQ(manager.TagRow(1).mark, kMarkFailed);
  EXPECT_EQ(manager.TagRow(2).mark, kMarkFailed);
  EXPECT_EQ(manager.TagId(), -1) << "a tag that has played out is gone";
  for (int i = 0; i < 10; ++i) {
    // Row 0 is the only one left that can play, so the category starts over on every draw and
    // gives it again.
    EXPECT_EQ(manager.PickMusicTag(kTagHit), 0);
  }
  failing.insert(3136);
  // This request draws row 0, whose sound now fails in the Update. The second request then finds
  // no row to draw and queues nothing.
  manager.PlayDamageMusicTag(unit);
  manager.Update();
  manager.PlayDamageMusicTag(unit);
  EXPECT_EQ(manager.PickMusicTag(kTagHit), kNoMusicTag) << "every row failed";
  EXPECT_TRUE(QueuedIds().empty());
}

TEST_F(MusicTest, TheActionAndDamageTriggersPickTheirCategories) {
  manager.PlayMusic(kFirstMusicTrack, false);
  manager.Update();
  core::SmartList group;
  world::UNITINFO* members[6];
  std::vector<core::SmartPointer> held;  // the units outlive their time in the group
  for (world::UNITINFO*& member : members) {
    member = new world::UNITINFO;
    held.emplace_back(member);
    group.PushBack(member);
  }
  world::UNITINFO& leader = *members[0];
  leader.group_list = &group;
  leader.orders = 25;
  leader.first_link = members[1];
  manager.PlayActionMusicTag(leader);
  ASSERT_EQ(QueuedIds().size(), 1u);
  EXPECT_TRUE(QueuedIds()[0] == 3149 || QueuedIds()[0] == 3150);
  EXPECT_EQ(manager.TagRow(manager.CurrentTagRow()).category, kTagAction);
  manager.Update();
  ASSERT_GE(manager.TagChannel(), 0);
  // While a tag plays, the music channel takes its fade time from that tag's row.
  EXPECT_EQ(manager.Channel(manager.MusicChannel()).fadeDownMs,
            manager.TagRow(manager.CurrentTagRow()).fadeDownMs);
  manager.PlayActionMusicTag(leader);
  manager.PlayDamageMusicTag(leader);
  EXPECT_TRUE(QueuedIds().empty()) << "one tag at a time";
  // The tag has to be over before the next checks. Otherwise the queue would stay empty because of
  // the playing tag and not because of the group size or the target.
  OnChannel(manager.TagChannel()).finished = true;
  manager.Update();

  group.Remove(members[5]);
  manager.PlayActionMusicTag(leader);
  EXPECT_TRUE(QueuedIds().empty()) << "a group of five is too small";
  // Back to six members, so the missing target is the only thing that can hold the tag back.
  group.PushBack(members[5]);
  leader.first_link = nullptr;
  manager.PlayActionMusicTag(leader);
  EXPECT_TRUE(QueuedIds().empty()) << "no target";
  leader.group_list = nullptr;

  struct Case {
    bool typeHits;
    uint8_t hits;
    int category;
  } cases[] = {{true, 4, kTagHit}, {true, 5, kTagTension}, {false, 0, kTagTension}};
  // The types have 10 hits: 4 left is under half and picks a hit tag, while 5 is exactly half and
  // picks tension. A unit without type values also picks tension, even with 0 hits.
  for (const Case& c : cases) {
    world::UNITINFO unit;
    if (c.typeHits) {
      GiveTypeHits(unit, c.hits);
    }
    manager.PlayDamageMusicTag(unit);
    ASSERT_EQ(QueuedIds().size(), 1u);
    EXPECT_EQ(manager.TagRow(manager.CurrentTagRow()).category, c.category) << int{c.hits};
    // Clears the queued tag, which would otherwise block the next case.
    manager.StopAll();
  }
  // Only the setting changes here, without a call to SetMusicDisabled, and that alone keeps the
  // tag from being queued.
  testWorld.SetSetting(core::SettingKey::disable_music, 1);
  world::UNITINFO unit;
  manager.PlayDamageMusicTag(unit);
  EXPECT_TRUE(QueuedIds().empty()) << "music off";
}

TEST_F(MusicTest, AmbientTagsAreDecidedEvery30SecondsOfATurn) {
  manager.PlayMusic(kFirstMusicTrack, false);
  manager.Update();  // the tag clock starts with the music
  manager.PlayAmbientMusicTag();
  EXPECT_TRUE(QueuedIds().empty()) << "not during a turn";
  world::GameFlow().GameState = world::kGameStatePlayingTurn;
  // One millisecond short of 30 seconds. The first step in the loop completes it, and each round
  // ends by advancing 29999 again.
  clock.clock().Advance(29999);
  manager.PlayAmbientMusicTag();
  EXPECT_TRUE(QueuedIds().empty()) << "too soon after the music started";
  std::map<int, int> decided;  // category (-1 nothing) by count
  for (int i = 0; i < 400; ++i) {
    clock.clock().Advance(1);
    manager.PlayAmbientMusicTag();
    const std::vector<int32_t> queued = QueuedIds();
    ++decided[queued.empty() ? -1 : manager.TagRow(manager.CurrentTagRow()).category];
    // With the queue emptied, only the restarted clock can hold back the second call.
    manager.StopAll();
    manager.PlayAmbientMusicTag();
    EXPECT_TRUE(QueuedIds().empty()) << "the clock starts again after every decision";
    clock.clock().Advance(29999);
  }
  // The size is checked before the lookups below, since operator[] would add a missing category.
  // The expected split is a quarter swell, a quarter tension and half nothing. Over 400 decisions
  // a quarter strays from 100 by about 9, so the margins are wide, and the fixed seed makes the
  // run repeatable.
  EXPECT_EQ(decided.size(), 3u);
  EXPECT_NEAR(decided[kTagSwell], 100, 40);
  EXPECT_NEAR(decided[kTagTension], 100, 40);
  EXPECT_NEAR(decided[-1], 200, 50);
}

}  // namespace
}  // namespace sound
