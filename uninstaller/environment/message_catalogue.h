// The numbered message boxes through which the uninstaller asks every question and makes every
// report, and the display names of the registry's root keys.
#pragma once

#include <string>
#include <string_view>

#include "os/backend.h"

namespace uninstaller {

// The answers as the callers compare them: the old system's button numbers.
constexpr int kAnswerOk = 1;
constexpr int kAnswerCancel = 2;
constexpr int kAnswerYes = 6;
constexpr int kAnswerNo = 7;

// The numbers the uninstaller itself shows.
constexpr int kMessageNoParameter = 0;
constexpr int kMessageMissingFile = 3;
constexpr int kMessageBadFile = 6;
constexpr int kMessageFileInUse = 21;
constexpr int kMessageConfirmUninstall = 36;
constexpr int kMessageFinished = 41;
constexpr int kMessageDeleteFolder = 42;
constexpr int kMessageDeleteFile = 43;

struct NumberedMessageBox {
  std::string caption;
  std::string text;
  os::MessageIcon icon = os::MessageIcon::Information;
  os::MessageButtons buttons = os::MessageButtons::Ok;
  os::MessageDefault defaultButton = os::MessageDefault::First;
};

// The catalogue's box for `number`, with `argument` put into the text as it is (it is never read
// as a format). An unknown number gives an empty caption and text with OK alone.
NumberedMessageBox NumberedMessage(int number, std::string_view argument);

// Shows the box, its buttons in the uninstaller's words ("Sim", "Não", "OK", "Cancelar"), and
// answers the button pressed as kAnswerOk, kAnswerCancel, kAnswerYes or kAnswerNo.
int ShowNumberedMessage(int number, std::string_view argument = {});

// "HKEY_CLASSES_ROOT" to "HKEY_DYN_DATA" for the indexes 0 to 6; empty for any other.
std::string_view RootKeyName(int index);

}  // namespace uninstaller
