// Data files for the file database tests: every entry kind, packed with the test encoder and
// written with the data tool's writer.
#pragma once

#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/lzss_encoder.h"
#include "tools/data_file_writer.h"

namespace data_file_fixture {

using Bytes = std::vector<uint8_t>;

struct File {
  std::string folder;  // backslash-separated, empty for the root
  std::string name;
  uint32_t kind;
  Bytes content;

  std::string LibraryName() const { return folder.empty() ? name : folder + "\\" + name; }
};

inline Bytes FromText(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Word soup that packs well.
inline Bytes Text(size_t size, uint32_t seed) {
  std::mt19937 random(seed);
  const char* words[] = {"tank ", "scout ", "mine ", "gold ", "the ", "\r\n", "power ", "clan "};
  std::string text;
  while (text.size() < size) text += words[random() % 8];
  text.resize(size);
  return FromText(text);
}

// Bytes that do not pack, so block packing stores them.
inline Bytes Noise(size_t size, uint32_t seed) {
  std::mt19937 random(seed);
  Bytes bytes(size);
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
  return bytes;
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The 40000-byte block-packed file: a packed block, a stored one and a short packed one.
inline Bytes BlockContent() { return Concat({Text(16384, 1), Noise(16384, 2), Text(7232, 3)}); }

inline std::vector<File> StandardFiles() {
  return {
      {"", "TEXT.TXT", 0x20, FromText("A\r\nB")},
      {"", "WHOLE.DAT", 0x10, Text(3000, 4)},
      {"", "ZERO.KND", 0x00, Text(100, 5)},
      {"", "ODD.BIN", 0x30, FromText("odd")},
      {"", "EMPTY.DAT", 0x40, {}},
      {"SUB", "BLOCKS.BIN", 0x40, BlockContent()},
      {"SUB", "TWO.BIN", 0x4F, Text(32768, 6)},
      {"SUB\\DEEP", "X.TXT", 0x20, FromText("deep")},
      {"FONTS", "FONT1.FON", 0x20, FromText("Font one\r\nglyphs")},
      {"FONTS", "FONT2.FON", 0x12, FromText("Font two\r\nglyphs")},
      {"FONTS", "FONT2.FONX", 0x20, FromText("not a font")},
  };
}

inline Bytes Stored(const File& file) {
  uint32_t kind = file.kind & 0xF0;
  if (kind == 0x00 || kind == 0x10) {
    return testing_support::LzssEncode(file.content.data(), file.content.size());
  }
  if (kind == 0x40) {
    return testing_support::PackBlocks(file.content);
  }
  return file.content;
}

inline void Write(const std::string& path, const std::vector<File>& files) {
  std::vector<tools::DataFileEntry> entries;
  for (const File& file : files) {
    entries.push_back({file.folder, file.name, file.kind,
                       static_cast<uint32_t>(file.content.size()), Stored(file)});
  }
  std::string error;
  if (!tools::WriteDataFile(path, entries, &error)) {
    throw std::runtime_error(error);
  }
}

}  // namespace data_file_fixture
