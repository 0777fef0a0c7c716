// The shared registration.
//
// The old uninstaller matched its path case-insensitively and left a "command.com /c del" command
// to run at the next start. Here paths are compared exactly after resolving links (another file
// may differ only in case), and no command is ever written: the running program can remove its
// own file at once, and RunOnce only holds the path while that is pending.
#include "uninstaller/registry/shared_registration.h"

#include "os/file_system.h"

namespace uninstaller {
namespace {

constexpr std::string_view kAppPath = "AppPath";
constexpr std::string_view kAppsServed = "AppsServed";

std::string FirstFreeDeleteName(const RegistryTree& tree) {
  std::string name = "Delete";
  for (int number = 0; tree.ValueExists(kRunOnceKey, name); ++number) {
    name = "Delete" + std::to_string(number);
  }
  return name;
}

}  // namespace

std::string SharedUninstallerKey(std::string_view version) {
  return std::string(kSharedUninstallerKey) + "\\" + std::string(version);
}

std::string ReadSharedUninstallerPath(const RegistryStore& store, std::string_view version) {
  RegistryTree tree;
  if (!store.Load(&tree)) {
    return {};
  }
  std::optional<std::string> path = tree.ReadString(SharedUninstallerKey(version), kAppPath);
  return path && os::PathExists(*path) ? *path : std::string();
}

int32_t DecrementAppsServed(RegistryStore& store, std::string_view version) {
  int32_t count = -1;
  bool changed = store.Change([&](RegistryTree& tree) {
    std::string key = SharedUninstallerKey(version);
    std::optional<int32_t> served = tree.ReadInteger(key, kAppsServed);
    if (!served) {
      return false;
    }
    count = *served - 1;
    return tree.WriteInteger(key, kAppsServed, count);
  });
  return changed ? count : -1;
}

bool DeleteSharedUninstallerKey(RegistryStore& store, std::string_view version) {
  return store.Change([&](RegistryTree& tree) {
    if (!tree.DeleteKey(SharedUninstallerKey(version))) {
      return false;
    }
    if (tree.KeyExists(kSharedUninstallerKey) && !tree.HasSubkeys(kSharedUninstallerKey)) {
      tree.DeleteKey(kSharedUninstallerKey);
    }
    return true;
  });
}

void ReleaseSharedUninstaller(RegistryStore& store, const std::string& programPath,
                              std::string_view version, const RemoveProgramFile& removeProgram) {
  std::string registered = ReadSharedUninstallerPath(store, version);
  std::string self = os::ResolvedPath(programPath);
  if (registered.empty() || self.empty() || os::ResolvedPath(registered) != self) {
    return;
  }
  if (DecrementAppsServed(store, version) != 0 || !DeleteSharedUninstallerKey(store, version)) {
    return;
  }
  std::string noted;
  bool isNoted = store.Change([&](RegistryTree& tree) {
    if (!tree.KeyExists(kRunOnceKey)) {
      return false;
    }
    noted = FirstFreeDeleteName(tree);
    return tree.WriteString(kRunOnceKey, noted, self);
  });
  if (removeProgram(self) && isNoted) {
    store.Change([&](RegistryTree& tree) { return tree.DeleteValue(kRunOnceKey, noted); });
  }
}

}  // namespace uninstaller
