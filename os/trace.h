// The run's trace, for checking a whole-program run from a script: one line per event such a
// check needs (a message box, a picture shown, a file saved, the exit status, ...), written as
// "<ms> <event> <details>" to the file that QOR2_TRACE names, the time from the tick counter.
// Lines are also kept for readers that wait for one (the input script) once one watches.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace os {

// Writes a line when a trace file is open, and keeps it while the trace is watched; nothing
// otherwise. Any thread. The file is opened (emptied) on first use from QOR2_TRACE.
void Trace(std::string_view event);

// A text as one word of a trace line: in double quotes, with backslash, the quote and the line
// breaks written as \\, \", \n and \r.
std::string TraceQuoted(std::string_view text);

// Keeps every line traced from now on, for FindTraceLine.
void WatchTrace();
// The position after the first kept line at `from` or later that contains `text`; 0 when there
// is none yet. Positions count the kept lines from 1.
size_t FindTraceLine(size_t from, std::string_view text);

// Writes the trace to `path` from now on in place of QOR2_TRACE's file (tests); empty closes it.
// False when the file cannot be made.
bool SetTraceFile(const std::string& path);

}  // namespace os
