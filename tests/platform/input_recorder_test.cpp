// The input recorder: its file byte for byte, and recorded sessions played back against a fresh
// library on the virtual clock, which give the same answers of GetInput.
#include "platform/input_recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "os/ticks.h"
#include "platform/button.h"
#include "platform/file_database.h"
#include "platform/input.h"
#include "platform/keyboard_layouts.h"
#include "platform/mouse_cursor.h"
#include "platform/window_manager.h"
#include "tests/support/temp_dir.h"
#include "tests/support/window_system_fixture.h"
#include "tools/palette_writer.h"

namespace platform {
namespace {

// Appends the low bytes of value with the most significant first, so Put(out, 0x1234, 2) adds 0x12
// and then 0x34. Bits above the requested width are dropped without notice.
void Put(std::vector<uint8_t>* out, uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) {
    out->push_back(static_cast<uint8_t>(value >> (8 * i)));
  }
}

// Builds an event's file image by hand instead of through VcrWriteEvent, so the tests hold the
// recorder to a layout it did not produce itself. Type, time and frame take 12 bytes. A key adds
// 2, which makes 14, and three full values add 12, which makes 24.
std::vector<uint8_t> EventBytes(uint32_t type, uint32_t time, uint32_t frame,
                                std::vector<int32_t> values) {
  std::vector<uint8_t> bytes;
  Put(&bytes, type, 4);
  Put(&bytes, time, 4);
  Put(&bytes, frame, 4);
  // A key event needs at least one entry in values and ignores the rest. Its two bytes leave room
  // for 0x100, which the refusal test uses as a value no keyboard byte can have.
  if (type == kVcrKey) {
    Put(&bytes, static_cast<uint32_t>(values[0]), 2);
  } else {
    for (int32_t value : values) {
      Put(&bytes, static_cast<uint32_t>(value), 4);
    }
  }
  return bytes;
}

std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> all;
  for (const auto& part : parts) {
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

// Turns an event into text so that whole lists compare with one EXPECT_EQ and a mismatch prints
// readably. All three values are included, so the two that a key event does not use count in the
// comparison as well.
std::string Describe(const VcrEvent& e) {
  return std::to_string(e.type) + " " + std::to_string(e.time) + " " + std::to_string(e.frame) +
         " " + std::to_string(e.values[0]) + " " + std::to_string(e.values[1]) + " " +
         std::to_string(e.values[2]);
}

class RecorderFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DbResetModule();
    ASSERT_EQ(DbOpenDefault(), 0);
  }
  void TearDown() override { DbResetModule(); }

  // Reads events until one is refused.
  std::vector<std::string> ReadAll(const std::vector<uint8_t>& bytes) {
    // The bytes go through a real file, because VcrReadEvent takes a DbFile and not a buffer.
    folder_.Write("in.rec", bytes);
    DbFile* file = DbOpen("in.rec", "rb");
    std::vector<std::string> events;
    VcrEvent event;
    // One VcrEvent serves all reads. After a sync of 320, 240, 2 the next key must come back with
    // zeros in its unused values, or leftovers would show in Describe. The loop ends alike at the
    // end of the file and at a refused event, so callers judge by the number of events returned.
    while (VcrReadEvent(&event, file) == 1) {
      events.push_back(Describe(event));
    }
    DbFileClose(file);
    return events;
  }

  // The order of these two members matters: inFolder_ is built from folder_.path(), and
  // destruction runs in reverse, so inFolder_ ends while folder_ still exists.
  testing_support::TempDir folder_;
  testing_support::ScopedCurrentDir inFolder_{folder_.path()};
};

TEST_F(RecorderFileTest, EventsRoundTripByteForByte) {
  // The four events make 24 + 14 + 24 + 14 = 76 bytes. They include a negative motion, where -3 is
  // stored as FF FF FF FD, and a time and a frame with the top bit set, which must survive as
  // unsigned numbers.
  const std::vector<uint8_t> fixture = Join({
      EventBytes(kVcrSync, 0, 0, {320, 240, 2}),
      EventBytes(kVcrKey, 17, 3, {0xE0}),
      EventBytes(kVcrMouse, 40, 5, {-3, 7, 1}),
      EventBytes(kVcrKey, 0xFFFFFFF0, 0x80000000, {0x9E}),
  });
  const std::vector<VcrEvent> expected = {
      {kVcrSync, 0, 0, {320, 240, 2}},
      {kVcrKey, 17, 3, {0xE0, 0, 0}},
      {kVcrMouse, 40, 5, {-3, 7, 1}},
      {kVcrKey, 0xFFFFFFF0, 0x80000000, {0x9E, 0, 0}},
  };
  std::vector<std::string> described;
  for (const VcrEvent& event : expected) {
    described.push_back(Describe(event));
  }
  EXPECT_EQ(ReadAll(fixture), described);

  DbFile* out = DbOpen("out.rec", "wb");
  for (const VcrEvent& event : expected) {
    EXPECT_EQ(VcrWriteEvent(event, out), 1);
  }
  // Besides returning 0, a refused event must leave nothing in the file: the comparison with the
  // fixture below would fail on a single stray byte.
  EXPECT_EQ(VcrWriteEvent({4, 0, 0, {0, 0, 0}}, out), 0) << "type 4";
  EXPECT_EQ(VcrWriteEvent({0, 0, 0, {0, 0, 0}}, out), 0) << "type 0";
  DbFileClose(out);
  const std::string written = folder_.Read("out.rec");
  EXPECT_EQ(std::vector<uint8_t>(written.begin(), written.end()), fixture);
}

TEST_F(RecorderFileTest, RefusesEventsItCannotReplay) {
  const std::vector<uint8_t> good = EventBytes(kVcrKey, 1, 1, {0x1E});
  struct Case {
    const char* what;
    std::vector<uint8_t> bad;
  };
  const Case cases[] = {
      {"type 4", EventBytes(4, 1, 1, {0, 0, 0})},
      {"type 0", EventBytes(0, 1, 1, {0, 0, 0})},
      {"layout 5", EventBytes(kVcrSync, 1, 1, {0, 0, 5})},
      {"negative layout", EventBytes(kVcrSync, 1, 1, {0, 0, -1})},
      {"a keyboard value past a byte", EventBytes(kVcrKey, 1, 1, {0x100})},
      {"a far position", EventBytes(kVcrSync, 1, 1, {0x7FFFFFFF, 0, 0})},
      {"a huge motion", EventBytes(kVcrMouse, 1, 1, {0, -0x7FFFFFFF, 0})},
  };
  for (const Case& c : cases) {
    // The bad event stands between two good ones. A count of 1 shows that the first was accepted
    // and that reading stopped at the bad one; 0 would mean the good event was refused too, and
    // more would mean the bad one got through.
    EXPECT_EQ(ReadAll(Join({good, c.bad, good})).size(), 1u) << c.what;
  }
  // Here the second event has 13 of its 14 bytes, so its header is complete and only the last byte
  // of the key is gone.
  EXPECT_EQ(ReadAll(Join({good, std::vector<uint8_t>(good.begin(), good.end() - 1)})).size(), 1u)
      << "cut short";
}

// One poll's real input: device key events, mouse motion and the buttons down.
struct Step {
  std::vector<std::pair<uint8_t, bool>> keys;
  int dx = 0, dy = 0;
  uint8_t buttons = 0;
};

// A window with a button, the same in the recording and in each playback.
class RecorderTest : public testing_support::WindowSystemTest {
 protected:
  void SetUp() override {
    WindowSystemTest::SetUp();
    Start();
  }
  // Kept apart from SetUp so that Restart can build the identical window and button again. The
  // button covers 120 to 159 across and 120 to 139 down on the screen, which is where Session aims
  // the cursor.
  void Start() {
    StartLibrary();
    MouseShow();
    int window = WindowCreate(100, 100, 200, 100, 0x0841, 0);
    WindowDraw(window);
    ButtonCreate(window, 20, 20, 40, 20, 501, 502, 503, 504, nullptr, nullptr, nullptr, 0);
  }
  // Tears the library down and starts it again within one test, so that a playback cannot lean on
  // state left by the recording.
  void Restart() {
    WindowSystemExit();
    WindowSystemForgetTitle();
    Start();
  }

  struct Answer {
    int code;
    int x, y;  // the cursor's hot spot after the poll
  };

  // One poll per step with the step's real input, 10 ms apart.
  std::vector<Answer> Run(const std::vector<Step>& steps) {
    std::vector<Answer> answers;
    for (const Step& step : steps) {
      for (auto [code, down] : step.keys) {
        backend().InjectKey(code, down);
      }
      // The mouse is injected on every step, even without motion, because the button state travels
      // with it: a step with buttons at 0 is what releases a button pressed the step before.
      backend().InjectMouse(step.dx, step.dy, step.buttons);
      answers.push_back(Poll());
      // Time moves only after the poll, so step n is polled 10 * n ms after the first one.
      clock_.clock().Advance(10);
    }
    return answers;
  }
  Answer Poll() {
    // The poll comes first and the position is read afterwards, so the answer shows where this
    // poll's motion took the cursor.
    Answer answer{GetInput(), 0, 0};
    MouseGetPosition(&answer.x, &answer.y);
    return answer;
  }
  // What a person sees of the answers: the codes and mouse activity, and where the cursor was.
  static std::vector<std::string> Seen(const std::vector<Answer>& answers) {
    std::vector<std::string> seen;
    for (const Answer& a : answers) {
      // Empty answers are dropped because a playback may need a different number of idle polls
      // than the recording did. Only the order and content of the rest must agree.
      if (a.code != kInputNothing) {
        seen.push_back(std::to_string(a.code) + " at " + std::to_string(a.x) + "," + std::to_string(a.y));
      }
    }
    return seen;
  }

  // The playback takes a plain function pointer, which cannot carry a fixture instance, so the
  // reasons collect in a static list. It outlives each test, and a test must clear it before
  // reading it.
  static void StopCallback(int reason) { stopReasons.push_back(reason); }
  static std::vector<int> stopReasons;

  // As a member, the virtual clock is in place before SetUp starts the library.
  os::ScopedVirtualClock clock_{100000};
};
std::vector<int> RecorderTest::stopReasons;

// Typing "ab", Enter, then a click on the button and away from it, with idle polls between.
std::vector<Step> Session() {
  const Step idle{};
  std::vector<Step> steps;
  // Each action is followed by two idle polls. Nine actions make 27 steps, and the last action is
  // step 24, polled at 240 ms.
  auto add = [&](Step step) {
    steps.push_back(step);
    steps.push_back(idle);
    steps.push_back(idle);
  };
  add({{{0x1E, true}}});
  add({{{0x1E, false}, {0x30, true}}});
  add({{{0x30, false}, {0x1C, true}, {0x1C, false}}});
  // The hot spot starts at 320, 240.
  add({{}, -180, -110});  // over the button at 140, 130
  add({{}, 0, 0, 1});
  add({{}, 0, 0, 0});
  add({{}, 2, 1, 2});  // a right click beside it
  add({{}, 0, 0, 0});
  add({{}, 100, 60});  // away
  return steps;
}

TEST_F(RecorderTest, APlaybackGivesTheRecordedAnswers) {
  // The expected codes depend on the layout: under layout 0 the key 0x1E answers 97, the first
  // code checked below.
  KeyboardSetLayout(0);
  ASSERT_EQ(VcrStartRecording("session.rec"), 0);
  EXPECT_TRUE(VcrRecording());
  const std::vector<Answer> recorded = Run(Session());
  VcrStop();
  const std::vector<std::string> seen = Seen(recorded);
  ASSERT_EQ(seen.size(), 9u);
  EXPECT_EQ(seen.front().substr(0, 6), "97 at ");
  EXPECT_EQ(seen[3].substr(0, 7), "501 at ") << "the mouse came over the button";

  Restart();
  stopReasons.clear();
  // Puts the cursor away from where the recording began, so the positions can match only if the
  // playback restores the start position from the sync event.
  MouseSetPosition(10, 10);
  const uint32_t start = os::TickMs();
  ASSERT_EQ(VcrStartPlayback("session.rec", 0, StopCallback), 0);
  std::vector<Answer> played;
  // The limit on polls turns a playback that never ends into a failed expectation instead of a
  // hanging test.
  for (int poll = 0; poll < 200 && VcrPlaying(); ++poll) {
    played.push_back(Poll());
  }
  EXPECT_FALSE(VcrPlaying());
  EXPECT_EQ(stopReasons, std::vector<int>{kVcrEnded});
  EXPECT_EQ(Seen(played), seen);
  // The last event came 240 ms into the recording, the polls here take no time of their own, and
  // each replayed event sets the playback's clock to its own time: the polls before it may come
  // up to one poll early, no later.
  const uint32_t took = os::TickMs() - start;
  // The lower bound works out at 240 - 90 = 150 ms, one 10 ms poll for each of the nine actions.
  EXPECT_GE(took, 240u - 9 * 10) << "played at the recorded pace";
  EXPECT_LE(took, 240u);
}

TEST_F(RecorderTest, RealInputIsIgnoredOrStopsThePlaybackAsAsked) {
  // Recording under layout 2 and playing back from layout 0 makes the switch visible: the layout
  // must read 2 during the playback and 0 once it is over, however it ended.
  KeyboardSetLayout(2);
  ASSERT_EQ(VcrStartRecording("session.rec"), 0);
  const std::vector<std::string> seen = Seen(Run(Session()));
  VcrStop();
  struct Case {
    const char* what;
    int options;
    uint8_t key;
    int dx;
    uint8_t buttons;
    std::vector<int> reasons;
  };
  // The options name the kinds of real input that stop a playback. The two ignored rows inject a
  // kind their options leave out, so that playback must run to its end.
  const Case cases[] = {
      {"motion, ignored", kVcrStopOnKey | kVcrStopOnMouseButtons, 0, 30, 0, {kVcrEnded}},
      {"motion, stopping", kVcrStopOnMouseMotion, 0, 30, 0, {kVcrStoppedByMouse}},
      {"a click, stopping", kVcrStopOnMouseButtons, 0, 0, 1, {kVcrStoppedByMouse}},
      {"a key, ignored", kVcrStopOnMouseMotion, 0x1E, 0, 0, {kVcrEnded}},
      {"a key, stopping", kVcrStopOnKey, 0x1E, 0, 0, {kVcrStoppedByKey}},
  };
  for (const Case& c : cases) {
    Restart();
    KeyboardSetLayout(0);
    stopReasons.clear();
    ASSERT_EQ(VcrStartPlayback("session.rec", c.options, StopCallback), 0) << c.what;
    std::vector<Answer> played;
    for (int poll = 0; poll < 200 && VcrPlaying(); ++poll) {
      // By the fifth poll the playback is under way and has not yet ended, so the injected input
      // falls in the middle of it.
      if (poll == 5) {
        EXPECT_EQ(KeyboardGetLayout(), 2) << c.what << ": the recording's layout";
        if (c.key != 0) {
          backend().InjectKey(c.key, true);
          backend().InjectKey(c.key, false);
        }
        backend().InjectMouse(c.dx, 0, c.buttons);
      }
      // Lets go of the button one poll later, so that the click does not stay held for the rest of
      // the playback.
      if (poll == 6) {
        backend().InjectMouse(0, 0, 0);
      }
      played.push_back(Poll());
    }
    EXPECT_EQ(stopReasons, c.reasons) << c.what;
    EXPECT_EQ(KeyboardGetLayout(), 0) << c.what << ": the player's layout back";
    // A stopped playback has given only part of the answers, so the comparison makes sense only
    // for one that ran to its end.
    if (c.reasons[0] == kVcrEnded) {
      EXPECT_EQ(Seen(played), seen) << c.what << ": nothing real got in";
    }
  }
}

TEST_F(RecorderTest, EventsBeyondTheBufferAreWrittenOut) {
  ASSERT_EQ(VcrStartRecording("many.rec"), 0);
  // More than two buffers' worth, so events must reach the file while recording goes on, and
  // VcrStop has to write what is left.
  const int count = 2 * kVcrBufferEvents + 10;
  for (int i = 0; i < count; ++i) {
    // The value wraps after 255, which does no harm because only the number of events is checked.
    VcrRecordKeyByte(static_cast<uint8_t>(i));
  }
  VcrStop();
  DbFile* file = DbOpen("many.rec", "rb");
  ASSERT_NE(file, nullptr);
  VcrEvent event;
  int read = 0;
  while (VcrReadEvent(&event, file) == 1) {
    ++read;
  }
  DbFileClose(file);
  EXPECT_EQ(read, count + 1) << "every byte and the synchronisation event";
}

TEST_F(RecorderTest, OddTimesNeitherHangNorStallThePlayback) {
  // A motion far in the future, then times that run backwards.
  const std::vector<uint8_t> bytes = Join({
      EventBytes(kVcrSync, 0, 0, {200, 200, 0}),
      EventBytes(kVcrMouse, 4000000000u, 3, {5, 0, 0}),
      EventBytes(kVcrMouse, 10, 6, {5, 0, 0}),
      EventBytes(kVcrMouse, 5, 9, {5, 0, 0}),
  });
  std::string error;
  ASSERT_TRUE(tools::WriteDataFile("odd.rec", bytes, &error)) << error;
  stopReasons.clear();
  ASSERT_EQ(VcrStartPlayback("odd.rec", 0, StopCallback), 0);
  const uint32_t start = os::TickMs();
  int polls = 0;
  // The clock is not advanced here, so time passes only if the playback itself waits. The limit of
  // 50 catches a playback stuck on the far motion.
  for (; polls < 50 && VcrPlaying(); ++polls) {
    GetInput();
  }
  EXPECT_FALSE(VcrPlaying());
  EXPECT_LE(os::TickMs() - start, 4000u) << "no poll waits more than a second";
  int x = 0, y = 0;
  MouseGetPosition(&x, &y);
  // The sync puts the cursor at 200, 200 and the three motions add 5 each: 215 shows that none was
  // dropped for its odd time.
  EXPECT_EQ(x, 215);
  EXPECT_EQ(y, 200);
  EXPECT_EQ(VcrStartPlayback("missing.rec", 0, nullptr), -1);
  // The key event is well formed in itself, so the refusal can only come from its standing first.
  ASSERT_TRUE(tools::WriteDataFile("nosync.rec", EventBytes(kVcrKey, 0, 0, {1}), &error)) << error;
  EXPECT_EQ(VcrStartPlayback("nosync.rec", 0, nullptr), -1) << "a recording starts with a sync";
}

}  // namespace
}  // namespace platform
