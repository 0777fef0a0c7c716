// A small saveable object for the text-form tests: a number, a label and a reference to another
// knot, registered as "Knot".
#pragma once

#include "core/file_object.h"
#include "core/ref_string.h"
#include "core/smart_file_reader.h"
#include "core/smart_file_writer.h"
#include "core/text_file_writer.h"
#include "core/text_structure.h"

namespace core_test {

// Keeps a number, a label and a smart pointer to another object, and carries them through TextSave
// and TextLoad under the same three names, which must stay matched. The binary FileLoad and
// FileSave do nothing, so only the text form holds the state. Constructor and destructor keep a
// count of the living objects.
class Knot : public core::TextFileObject {
 public:
  explicit Knot(int value_ = 0, const char* label_ = "") : value(value_), label(label_) { ++live; }
  ~Knot() override { --live; }

  int16_t GetTypeIndex() const override { return typeIndex; }
  void FileLoad(core::SmartFileReader&) override {}
  void FileSave(core::SmartFileWriter&) override {}
  void TextLoad(core::TextStructure& structure) override {
    value = structure.GetIntValue("value");
    label = structure.GetString("label");
    other = structure.GetPointer("other");
  }
  void TextSave(core::TextFileWriter& writer) override {
    writer.WriteInteger("value", value);
    writer.WriteString("label", label.Text());
    writer.WritePointer("other", As(other));
  }

  // The cast is unchecked: p must hold a Knot or null.
  static Knot* As(const core::SmartPointer& p) { return static_cast<Knot*>(p.Get()); }

  static inline int16_t typeIndex = 0;
  static inline int live = 0;
  int32_t value;
  core::RefString label;
  core::SmartPointer other;
};

// An inline variable is one object in the whole program, so including this header in several
// source files registers the class once.
inline const core::QORRegisterClass knotRegistration("Knot", &Knot::typeIndex,
                                                     []() -> core::FileObject* { return new Knot; });

}  // namespace core_test
