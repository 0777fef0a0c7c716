// A tiny program for the second-copy test: it enters the platform's entry with a game main that
// writes a marker file and then waits until a release file appears (or ten seconds pass).
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/program_entry.h"

namespace {

void ProbeGameMain(int, char**) {
  const char* marker = std::getenv("PROBE_MARKER");
  const char* release = std::getenv("PROBE_RELEASE");
  if (marker != nullptr) {
    std::ofstream(marker) << "running\n";
  }
  for (int i = 0; i < 1000 && release != nullptr && !std::filesystem::exists(release); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace

int main() {
  int result = platform::PlatformMain("", ProbeGameMain);
  // 3 marks "refused as a second copy" for the tests, 4 "no lock could be taken".
  return result == 1 ? 0 : result == 0 ? 3 : 4;
}
