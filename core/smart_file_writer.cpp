// The binary object form's writer.
#include "core/smart_file_writer.h"

#include "core/file_object.h"
#include "os/whole_file.h"

namespace core {

// Values and object graphs become bytes that go straight to a stream after Open, or into a memory
// buffer after OpenReplacing. WriteBytes makes that choice for every write. WriteObject numbers an
// object at its first occurrence through the object's own saveIndex, so an object can belong to
// only one unfinished writer at a time. Close ends the numbering and delivers buffered bytes.
bool SmartFileWriter::Open(const char* path) {
  Close();
  // Reset after Close, which may have set it for the previous file.
  failed_ = false;
  stream = std::fopen(path, "wb");
  return stream != nullptr;
}

void SmartFileWriter::OpenReplacing(const std::string& path) {
  Close();
  failed_ = false;
  replacing_ = true;
  replacedPath_ = path;
}

bool SmartFileWriter::Close() {
  for (ListNode* node = written.Head(); node != nullptr; node = node->Next()) {
    // A number left behind would make the next save write a back reference to an object that file
    // does not hold. This comes before the list is cleared, as the list may be the last holder.
    static_cast<FileObject*>(node->payload.Get())->saveIndex = 0;
  }
  written.Clear();
  if (stream != nullptr) {
    if (std::fclose(stream) != 0) failed_ = true;
    stream = nullptr;
  }
  if (replacing_) {
    if (!failed_ && !os::ReplaceFile(replacedPath_, pending_)) failed_ = true;
    replacing_ = false;
    replacedPath_.clear();
    pending_.clear();
    pending_.shrink_to_fit();
  }
  return !failed_;
}

void SmartFileWriter::WriteBytes(const void* data, int count) {
  if (count <= 0) return;
  if (replacing_) {
    pending_.append(static_cast<const char*>(data), static_cast<size_t>(count));
    return;
  }
  if (stream == nullptr || std::fwrite(data, 1, static_cast<size_t>(count), stream) != static_cast<size_t>(count)) {
    failed_ = true;
  }
}

void SmartFileWriter::WriteByte(int value) {
  uint8_t byte = static_cast<uint8_t>(value);
  WriteBytes(&byte, 1);
}

void SmartFileWriter::WriteShort(int value) {
  // Low byte first: 0x1234 is written as 34 12.
  uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
  WriteBytes(bytes, 2);
}

void SmartFileWriter::WriteInt(int value) {
  uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                      static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
  WriteBytes(bytes, 4);
}

bool SmartFileWriter::AddObject(FileObject* object) {
  if (written.count >= kMaxObjects) {
    failed_ = true;
    return false;
  }
  written.PushBack(object);
  // Counted after the append, so the first object gets 1 and 0 keeps meaning "not written".
  object->saveIndex = static_cast<uint16_t>(written.count);
  return true;
}

void SmartFileWriter::WriteObject(FileObject* object) {
  if (object == nullptr) {
    WriteShort(0);
    return;
  }
  if (object->saveIndex != 0) {
    WriteShort(object->saveIndex);
    return;
  }
  // Checked before the header goes out, so AddObject below cannot refuse an object already
  // announced.
  if (written.count >= kMaxObjects) {
    // The file is refused; a null reference keeps what follows where a reader expects it.
    failed_ = true;
    WriteShort(0);
    return;
  }
  // With two objects written this is 3, the one number the reader accepts for a new object.
  WriteShort(written.count + 1);
  WriteShort(object->GetTypeIndex());
  // The index is set before the object's data goes out, so references back to it from inside
  // that data are written as back references.
  AddObject(object);
  object->FileSave(*this);
}

}  // namespace core
