// Error reports of the text-structure reader.
#include "core/text_report.h"

#include <algorithm>
#include <cstdio>

#include "platform/program_entry.h"
#include "platform/screen.h"
#include "platform/window_manager.h"

namespace core {

namespace {

// Builds the text of a reader error and passes it to whichever handler is installed.
// ReportTextFatal and ReportTextWarning call through these two pointers, which start at the
// defaults and do not become null, because the setters swap null for the default.
TextReportHandler fatalHandler = DefaultTextFatalHandler;
TextReportHandler warningHandler = DefaultTextWarningHandler;

}  // namespace

std::string FormatTextError(const char* message, const RefString& lineText, int32_t line, int16_t column) {
  char heading[80];
  std::snprintf(heading, sizeof heading, "Error in line %li, column %i:\n", static_cast<long>(line), column);
  std::string text(lineText.Text(), static_cast<size_t>(lineText.Length()));
  std::string report = heading;
  report += text;
  if (text.empty() || text.back() != '\n') report += '\n';
  report += message;
  report += '\n';
  size_t visible = text.size() - (!text.empty() && text.back() == '\n' ? 1 : 0);
  // Column 5 of the line "abc = x" gives 4 stars and so "****= x"; column 0 gives none, and a
  // column past the end stops at visible, which keeps the line end.
  size_t stars = std::min<size_t>(static_cast<size_t>(std::max<int>(column - 1, 0)), visible);
  report += std::string(stars, '*');
  report += text.substr(stars);
  return report;
}

TextReportHandler SetTextFatalHandler(TextReportHandler handler) {
  TextReportHandler old = fatalHandler;
  fatalHandler = handler != nullptr ? handler : DefaultTextFatalHandler;
  return old;
}

TextReportHandler SetTextWarningHandler(TextReportHandler handler) {
  TextReportHandler old = warningHandler;
  warningHandler = handler != nullptr ? handler : DefaultTextWarningHandler;
  return old;
}

void DefaultTextFatalHandler(const char* report) {
  platform::RunQuitRoutines();  // the background thread stops before the window system goes
  platform::WindowSystemExit();
  platform::ScreenRelease();
  std::fputs(report, stdout);
  std::fputc('\n', stdout);
  // Flushed here so that the report is out before ExitProgram ends the process.
  std::fflush(stdout);
  platform::ExitProgram(10);
}

void DefaultTextWarningHandler(const char* report) {
  std::fputs(report, stderr);
  std::fputc('\n', stderr);
}

// The handler gets the string's own buffer, so one that keeps the text past the call must copy it.
void ReportTextFatal(const std::string& report) { fatalHandler(report.c_str()); }

void ReportTextWarning(const std::string& report) { warningHandler(report.c_str()); }

}  // namespace core
