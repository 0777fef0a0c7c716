// Reads values and object graphs in the binary object form (see smart_file_writer.h). The file is
// read whole and parsed through a bounded cursor: a short read, an unknown type index, a reference
// to an object not yet read or nesting beyond kMaxDepth set a sticky failed state, and the value
// or reference read answers 0 or null. Loaders check Failed() before they use what they read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/sorted_array.h"

namespace core {

class FileObject;

class SmartFileReader {
 public:
  // New objects nested inside the data of new objects, deeper than this, are refused, so that a
  // crafted file cannot exhaust the stack.
  static constexpr int kMaxDepth = 10000;

  SmartFileReader() = default;
  SmartFileReader(const SmartFileReader&) = delete;
  SmartFileReader& operator=(const SmartFileReader&) = delete;
  ~SmartFileReader() { Close(); }

  // Empties the object table and reads the whole file (mode "rb"); false when it cannot be read.
  bool Open(const char* path);
  // The same over bytes already in memory, which the reader copies.
  void OpenMemory(const void* data, size_t size);
  // Empties the object table (releasing the objects) and drops the bytes.
  void Close();

  // Each answers 1 when all its bytes were there, else 0 (data untouched, reader failed).
  // Multi-byte values are little-endian in the file and native in data.
  int ReadBytes(void* data, int count);
  int ReadByte(void* data);
  int ReadShort(void* data);
  int ReadInt(void* data);
  uint16_t ReadShortValue();  // 0 on a short read

  // The object that the reference names, or null. The table holds the object until Close; the
  // caller takes its own SmartPointer.
  FileObject* ReadObject();

  bool Failed() const { return failed_; }
  // An object's FileLoad found its data damaged: the reader fails as on a short read, and the
  // reference being read answers null.
  void Reject() { SetFailed(); }

 protected:
  // Reads the next byte; -1 at the end (which is not a failure).
  int NextByte() { return position_ < bytes_.size() ? bytes_[position_++] : -1; }
  int PeekByte() const { return position_ < bytes_.size() ? bytes_[position_] : -1; }
  void SetFailed() {
    failed_ = true;
    position_ = bytes_.size();
  }

  SmartPointerArray objects{5};  // entry i is the object of save index i + 1

 private:
  std::vector<uint8_t> bytes_;
  size_t position_ = 0;
  bool failed_ = false;
  int depth_ = 0;
};

}  // namespace core
