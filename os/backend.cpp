// Choosing the backend.
#include "os/backend.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "os/headless_backend.h"
#include "os/sdl_backend.h"

namespace os {
namespace {

std::unique_ptr<Backend>& Current() {
  static std::unique_ptr<Backend> backend;
  return backend;
}

std::unique_ptr<Backend> MakeBackendFromEnvironment() {
  const char* name = std::getenv("QOR2_BACKEND");
  if (name != nullptr && std::strcmp(name, "headless") == 0) {
    return std::make_unique<HeadlessBackend>();
  }
  if (name != nullptr && *name != '\0' && std::strcmp(name, "sdl") != 0) {
    std::fprintf(stderr, "QOR2_BACKEND=%s is unknown; using sdl\n", name);
  }
  return std::make_unique<SdlBackend>();
}

}  // namespace

Backend& GetBackend() {
  if (!Current()) {
    Current() = MakeBackendFromEnvironment();
  }
  return *Current();
}

void SetBackend(std::unique_ptr<Backend> backend) { Current() = std::move(backend); }

}  // namespace os
