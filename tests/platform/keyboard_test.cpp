// The keyboard from device key events to key codes, through the input poll: modifiers, lock keys,
// the keypad, extended keys, the five layouts with their dead keys, and key repeat.
#include "platform/keyboard.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "os/sdl_key_codes.h"
#include "os/ticks.h"
#include "platform/input.h"
#include "platform/keyboard_layouts.h"
#include "platform/program_entry.h"
#include "tests/support/window_system_fixture.h"

namespace platform {
namespace {

// Device key codes.
constexpr uint8_t kEscape = 0x01, k1 = 0x02, k2 = 0x03, kMinus = 0x0C, kEquals = 0x0D,
                  kBackspace = 0x0E, kQ = 0x10, kE = 0x12, kU = 0x16, kO = 0x18, kP = 0x19,
                  kBracket = 0x1A, kEnter = 0x1C, kLeftCtrl = 0x1D, kA = 0x1E, kQuote = 0x28,
                  kGrave = 0x29, kLeftShift = 0x2A, kX = 0x2D, kC = 0x2E, kB = 0x30,
                  kRightShift = 0x36, kKeypadStar = 0x37, kLeftAlt = 0x38, kCapsLock = 0x3A,
                  kF1 = 0x3B, kNumLock = 0x45, kKeypad8 = 0x48, kKeypad5 = 0x4C, kLess = 0x56,
                  kKeypadEnter = 0x9C, kRightCtrl = 0x9D, kKeypadSlash = 0xB5, kAltGr = 0xB8,
                  kUp = 0xC8, kDelete = 0xD3;

using Keys = std::vector<os::KeyEvent>;

// Press and release come as a pair, so the key is not left held while the keys after it are typed.
Keys Tap(uint8_t key) { return {{key, true}, {key, false}}; }

// Joins event lists in the order given, so nested calls still end as one flat list. Seq({Tap(kA),
// Tap(kB)}) is four events: A down, A up, B down, B up.
Keys Seq(std::initializer_list<Keys> parts) {
  Keys all;
  for (const Keys& part : parts) {
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

// The keys pressed while the modifier is held.
Keys With(uint8_t modifier, std::initializer_list<Keys> inner) {
  // The modifier's press and release are one-event lists placed around the inner keys:
  // With(kLeftShift, {Tap(kA)}) gives Shift down, A down, A up, Shift up. Calls can be nested to
  // hold several modifiers at once.
  return Seq({{{modifier, true}}, Seq(inner), {{modifier, false}}});
}

// Sends injected device events through GetInput and compares the codes that come out. Type
// restarts the keyboard first, while TypeMore goes on from whatever state the last call left; some
// tests skip the backend and feed raw bytes to the driver.
class KeyboardTest : public testing_support::WindowSystemTest {
 protected:
  void SetUp() override {
    WindowSystemTest::SetUp();
    StartLibrary();
    // The keys are plain codes here, not pause and screenshot.
    InputSetPauseHandler(-1, nullptr);
    InputSetScreenshotHandler(-1, nullptr);
  }

  // Starts the keyboard afresh with the lock keys on and the layout, types the keys, and
  // answers the codes that the input poll hands out.
  std::vector<int> Type(int layout, uint8_t locks, const Keys& keys) {
    // The lock state is set before the restart so that the new keyboard begins with it. The layout
    // is chosen once that keyboard is running.
    backend().SetLockKeys(locks);
    KeyboardExit();
    EXPECT_EQ(KeyboardInit(), 0);
    KeyboardSetLayout(layout);
    return TypeMore(keys);
  }

  // Types on without a restart, so held modifiers, lock states, the layout and a waiting dead key
  // carry over from the call before.
  std::vector<int> TypeMore(const Keys& keys) {
    for (const os::KeyEvent& key : keys) {
      backend().InjectKey(key.code, key.down);
    }
    std::vector<int> codes;
    // The number of polls is fixed because a poll without a code does not mean the end: a modifier
    // or a release gives none while later events may still wait. One tap is two events and gets 10
    // polls, an empty list gets 4. Negative answers are dropped, so an empty result means that
    // nothing was typed.
    for (int pass = 0; pass < 3 * static_cast<int>(keys.size()) + 4; ++pass) {
      int code = GetInput();
      if (code >= 0) {
        codes.push_back(code);
      }
    }
    return codes;
  }

  // Time comes from this clock, starting at 1000 ms, which lets the key repeat test step to exact
  // milliseconds.
  os::ScopedVirtualClock clock_{1000};
};

// One row of a table: the layout and lock keys to start with, the events to inject and the exact
// codes expected, in order. An empty list of codes demands that the keys give nothing.
struct Case {
  const char* what;
  int layout;
  uint8_t locks;
  Keys keys;
  std::vector<int> codes;
};

// Many of the codes above 255 are 256 plus the low seven bits of the device code: F1 is 0x3B, or
// 59, and gives 315; Alt P is 0x19, or 25, and gives 281; Up is 0xC8, whose low bits are 72, and
// gives 328 like keypad 8. This does not hold for F1 with a modifier, which has separate codes:
// 340, 350 and 360.
TEST_F(KeyboardTest, LayoutZero_GivesTheCodesOfEachState) {
  constexpr uint8_t kNum = os::kLockNum;
  constexpr uint8_t kCaps = os::kLockCaps;
  const Case cases[] = {
      {"plain letter", 0, 0, Tap(kA), {97}},
      {"Shift letter", 0, 0, With(kLeftShift, {Tap(kA)}), {65}},
      {"right Shift digit", 0, 0, With(kRightShift, {Tap(k2)}), {64}},
      {"Caps letter", 0, kCaps, Tap(kA), {65}},
      {"Caps and Shift letter", 0, kCaps, With(kLeftShift, {Tap(kA)}), {97}},
      {"Caps leaves digits", 0, kCaps, Seq({Tap(k1), Tap(kMinus)}), {49, 45}},
      {"Ctrl letter", 0, 0, With(kLeftCtrl, {Tap(kA)}), {1}},
      {"right Ctrl letter", 0, 0, With(kRightCtrl, {Tap(kB)}), {2}},
      {"Ctrl Enter and Backspace", 0, 0,
       With(kLeftCtrl, {Tap(kEnter), Tap(kBackspace)}), {10, 127}},
      {"Ctrl beats Alt and Shift", 0, 0,
       With(kLeftAlt, {With(kLeftCtrl, {With(kLeftShift, {Tap(kA)})})}), {1}},
      {"Alt P and Alt C", 0, 0, With(kLeftAlt, {Tap(kP), Tap(kC)}), {281, 302}},
      {"AltGr letter", 0, 0, With(kAltGr, {Tap(kQ)}), {272}},
      {"Alt digit gives nothing", 0, 0, With(kLeftAlt, {Tap(k1)}), {}},
      {"Escape in every state", 0, 0,
       Seq({Tap(kEscape), With(kLeftAlt, {Tap(kEscape)})}), {27, 27}},
      {"F1 and Shift F1", 0, 0, Seq({Tap(kF1), With(kLeftShift, {Tap(kF1)})}), {315, 340}},
      {"Alt F1 and Ctrl F1", 0, 0,
       Seq({With(kLeftAlt, {Tap(kF1)}), With(kLeftCtrl, {Tap(kF1)})}), {360, 350}},
      {"keypad 8 with Num Lock", 0, kNum, Tap(kKeypad8), {56}},
      {"Shift keypad 8 with Num Lock", 0, kNum, With(kLeftShift, {Tap(kKeypad8)}), {328}},
      {"keypad 8 without Num Lock", 0, 0, Tap(kKeypad8), {328}},
      {"Alt keypad 5 ignores Num Lock", 0, kNum, With(kLeftAlt, {Tap(kKeypad5)}), {9999}},
      {"Up arrow", 0, kNum, Seq({Tap(kUp), With(kLeftShift, {Tap(kUp)})}), {328, 328}},
      {"keypad star, Enter, slash", 0, kNum,
       Seq({Tap(kKeypadStar), Tap(kKeypadEnter), Tap(kKeypadSlash)}), {42, 13, 47}},
      {"Ctrl keypad slash", 0, 0, With(kLeftCtrl, {Tap(kKeypadSlash)}), {3}},
      {"Delete with left Alt and AltGr", 0, 0,
       Seq({With(kLeftAlt, {Tap(kDelete)}), With(kAltGr, {Tap(kDelete)})}), {419}},
      {"Num Lock key turns it on", 0, 0, Seq({Tap(kNumLock), Tap(kKeypad8)}), {56}},
      {"Caps Lock key twice is off again", 0, 0,
       Seq({Tap(kCapsLock), Tap(kA), Tap(kCapsLock), Tap(kA)}), {65, 97}},
      {"Shift leaves Caps on in layout 0", 0, kCaps, Seq({Tap(kLeftShift), Tap(kA)}), {65}},
      {"key left of Z has no code in layout 0", 0, 0, Tap(kLess), {}},
  };
  for (const Case& c : cases) {
    // Each row restarts the keyboard, so a lock key switched on in one row cannot change the next.
    EXPECT_EQ(Type(c.layout, c.locks, c.keys), c.codes) << c.what;
  }
}

// A dead key gives no code of its own at first. If the next key forms an accented letter with it,
// one code comes out: circumflex then e is 234. If not, both come out in order: circumflex then x
// is 136, 120. The Caps Lock rows differ by layout: in layout 1 it shifts digits too and is ended
// by Shift, not by a second press of Caps Lock, while in layout 3 it leaves digits alone.
TEST_F(KeyboardTest, Layouts_ChangeKeysCapsLockAndDeadKeys) {
  constexpr uint8_t kCaps = os::kLockCaps;
  const Case cases[] = {
      // French: a and q change places; the key right of P is the circumflex/diaeresis dead key.
      {"French a and q", 1, 0, Seq({Tap(kQ), Tap(kA)}), {97, 113}},
      {"French Alt a", 1, 0, With(kLeftAlt, {Tap(kQ)}), {286}},
      {"French circumflex e", 1, 0, Seq({Tap(kBracket), Tap(kE)}), {234}},
      {"French diaeresis e", 1, 0, Seq({With(kLeftShift, {Tap(kBracket)}), Tap(kE)}), {235}},
      {"French diaeresis, Shift still held", 1, 0,
       With(kLeftShift, {Tap(kBracket), Tap(kE)}), {235}},
      {"French circumflex, then Shift E", 1, 0,
       Seq({Tap(kBracket), With(kLeftShift, {Tap(kE)})}), {202}},
      {"French circumflex a on its own key", 1, 0, Seq({Tap(kBracket), Tap(kQ)}), {226}},
      {"French dead key before a consonant", 1, 0, Seq({Tap(kBracket), Tap(kX)}), {136, 120}},
      {"French Caps shifts every key", 1, kCaps, Seq({Tap(k1), Tap(kE)}), {49, 69}},
      {"French Shift turns Caps off", 1, kCaps, Seq({Tap(kLeftShift), Tap(k2)}), {233}},
      {"French Caps Lock key does not turn it off", 1, 0,
       Seq({Tap(kCapsLock), Tap(kCapsLock), Tap(k1)}), {49}},
      // German: acute/grave on the key right of minus, circumflex on the grave key.
      {"German Caps digit", 2, kCaps, Tap(k2), {34}},
      {"German Caps digit 1", 2, kCaps, Tap(k1), {33}},
      {"German acute e", 2, 0, Seq({Tap(kEquals), Tap(kE)}), {233}},
      {"German grave u", 2, 0, Seq({With(kLeftShift, {Tap(kEquals)}), Tap(kU)}), {249}},
      {"German circumflex a", 2, 0, Seq({Tap(kGrave), Tap(kA)}), {226}},
      {"German Shift grave key is no dead key", 2, 0,
       Seq({With(kLeftShift, {Tap(kGrave)}), Tap(kA)}), {186, 97}},
      {"German key left of Z", 2, 0, Seq({Tap(kLess), With(kLeftShift, {Tap(kLess)})}), {60, 62}},
      {"German AltGr q", 2, 0, With(kAltGr, {Tap(kQ)}), {64}},
      // Italian: no dead keys, Caps only on letters.
      {"Italian bracket key", 3, 0,
       Seq({Tap(kBracket), With(kLeftShift, {Tap(kBracket)}), With(kAltGr, {Tap(kBracket)})}),
       {232, 233, 91}},
      {"Italian Caps leaves digits", 3, kCaps, Seq({Tap(k1), Tap(kA)}), {49, 65}},
      {"Italian lost Ctrl digit", 3, 0, With(kLeftCtrl, {Tap(k1)}), {}},
      // Spanish: grave/circumflex and acute/diaeresis dead keys.
      {"Spanish acute a", 4, 0, Seq({Tap(kQuote), Tap(kA)}), {225}},
      {"Spanish diaeresis U", 4, 0,
       Seq({With(kLeftShift, {Tap(kQuote)}), With(kLeftShift, {Tap(kU)})}), {220}},
      {"Spanish grave o", 4, 0, Seq({Tap(kBracket), Tap(kO)}), {242}},
      {"Spanish circumflex o", 4, 0, Seq({With(kLeftShift, {Tap(kBracket)}), Tap(kO)}), {244}},
      {"Spanish dead key before a digit", 4, 0, Seq({Tap(kQuote), Tap(k1)}), {168, 49}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Type(c.layout, c.locks, c.keys), c.codes) << c.what;
  }
}

// The German layout is defined by its swap of y and z: the device's Y key (21) types z and its
// Z key (44) types y, in every state.
TEST_F(KeyboardTest, GermanYAndZKeysAreSwapped) {
  constexpr uint8_t kYKey = 21, kZKey = 44;
  // The Ctrl codes are places in the alphabet, so the Y key gives 26 for z and the Z key 25 for y.
  // The Alt codes are 256 plus a key number, and they swap as well: the Y key gives 256 + 44 = 300
  // and the Z key 256 + 21 = 277. The last row checks that no swap is left behind after a return
  // to layout 0.
  const Case cases[] = {
      {"plain", 2, 0, Seq({Tap(kYKey), Tap(kZKey)}), {122, 121}},
      {"Shift", 2, 0, With(kLeftShift, {Tap(kYKey), Tap(kZKey)}), {90, 89}},
      {"Caps Lock", 2, os::kLockCaps, Seq({Tap(kYKey), Tap(kZKey)}), {90, 89}},
      {"Ctrl", 2, 0, With(kLeftCtrl, {Tap(kYKey), Tap(kZKey)}), {26, 25}},
      {"Alt", 2, 0, With(kLeftAlt, {Tap(kYKey), Tap(kZKey)}), {300, 277}},
      {"back in layout 0", 0, 0, Seq({Tap(kYKey), Tap(kZKey)}), {121, 122}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Type(c.layout, c.locks, c.keys), c.codes) << c.what;
  }
}

// In layouts 0, 3 and 4 Caps Lock shifts the letter keys 16-25, 30-38 and 44-50 and nothing else:
// the first and last key of each range turn upper case, the keys beside the ranges do not change.
TEST_F(KeyboardTest, CapsLockShiftsExactlyTheLetterRanges) {
  // The code without Caps Lock is stored; the upper-case one is 32 less, as 'q' is 113 and 'Q' is
  // 81.
  struct Letter {
    uint8_t key;
    int lower;
  };
  const Letter ends[] = {{16, 'q'}, {25, 'p'}, {30, 'a'}, {38, 'l'}, {44, 'z'}, {50, 'm'}};
  // Keys 26 and 39 come right after the first two ranges; 43 lies just before the third and 51
  // just after it.
  const uint8_t beside[] = {26, 39, 43, 51};  // 15 (Tab) and 29 (Ctrl) have no Shift code
  for (int layout : {0, 3, 4}) {
    SCOPED_TRACE(testing::Message() << "layout " << layout);
    for (const Letter& letter : ends) {
      EXPECT_EQ(Type(layout, 0, Tap(letter.key)), std::vector<int>{letter.lower}) << +letter.key;
      EXPECT_EQ(Type(layout, os::kLockCaps, Tap(letter.key)), std::vector<int>{letter.lower - 32})
          << +letter.key;
    }
    for (uint8_t key : beside) {
      const std::vector<int> plain = Type(layout, 0, Tap(key));
      if (plain.empty()) {
        continue;  // a dead key (26 in layout 4), waiting for its vowel
      }
      // Shift has to change the key's code, or the Caps Lock check below would prove nothing: a
      // key with equal plain and Shift codes would pass even if Caps Lock did shift it.
      EXPECT_NE(Type(layout, 0, With(kLeftShift, {Tap(key)})), plain) << +key;
      EXPECT_EQ(Type(layout, os::kLockCaps, Tap(key)), plain) << +key;
    }
  }
}

// Only the first call may be Type, since its restart would lose the waiting circumflex. The wait
// then lasts across two further calls, and E with Shift gives 202, the upper-case form of 234.
TEST_F(KeyboardTest, DeadKeyWaitsForTheNextKey) {
  EXPECT_EQ(Type(1, 0, Tap(kBracket)), std::vector<int>{});
  EXPECT_EQ(TypeMore(Tap(kLeftShift)), std::vector<int>{}) << "Shift alone does not end the wait";
  EXPECT_EQ(TypeMore(With(kLeftShift, {Tap(kE)})), std::vector<int>{202});
}

TEST_F(KeyboardTest, SetLayout_RebuildsTheTableAndRefusesUnknownLayouts) {
  // The Q key tells the layouts apart: it types a (97) in layout 1 and q (113) in layout 0.
  EXPECT_EQ(Type(1, 0, Tap(kQ)), std::vector<int>{97});
  KeyboardSetLayout(0);
  EXPECT_EQ(TypeMore(Tap(kQ)), std::vector<int>{113});
  KeyboardSetLayout(1);
  // Layouts run from 0 to 4, so 5 is the first number past the end. A refused number must leave
  // both the reported layout and the codes typed as they were.
  for (int bad : {5, -1, 1000}) {
    KeyboardSetLayout(bad);
    EXPECT_EQ(KeyboardGetLayout(), 1);
    EXPECT_EQ(TypeMore(Tap(kQ)), std::vector<int>{97}) << bad;
  }
}

TEST_F(KeyboardTest, ExtendedKeysArriveWithTheirPrefix) {
  // Typing nothing just restarts the keyboard, here with Num Lock on, so that byte 0x48 without a
  // prefix gives the digit 8.
  Type(0, os::kLockNum, {});
  KeyboardFeedByte(0x48);
  EXPECT_EQ(KeyboardGetKey(), 56) << "keypad 8";
  KeyboardFeedByte(0xE0);
  KeyboardFeedByte(0x48);
  EXPECT_EQ(KeyboardGetKey(), 328) << "the Up arrow";
  // In the fed byte stream a release is the press byte with its high bit set: 0x48 becomes 0xC8.
  KeyboardFeedByte(0xC8);  // its release
  KeyboardFeedByte(0x48);
  EXPECT_EQ(KeyboardGetKey(), 56) << "the prefix applies to one byte only";
  // Here 0xC8 is the device key code of Up, not a release byte. The function turns device codes
  // into the driver's key numbers, which may be the same number or another one, as 0xB7 becomes
  // 84.
  EXPECT_EQ(KeyboardScanByte(0xC8), 0xC8);
  EXPECT_EQ(KeyboardScanByte(0xB7), 84) << "Print Screen";
  EXPECT_EQ(KeyboardScanByte(0xDB), 255) << "a key that goes nowhere";
  EXPECT_EQ(KeyboardScanByte(0xC5), 0) << "a key the driver does not know";
}

// No keyboard is started here, so the lookup must not come to depend on KeyboardInit. The loop
// covers SDL's whole range of 512 scancodes and skips those for which the backend has no device
// key.
TEST(KeyboardScanBytes, EveryKeyTheSdlBackendReportsIsKnownToTheDriver) {
  for (int scancode = 0; scancode < 512; ++scancode) {
    uint8_t code = os::DeviceKeyFromSdlScancode(scancode);
    if (code != 0) {
      EXPECT_NE(KeyboardScanByte(code), 0) << "scancode " << scancode << " would type key number 0";
    }
  }
}

TEST_F(KeyboardTest, CtrlBreakForgetsHeldAndQueuedKeys) {
  Type(0, 0, {});
  KeyboardFeedByte(kLeftShift);
  KeyboardFeedByte(kB);
  // The prefixed byte 0x46 alone causes the reset; no Ctrl press is fed. It has to clear both the
  // queued B and the held Shift, since otherwise the A below would give 65 instead of 97.
  KeyboardFeedByte(0xE0);
  KeyboardFeedByte(0x46);
  EXPECT_EQ(KeyboardGetKey(), -1) << "the queued keys are gone";
  KeyboardFeedByte(0xC6);
  KeyboardFeedByte(kA);
  EXPECT_EQ(KeyboardGetKey(), 97) << "Shift is no longer held";
}

TEST_F(KeyboardTest, RawRingKeepsSixtyThreeKeys) {
  Type(0, 0, {});
  // Nothing is read between these 64 presses, so the ring has to fill up. The test counts the
  // codes that survive, not which press was lost.
  for (int i = 0; i < 64; ++i) {
    KeyboardFeedByte(i % 2 == 0 ? kA : kB);
  }
  int codes = 0;
  while (KeyboardGetKey() != -1) {
    ++codes;
  }
  EXPECT_EQ(codes, 63);
  KeyboardFeedByte(kA);
  EXPECT_EQ(KeyboardGetKey(), 97) << "the ring takes keys again once emptied";
}

TEST_F(KeyboardTest, DisabledKeypadGivesNoCodesButTheCursorBlockWorks) {
  Type(0, os::kLockNum, {});
  KeyboardDisableKeypad();
  // Six taps give two codes. The keypad's Enter and slash are extended keys just like Up, so being
  // extended cannot be what decides whether a key is silenced.
  EXPECT_EQ(TypeMore(Seq({Tap(kKeypad8), Tap(kKeypadStar), Tap(kKeypadEnter), Tap(kKeypadSlash),
                          Tap(kUp), Tap(kA)})),
            (std::vector<int>{328, 97}));
  KeyboardEnableKeypad();
  // Getting 56 and not 328 also shows that Num Lock stayed on while the keypad was disabled.
  EXPECT_EQ(TypeMore(Tap(kKeypad8)), std::vector<int>{56});
}

TEST_F(KeyboardTest, HeldKeyRepeatsAfter500MsThenEvery80Ms) {
  Type(0, 0, {});
  os::VirtualClock& clock = clock_.clock();
  backend().InjectKey(kA, true);
  EXPECT_EQ(GetInput(), 97);
  struct Step {
    uint32_t atMs;  // after the key-down
    int code;
  };
  const uint32_t down = clock.NowMs();
  // A repeat needs more than the delay to pass: nothing at 500, a code at 501. The next wait
  // counts from the last repeat, so 501 + 80 = 581 is still silent and 582 gives a code; likewise
  // 662 and 663.
  const Step steps[] = {{500, -1}, {501, 97}, {581, -1}, {582, 97}, {662, -1}, {663, 97}};
  for (const Step& step : steps) {
    clock.Set(down + step.atMs);
    EXPECT_EQ(GetInput(), step.code) << "at " << step.atMs << " ms";
  }
  backend().InjectKey(kA, false);
  EXPECT_EQ(GetInput(), -1);
  // The next repeat would have been due at 744 ms, so a key still taken as held would show up
  // here.
  clock.Set(down + 2000);
  EXPECT_EQ(GetInput(), -1) << "a released key does not repeat";
  // A new key-down starts the first delay again.
  backend().InjectKey(kB, true);
  EXPECT_EQ(GetInput(), 98);
  // 400 ms is longer than the 80 ms between repeats but shorter than the first delay, so a code
  // here would mean that B had inherited A's repeat state.
  clock.Advance(400);
  EXPECT_EQ(GetInput(), -1);
}

TEST_F(KeyboardTest, LosingActivationForgetsHeldKeys) {
  // Shift goes down and is not released, so it is still held when the window loses activation.
  Type(0, 0, {{kLeftShift, true}});
  DispatchWindowEvent({os::WindowEventType::Deactivate, {}});
  backend().InjectKey(kA, true);  // the keyboard belongs to another program now
  DispatchWindowEvent({os::WindowEventType::Activate, {}});
  // The single 97 settles both points: a Shift still held would make it 65, and a key kept from
  // the inactive time would add a second code.
  EXPECT_EQ(TypeMore(Tap(kA)), std::vector<int>{97})
      << "Shift is no longer held; the lost key is gone";
}

}  // namespace
}  // namespace platform
