// Choosing the backend.
#include "os/backend.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "os/headless_backend.h"
#include "os/sdl_backend.h"
#include "os/trace.h"

namespace os {
namespace {

// Keeps the one backend of the process and makes it on first use from the environment. GetBackend
// and SetBackend share this pointer, and two helpers put message boxes on stderr and in the trace.
std::unique_ptr<Backend>& Current() {
  static std::unique_ptr<Backend> backend;
  return backend;
}

std::unique_ptr<Backend> MakeBackendFromEnvironment() {
  const char* name = std::getenv("QOR2_BACKEND");
  if (name != nullptr && std::strcmp(name, "headless") == 0) {
    return std::make_unique<HeadlessBackend>();
  }
  // An unset or empty variable means SDL without a word; only an unknown name is reported. The
  // comparison is exact, so "SDL" counts as unknown.
  if (name != nullptr && *name != '\0' && std::strcmp(name, "sdl") != 0) {
    std::fprintf(stderr, "QOR2_BACKEND=%s is unknown; using sdl\n", name);
  }
  return std::make_unique<SdlBackend>();
}

}  // namespace

void WriteMessageToTerminal(const std::string& caption, const std::string& text) {
  // The game's texts come with blank lines around them for a box; a terminal needs none.
  const char* blank = " \t\r\n";
  const size_t first = text.find_first_not_of(blank);
  // Text of blanks alone has no first character to cut from and becomes empty.
  const std::string trimmed =
      first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(blank) - first + 1);
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), trimmed.c_str());
}

void TraceMessageBox(const std::string& caption, const std::string& text) {
  Trace("message " + TraceQuoted(caption) + " " + TraceQuoted(text));
}

Backend& GetBackend() {
  if (!Current()) {
    Current() = MakeBackendFromEnvironment();
  }
  return *Current();
}

// The previous backend is destroyed here, so references from GetBackend must not be kept across
// this call.
void SetBackend(std::unique_ptr<Backend> backend) { Current() = std::move(backend); }

}  // namespace os
