// ShowSystemMessage.
#include "game/system_message.h"

#include "os/backend.h"
#include "platform/program_entry.h"

namespace game {

// Raises the platform's cursor flag around the backend's error box, then sets it to 0, whatever it
// held before.
void ShowSystemMessage(const std::string& text) {
  platform::ShowSystemCursor = 1;
  os::GetBackend().ShowMessageBox("Error", text, os::MessageIcon::Error, os::MessageButtons::Ok);
  platform::ShowSystemCursor = 0;
}

}  // namespace game
