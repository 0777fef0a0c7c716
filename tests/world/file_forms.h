// The world's records in the binary and the text form, written through a temporary file as the
// game writes them, and text read back into a record.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/smart_file_writer.h"
#include "core/text_file_writer.h"
#include "core/text_structure.h"
#include "tests/core/temp_file.h"

namespace world_test {

using Bytes = std::vector<uint8_t>;

// What `write` puts in a fresh file of the writer's form; empty when the file fails.
template <class Writer, class Write>
std::string Written(Write write) {
  core_test::TempFile path("world-file");
  Writer writer;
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

template <class Write>
Bytes SavedBytes(Write write) {
  const std::string bytes = Written<core::SmartFileWriter>(write);
  return Bytes(bytes.begin(), bytes.end());
}

template <class Write>
std::string SavedText(Write write) {
  return Written<core::TextFileWriter>(write);
}

// Reads the structure `name` of a text file into the record through its TextLoad.
template <class Record>
void LoadText(const std::string& text, const char* name, Record& record) {
  core::TextFileReader reader;
  reader.OpenMemory(text.data(), text.size());
  core::SmartPointer root = reader.GetRoot();
  core::SmartPointer structure = static_cast<core::TextStructure*>(root.Get())->GetStructure(name);
  ASSERT_TRUE(structure != 0) << name;
  record.TextLoad(*static_cast<core::TextStructure*>(structure.Get()));
}

}  // namespace world_test
