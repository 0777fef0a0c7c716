// What the world's records write in the binary and the text form, captured through a temporary
// file as the game writes them.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/smart_file_writer.h"
#include "core/text_file_writer.h"
#include "tests/core/temp_file.h"

namespace world_test {

using Bytes = std::vector<uint8_t>;

// The bytes that `write` puts in a fresh binary object file.
template <typename Write>
Bytes SavedBytes(Write write) {
  core_test::TempFile path("world-save");
  core::SmartFileWriter writer;
  if (!writer.Open(path.c_str())) {
    return {};
  }
  write(writer);
  if (!writer.Close()) {
    return {};
  }
  std::ifstream in(path.path(), std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The text that `write` puts in a fresh text-structure file.
template <typename Write>
std::string SavedText(Write write) {
  core_test::TempFile path("world-text");
  core::TextFileWriter writer;
  if (!writer.Open(path.c_str())) {
    return {};
  }
  write(writer);
  if (!writer.Close()) {
    return {};
  }
  std::ifstream in(path.path(), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace world_test
