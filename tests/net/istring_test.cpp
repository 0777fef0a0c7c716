// The owned wire string: equality by bytes, deep copies, and the display form for logs and menus.
#include "net/istring.h"

#include <gtest/gtest.h>

namespace net {
namespace {

// Checks that iString is a counted byte string: equality looks at length and every byte, including
// those behind a NUL, and copies own their text. An empty string is the same however it came
// about, by default, from "" or from a null pointer, even when it replaces earlier text.
TEST(iString, ComparesByAllItsBytesAndTreatsEveryEmptyStringAlike) {
  iString assignedEmpty;
  assignedEmpty.Assign("");
  iString assignedNull("x");
  assignedNull.Assign(nullptr);
  struct Case {
    iString a, b;
    bool equal;
  };
  const Case cases[] = {
      {iString(), assignedEmpty, true},
      {iString(), assignedNull, true},
      {iString("abc"), iString("ABC"), false},
      {iString("abc"), iString("abc"), true},
      {iString("a\0b", 3), iString("a\0c", 3), false},
      {iString("a\0b", 3), iString("a", 1), false},
      {iString("a\0b", 3), iString("a\0b", 3), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a == c.b, c.equal) << c.a.DisplaySafe() << " / " << c.b.DisplaySafe();
  }
  EXPECT_EQ(assignedEmpty.Length(), 0);
  EXPECT_TRUE(assignedEmpty.IsEmpty());
}

TEST(iString, CopiesAreIndependentAndSelfAssignmentKeepsTheText) {
  iString original("abcde");
  iString copy = original;
  copy.Assign("zz");
  EXPECT_EQ(original, iString("abcde"));
  EXPECT_EQ(original.Length(), 5);

  // The reference makes the object copy from itself; an assignment that released its old buffer
  // before reading the source would lose the text.
  iString& alias = original;
  original = alias;
  EXPECT_EQ(original, iString("abcde"));
}

TEST(iString, DisplaySafeHidesControlBytes) {
  // Newline and escape each become one question mark, so the length stays nine. The percent sign
  // passes through unchanged.
  EXPECT_EQ(iString("ok\n\x1b[2J%s", 9).DisplaySafe(), "ok??[2J%s");
  EXPECT_EQ(iString("a\0b", 3).DisplaySafe(), std::string("a?b"));
}

}  // namespace
}  // namespace net
