// Message boxes as every backend lays them out: the kinds of box, the words on their buttons (the
// game speaks English; a program in another language passes its own) and what each button answers.
#pragma once

#include <string>
#include <vector>

namespace os {

enum class MessageIcon { Error, Warning, Information, Question };
enum class MessageButtons { Ok, OkCancel, YesNo };
enum class MessageAnswer { Ok, Cancel, Yes, No };
// The button that Enter presses: the first (OK, Yes) or the second (Cancel, No).
enum class MessageDefault { First, Second };

struct MessageButtonWords {
  std::string ok = "OK";
  std::string cancel = "Cancel";
  std::string yes = "Yes";
  std::string no = "No";
};

struct MessageBoxButton {
  std::string text;
  MessageAnswer answer;
  bool enterPresses;
  bool escapePresses;
};

// The box's buttons from the first to the last. Escape presses the last (OK on a box of OK alone);
// Enter presses the preselected one, which is always the first on a box of OK alone.
std::vector<MessageBoxButton> MessageBoxButtonsOf(MessageButtons buttons,
                                                  MessageDefault defaultButton,
                                                  const MessageButtonWords& words);

// The answer of the button that Enter presses.
MessageAnswer PreselectedAnswer(MessageButtons buttons, MessageDefault defaultButton);

}  // namespace os
