// The bytes of one resource file as the resource code reads them: seek to a position, then read.
// A file on disk or a block in memory (tests and the fuzz target build files in memory).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace core {

class ResourceStream {
 public:
  virtual ~ResourceStream() = default;
  // The length in bytes, measured once at open.
  virtual uint64_t Size() const = 0;
  // Moves to `offset` from the start; false when it cannot.
  virtual bool Seek(uint64_t offset) = 0;
  // Reads up to `size` bytes from the position and moves past them; answers the bytes read.
  virtual size_t Read(void* buffer, size_t size) = 0;
  // Reads up to `size` bytes from `offset` without using or moving the position, so that the
  // sound thread can read a sound while the game thread reads pictures from the same file.
  virtual size_t ReadAt(uint64_t offset, void* buffer, size_t size) const = 0;
};

// Opens a file for reading, its name in the library's form (backslashes, any letter case);
// null when it cannot be opened.
std::unique_ptr<ResourceStream> OpenResourceStream(const std::string& path);

std::unique_ptr<ResourceStream> MakeMemoryResourceStream(std::vector<uint8_t> bytes);

}  // namespace core
