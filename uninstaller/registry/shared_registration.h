// One copy of the uninstaller may serve several installed products. Each version is registered
// under "HKEY_LOCAL_MACHINE\Software\Velquist\retirexs\<version>" with the program's path
// ("AppPath") and the number of products it serves ("AppsServed"). After a run the uninstaller
// takes its product off the count and, when none is left, removes its registration and its own
// program file.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "uninstaller/registry/registry_store.h"

namespace uninstaller {

constexpr std::string_view kSharedUninstallerKey = "HKEY_LOCAL_MACHINE\\Software\\Velquist\\retirexs";
constexpr std::string_view kRunOnceKey =
    "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce";

std::string SharedUninstallerKey(std::string_view version);

// The version's "AppPath"; empty when the key or the value is missing or the file it names does
// not exist.
std::string ReadSharedUninstallerPath(const RegistryStore& store, std::string_view version);

// Takes one off "AppsServed" and answers the new number; -1 when the key or the value is missing.
// The read and the write are one locked change, so two uninstallers finishing together count
// down twice.
int32_t DecrementAppsServed(RegistryStore& store, std::string_view version);

// Deletes the version's key, and then the "retirexs" key too when no other version is left in it.
bool DeleteSharedUninstallerKey(RegistryStore& store, std::string_view version);

// Removes the program file; the program passes os::RemoveFile, tests something harmless.
using RemoveProgramFile = std::function<bool(const std::string& path)>;

// The release after a run: unless the registration names this very program file (both paths
// resolved through their links and compared exactly), nothing happens. Else the count goes down,
// and at 0 the registration goes, the pending removal is noted in RunOnce (the first free name of
// "Delete", "Delete0", "Delete1", ..., holding the program's path), the program file is removed,
// and once it is gone the note is taken back. Failures end the release quietly.
void ReleaseSharedUninstaller(RegistryStore& store, const std::string& programPath,
                              std::string_view version, const RemoveProgramFile& removeProgram);

}  // namespace uninstaller
