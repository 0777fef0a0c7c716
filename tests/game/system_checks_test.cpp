// The device components' check: every component is examined, and each problem adds its bit.
#include "game/system_checks.h"

#include <gtest/gtest.h>

#include <optional>

#include "os/headless_backend.h"
#include "tests/support/window_system_fixture.h"

namespace game {
namespace {

using Component = os::DeviceComponent;
using Version = std::optional<os::ComponentVersion>;

class CheckDirectXVersionTest : public testing_support::WindowSystemTest {};

TEST_F(CheckDirectXVersionTest, MissingGivesOneAndAMinorVersionBelowFiveGivesTwo) {
  struct Row {
    Version display;
    Version sound;
    Version input;
    int bits;
  };
  const os::ComponentVersion v405{4, 5};
  const os::ComponentVersion v404{4, 4};
  const os::ComponentVersion v500{5, 0};
  const Row rows[] = {
      {v405, v405, v405, 0},
      {v404, v405, v405, 2},
      {v405, v405, std::nullopt, 1},
      {v404, v405, std::nullopt, 3},
      {v405, std::nullopt, v404, 3},  // the sound's problem does not hide the input's
      {v405, v405, v500, 2},          // only the minor number counts
      {os::ComponentVersion{4, 6}, v405, v405, 0},
  };
  for (const Row& row : rows) {
    backend().SetComponentVersion(Component::Display, row.display);
    backend().SetComponentVersion(Component::Sound, row.sound);
    backend().SetComponentVersion(Component::Input, row.input);
    EXPECT_EQ(CheckDirectXVersion(), row.bits);
  }
}

}  // namespace
}  // namespace game
