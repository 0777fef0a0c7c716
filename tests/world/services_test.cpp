// The world model's services: the null services until an implementation is installed, and the
// null services again once it is taken away.
#include "world/services.h"

#include <gtest/gtest.h>

#include "world/screen_services.h"

namespace world {
namespace {

class FixedCost : public ScreenServices {
 public:
  int16_t GetUpgradeCost(int, int, int) override { return 77; }
};

TEST(Services, InstalledImplementationAnswersUntilItIsTakenAway) {
  EXPECT_EQ(Services<ScreenServices>().GetUpgradeCost(0, 38, 0), 1);
  FixedCost fixed;
  InstallServices<ScreenServices>(&fixed);
  EXPECT_EQ(&Services<ScreenServices>(), &fixed);
  EXPECT_EQ(Services<ScreenServices>().GetUpgradeCost(0, 38, 0), 77);
  InstallServices<ScreenServices>(nullptr);
  EXPECT_EQ(Services<ScreenServices>().GetUpgradeCost(0, 38, 0), 1);
}

}  // namespace
}  // namespace world
