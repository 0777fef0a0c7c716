// The removal run.
#include "uninstaller/engine/uninstall_run.h"

#include <cstdlib>

#include "os/file_system.h"
#include "uninstaller/engine/safe_paths.h"
#include "uninstaller/environment/log_paths.h"
#include "uninstaller/environment/message_catalogue.h"

namespace uninstaller {
namespace {

// As the uninstall key is shown and listed.
constexpr std::string_view kUninstallKeyText =
    "HKEY_LOCAL_MACHINE\\\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

// An unset variable and an empty one come out alike, so the callers' empty() test covers both.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

// A key path from a log key spec: the separators at either end dropped, as the store names keys.
std::string TrimBackslashes(std::string_view path) {
  while (!path.empty() && path.front() == '\\') {
    path.remove_prefix(1);
  }
  while (!path.empty() && path.back() == '\\') {
    path.remove_suffix(1);
  }
  return std::string(path);
}

}  // namespace

// Without HOME there are no defaults: only the variables that are set, and the installation
// folder, can become roots.
UninstallPlaces UserPlaces(const std::string& installFolder) {
  std::string home = Environment("HOME");
  std::string data = Environment("XDG_DATA_HOME");
  std::string desktop = Environment("XDG_DESKTOP_DIR");
  UninstallPlaces places;
  places.homeFolder = home.empty() ? std::string() : NormalizePath(home);
  if (data.empty() && !home.empty()) {
    data = home + "/.local/share";
  }
  if (desktop.empty() && !home.empty()) {
    desktop = home + "/Desktop";
  }
  // An empty data folder must stay empty here; with "/applications" added it would look like an
  // absolute path and be taken as a root.
  for (const std::string& root :
       {data.empty() ? data : data + "/applications", desktop, installFolder}) {
    if (!root.empty() && root.front() == '/') {
      places.shortcutRoots.push_back(NormalizePath(root));
    }
  }
  return places;
}

// The log, the registry store and the observer are held by reference and must outlive the run;
// only the places are moved in.
UninstallRun::UninstallRun(const UninstallLog& log, RegistryStore& registry, UninstallPlaces places,
                           RunObserver& observer)
    : log_(log), registry_(registry), places_(std::move(places)), observer_(observer) {
  installFolder_ = NormalizePath(log.record.installFolder);
  if (!log.record.shortcutBaseFolder.empty()) {
    shortcutBase_ = NormalizePath(NativeFromLogPath(log.record.shortcutBaseFolder));
  }
  // The first root strictly above the base wins. A base that equals a root, is a link or is
  // reached through one matches none, and the empty shortcutRoot_ then makes the shortcut steps
  // refuse everything.
  for (const std::string& root : places_.shortcutRoots) {
    if (IsInside(root, shortcutBase_) && !HasLinkBelow(root, shortcutBase_) &&
        os::KindOfPath(shortcutBase_) != os::PathKind::Link) {
      shortcutRoot_ = root;
      break;
    }
  }
}

// The order matters because only empty folders can be removed: files go before their folders, the
// logged folders before the installation folder and its parents, and shortcuts before their
// folders. The list must stay valid during the call, as the steps write to it through failures_.
void UninstallRun::Run(FailureList* failures) {
  failures_ = failures;
  failures_->Clear();
  done_ = 0;
  registryBusy_ = false;
  RemoveFiles();
  RemoveFolders();
  RemoveHostFolders();
  RemoveShortcuts();
  RemoveShortcutBaseFolders();
  RemoveRegistryKeys();
  failures_->RemoveEmptyLastHeader();
}

void UninstallRun::Progress(const std::string& object) {
  observer_.ShowProgress(object, done_, log_.record.totalBytes);
}

std::string UninstallRun::LoggedFolder(const std::string& folderText) const {
  if (!IsPlainRelative(folderText)) {
    return {};
  }
  // An empty text gives the installation folder itself, which is accepted so that files lying
  // directly in it can be found. The containment test is made on the normalised result, after the
  // raw text has passed.
  std::string folder = NormalizePath(installFolder_ + "/" + NativeFromLogPath(folderText));
  return folder == installFolder_ || IsInside(installFolder_, folder) ? folder : std::string();
}

void UninstallRun::RemoveFiles() {
  observer_.ShowPhase(kPhaseFiles);
  failures_->AddHeader(FailureSection::Files);
  // Folder k owns file group k; the shorter of the two lists sets the limit, so an uneven log
  // cannot index past either.
  for (size_t k = 0; k < log_.folders.size() && k < log_.fileGroups.size(); ++k) {
    std::string folder = LoggedFolder(log_.folders[k].path);
    for (const TZData& file : log_.fileGroups[k]) {
      // The size is counted before any check, so refused, missing and failed files move the bar as
      // well.
      done_ += file.size;
      Progress(file.name);
      std::string logged = JoinPath(StripTrailingBackslash(log_.folders[k].path), file.name);
      // With a refused folder this becomes "/name"; folder.empty() in the next test keeps that
      // path from ever being used.
      std::string path = NormalizePath(folder + "/" + file.name);
      bool refused = folder.empty() || !IsPlainName(file.name) || !IsInside(installFolder_, path) ||
                     HasLinkBelow(installFolder_, path);
      if (refused) {
        failures_->AddItem(folder.empty() ? NativeFromLogPath(logged) : folder + "/" + file.name,
                           std::nullopt);
        continue;
      }
      os::PathKind kind = os::KindOfPath(path);
      // A file that is already gone is no failure.
      if (kind == os::PathKind::Missing) {
        continue;
      }
      if (kind == os::PathKind::Folder || kind == os::PathKind::Other) {
        failures_->AddItem(path, std::nullopt);
        continue;
      }
      // A date that differs from the logged one means this is not the file as logged, and it
      // stays. The tests short-circuit, so such a file does not even have its write permission
      // changed.
      bool sameDate = os::DosFileAge(path) == static_cast<uint32_t>(file.date);
      if (!sameDate || !os::AddOwnerWrite(path) || !os::RemoveFile(path)) {
        failures_->AddItem(path, kFailFile);
      }
    }
  }
}

void UninstallRun::RemoveFolders() {
  failures_->AddHeader(FailureSection::Folders);
  observer_.ShowPhase(kPhaseFolders);
  // Runs from the last entry down to index 1, so a subfolder logged after its parent goes first.
  // Entry 0 is left out, and an empty list ends the loop at once.
  for (size_t k = log_.folders.size(); k-- > 1;) {
    const std::string& text = log_.folders[k].path;
    Progress(text);
    std::string folder = LoggedFolder(text);
    // The installation folder is refused here, even if a later entry names it; RemoveHostFolders
    // deals with it.
    if (folder.empty() || folder == installFolder_ || HasLinkBelow(installFolder_, folder) ||
        os::KindOfPath(folder) == os::PathKind::Link) {
      failures_->AddItem(folder.empty() ? NativeFromLogPath(text) : folder, std::nullopt);
      continue;
    }
    if (os::KindOfPath(folder) == os::PathKind::Folder && !os::RemoveEmptyFolder(folder)) {
      failures_->AddItem(folder, kFailFolder);
    }
  }
}

// True means "try the parent next", not "removed": a missing folder and one that could not be
// removed both let the climb go on. Only a stop folder or a link ends it.
bool UninstallRun::ClimbStep(const std::string& folder) {
  Progress(folder);
  os::PathKind kind = os::KindOfPath(folder);
  if (kind == os::PathKind::Missing) {
    return true;
  }
  if (IsClimbStop(folder, places_.homeFolder) || kind == os::PathKind::Link) {
    failures_->AddItem(folder, std::nullopt);
    return false;
  }
  if (kind == os::PathKind::Folder && !os::RemoveEmptyFolder(folder)) {
    failures_->AddItem(folder, kFailFolder);
  }
  return true;
}

void UninstallRun::RemoveHostFolders() {
  observer_.ShowPhase(kPhaseHostFolders);
  std::string folder = installFolder_;
  // The installation folder counts as the first level: with 2 levels, "/opt/acme/app" and then
  // "/opt/acme" are tried. A third level would meet "/opt", which has one part and stops the
  // climb.
  for (int level = 0; level < log_.record.hostFolderLevels && ClimbStep(folder); ++level) {
    folder = ParentFolder(folder);
  }
}

void UninstallRun::RemoveShortcuts() {
  observer_.ShowPhase(kPhaseShortcuts);
  failures_->AddHeader(FailureSection::Shortcuts);
  // Without shortcuts the shortcut folder phase and its header are skipped too.
  if (log_.shortcuts.empty()) {
    return;
  }
  // Both loops below use this one test, so no folder is tried for a shortcut that was refused. It
  // also guarantees that the path is longer than the base, which the substr in the second loop
  // relies on.
  auto allowed = [this](const std::string& path) {
    return !shortcutRoot_.empty() && IsInside(shortcutBase_, path) &&
           !HasLinkBelow(shortcutBase_, path);
  };
  for (const std::string& shortcut : log_.shortcuts) {
    // Unlike the logged files, a shortcut is taken as a full path and is not joined to a folder.
    std::string path = NormalizePath(NativeFromLogPath(shortcut));
    Progress(path);
    if (!allowed(path)) {
      failures_->AddItem(path, std::nullopt);
      continue;
    }
    os::PathKind kind = os::KindOfPath(path);
    if (kind == os::PathKind::Missing) {
      continue;
    }
    if (kind == os::PathKind::Folder || kind == os::PathKind::Other || !os::AddOwnerWrite(path) ||
        !os::RemoveFile(path)) {
      failures_->AddItem(path, std::nullopt);
    }
  }
  failures_->AddHeader(FailureSection::ShortcutFolders);
  observer_.ShowPhase(kPhaseShortcutFolders);
  // A second pass, after all shortcuts were tried, since a folder may hold several of them. It
  // runs backwards so that folders of later shortcuts are tried first.
  for (size_t i = log_.shortcuts.size(); i-- > 0;) {
    std::string path = NormalizePath(NativeFromLogPath(log_.shortcuts[i]));
    if (!allowed(path)) {
      continue;
    }
    // The shortcut's folder relative to the base, in its own letter case.
    std::string relative = path.substr(shortcutBase_.size() + 1);
    size_t slash = relative.find_last_of('/');
    // A shortcut directly in the base has no folder of its own; the base is left to
    // RemoveShortcutBaseFolders.
    if (slash == std::string::npos) {
      continue;
    }
    std::string folder = shortcutBase_ + "/" + relative.substr(0, slash);
    Progress(relative.substr(0, slash));
    os::PathKind kind = os::KindOfPath(folder);
    if (kind == os::PathKind::Link) {
      failures_->AddItem(folder, std::nullopt);
    } else if (kind == os::PathKind::Folder && !os::RemoveEmptyFolder(folder)) {
      failures_->AddItem(folder, kFailFolder);
    }
  }
}

void UninstallRun::RemoveShortcutBaseFolders() {
  if (shortcutBase_.empty() || log_.record.shortcutFolderLevels == 0) {
    return;
  }
  // No allowed root holds the base, so it is listed and left alone.
  if (shortcutRoot_.empty()) {
    failures_->AddItem(shortcutBase_, std::nullopt);
    return;
  }
  std::string folder = shortcutBase_;
  for (int level = 0; level < log_.record.shortcutFolderLevels; ++level) {
    // The test is strict, so the root itself is never removed. With root "/home/u/Desktop", base
    // "/home/u/Desktop/Acme" and 2 levels, "Acme" is tried, then "Desktop" is listed and the climb
    // ends.
    if (!IsInside(shortcutRoot_, folder)) {
      Progress(folder);
      failures_->AddItem(folder, std::nullopt);
      return;
    }
    if (!ClimbStep(folder)) {
      return;
    }
    folder = ParentFolder(folder);
  }
}

// The checks on a loaded copy come first, so a missing key or one with subkeys is reported as such
// even while the registry is busy.
UninstallRun::KeyOutcome UninstallRun::DeleteKey(const std::string& key) {
  RegistryTree tree;
  if (!registry_.Load(&tree)) {
    return KeyOutcome::Failed;
  }
  if (!tree.KeyExists(key)) {
    return KeyOutcome::Missing;
  }
  if (tree.HasSubkeys(key)) {
    return KeyOutcome::HasSubkeys;
  }
  // After one change has found the registry busy, later keys give up here instead of waiting
  // again.
  if (registryBusy_) {
    return KeyOutcome::Busy;
  }
  bool busy = false;
  // The key is deleted in the tree that Change hands over, not in the copy loaded above, which
  // serves only the checks.
  bool deleted =
      registry_.Change([&](RegistryTree& current) { return current.DeleteKey(key); }, &busy);
  registryBusy_ = busy;
  if (busy) {
    return KeyOutcome::Busy;
  }
  return deleted ? KeyOutcome::Deleted : KeyOutcome::Failed;
}

void UninstallRun::RemoveRegistryKeys() {
  failures_->AddHeader(FailureSection::Registry);
  observer_.ShowPhase(kPhaseRegistry);
  const std::string& name = log_.record.uninstallKeyName;
  Progress(std::string(kUninstallKeyText) + name);
  if (!name.empty()) {
    // The store's path is built from kUninstallKeys; kUninstallKeyText has a doubled separator and
    // serves only for showing and listing.
    std::string key = std::string(kUninstallKeys) + "\\" + name;
    KeyOutcome outcome = RegistryTree::IsValidKeyPath(key) ? DeleteKey(key) : KeyOutcome::Failed;
    // Subkeys count as a failure here, whereas in the climb below they end it without an entry.
    if (outcome != KeyOutcome::Missing && outcome != KeyOutcome::Deleted) {
      failures_->AddRegistryItem(std::string(kUninstallKeyText) + name);
    }
  }
  for (const LogKeySpec& spec : log_.keys) {
    // The second character picks the root, so '2' gives HKEY_LOCAL_MACHINE; -1 marks a spec
    // without a usable root.
    int root = spec.spec.size() >= 2 && spec.spec[1] >= '0' && spec.spec[1] <= '6'
                   ? spec.spec[1] - '0'
                   : -1;
    // The path starts at the fourth character; the length test keeps substr from throwing on a
    // shorter spec.
    std::string path =
        TrimBackslashes(spec.spec.size() > 3 ? std::string_view(spec.spec).substr(3) : "");
    if (root < 0 || path.empty()) {
      Progress(spec.spec);
      failures_->AddRegistryItem(spec.spec);
      continue;
    }
    // Each level drops the last part: "Software\Acme\App" with 2 levels tries "App", then "Acme".
    // A key that does not exist is passed over and its parent is tried.
    for (int level = 0; level < spec.levels && !path.empty(); ++level) {
      std::string key = std::string(RootKeyName(root)) + "\\" + path;
      Progress(key);
      if (!RegistryTree::IsValidKeyPath(key)) {
        failures_->AddRegistryItem(key);
        break;
      }
      // Loaded anew at each level, so that the parent is judged after its child was deleted.
      RegistryTree tree;
      if (!registry_.Load(&tree)) {
        failures_->AddRegistryItem(key);
        break;
      }
      if (tree.KeyExists(key)) {
        // A first-level key such as "Software" is shared by everything on the machine.
        if (path.find('\\') == std::string::npos) {
          failures_->AddRegistryItem(key);
          break;
        }
        KeyOutcome outcome = DeleteKey(key);
        // Something else still lives under this key, so it stays, and so must its parents.
        if (outcome == KeyOutcome::HasSubkeys) {
          break;
        }
        // A key left in place keeps its parent from being empty: the climb stops there next.
        if (outcome == KeyOutcome::Failed || outcome == KeyOutcome::Busy) {
          failures_->AddRegistryItem(key);
        }
      }
      size_t slash = path.find_last_of('\\');
      // A path without a separator becomes empty, which ends the loop.
      path = slash == std::string::npos ? std::string() : path.substr(0, slash);
    }
  }
}

}  // namespace uninstaller
