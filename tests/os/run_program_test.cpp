// Running a program for its output: the arguments reach it as they are, and a program that is
// missing, fails or writes too much gives nothing, without hanging.
#include "os/run_program.h"

#include <gtest/gtest.h>

#include <string>

namespace os {
namespace {

std::string Text(const std::optional<std::vector<uint8_t>>& output) {
  return output ? std::string(output->begin(), output->end()) : "(none)";
}

TEST(RunProgramOutput, TakesWhatTheProgramWritesWithItsArgumentsUntouched) {
  EXPECT_EQ(Text(RunProgramOutput({"printf", "%s|%s", "a b", "$HOME; rm -rf x"}, 100)),
            "a b|$HOME; rm -rf x")
      << "no shell sees the arguments";
  const auto empty = RunProgramOutput({"true"}, 0);
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
  const auto large = RunProgramOutput({"head", "-c", "300000", "/dev/zero"}, 300000);
  ASSERT_TRUE(large);
  EXPECT_EQ(large->size(), 300000u);
}

TEST(RunProgramOutput, GivesNothingForAMissingOrFailingProgramOrTooMuchOutput) {
  EXPECT_FALSE(RunProgramOutput({}, 100));
  EXPECT_FALSE(RunProgramOutput({"qor2-no-such-program-anywhere"}, 100));
  EXPECT_FALSE(RunProgramOutput({"false"}, 100));
  EXPECT_FALSE(RunProgramOutput({"head", "-c", "5000", "/dev/zero"}, 4999));
  EXPECT_FALSE(RunProgramOutput({"yes"}, 1000)) << "a program that never stops writing is ended";
}

}  // namespace
}  // namespace os
