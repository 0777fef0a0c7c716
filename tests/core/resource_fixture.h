// Resource files for tests, built with the data builder's writer and opened from memory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/resource_archive.h"
#include "core/resource_stream.h"
#include "tests/core/temp_folder.h"
#include "tools/resource_writer.h"

namespace core::test_support {

constexpr PixelMasks kRgb565{0xF800, 0x07E0, 0x001F};
constexpr PixelMasks kRgb555{0x7C00, 0x03E0, 0x001F};

inline std::unique_ptr<ResourceStream> Stream(const std::vector<uint8_t>& bytes) {
  return MakeMemoryResourceStream(bytes);
}

inline std::unique_ptr<ResourceStream> Stream(const tools::ResourceFileWriter& writer) {
  return MakeMemoryResourceStream(writer.Build());
}

inline std::vector<uint8_t> Bytes(std::string_view text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  WriteFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// A colour table whose entry i is (i, 255 - i, i / 2).
inline std::vector<uint8_t> RampTable() {
  std::vector<uint8_t> rgb;
  for (int i = 0; i < 256; ++i) {
    rgb.insert(rgb.end(), {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i),
                           static_cast<uint8_t>(i / 2)});
  }
  return rgb;
}

}  // namespace core::test_support
