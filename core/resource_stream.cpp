// Resource file streams over the file layer and over memory.
#include "core/resource_stream.h"

#include <algorithm>
#include <cstring>

#include "os/file.h"
#include "os/path.h"

namespace core {
namespace {

// Gives the resource code one reading interface over two sources, a file on disk and a byte block
// the stream owns. Seek and Read share a position, while ReadAt takes its own offset and leaves
// that position alone. Both kinds fix their size at creation and clip ReadAt to it. The two
// factory functions at the end are the only way to get either kind.
class FileStream final : public ResourceStream {
 public:
  bool Open(const std::string& path) {
    if (!file_.Open(os::NativePath(path), "rb")) {
      return false;
    }
    const int64_t length = file_.Length();
    size_ = length > 0 ? static_cast<uint64_t>(length) : 0;
    // A negative length fails the open, but an empty file opens with size 0.
    return length >= 0;
  }

  uint64_t Size() const override { return size_; }
  bool Seek(uint64_t offset) override {
    return offset <= size_ && file_.Seek(static_cast<int64_t>(offset), os::SeekFrom::Start) == 0;
  }
  size_t Read(void* buffer, size_t size) override { return file_.Read(buffer, 1, size); }
  size_t ReadAt(uint64_t offset, void* buffer, size_t size) const override {
    // Checked first because size_ - offset is unsigned and would wrap for an offset past the end.
    // In a 100-byte file, 20 bytes wanted at 90 become a request for 10.
    if (offset >= size_) {
      return 0;
    }
    return file_.ReadAt(static_cast<int64_t>(offset), buffer,
                        static_cast<size_t>(std::min<uint64_t>(size, size_ - offset)));
  }

 private:
  os::File file_;
  uint64_t size_ = 0;
};

class MemoryStream final : public ResourceStream {
 public:
  explicit MemoryStream(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

  uint64_t Size() const override { return bytes_.size(); }
  bool Seek(uint64_t offset) override {
    // The end itself is a valid position; a refused seek leaves the old one in place.
    if (offset > bytes_.size()) {
      return false;
    }
    position_ = static_cast<size_t>(offset);
    return true;
  }
  size_t Read(void* buffer, size_t size) override {
    const size_t count = ReadAt(position_, buffer, size);
    // Moves by the bytes copied, not those asked for: with 10 bytes and position 8, a read of 4
    // answers 2 and stops at 10.
    position_ += count;
    return count;
  }
  size_t ReadAt(uint64_t offset, void* buffer, size_t size) const override {
    if (offset >= bytes_.size()) {
      return 0;
    }
    const size_t count = std::min<size_t>(size, bytes_.size() - static_cast<size_t>(offset));
    // memcpy must not be given a null pointer even for zero bytes.
    if (count > 0) {
      std::memcpy(buffer, bytes_.data() + offset, count);
    }
    return count;
  }

 private:
  std::vector<uint8_t> bytes_;
  size_t position_ = 0;
};

}  // namespace

std::unique_ptr<ResourceStream> OpenResourceStream(const std::string& path) {
  auto stream = std::make_unique<FileStream>();
  return stream->Open(path) ? std::move(stream) : nullptr;
}

std::unique_ptr<ResourceStream> MakeMemoryResourceStream(std::vector<uint8_t> bytes) {
  return std::make_unique<MemoryStream>(std::move(bytes));
}

}  // namespace core
