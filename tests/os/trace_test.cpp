// The run's trace: its line form, its file and the lines kept for a waiting reader.
#include "os/trace.h"

#include <gtest/gtest.h>

#include "os/ticks.h"
#include "tests/support/temp_dir.h"

namespace os {
namespace {

// Gives each test a temporary folder and a virtual clock that starts at 4200, so the tick at the
// head of a line is known. The trace file is a setting of the whole program, so the destructor
// turns it off with an empty name. That happens before the folder goes, because members are
// destroyed after the destructor's body.
class TraceTest : public ::testing::Test {
 protected:
  ~TraceTest() override { SetTraceFile(""); }
  testing_support::TempDir folder;
  ScopedVirtualClock clock{4200};
};

TEST_F(TraceTest, EachLineBeginsWithTheTickAndQuotedTextsStayOneWord) {
  ASSERT_TRUE(SetTraceFile(folder.Path("trace")));
  Trace("picture 3307");
  clock.clock().Advance(58);
  Trace("message " + TraceQuoted("Error") + " " + TraceQuoted("\nSay \"hi\"\\\r\n"));
  // The clock moved by 58, hence 4258.
  EXPECT_EQ(folder.Read("trace"),
            "4200 picture 3307\n"
            "4258 message \"Error\" \"\\nSay \\\"hi\\\"\\\\\\r\\n\"\n");
}

TEST_F(TraceTest, WithoutAFileNothingIsWritten) {
  ASSERT_TRUE(SetTraceFile(folder.Path("trace")));
  SetTraceFile("");
  Trace("exit 0");
  EXPECT_EQ(folder.Read("trace"), "");
  EXPECT_FALSE(SetTraceFile(folder.Path("no/such/folder/trace")));
}

TEST_F(TraceTest, AWatcherFindsEachMatchingLineOnceInOrder) {
  WatchTrace();
  Trace("watching starts");
  // 0 stands for no match, so positions begin above it. Passing a found position back continues
  // the search after that line.
  const size_t start = FindTraceLine(0, "watching starts");
  ASSERT_NE(start, 0u);
  Trace("turn 12 team 0");
  Trace("turn 12 team 1");
  Trace("turn 13 team 0");
  const size_t first = FindTraceLine(start, "team 0");
  ASSERT_NE(first, 0u);
  const size_t second = FindTraceLine(first, "team 0");
  ASSERT_EQ(second, first + 2)
      << "the line after the first match is skipped, the next team 0 found";
  EXPECT_EQ(FindTraceLine(second, "team 0"), 0u) << "no line comes after the last match";
  EXPECT_EQ(FindTraceLine(first, "turn 12 team 1"), first + 1);
}

}  // namespace
}  // namespace os
