// The binary object form's reader.
#include "core/smart_file_reader.h"

#include <cstdio>
#include <cstring>

#include "core/file_object.h"
#include "platform/byte_order.h"

namespace core {

// A file or memory block is copied whole into a buffer, and one cursor moves through it as values
// are decoded. Reads of every width end in ReadBytes, the one place that detects a shortage.
// ReadObject hands the reader itself to the new object's FileLoad, so nested objects are decoded
// in stream order and numbered as they are met.
bool SmartFileReader::Open(const char* path) {
  Close();
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return false;
  std::vector<uint8_t> bytes;
  uint8_t chunk[65536];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
  bool readError = std::ferror(file) != 0;
  std::fclose(file);
  if (readError) return false;
  // Reached only after a complete read, so a failed Open leaves the reader empty.
  bytes_ = std::move(bytes);
  return true;
}

void SmartFileReader::OpenMemory(const void* data, size_t size) {
  Close();
  const auto* first = static_cast<const uint8_t*>(data);
  bytes_.assign(first, first + size);
}

void SmartFileReader::Close() {
  objects.Clear();
  bytes_.clear();
  bytes_.shrink_to_fit();
  position_ = 0;
  // Closing forgets a failure, so Failed has to be asked before this.
  failed_ = false;
  depth_ = 0;
}

int SmartFileReader::ReadBytes(void* data, int count) {
  // The cursor never passes the end, so the subtraction cannot wrap. With 10 bytes and the cursor
  // at 8, a count of 2 passes and 3 fails.
  if (count < 0 || bytes_.size() - position_ < static_cast<size_t>(count)) {
    SetFailed();
    return 0;
  }
  if (count > 0) std::memcpy(data, bytes_.data() + position_, static_cast<size_t>(count));
  position_ += static_cast<size_t>(count);
  return 1;
}

int SmartFileReader::ReadByte(void* data) { return ReadBytes(data, 1); }

int SmartFileReader::ReadShort(void* data) {
  uint8_t b[2];
  if (!ReadBytes(b, 2)) return 0;
  uint16_t value = platform::LoadLe16(b);
  std::memcpy(data, &value, 2);
  return 1;
}

int SmartFileReader::ReadInt(void* data) {
  uint8_t b[4];
  if (!ReadBytes(b, 4)) return 0;
  uint32_t value = platform::LoadLe32(b);
  std::memcpy(data, &value, 4);
  return 1;
}

uint16_t SmartFileReader::ReadShortValue() {
  uint16_t value = 0;
  ReadShort(&value);
  return value;
}

FileObject* SmartFileReader::ReadObject() {
  uint16_t n = ReadShortValue();
  if (n == 0 || failed_) return nullptr;
  // With three objects in the table, 1 to 3 refer back, 4 announces a new object and 5 fails. The
  // object returned may still be in the middle of its own FileLoad.
  if (n <= objects.count) return static_cast<FileObject*>(objects.At(static_cast<int16_t>(n - 1)));
  // A new object must take the next save index; anything further names an object never read.
  if (n != objects.count + 1 || objects.count >= SmartPointerArray::kMaxCount || depth_ >= kMaxDepth) {
    SetFailed();
    return nullptr;
  }
  uint16_t typeIndex = ReadShortValue();
  QORRegisterClass* entry = ClassRegistry().ByTypeIndex(typeIndex);
  if (failed_ || entry == nullptr) {
    SetFailed();
    return nullptr;
  }
  FileObject* object = entry->factory();
  if (object == nullptr) {
    SetFailed();
    return nullptr;
  }
  // In the table before its data is read, so references back to it resolve.
  objects.Insert(object, SmartPointerArray::kAppend);
  ++depth_;
  object->FileLoad(*this);
  --depth_;
  // A failure in nested data also makes the outer references null, while the partly loaded objects
  // stay in the table until Close.
  return failed_ ? nullptr : object;
}

}  // namespace core
