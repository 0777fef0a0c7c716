// A folder of the game's data opened for a tool as the game opens it at start-up: its resource
// files and clan attributes, the unit types from their defaults and the teams' flags, with the
// folder as the game's folder (where worlds and saves are read and written). Everything is
// closed again when the object goes.
#pragma once

#include <string>

#include "world/game_flow_services.h"

namespace tools {

class GameFolder : public world::GameFlowServices {
 public:
  // `folder` is empty (the current folder) or ends in a separator.
  explicit GameFolder(std::string folder);
  ~GameFolder() override;
  GameFolder(const GameFolder&) = delete;
  GameFolder& operator=(const GameFolder&) = delete;

  // 0 when the resource files opened, else their error code.
  int status() const { return status_; }
  std::string ProgramFolder() override { return folder_; }

 private:
  std::string folder_;
  int status_ = 0;
};

}  // namespace tools
