// The uninstaller's main window and its flow: it takes the log named on the command line, asks
// before anything is removed, deletes the log, runs the removal while it shows the progress,
// shows the summary when anything stayed, reports the end, and gives up the uninstaller's shared
// registration.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "uninstaller/engine/failure_list.h"
#include "uninstaller/engine/uninstall_run.h"
#include "uninstaller/log/uninstall_log.h"
#include "uninstaller/registry/file_version.h"
#include "uninstaller/registry/shared_registration.h"
#include "uninstaller/ui/bevel.h"
#include "uninstaller/ui/desktop.h"
#include "uninstaller/ui/form.h"
#include "uninstaller/ui/progress_bar.h"
#include "uninstaller/ui/text_controls.h"

namespace uninstaller {

// The application's title and the window's caption.
constexpr const char* kApplicationTitle = "Ravurovideved Velquist";
constexpr const char* kMainCaption = "Ravurovideved Velquist v1.0";

// What the program needs from outside, so that tests can put their own in its place.
struct RetirexSetup {
  std::string programPath;     // the running program's file, for the shared registration
  std::string registryFolder;  // of the registry store
  RemoveProgramFile removeProgram;
  // The places of the user's shortcuts and home folder for an installation folder.
  std::function<UninstallPlaces(const std::string& installFolder)> places;
};

class TfmMain : public ui::Form, private RunObserver {
 public:
  explicit TfmMain(RetirexSetup setup);

  // Takes the log path from the first argument ("/f:" and the path). False, after message 0 for
  // no path or message 3 for a path that does not exist, when the program must end at once.
  bool FormCreate(const std::vector<std::string>& arguments);
  // The flow, once: read the log, ask, remove, summarise, report, release.
  void FormActivate(ui::Desktop& desktop);

  const std::string& logPath() const { return logPath_; }
  const FailureList& failures() const { return failures_; }
  const ui::Label& lbZevarName() const { return lbZevarName_; }
  const ui::StaticText& statusText() const { return staticText_; }
  const ui::ProgressBar& progressBar() const { return progressBar_; }

 private:
  bool ReadUninstallLog();
  void RunUninstall();
  void ReleaseSharedUninstaller();
  void ShowPhase(const std::string& text) override;
  void ShowProgress(const std::string& object, int64_t done, int64_t total) override;

  RetirexSetup setup_;
  ui::Desktop* desktop_ = nullptr;
  bool started_ = false;
  std::string logPath_;      // as given
  std::string logFile_;      // absolute and normalised
  std::optional<UninstallLog> log_;
  FailureList failures_;
  RegistryStore registry_;

  ui::Label lbZevarName_;
  ui::StaticText staticText_;
  ui::StaticText stObject_;
  ui::Label lbJobDone_;
  ui::Bevel bevel1_;
  ui::ProgressBar progressBar_;
};

}  // namespace uninstaller
