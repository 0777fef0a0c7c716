// The removal run, apart from any window: files, folders, host folders, shortcuts, shortcut
// folders and registry keys, in that order, with what could not be removed gathered in the
// failure list and the progress reported to an observer.
//
// Nothing outside what the log may name is touched, whatever the log says: logged folders must be
// relative and stay inside the installation folder, a file name must name one entry of its
// folder (no separator, no drive, no ".."), no link on the way is followed, shortcuts are removed
// only below the shortcut base folder and that only below an allowed root, the climbs up parent
// folders stop at the root, the home folder and folders of fewer than two parts, only empty
// folders are removed, and no registry root or first-level key is deleted. Whatever is refused is
// listed under its header, as logged and without a retry object, and the run goes on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "uninstaller/engine/failure_list.h"
#include "uninstaller/log/uninstall_log.h"
#include "uninstaller/registry/registry_store.h"

namespace uninstaller {

// Where a logged uninstall key lives: the installer writes it under this key.
constexpr std::string_view kUninstallKeys =
    "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

// The phase texts.
constexpr const char* kPhaseFiles = "Destruindo arquivos...";
constexpr const char* kPhaseFolders = "Destruindo pastas...";
constexpr const char* kPhaseHostFolders = "Destruindo pastas hospedeiras...";
constexpr const char* kPhaseShortcuts = "Destruindo atalhos...";
constexpr const char* kPhaseShortcutFolders = "Destruindo pastas de atalhos...";
constexpr const char* kPhaseRegistry = "Destruindo registros...";

struct UninstallPlaces {
  // Folders below which a shortcut base folder may lie: the desktop's applications folder, the
  // user's desktop, the installation folder. Normalised absolute paths.
  std::vector<std::string> shortcutRoots;
  std::string homeFolder;
};

// The standard places of this user: $XDG_DATA_HOME/applications (by default
// ~/.local/share/applications), $XDG_DESKTOP_DIR (by default ~/Desktop) and the installation
// folder; the home folder from $HOME.
UninstallPlaces UserPlaces(const std::string& installFolder);

class RunObserver {
 public:
  virtual ~RunObserver() = default;
  virtual void ShowPhase(const std::string& text) = 0;
  // The object being handled and the bytes processed so far of the total.
  virtual void ShowProgress(const std::string& object, int64_t done, int64_t total) = 0;
};

class UninstallRun {
 public:
  // The log's installation folder must be an absolute path.
  UninstallRun(const UninstallLog& log, RegistryStore& registry, UninstallPlaces places,
               RunObserver& observer);

  // Empties the failure list, removes everything, and leaves in the list what stayed.
  void Run(FailureList* failures);

  // Another program held the registry for the whole of a change's wait: the keys still to go
  // were listed without waiting again.
  bool registryBusy() const { return registryBusy_; }

 private:
  void Progress(const std::string& object);
  void RemoveFiles();
  void RemoveFolders();
  void RemoveHostFolders();
  void RemoveShortcuts();
  void RemoveShortcutBaseFolders();
  void RemoveRegistryKeys();
  // The native path of a logged folder text inside the installation folder; empty when refused.
  std::string LoggedFolder(const std::string& folderText) const;
  // Removes an empty folder met on a climb; false when the climb must stop there.
  bool ClimbStep(const std::string& folder);
  // Deletes a registry key without subkeys; the outcome for the climb of key specs.
  enum class KeyOutcome { Missing, HasSubkeys, Deleted, Failed, Busy };
  KeyOutcome DeleteKey(const std::string& key);

  const UninstallLog& log_;
  RegistryStore& registry_;
  UninstallPlaces places_;
  RunObserver& observer_;
  FailureList* failures_ = nullptr;
  std::string installFolder_;  // normalised
  std::string shortcutBase_;   // normalised, empty for none
  std::string shortcutRoot_;   // the allowed root holding the base; empty when there is none
  int64_t done_ = 0;
  bool registryBusy_ = false;
};

}  // namespace uninstaller
