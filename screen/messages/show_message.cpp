// ShowMessage and AddMessageLogEntry.
#include "screen/messages/show_message.h"

#include <string>

#include "os/trace.h"
#include "screen/message_logs.h"
#include "screen/messages/dialog_menu.h"
#include "screen/messages/message_box.h"
#include "screen/messages/system_box.h"
#include "screen/mouse_queue.h"
#include "world/unit.h"

namespace screen {

void ShowMessage(const char* text, bool modal, bool centred, bool log) {
  // The null test has to come first, because text[0] may only be read from a real string.
  if (text == nullptr || text[0] == '\0') {
    return;
  }
  // A scripted run follows what the players were told.
  os::Trace(std::string(modal ? "show-modal " : "show ") + os::TraceQuoted(text));
  if (log) {
    // The entry is written before the text is shown, so a modal message is already in the log
    // while its dialog waits for the player.
    AppendMessageLogEntry({kScreenMessageIcon, text, core::SmartPointer(), 0, 0});
  }
  if (!modal) {
    ShowMessageBox(text);
  } else if (!GameWindowExists()) {
    // The dialog opens over the game window's pixels, so this test must precede DialogMenu.
    ShowSystemBox(text, os::MessageIcon::Error, os::MessageButtons::Ok);
  } else {
    DialogMenu(text, centred).Run();
    // Clicks queued while the dialog was open would otherwise reach the game screen afterwards as
    // if they were meant for it.
    ClearMouseQueue();
  }
}

void ShowMessage(const char* text, int /*kind*/, int modal, int style, int log) {
  ShowMessage(text, modal != 0, style != 0, log != 0);
}

void AddMessageLogEntry(const char* text, world::UNITINFO* unit, uint32_t square) {
  if (text == nullptr || text[0] == '\0') {
    return;
  }
  AppendMessageLogEntry({-1, text, core::SmartPointer(unit), square, 1});
  ShowMessageBox(text);
}

}  // namespace screen
