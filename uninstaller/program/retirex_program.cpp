// The program.
#include "uninstaller/program/retirex_program.h"

#include <cstdio>

#include "os/file_system.h"
#include "os/process.h"
#include "uninstaller/environment/screen_metrics.h"

namespace uninstaller {

// Assembles the real surroundings of the program and runs the main form on them. RunRetirex takes
// the setup as a parameter, measures the screen, lets FormCreate check the arguments, and only
// then opens the desktop and starts the flow.
RetirexSetup StandardSetup() {
  RetirexSetup setup;
  setup.programPath = os::ModuleFileName();
  setup.registryFolder = RegistryStore::DefaultFolder();
  setup.removeProgram = [](const std::string& path) { return os::RemoveFile(path); };
  setup.places = UserPlaces;
  return setup;
}

int RunRetirex(const std::vector<std::string>& arguments, RetirexSetup setup) {
  os::Backend& backend = os::GetBackend();
  // The program path is read here because the setup is moved into the form next.
  CurrentScreenMetrics() =
      InitScreenMetrics(backend, setup.programPath, ui::Desktop::kWidth, ui::Desktop::kHeight, 16);
  TfmMain main(std::move(setup));
  // An unusable log path ends the program with 0.
  if (!main.FormCreate(arguments)) {
    return 0;
  }
  ui::Desktop desktop(backend);
  if (!desktop.Open(kApplicationTitle)) {
    std::fprintf(stderr, "retirex: no window can be opened\n");
    return 1;
  }
  desktop.Show(main);
  main.FormActivate(desktop);
  desktop.Hide(main);
  return 0;
}

}  // namespace uninstaller
