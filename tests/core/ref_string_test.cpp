// Copy-on-write strings: sharing, growth, substrings, formatting and comparison.
#include "core/ref_string.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using core::RefString;

// Drives RefString through copying, appending, cutting, formatting and comparing, and checks when
// strings share a body and when they part. Equal Text() pointers stand for a shared body, so
// pointer comparisons show sharing while EXPECT_STREQ shows content. A change to one sharer must
// first give it a body of its own; the cases here change a copy and then look at both strings.
TEST(RefStringTest, ChangesToASharedString_LeaveTheOtherSharersIntact) {
  struct Case {
    const char* what;
    void (*change)(RefString&);
    const char* changed;
  };
  const std::vector<Case> cases = {
      {"append text", [](RefString& s) { s.Append("!?"); }, "abc!?"},
      {"append char", [](RefString& s) { s.Append('d'); }, "abcd"},
      {"append string", [](RefString& s) { s.Append(RefString("xy")); }, "abcxy"},
      {"clear", [](RefString& s) { s.Clear(); }, ""},
      {"assign text", [](RefString& s) { s = "new"; }, "new"},
      {"format", [](RefString& s) { s.Format(20, "%d-%s", 7, "z"); }, "7-z"},
  };
  for (const Case& c : cases) {
    RefString original("abc");
    RefString copy(original);
    ASSERT_EQ(copy.Text(), original.Text()) << "a copy shares the body";
    c.change(copy);
    EXPECT_STREQ(copy.Text(), c.changed) << c.what;
    EXPECT_STREQ(original.Text(), "abc") << c.what;
  }
}

TEST(RefStringTest, EmptyStrings_ShareOneBodyThatNothingWritesInto) {
  RefString a;
  RefString b;
  EXPECT_EQ(a.Text(), b.Text());
  a.Append('x');
  EXPECT_STREQ(a.Text(), "x");
  // The first append leaves the shared empty body, of capacity 0, for a private one.
  EXPECT_EQ(a.Capacity(), 64);
  EXPECT_STREQ(b.Text(), "");
  EXPECT_EQ(b.Capacity(), 0);
  b.Clear();
  EXPECT_STREQ(RefString().Text(), "");
  // A substring whose first index lies past the end gives the same shared empty body.
  EXPECT_EQ(RefString().Text(), RefString("abc").Substring(3, 2).Text());
}

TEST(RefStringTest, Growth_GoesToTheNextMultipleOf64AboveTheNeed) {
  struct Case {
    int need;
    int capacity;
  };
  // A need that exceeds the capacity grows it to (need / 64 + 1) * 64, so 63 gives 64 but 64 gives
  // 128.
  for (const Case& c : std::vector<Case>{{1, 64}, {63, 64}, {64, 128}, {65, 128}, {200, 256}}) {
    RefString s;
    s.Append(std::string(static_cast<size_t>(c.need), 'a').c_str());
    EXPECT_EQ(s.Capacity(), c.capacity) << "need " << c.need;
    EXPECT_EQ(s.Length(), c.need);
  }
  RefString roomy(static_cast<int16_t>(10));
  roomy.Append("0123456789");
  EXPECT_EQ(roomy.Capacity(), 10);
}

TEST(RefStringTest, Substring_ClampsItsEnds) {
  struct Case {
    int16_t first;
    int16_t last;
    const char* expected;
  };
  RefString text("abcde");
  // Both ends are inclusive: {0, 0} gives one character. A first of -3 counts as 0 and a last of
  // 100 as 4.
  for (const Case& c : std::vector<Case>{{2, 100, "cde"}, {3, 2, ""}, {0, 0, "a"}, {-3, 1, "ab"}, {5, 9, ""}}) {
    RefString part = text.Substring(c.first, c.last);
    EXPECT_STREQ(part.Text(), c.expected) << c.first << ".." << c.last;
    if (part.Length() > 0) {
      EXPECT_EQ(part.Capacity(), part.Length() + 1);
    }
  }
}

TEST(RefStringTest, Format_MayUseItsOwnTextAndIsCutToTheBuffer) {
  RefString s("ab");
  // The arguments point into the string's own body, so the result must be complete before that
  // body is changed or released.
  s.Format(50, "[%s|%s]", s.Text(), s.Text());
  EXPECT_STREQ(s.Text(), "[ab|ab]");
  // The size counts the terminating zero, so 5 keeps four characters.
  s.Format(5, "%s", "much too long");
  EXPECT_STREQ(s.Text(), "much");
  EXPECT_EQ(s.Length(), 4);
}

TEST(RefStringTest, AppendingAStringToItself_DoublesIt) {
  RefString s("xyz");
  s.Append(s);
  EXPECT_STREQ(s.Text(), "xyzxyz");
  RefString t(std::string(60, 'q').c_str());
  t.Append(t.Text());  // grows past its buffer while reading from it
  EXPECT_EQ(std::string(t.Text()), std::string(120, 'q'));
}

TEST(RefStringTest, Lengths_StopAtTheSixteenBitLimit) {
  std::string huge(40000, 'h');
  RefString s(huge.c_str());
  EXPECT_EQ(s.Length(), RefString::kMaxLength);
  s.Append("more");
  EXPECT_EQ(s.Length(), RefString::kMaxLength);
  RefString grown;
  // 400 appends of 100 ask for 40000 characters, more than a signed 16-bit length can hold, so the
  // last ones must add nothing.
  for (int i = 0; i < 400; ++i) grown.Append(std::string(100, 'g').c_str());
  EXPECT_EQ(grown.Length(), RefString::kMaxLength);
  EXPECT_GE(grown.Capacity(), grown.Length());
}

TEST(RefStringTest, Compare_FoldsCaseOnlyWhenAsked) {
  struct Case {
    const char* a;
    const char* b;
    bool caseSensitive;
    int expected;
  };
  // The answer is reduced to -1, 0 or 1. With case, 'l' sorts after 'L'; a string that is the
  // beginning of another sorts before it.
  for (const Case& c : std::vector<Case>{{"Clan A", "CLAN A", false, 0},
                                         {"Clan A", "CLAN A", true, 1},
                                         {"A", "a", true, -1},
                                         {"abc", "abd", false, -1},
                                         {"abc", "ab", false, 1},
                                         {"", "", true, 0}}) {
    EXPECT_EQ(RefString(c.a).Compare(c.b, c.caseSensitive), c.expected) << c.a << " vs " << c.b;
  }
}

}  // namespace
