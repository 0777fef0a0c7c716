// The registry file under its lock.
#include "uninstaller/registry/registry_store.h"

#include <cstdlib>

#include "os/file_system.h"
#include "os/locked_file.h"
#include "os/whole_file.h"

namespace uninstaller {
namespace {

// Finds the registry's folder, reads its file into a RegistryTree, and changes it under a separate
// lock file. Readers lock the registry file itself, while a change holds "registry.lock" from
// before its load until after its write. An unset and an empty environment variable count alike.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

}  // namespace

std::string RegistryStore::DefaultFolder() {
  std::string folder = Environment("QOR2_REGISTRY_DIR");
  if (!folder.empty()) {
    return folder;
  }
  std::string config = Environment("XDG_CONFIG_HOME");
  if (config.empty()) {
    config = Environment("HOME") + "/.config";
  }
  return config + "/qor2-registry";
}

bool RegistryStore::Load(RegistryTree* tree) const {
  if (!os::PathExists(FilePath())) {
    *tree = RegistryTree();
    return true;
  }
  std::vector<uint8_t> bytes;
  if (os::ReadFileUnderSharedLock(FilePath(), kMaxRegistryBytes, &bytes) !=
      os::LockedReadResult::Ok) {
    return false;
  }
  std::string error;
  // The tree handed in is assigned only after parsing succeeds, so a damaged file leaves the
  // caller's tree as it was.
  std::optional<RegistryTree> loaded = RegistryTree::FromText(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &error);
  if (!loaded) {
    return false;
  }
  *tree = std::move(*loaded);
  return true;
}

bool RegistryStore::Change(const std::function<bool(RegistryTree&)>& edit, bool* busy) {
  if (busy != nullptr) {
    *busy = false;
  }
  os::FileLock lock;
  // The folder must exist first, because the lock file is created inside it.
  if (!os::MakeFolders(folder_)) {
    return false;
  }
  // Locking the registry file instead would not do: each write replaces that file.
  os::LockResult locked = lock.Lock(folder_ + "/registry.lock", kLockWaitMs);
  if (locked != os::LockResult::Taken) {
    if (busy != nullptr) {
      *busy = locked == os::LockResult::Busy;
    }
    return false;
  }
  RegistryTree tree;
  if (!Load(&tree) || !edit(tree)) {
    return false;
  }
  return os::ReplaceFile(FilePath(), tree.ToText());
}

}  // namespace uninstaller
