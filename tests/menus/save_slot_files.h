// Save files for the Save/Load menu's tests: the 247-byte header alone, which is all a slot reads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/save_file_header.h"

namespace menus_test {

inline std::vector<uint8_t> HeaderOnlySave(int saveType, const std::string& description,
                                           uint16_t version = game::kSaveFormatVersion) {
  game::SaveFileHeader header;
  header.version = version;
  header.saveType = static_cast<uint8_t>(saveType);
  header.description = game::MakeSaveText(description);
  const auto bytes = game::PackSaveHeader(header);
  return {bytes.begin(), bytes.end()};
}

}  // namespace menus_test
