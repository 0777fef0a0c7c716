// Refreshing the whole screen from a stack of overlapping windows, against a plain memcpy of the
// same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "os/headless_backend.h"
#include "platform/program_entry.h"
#include "platform/screen.h"
#include "platform/window_manager.h"
#include "tools/sample_data.h"

namespace {

constexpr size_t kScreenBytes = 640 * 480 * 2;

void BM_MemcpyScreen(benchmark::State& state) {
  std::vector<uint16_t> from(640 * 480, 1), to(640 * 480);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kScreenBytes);
    benchmark::DoNotOptimize(to.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kScreenBytes));
}
BENCHMARK(BM_MemcpyScreen);

void BM_RefreshScreenFromWindows(benchmark::State& state) {
  // The library starts in a folder of the sample data (it needs its fonts).
  const std::filesystem::path previous = std::filesystem::current_path();
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "qor2-bench-data";
  std::string error;
  if (!tools::WriteSampleData(folder.string(), &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::filesystem::current_path(folder);
  os::SetBackend(std::make_unique<os::HeadlessBackend>(os::kPixelFormat565));
  platform::ProgramActive = 1;
  platform::WindowSetTitle("Q.O.R. bench");
  platform::WindowSystemInit(platform::ScreenInit, platform::ScreenRelease, 0);
  platform::WindowShow(platform::WindowCreate(0, 0, 640, 480, 0x1111, 0));
  // A stack of dialogs and panels over the full-screen window.
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    platform::WindowShow(platform::WindowCreate(40 * i, 30 * i, 200, 150, 0x2222 + i, 0));
  }
  for (auto _ : state) {
    platform::RefreshScreenRect(platform::ScreenRect);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kScreenBytes));
  platform::WindowSystemExit();
  platform::WindowSystemForgetTitle();
  os::SetBackend(nullptr);
  std::filesystem::current_path(previous);
}
BENCHMARK(BM_RefreshScreenFromWindows)->Arg(0)->Arg(4)->Arg(12);

}  // namespace
