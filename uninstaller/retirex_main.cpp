// retirex, the uninstaller: "retirex /f:LOG" removes the installation that the install log LOG
// describes.
#include <string>
#include <vector>

#include "uninstaller/program/retirex_program.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  return uninstaller::RunRetirex(arguments, uninstaller::StandardSetup());
}
