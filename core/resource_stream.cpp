// Resource file streams over the standard library's files and over memory.
#include "core/resource_stream.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace core {
namespace {

class FileStream final : public ResourceStream {
 public:
  FileStream(std::FILE* file, uint64_t size) : file_(file), size_(size) {}
  ~FileStream() override { std::fclose(file_); }
  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;

  uint64_t Size() const override { return size_; }
  bool Seek(uint64_t offset) override {
    return offset <= size_ && std::fseek(file_, static_cast<long>(offset), SEEK_SET) == 0;
  }
  size_t Read(void* buffer, size_t size) override { return std::fread(buffer, 1, size, file_); }

 private:
  std::FILE* file_;
  uint64_t size_;
};

class MemoryStream final : public ResourceStream {
 public:
  explicit MemoryStream(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

  uint64_t Size() const override { return bytes_.size(); }
  bool Seek(uint64_t offset) override {
    if (offset > bytes_.size()) {
      return false;
    }
    position_ = static_cast<size_t>(offset);
    return true;
  }
  size_t Read(void* buffer, size_t size) override {
    const size_t count = std::min(size, bytes_.size() - position_);
    if (count > 0) {
      std::memcpy(buffer, bytes_.data() + position_, count);
    }
    position_ += count;
    return count;
  }

 private:
  std::vector<uint8_t> bytes_;
  size_t position_ = 0;
};

}  // namespace

std::unique_ptr<ResourceStream> OpenResourceStream(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    return nullptr;
  }
  long size = -1;
  if (std::fseek(file, 0, SEEK_END) == 0) {
    size = std::ftell(file);
  }
  if (size < 0 || std::fseek(file, 0, SEEK_SET) != 0) {
    std::fclose(file);
    return nullptr;
  }
  return std::make_unique<FileStream>(file, static_cast<uint64_t>(size));
}

std::unique_ptr<ResourceStream> MakeMemoryResourceStream(std::vector<uint8_t> bytes) {
  return std::make_unique<MemoryStream>(std::move(bytes));
}

}  // namespace core
