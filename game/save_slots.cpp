// Save types, slot names and the save folder.
#include "game/save_slots.h"

#include "core/setting_keys.h"
#include "core/settings.h"
#include "net/net_state.h"
#include "world/game_flow_services.h"
#include "world/game_flow_state.h"

namespace game {
namespace {

// Ties each save type to its file extension and works out the type under which the running game is
// saved, so the entries must stay in the order of the kSave constants, which index them.
constexpr const char* kExtensions[kSaveTypeCount] = {"dta", "tra", "cam", "hot", "mlt",
                                                     "dmo", "dbg", "txt", "sce", "mps"};

}  // namespace

const char* SaveFileExtension(int type) { return IsSaveType(type) ? kExtensions[type] : nullptr; }

std::string SaveFileName(int slot, int type) {
  const char* extension = SaveFileExtension(type);
  // Slot 3 of type 2 gives "save3.cam".
  return extension != nullptr ? "save" + std::to_string(slot) + "." + extension : std::string();
}

std::string SaveFolder() { return world::Services<world::GameFlowServices>().ProgramFolder(); }

int GetSaveGameType() {
  const int type = core::GlobalSettings().GetSettingInt(core::SettingKey::game_file_type);
  // Only the answer is mapped; the setting keeps its value, so a campaign stays type 2 there while
  // its save is named as type 0.
  switch (type) {
    case kSaveTraining:
    case kSaveCampaign:
    case kSaveScenario:
      return kSaveCustom;
    case kSaveMps:
      if (net::NetworkGameActive != 0) {
        return kSaveMultiplayer;
      }
      return world::GameFlow().HotSeat != 0 ? kSaveHotSeat : kSaveCustom;
    default:
      return type;
  }
}

int& LastSaveSlot() {
  static int slot = 0;
  return slot;
}

}  // namespace game
