// Feeds arbitrary bytes to the install log reader; what it accepts is walked through the list
// accessors, in and out of range.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "uninstaller/log/uninstall_log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  std::optional<uninstaller::UninstallLog> log =
      uninstaller::ParseUninstallLog(std::span<const uint8_t>(data, size), &error);
  if (!log) {
    return 0;
  }
  for (uninstaller::TZDataList& group : log->fileGroups) {
    int count = static_cast<int>(group.size());
    for (int i = -1; i <= count; ++i) {
      uninstaller::ZDataListGetSize(group, i, uninstaller::kZDataSize);
      uninstaller::ZDataListGetSize(group, i, uninstaller::kZDataDate);
      uninstaller::ZDataListGetName(group, i);
      uninstaller::ZDataListGetFlag(group, i);
    }
    uninstaller::ZDataListDelete(&group, count / 2);
  }
  return 0;
}
