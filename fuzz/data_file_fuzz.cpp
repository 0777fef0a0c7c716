// Opens arbitrary bytes as a packed data file and, when its directory is accepted, reads every
// entry the seed files hold in every way: whole, streamed, seeked, in text mode, and listed.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/file_database.h"

namespace {

// The random number is drawn once per process, so every input reuses one path while fuzzers
// running side by side are very unlikely to overwrite each other's file.
const std::string& ScratchPath() {
  static const std::string path = [] {
    std::random_device entropy;
    return (std::filesystem::temp_directory_path() /
            ("qor2-data-file-fuzz-" + std::to_string(entropy()) + ".dat"))
        .string();
  }();
  return path;
}

// The buffer takes its size from the directory entry, which the fuzzed bytes control. DbLoadFile
// gets no size, so the buffer must hold the whole entry. A name the directory lacks is passed
// over.
void ReadEntry(const char* name) {
  platform::DbEntry entry;
  if (platform::DbFileInfo(name, &entry) != 0) {
    return;
  }
  std::vector<uint8_t> buffer(entry.size);
  platform::DbLoadFile(name, buffer.data());
  for (const char* mode : {"rb", "r"}) {
    platform::DbFile* file = platform::DbOpen(name, mode);
    if (file == nullptr) {
      continue;
    }
    platform::DbRead(buffer.data(), 1, static_cast<int32_t>(buffer.size()), file);
    platform::DbSeek(file, static_cast<int32_t>(entry.size / 2), 0);
    platform::DbUngetc(0, file);
    char line[64];
    platform::DbGets(line, sizeof line, file);
    platform::DbSeek(file, -1, 2);
    while (platform::DbGetc(file) >= 0) {
    }
    platform::DbFileClose(file);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = ScratchPath();
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) {
    return 0;
  }
  // An empty input skips the write, yet fopen has already made the file empty, so it is tried as a
  // file of no bytes.
  if (size > 0) {
    std::fwrite(data, 1, size, out);
  }
  // Closing flushes the buffered bytes, which must be on disk before DbInit opens the file by its
  // path.
  std::fclose(out);
  platform::DbResetModule();
  if (platform::DbInit(path.c_str(), nullptr, nullptr, 0) >= 0) {
    // Only these names are asked for, so a changed directory entry is read only while it keeps one
    // of them.
    for (const char* name : {"A.TXT", "B.BIN", "C.BLK", "D.LZS", "SUB\\E.TXT", "SUB\\DEEP\\F.BLK"}) {
      ReadEntry(name);
    }
    char** names = nullptr;
    char** lines = nullptr;
    platform::DbFileList("*.TXT", &names, &lines, 16);
    platform::DbFreeFileList(&names, &lines);
    char** folders = nullptr;
    platform::DbFolderList(".", &folders);
    platform::DbFreeFolderList(folders);
    platform::DbFolderList("SUB", &folders);
    platform::DbFreeFolderList(folders);
  }
  platform::DbResetModule();
  std::remove(path.c_str());
  return 0;
}
