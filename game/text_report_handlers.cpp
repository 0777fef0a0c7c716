// The game's text-report handlers.
#include "game/text_report_handlers.h"

#include "core/text_report.h"
#include "game/background_thread.h"
#include "screen/messages/show_message.h"

namespace game {
namespace {

// The background thread moves the cursor and blits it: it stops before the screen goes.
[[noreturn]] void ReportFatal(const char* report) {
  StopBackgroundThread();
  core::DefaultTextFatalHandler(report);
}

void ReportWarning(const char* report) {
  core::DefaultTextWarningHandler(report);
  screen::ShowMessage(report, true, false, false);
}

}  // namespace

void InstallTextReportHandlers() {
  core::SetTextFatalHandler(ReportFatal);
  core::SetTextWarningHandler(ReportWarning);
}

}  // namespace game
