// The credits end by themselves once the last line has scrolled out, or after the pass in which
// any input came.
#include "menus/credits.h"

#include <gtest/gtest.h>

#include "tests/menus/front_end_fixture.h"

namespace menus {
namespace {

using CreditsTest = menus_test::FrontEndTest;

TEST_F(CreditsTest, TheyEndOnceTheLastLineHasLeftTheTop) {
  const uint32_t start = clock.clock().NowMs();
  // A line every 20 passes from the first pass on, then 250 passes until it has left.
  EXPECT_EQ(RunCredits(), 1 + (kCreditsLineCount - 1) * 20 + 250);
  EXPECT_GE(clock.clock().NowMs() - start, 4091u * 10);
}

TEST_F(CreditsTest, AnyInputEndsThemAfterTheCurrentPass) {
  std::vector<testing_support::InputStep> steps(25);
  steps.push_back({-1, 300, 200});  // the mouse moved
  Script(std::move(steps));
  const int passes = RunCredits();
  EXPECT_GE(passes, 1);
  EXPECT_LE(passes, 4);
}

TEST(CreditsLinesTest, EveryLineHasATextAndTheFirstStyleIsAColour) {
  EXPECT_LE(CreditsLines()[0].style, 1);
  for (const CreditsLine& line : CreditsLines()) {
    EXPECT_NE(line.text, nullptr);
  }
}

}  // namespace
}  // namespace menus
