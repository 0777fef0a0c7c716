// GameFolder.
#include "tools/game_folder.h"

#include <utility>

#include "core/clan_attributes.h"
#include "core/resources.h"
#include "world/team_unit_values.h"
#include "world/unit_types.h"

namespace tools {

// Loads the data into program-wide state and installs the object as the game flow services,
// stopping early if the resources fail to open. The destructor clears services and resources for
// everyone, so two objects must not overlap.
GameFolder::GameFolder(std::string folder) : folder_(std::move(folder)) {
  status_ = core::InitResources(folder_);
  if (status_ != 0) {
    return;
  }
  core::OpenClanAttributes();
  world::UnitTypes = world::DefaultUnitTypes;
  world::SetTeamFlags();
  world::InstallServices<world::GameFlowServices>(this);
}

GameFolder::~GameFolder() {
  world::InstallServices<world::GameFlowServices>(nullptr);
  core::CloseClanAttributes();
  core::Resources() = core::ResourceArchive();
}

}  // namespace tools
