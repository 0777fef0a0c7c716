// The main of every test program: the headless backend, SDL's dummy audio driver (a test never
// plays through the machine's speakers), a network library that never leaves this machine and
// sees none of its serial ports or modems, and single-instance locks kept in a folder of this
// process's own so that test programs running side by side never meet.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

int main(int argc, char** argv) {
  setenv("QOR2_BACKEND", "headless", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("QOR2_NET_LOOPBACK_ONLY", "1", 1);
  // No test ever opens a real serial device: serial and modem tests map their own
  // pseudo-terminals.
  setenv("QOR2_SERIAL_PORTS", "", 1);
  setenv("QOR2_MODEMS", "", 1);
  std::filesystem::path lockDir =
      std::filesystem::temp_directory_path() / ("qor2-test-locks-" + std::to_string(getpid()));
  std::filesystem::create_directories(lockDir);
  setenv("QOR2_LOCK_DIR", lockDir.c_str(), 1);
  testing::InitGoogleTest(&argc, argv);
  int result = RUN_ALL_TESTS();
  std::error_code ignored;
  std::filesystem::remove_all(lockDir, ignored);
  return result;
}
