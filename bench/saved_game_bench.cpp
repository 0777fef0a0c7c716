// Saving and loading a full game: the largest sample world (112 x 112 squares) with 2000 units,
// against reading the save file's bytes alone. Saving includes putting the file safely in place
// (written to a temporary file, flushed to disk and renamed).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/clan_attributes.h"
#include "core/resource_stream.h"
#include "core/resources.h"
#include "core/setting_keys.h"
#include "core/settings.h"
#include "game/save_slots.h"
#include "game/saved_game.h"
#include "tools/sample_game.h"
#include "tools/sample_resources.h"
#include "tools/sample_world_folder.h"
#include "world/team_info.h"
#include "world/team_unit_values.h"
#include "world/unit_types.h"

namespace {

constexpr int kContinent = 0;     // 112 x 112 squares
constexpr int kScriptedUnits = 16;  // the sample game's own, the mining station included
constexpr int kUnits = 2000;

// The full game, set up once, and saved once as "save1.dta".
tools::SampleWorldFolder& FullGame() {
  static tools::SampleWorldFolder folder;
  static const bool ready = [] {
    world::UnitTypes = world::DefaultUnitTypes;
    world::SetTeamFlags();
    core::Resources().OpenFile(core::MakeMemoryResourceStream(tools::BuildSampleResourceFile()));
    core::OpenClanAttributes();
    world::InstallServices<world::GameFlowServices>(&folder);
    core::Settings& settings = core::GlobalSettings();
    settings.SetSettingInt(core::SettingKey::red_team_player, world::kTeamLocalHuman);
    settings.SetSettingInt(core::SettingKey::red_team_clan, 2);
    settings.SetSettingInt(core::SettingKey::green_team_player, world::kTeamComputer);
    settings.SetSettingInt(core::SettingKey::green_team_clan, world::kAlienClan);
    tools::SetUpSampleGame(kContinent, kUnits - kScriptedUnits);
    return game::SaveGame("save1.dta", "Continent", false);
  }();
  (void)ready;
  return folder;
}

std::string SavePath() { return FullGame().ProgramFolder() + game::SaveFileName(1, game::kSaveCustom); }

void BM_ReadSaveFileBytes(benchmark::State& state) {
  const std::string path = SavePath();
  const auto size = static_cast<int64_t>(std::filesystem::file_size(path));
  for (auto _ : state) {
    core::SmartFileReader reader;
    benchmark::DoNotOptimize(reader.Open(path.c_str()));
  }
  state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_ReadSaveFileBytes)->Unit(benchmark::kMicrosecond);

void BM_SaveGame(benchmark::State& state) {
  const std::string path = SavePath();
  for (auto _ : state) {
    benchmark::DoNotOptimize(game::SaveGame("save2.dta", "Continent", false));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond);

void BM_LoadGame(benchmark::State& state) {
  const std::string path = SavePath();
  for (auto _ : state) {
    benchmark::DoNotOptimize(game::LoadGame(1, game::kSaveCustom, true, false));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMillisecond);

}  // namespace
