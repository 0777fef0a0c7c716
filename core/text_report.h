// Error reports of the text-structure reader and where they go. Fatal errors end the program with
// exit code 10 after the window system is shut down; warnings are shown and reading goes on. Both
// pass through replaceable handlers so that tests and the fuzz target can watch them.
#pragma once

#include <cstdint>
#include <string>

#include "core/ref_string.h"

namespace core {

// "Error in line L, column C:", the line, the message, and the line again with its first
// column - 1 characters replaced by '*', so that the marker ends right before the fault.
std::string FormatTextError(const char* message, const RefString& lineText, int32_t line, int16_t column);

using TextReportHandler = void (*)(const char* report);

// Each answers the handler it replaces; null puts the default back. A fatal handler that returns
// (as test handlers do) leaves the reader stopped: it reads nothing more.
TextReportHandler SetTextFatalHandler(TextReportHandler handler);
TextReportHandler SetTextWarningHandler(TextReportHandler handler);

// Shuts the window system down and restores the display, writes the report to standard output and
// ends the program with exit code 10. Game flow, which owns the background thread, installs a
// handler that stops that thread first and then calls this one.
[[noreturn]] void DefaultTextFatalHandler(const char* report);
// Writes the report to standard error; the game screen installs its message box in its place.
void DefaultTextWarningHandler(const char* report);

void ReportTextFatal(const std::string& report);
void ReportTextWarning(const std::string& report);

}  // namespace core
