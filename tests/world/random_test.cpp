// The game's random generator: 15-bit values, choices among n, and the same numbers after the
// same seed.
#include "world/random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace world {
namespace {

TEST(RandomGenerator, SameSeedSameNumbers) {
  RandomGenerator a;
  RandomGenerator b;
  a.Seed(2024);
  b.Seed(2024);
  std::vector<int> first;
  std::vector<int> second;
  for (int i = 0; i < 100; ++i) {
    first.push_back(a.Next());
    second.push_back(b.Next());
  }
  EXPECT_EQ(first, second);
  b.Seed(2025);
  EXPECT_NE(b.Next(), first[0]);
}

TEST(RandomGenerator, ValuesAreFifteenBitsAndChoicesCoverTheirRange) {
  RandomGenerator generator;
  generator.Seed(7);
  std::set<int> choices;
  int highest = 0;
  for (int i = 0; i < 10000; ++i) {
    const int value = generator.Next();
    ASSERT_GE(value, 0);
    ASSERT_LT(value, RandomGenerator::kRange);
    highest = std::max(highest, value);
    choices.insert(generator.Choice(8));
  }
  EXPECT_GT(highest, 32000);  // the top bits are used
  EXPECT_EQ(choices, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

// A choice among n is (r * n) >> 15, the same rule as r * n / 32768 for every r.
TEST(RandomGenerator, ChoiceScalesTheNextValue) {
  RandomGenerator values;
  RandomGenerator choices;
  values.Seed(99);
  choices.Seed(99);
  for (int n : {1, 3, 8, 100, 32768}) {
    for (int i = 0; i < 50; ++i) {
      EXPECT_EQ(choices.Choice(n), values.Next() * n / 32768) << n;
    }
  }
}

}  // namespace
}  // namespace world
