// The sample worlds in a temporary folder of their own, which is the program folder the world
// model reads them from while the object is installed: for the fuzz targets and benchmarks that
// load worlds or saved games.
#pragma once

#include <filesystem>
#include <string>

#include "world/game_flow_services.h"

namespace tools {

class SampleWorldFolder : public world::GameFlowServices {
 public:
  // Writes the worlds; ends the program when they cannot be written.
  SampleWorldFolder();
  ~SampleWorldFolder() override;  // removes the folder
  SampleWorldFolder(const SampleWorldFolder&) = delete;
  SampleWorldFolder& operator=(const SampleWorldFolder&) = delete;

  std::string ProgramFolder() override { return folder_.string() + "/"; }

 private:
  std::filesystem::path folder_;
};

}  // namespace tools
