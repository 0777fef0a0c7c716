// Loading the largest sample world (112 x 112 squares) from its file, at full and low detail and
// whole as the game does it, against reading the file's bytes alone.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/resource_archive.h"
#include "core/resource_stream.h"
#include "core/resources.h"
#include "tools/resource_writer.h"
#include "tools/sample_worlds.h"
#include "tools/world_file_writer.h"
#include "world/game_flow_services.h"
#include "world/world_file.h"
#include "world/world_map.h"

namespace {

constexpr const char* kWorldName = "BENCH1.DMO";

// The sample continent written once into a folder of its own.
const std::string& WorldFolder() {
  static const std::string folder = [] {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "qor2_world_load_bench";
    std::filesystem::create_directories(path);
    tools::WorldFileParts parts;
    std::string error;
    tools::DrawWorld(tools::SampleWorlds().front().rows, &parts, &error);
    const std::vector<uint8_t> bytes = tools::WriteWorldFile(parts);
    std::FILE* file = std::fopen((path / kWorldName).string().c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    return path.string() + "/";
  }();
  return folder;
}

std::string WorldPath() { return WorldFolder() + kWorldName; }

void BM_ReadWorldFileBytes(benchmark::State& state) {
  std::vector<uint8_t> bytes;
  for (auto _ : state) {
    std::unique_ptr<core::ResourceStream> stream = core::OpenResourceStream(WorldPath());
    bytes.resize(stream->Size());
    benchmark::DoNotOptimize(stream->Read(bytes.data(), bytes.size()));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadWorldFileBytes);

void BM_ParseWorldFile(benchmark::State& state) {
  const bool lowDetail = state.range(0) != 0;
  uint64_t size = 0;
  for (auto _ : state) {
    std::unique_ptr<core::ResourceStream> stream = core::OpenResourceStream(WorldPath());
    size = stream->Size();
    world::WorldFileData file;
    benchmark::DoNotOptimize(world::ParseWorldFile(*stream, lowDetail, {}, &file));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_ParseWorldFile)->Arg(0)->Arg(1);

class BenchGameFlow : public world::GameFlowServices {
 public:
  std::string ProgramFolder() override { return WorldFolder(); }
};

// LoadWorldMap with every layer above the world doing nothing: the previous map's tear-down, the
// file, the map's tables and the minimap.
void BM_LoadWorldMap(benchmark::State& state) {
  tools::ResourceFileWriter resources;
  resources.Add("WORLD_1", core::kResourceKindFileName, tools::WriteFileNameResource(kWorldName));
  core::Resources() = core::ResourceArchive();
  core::Resources().OpenFile(core::MakeMemoryResourceStream(resources.Build()));
  BenchGameFlow gameFlow;
  world::InstallServices<world::GameFlowServices>(&gameFlow);
  for (auto _ : state) {
    world::LoadWorldMap(0);
  }
  benchmark::DoNotOptimize(world::worldMap.surfaceMap.data());
  world::InstallServices<world::GameFlowServices>(nullptr);
  world::worldMap = {};
  core::Resources() = core::ResourceArchive();
}
BENCHMARK(BM_LoadWorldMap);

}  // namespace
