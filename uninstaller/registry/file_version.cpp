// The built-in version comes from the build (RETIREX_VERSION_MOST and _LEAST).
#include "uninstaller/registry/file_version.h"

namespace uninstaller {

FileVersion GetOwnFileVersion() { return {RETIREX_VERSION_MOST, RETIREX_VERSION_LEAST}; }

std::string FormatFileVersion(uint32_t most, uint32_t least) {
  return std::to_string(most >> 16) + "." + std::to_string(most & 0xFFFF) + "." +
         std::to_string(least >> 16) + "." + std::to_string(least & 0xFFFF);
}

}  // namespace uninstaller
