// The trace file and the kept lines.
#include "os/trace.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "os/ticks.h"

namespace os {
namespace {

// One shared record serves all tracing, and the public functions that use it take `lock` first;
// the helpers below expect it held. `configured` says the choice of file has been made, so the
// environment is not consulted again. `file` and `watched` are independent: a line may be written,
// kept, both or neither.
struct TraceState {
  std::mutex lock;
  bool configured = false;
  std::FILE* file = nullptr;
  bool watched = false;
  std::vector<std::string> lines;
};

// Never destroyed: the last lines (the exit status) come while the run-time tears down.
TraceState& State() {
  static TraceState* state = new TraceState;
  return *state;
}

void CloseFile(TraceState& state) {
  if (state.file != nullptr) {
    std::fclose(state.file);
    state.file = nullptr;
  }
}

// Marks the choice as made even when the open fails, so a later Trace does not fall back to the
// environment. An empty path succeeds with no file open.
bool OpenFile(TraceState& state, const std::string& path) {
  CloseFile(state);
  state.configured = true;
  if (path.empty()) {
    return true;
  }
  state.file = std::fopen(path.c_str(), "w");
  return state.file != nullptr;
}

void ConfigureFromEnvironment(TraceState& state) {
  if (state.configured) {
    return;
  }
  const char* path = std::getenv("QOR2_TRACE");
  if (path != nullptr && !OpenFile(state, path)) {
    std::fprintf(stderr, "QOR2_TRACE=%s: the file cannot be written; no trace is kept\n", path);
  }
  state.configured = true;
}

}  // namespace

void Trace(std::string_view event) {
  TraceState& state = State();
  std::lock_guard<std::mutex> hold(state.lock);
  ConfigureFromEnvironment(state);
  if (state.file == nullptr && !state.watched) {
    return;
  }
  // The time is taken under the lock, so lines are stored in the order their times were read.
  const std::string line = std::to_string(TickMs()) + " " + std::string(event);
  if (state.file != nullptr) {
    std::fprintf(state.file, "%s\n", line.c_str());
    std::fflush(state.file);  // a run that ends abruptly still leaves what it traced
  }
  if (state.watched) {
    state.lines.push_back(line);
  }
}

std::string TraceQuoted(std::string_view text) {
  std::string quoted = "\"";
  for (char c : text) {
    switch (c) {
      case '\\':
        quoted += "\\\\";
        break;
      case '"':
        quoted += "\\\"";
        break;
      case '\n':
        quoted += "\\n";
        break;
      case '\r':
        quoted += "\\r";
        break;
      default:
        quoted += c;
    }
  }
  return quoted + "\"";
}

void WatchTrace() {
  TraceState& state = State();
  std::lock_guard<std::mutex> hold(state.lock);
  state.watched = true;
}

size_t FindTraceLine(size_t from, std::string_view text) {
  TraceState& state = State();
  std::lock_guard<std::mutex> hold(state.lock);
  for (size_t i = from; i < state.lines.size(); ++i) {
    if (state.lines[i].find(text) != std::string::npos) {
      // Index i counts from 0, so i + 1 also serves as the `from` that resumes after this line: a
      // match at index 4 answers 5, and the next search starts at index 5.
      return i + 1;
    }
  }
  return 0;
}

bool SetTraceFile(const std::string& path) {
  TraceState& state = State();
  std::lock_guard<std::mutex> hold(state.lock);
  return OpenFile(state, path);
}

}  // namespace os
