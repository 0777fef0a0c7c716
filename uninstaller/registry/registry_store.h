// The registry on disk, in place of the old system's: one text file "registry.ini" (format in
// registry_tree.h) in the folder $QOR2_REGISTRY_DIR names, by default "qor2-registry" in the
// user's configuration folder. Every change is one read-modify-write cycle under an exclusive
// lock on "registry.lock" beside it, written through a temporary file renamed over the old one,
// so concurrent uninstallers never lose each other's changes and a crash never leaves half a file.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "uninstaller/registry/registry_tree.h"

namespace uninstaller {

class RegistryStore {
 public:
  explicit RegistryStore(std::string folder) : folder_(std::move(folder)) {}

  // $QOR2_REGISTRY_DIR, else $XDG_CONFIG_HOME/qor2-registry, else $HOME/.config/qor2-registry.
  static std::string DefaultFolder();

  const std::string& folder() const { return folder_; }
  std::string FilePath() const { return folder_ + "/registry.ini"; }

  // The registry as it stands; a missing file is an empty registry. False when the file cannot
  // be read or is damaged.
  bool Load(RegistryTree* tree) const;
  // How long a change waits for another program's change to end before it gives up.
  static constexpr uint32_t kLockWaitMs = 5000;

  // Loads the registry under the lock and hands it to `edit`; when that answers true, the
  // changed registry is written back before the lock is let go. False when the lock stayed taken
  // for kLockWaitMs (then `busy`, when given, is set), the registry cannot be loaded (a damaged
  // file is never overwritten), the edit answers false, or the writing fails.
  bool Change(const std::function<bool(RegistryTree&)>& edit, bool* busy = nullptr);

 private:
  std::string folder_;
};

}  // namespace uninstaller
