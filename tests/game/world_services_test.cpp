// The services the running game gives the world model.
#include "game/world_services.h"

#include <gtest/gtest.h>

#include "screen/world_screen_services.h"
#include "world/screen_services.h"

namespace game {
namespace {

TEST(InstallWorldServices, TheScreenAnswersTheWorldsQuestions) {
  InstallWorldServices();
  EXPECT_NE(dynamic_cast<screen::WorldScreenServices*>(&world::Services<world::ScreenServices>()),
            nullptr);
  world::InstallServices<world::ScreenServices>(nullptr);
}

}  // namespace
}  // namespace game
