// The install log that the installer leaves in the installation folder and the uninstaller reads
// once at start. Little-endian, read front to back, no header; a string is one length byte and
// that many bytes of code page 1252; an integer is signed 32-bit:
//   u8 first byte (unused)        string product name
//   u8 host folder levels         u8 shortcut folder levels
//   u8 key count K, K x (u8 levels, string key spec)
//   i32 total bytes               string uninstall key name ("nono": none)
//   string shortcut base folder ("nono": none)
//   i32 S, S x string shortcut full path
//   i32 D, D x (string folder relative to the installation folder, u8 flag); the first is the
//          installation folder itself
//   i32 G, G x (i32 F, F x (string name, i32 size, i32 packed date and time, u8 flag)); one group
//          per folder, in the folders' order
// A count of 0 or less is an empty list.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace uninstaller {

// A log is refused before anything is allocated when it is longer than this.
constexpr size_t kMaxUninstallLogBytes = 16 * 1024 * 1024;

// The text that stands for "none" in the uninstall key name and the shortcut base folder.
constexpr const char* kNoneText = "nono";

// One logged file. The date is the packed DOS date (high 16 bits) and time (low 16 bits).
struct TZData {
  std::string name;
  int32_t size = 0;
  int32_t date = 0;
  uint8_t flag = 0;
};

// The files of one folder.
using TZDataList = std::vector<TZData>;

// Kinds of ZDataListGetSize.
constexpr int kZDataSize = 0;
constexpr int kZDataDate = 1;

// The size (kZDataSize) or date (kZDataDate) of an entry; -1 for an index beyond the list or
// another kind.
int32_t ZDataListGetSize(const TZDataList& list, int index, int kind);
// The name of an entry; empty beyond the list.
std::string ZDataListGetName(const TZDataList& list, int index);
// The flag byte of an entry; 0 beyond the list.
uint8_t ZDataListGetFlag(const TZDataList& list, int index);
// Removes one entry; nothing beyond the list.
void ZDataListDelete(TZDataList* list, int index);

// The flag byte of a logged folder, read and not used.
struct TDirData {
  uint8_t flag = 0;
};

struct LogFolder {
  std::string path;  // relative to the installation folder, the log's backslashes kept
  TDirData data;
};

// A registry key spec: character 2 is the root's digit, characters 4 on the key path. The levels
// say how many keys to try: the key itself, then its parents.
struct LogKeySpec {
  uint8_t levels = 0;
  std::string spec;
};

// The uninstall record. Texts are UTF-8 with the log's backslashes kept.
struct TUninsData {
  uint8_t firstByte = 0;
  std::string installFolder;  // the log's folder, a path of this system
  std::string productName;
  uint8_t hostFolderLevels = 0;
  uint8_t shortcutFolderLevels = 0;
  int32_t totalBytes = 0;
  std::string uninstallKeyName;    // empty for "nono"
  std::string shortcutBaseFolder;  // ends in a backslash; empty for "nono"
};

struct UninstallLog {
  TUninsData record;
  std::vector<LogKeySpec> keys;
  std::vector<std::string> shortcuts;
  std::vector<LogFolder> folders;
  std::vector<TZDataList> fileGroups;
};

// Reads a whole log from its bytes. Nothing when any field is cut short, when a count cannot fit
// the bytes left, or when a name holds a NUL; `error` then says why. Names are kept as logged,
// even those that lead elsewhere: the run refuses them one by one. The installation folder is
// left empty.
std::optional<UninstallLog> ParseUninstallLog(std::span<const uint8_t> bytes, std::string* error);

// Reads the log at `path` (a path of this system): it must be a regular file, no longer than
// kMaxUninstallLogBytes, that no one holds locked for writing. The installation folder becomes
// the log's folder.
std::optional<UninstallLog> ReadUninstallLog(const std::string& path, std::string* error);

}  // namespace uninstaller
