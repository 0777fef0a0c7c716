// Writes the installer's log that the uninstaller reads (layout in uninstaller/log/uninstall_log.h),
// for tests and for trying the uninstaller by hand: from a description, or by describing an
// installed folder as it stands.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct UndLogFile {
  std::string name;
  int32_t size = 0;
  int32_t date = 0;  // packed DOS date and time, as os::DosFileAge gives it
  uint8_t flag = 0;
};

struct UndLogFolder {
  std::string path;  // relative to the installation folder, ending in a backslash; "" for itself
  uint8_t flag = 0;
  std::vector<UndLogFile> files;
};

struct UndLogKey {
  uint8_t levels = 1;
  std::string
      spec;  // "[2]Software\\Maker\\Product": the root's digit second, the path from the fourth
};

// Texts are UTF-8 and are written in code page 1252; "nono" stands for none.
struct UndLogContent {
  uint8_t firstByte = 0;
  std::string productName;
  uint8_t hostFolderLevels = 1;
  uint8_t shortcutFolderLevels = 0;
  std::vector<UndLogKey> keys;
  int32_t totalBytes = 0;
  std::string uninstallKeyName = "nono";
  std::string shortcutBaseFolder = "nono";
  std::vector<std::string> shortcuts;
  std::vector<UndLogFolder> folders;  // the first is the installation folder itself
};

// The log's bytes; false with `error` filled when a text has no code-page form, is longer than
// 255 bytes, or there are more than 255 keys.
bool BuildUndLog(const UndLogContent& content, std::vector<uint8_t>* bytes, std::string* error);

// Describes the installed folder as it stands: every folder below it (parents first) and every
// regular file with its size and date, the total of the sizes, host folder levels 1, and no
// shortcuts or registry keys. Links and other special files are left out. False with `error`
// filled when a file or folder name holds a backslash (the log's separator) or the sizes add up
// to more than the log's signed 32-bit total.
bool DescribeInstallFolder(const std::string& folder, const std::string& productName,
                           UndLogContent* content, std::string* error);

// DescribeInstallFolder, then the log as "uninstall.und" in the folder itself; `logPath` is set
// to its path.
bool WriteInstallLog(const std::string& folder, const std::string& productName,
                     std::string* logPath, std::string* error);

}  // namespace tools
