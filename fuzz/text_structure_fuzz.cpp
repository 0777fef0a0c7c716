// Feeds arbitrary text to the text-structure reader with one registered class whose items hold a
// number, a string and a reference, then asks the parsed structures for items of every kind.
// Fatal errors are recorded instead of ending the program; the reader stops at the first one.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/enum_tables.h"
#include "core/file_object.h"
#include "core/smart_file_reader.h"
#include "core/smart_file_writer.h"
#include "core/text_file_writer.h"
#include "core/text_report.h"
#include "core/text_structure.h"

namespace {

using core::SmartPointer;
using core::TextItem;
using core::TextStructure;

class Node : public core::TextFileObject {
 public:
  int16_t GetTypeIndex() const override { return typeIndex; }
  void FileLoad(core::SmartFileReader&) override {}
  void FileSave(core::SmartFileWriter&) override {}
  void TextLoad(TextStructure& structure) override {
    number = structure.GetIntValue("number");
    text = structure.GetString("text");
    next = structure.GetPointer("next");
  }
  void TextSave(core::TextFileWriter&) override {}

  static inline int16_t typeIndex = 0;
  int32_t number = 0;
  core::RefString text;
  SmartPointer next;
};

// Every node made for the current input; the reader's table keeps them alive until it closes.
std::vector<Node*> nodes;

const core::QORRegisterClass nodeRegistration("Node", &Node::typeIndex, []() -> core::FileObject* {
  nodes.push_back(new Node);
  return nodes.back();
});

// Asks each item for the value of its own kind, and structures for their items, depth first.
void Walk(TextStructure& structure, int level) {
  structure.GetBool("flag");
  structure.GetEnum("kind", core::UnitTypeEnums());
  structure.GetPointer("p");
  structure.FinishReading();
  for (core::ListNode* node = structure.kept.Head(); node != nullptr; node = node->Next()) {
    auto* item = static_cast<TextItem*>(node->payload.Get());
    switch (item->name.Length() % 4) {
      case 0:
        item->AsInteger();
        break;
      case 1:
        item->AsString();
        break;
      case 2:
        item->AsIdentifier();
        break;
      default:
        if (TextStructure* inner = item->AsStructure(); inner != nullptr && level < 50) Walk(*inner, level + 1);
        break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    core::SetTextFatalHandler([](const char*) {});
    core::SetTextWarningHandler([](const char*) {});
    return true;
  }();
  (void)quiet;
  {
    core::TextFileReader reader;
    reader.OpenMemory(data, size);
    SmartPointer root = reader.GetRoot();
    Walk(*static_cast<TextStructure*>(root.Get()), 0);
    // Cut the cycles that the input may have made, so that every object is freed.
    for (Node* node : nodes) node->next = nullptr;
    reader.Close();
  }
  nodes.clear();
  return 0;
}
