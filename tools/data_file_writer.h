// Writes packed data files for the library's file database layer: the folder list and the file
// lists as stored sorted arrays, then each file's bytes as they are to be stored.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct DataFileEntry {
  std::string folder;  // backslash-separated below the root; empty for the root
  std::string name;
  uint32_t kind = 0x20;  // 0x10 one LZSS stream, 0x20 stored, 0x40 block-packed
  uint32_t size = 0;     // bytes of the file once decoded
  std::vector<uint8_t> stored;  // the bytes as they lie in the data file
};

// Folder and file names are stored in capitals; every folder's parents are listed too, and the
// root (an empty key) is always folder 0. Answers false and fills `error` on failure.
bool WriteDataFile(const std::string& path, const std::vector<DataFileEntry>& entries,
                   std::string* error);

}  // namespace tools
