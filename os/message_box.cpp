// The buttons of a message box.
#include "os/message_box.h"

namespace os {

// Turns the kind of box into its buttons, each with its word, its answer and the keys that press
// it. PreselectedAnswer searches that same list for the Enter button, so the two agree.
std::vector<MessageBoxButton> MessageBoxButtonsOf(MessageButtons buttons,
                                                  MessageDefault defaultButton,
                                                  const MessageButtonWords& words) {
  if (buttons == MessageButtons::Ok) {
    return {{words.ok, MessageAnswer::Ok, true, true}};
  }
  const bool yesNo = buttons == MessageButtons::YesNo;
  const bool secondIsDefault = defaultButton == MessageDefault::Second;
  // OkCancel with Second preselected gives an OK that neither key presses and a Cancel that both
  // Enter and Escape press.
  return {{yesNo ? words.yes : words.ok, yesNo ? MessageAnswer::Yes : MessageAnswer::Ok,
           !secondIsDefault, false},
          {yesNo ? words.no : words.cancel, yesNo ? MessageAnswer::No : MessageAnswer::Cancel,
           secondIsDefault, true}};
}

MessageAnswer PreselectedAnswer(MessageButtons buttons, MessageDefault defaultButton) {
  for (const MessageBoxButton& button : MessageBoxButtonsOf(buttons, defaultButton, {})) {
    if (button.enterPresses) {
      return button.answer;
    }
  }
  return MessageAnswer::Ok;
}

}  // namespace os
