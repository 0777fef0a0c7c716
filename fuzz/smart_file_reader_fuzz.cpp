// Feeds arbitrary bytes to the binary object reader, with a few registered classes whose data
// holds values and further references, as saved objects do.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/file_object.h"
#include "core/smart_file_reader.h"
#include "core/smart_file_writer.h"

namespace {

using core::FileObject;
using core::SmartFileReader;
using core::SmartFileWriter;
using core::SmartPointer;

// Two references and a short.
class Branch : public FileObject {
 public:
  int16_t GetTypeIndex() const override { return typeIndex; }
  void FileSave(SmartFileWriter&) override {}
  void FileLoad(SmartFileReader& reader) override {
    reader.ReadShort(&value);
    left = reader.ReadObject();
    right = reader.ReadObject();
  }
  static inline int16_t typeIndex = 0;
  int16_t value = 0;
  SmartPointer left;
  SmartPointer right;
};

// A counted block of bytes, as a record with a variable part is stored.
class Leaf : public FileObject {
 public:
  int16_t GetTypeIndex() const override { return typeIndex; }
  void FileSave(SmartFileWriter&) override {}
  void FileLoad(SmartFileReader& reader) override {
    uint8_t length = 0;
    reader.ReadByte(&length);
    reader.ReadBytes(bytes, length % sizeof bytes);
    reader.ReadInt(&number);
  }
  static inline int16_t typeIndex = 0;
  uint8_t bytes[32];
  int32_t number = 0;
};

// Every branch made for the current input; the reader's table keeps them alive until it closes.
std::vector<Branch*> branches;

const core::QORRegisterClass branchRegistration("Branch", &Branch::typeIndex, [] () -> FileObject* {
  branches.push_back(new Branch);
  return branches.back();
});
const core::QORRegisterClass leafRegistration("Leaf", &Leaf::typeIndex, [] () -> FileObject* { return new Leaf; });

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SmartFileReader reader;
  reader.OpenMemory(data, size);
  std::vector<SmartPointer> roots;
  while (!reader.Failed()) {
    FileObject* object = reader.ReadObject();
    if (object == nullptr) break;
    roots.push_back(object);
  }
  // Cut the cycles that the input may have made, so that every object is freed.
  for (Branch* branch : branches) {
    branch->left = nullptr;
    branch->right = nullptr;
  }
  branches.clear();
  return 0;
}
