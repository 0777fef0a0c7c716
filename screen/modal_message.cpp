// ShowModalMessage.
#include "screen/modal_message.h"

#include "os/backend.h"
#include "platform/program_entry.h"

namespace screen {

void ShowModalMessage(const char* text) {
  if (text == nullptr || text[0] == '\0') {
    return;
  }
  // Raised before the call and lowered after it, because the call holds this thread until the box
  // is closed.
  platform::ShowSystemCursor = 1;
  os::GetBackend().ShowMessageBox("", text, os::MessageIcon::Error, os::MessageButtons::Ok);
  platform::ShowSystemCursor = 0;
}

}  // namespace screen
