// The main window and the program's flow.
#include "uninstaller/forms/main_form.h"

#include "os/file_system.h"
#include "uninstaller/engine/progress_text.h"
#include "uninstaller/engine/safe_paths.h"
#include "uninstaller/environment/message_catalogue.h"
#include "uninstaller/forms/summary_form.h"

namespace uninstaller {
namespace {

// Drives the uninstaller from its command line to the end report. FormCreate must succeed first,
// since it leaves the log's absolute path in logFile_; FormActivate then parses that file into
// log_ and, after the question, hands log_ to an UninstallRun. The run calls back through
// ShowPhase and ShowProgress and leaves what failed in failures_, which opens the summary unless
// it is empty. The shared registration is given up last, and not at all when the log is unreadable
// or the user declines.
constexpr int kClientWidth = 394;
constexpr int kClientHeight = 190;
constexpr std::string_view kLogSwitch = "/f:";

}  // namespace

TfmMain::TfmMain(RetirexSetup setup)
    : ui::Form(kMainCaption, kClientWidth, kClientHeight),
      setup_(std::move(setup)),
      registry_(setup_.registryFolder),
      lbZevarName_(this, {6, 8}),
      staticText_(this, {4, 40, 381, 23}),
      stObject_(this, {10, 78, 375, 47}),
      lbJobDone_(this, {2, 144}),
      bevel1_(this, 25),
      progressBar_(this, {10, 172, 371, 12}) {}

bool TfmMain::FormCreate(const std::vector<std::string>& arguments) {
  std::string parameter = arguments.empty() ? std::string() : arguments.front();
  logPath_ =
      parameter.find(kLogSwitch) != std::string::npos ? parameter.substr(kLogSwitch.size()) : "";
  if (logPath_.empty()) {
    ShowNumberedMessage(kMessageNoParameter);
    return false;
  }
  // A relative path is joined to the current folder, so `x/a.log` under `/home` becomes
  // `/home/x/a.log`; reading and removing the log then no longer depend on the current folder.
  logFile_ =
      NormalizePath(logPath_.front() == '/' ? logPath_ : os::CurrentFolder() + "/" + logPath_);
  if (!os::PathExists(logFile_)) {
    ShowNumberedMessage(kMessageMissingFile, logPath_);
    return false;
  }
  return true;
}

void TfmMain::FormActivate(ui::Desktop& desktop) {
  // The flag is set before any message is processed, so an activation during the flow returns
  // here.
  if (started_) {
    return;
  }
  started_ = true;
  desktop_ = &desktop;
  staticText_.SetCaption("Inicializando...");
  desktop.Flush();
  if (!ReadUninstallLog()) {
    ShowNumberedMessage(kMessageBadFile, logPath_);
    return;
  }
  const std::string& product = log_->record.productName;
  if (ShowNumberedMessage(kMessageConfirmUninstall, product) == kAnswerNo) {
    return;
  }
  // The log goes first, so that a second run finds nothing to read.
  if (os::AddOwnerWrite(logFile_)) {
    os::RemoveFile(logFile_);
  }
  lbZevarName_.SetCaption("Retirexalando " + product);
  desktop.ProcessMessages();
  RunUninstall();
  desktop.Flush();
  ShowNumberedMessage(kMessageFinished);
  ReleaseSharedUninstaller();
}

bool TfmMain::ReadUninstallLog() {
  std::string error;
  log_ = uninstaller::ReadUninstallLog(logFile_, &error);
  return log_.has_value();
}

void TfmMain::RunUninstall() {
  desktop_->SetBusyCursor(true);
  // The run reports to this form as its RunObserver, and ShowProgress uses desktop_, so
  // FormActivate stores that pointer first.
  UninstallRun run(*log_, registry_, setup_.places(log_->record.installFolder), *this);
  run.Run(&failures_);
  desktop_->SetBusyCursor(false);
  if (run.registryBusy()) {
    ShowNumberedMessage(kMessageFileInUse, registry_.FilePath());
  }
  if (!failures_.empty()) {
    TfmSumary summary(failures_);
    desktop_->ShowModal(summary);
  }
}

void TfmMain::ReleaseSharedUninstaller() {
  FileVersion version = GetOwnFileVersion();
  // The qualifier selects the namespace's function; without it the member of the same name would
  // hide it.
  uninstaller::ReleaseSharedUninstaller(registry_, setup_.programPath,
                                        FormatFileVersion(version.most, version.least),
                                        setup_.removeProgram);
}

void TfmMain::ShowPhase(const std::string& text) { staticText_.SetCaption(text); }

void TfmMain::ShowProgress(const std::string& object, int64_t done, int64_t total) {
  lbJobDone_.SetCaption(ProgressText(done, total));
  stObject_.SetCaption(object);
  // A total of 0 or less gives no ratio, so the bar stays where it is.
  if (total > 0) {
    progressBar_.SetPosition(ProgressPosition(done, total));
  }
  desktop_->ProcessMessages();
}

}  // namespace uninstaller
