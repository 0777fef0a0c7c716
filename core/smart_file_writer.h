// Writes values and object graphs in the binary object form: little-endian values without tags,
// and object references that write each object once, at its first occurrence.
//
// An object reference is u16 0 (null), u16 n <= objects written so far (a back reference to save
// index n), or u16 written + 1 followed by u16 type index and the object's own data.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/smart_list.h"

namespace core {

class FileObject;

class SmartFileWriter {
 public:
  // A file holds at most this many objects, as the reader's object table does.
  static constexpr int kMaxObjects = SmartList::kMaxCount;

  SmartFileWriter() = default;
  SmartFileWriter(const SmartFileWriter&) = delete;
  SmartFileWriter& operator=(const SmartFileWriter&) = delete;
  ~SmartFileWriter() { Close(); }

  bool Open(const char* path);  // mode "wb"; closes any open file first
  // For files the user would miss (saved games): the bytes are gathered in memory and Close
  // puts them in place of `path` through a temporary file renamed over it, so that a failure at
  // any point leaves the old file whole. A write that failed leaves the old file untouched.
  void OpenReplacing(const std::string& path);
  // Clears the save index of every object written and closes the file. False when any write
  // failed, an object was refused, or the file could not be closed (or replaced) cleanly.
  bool Close();

  // Writes the low 1, 2 or 4 bytes of value, least significant first.
  void WriteBytes(const void* data, int count);
  void WriteByte(int value);
  void WriteShort(int value);
  void WriteInt(int value);

  // Gives the object the next save index without writing anything. False (and failed) when the
  // file already holds kMaxObjects objects.
  bool AddObject(FileObject* object);
  void WriteObject(FileObject* object);

  // Sticky until the next Open.
  bool Failed() const { return failed_; }

 protected:
  std::FILE* stream = nullptr;
  SmartList written;  // the objects written, in save-index order; holds them until Close

 private:
  bool failed_ = false;
  bool replacing_ = false;
  std::string replacedPath_;
  std::string pending_;  // the bytes that replace replacedPath_ at Close
};

}  // namespace core
