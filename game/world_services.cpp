// The world model's services as the running game provides them. The computer player and the
// game packets not built yet provide theirs as they come; until then the world model has their
// null services, which do nothing.
#include "game/world_services.h"

#include "game/session/game_net_services.h"
#include "game/sound_host_services.h"
#include "game/world_game_flow_services.h"
#include "screen/world_screen_services.h"
#include "sound/world_sound_services.h"
#include "world/game_flow_services.h"
#include "world/net_services.h"
#include "world/screen_services.h"
#include "world/sound_services.h"

namespace game {

void InstallWorldServices() {
  static screen::WorldScreenServices screenServices;
  world::InstallServices<world::ScreenServices>(&screenServices);
  static WorldGameFlowServices gameFlowServices;
  world::InstallServices<world::GameFlowServices>(&gameFlowServices);
  static sound::WorldSoundServices soundServices;
  world::InstallServices<world::SoundServices>(&soundServices);
  // The sound manager asks the game through the same slots.
  static GameSoundHost soundHost;
  world::InstallServices<sound::SoundHostServices>(&soundHost);
  static GameNetServices netServices;
  world::InstallServices<world::NetServices>(&netServices);
}

}  // namespace game
