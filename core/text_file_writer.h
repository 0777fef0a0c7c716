// Writes the text-structure form that the text-structure reader reads: one item a line, indented
// two spaces a level, nested structures in braces and object references in angle brackets.
#pragma once

#include <cstdint>

#include "core/smart_file_writer.h"

namespace core {

class EnumsSortedByName;
class TextFileObject;

class TextFileWriter : public SmartFileWriter {
 public:
  void BeginStructure(const char* name);
  void EndStructure();
  // A '"' in the text is written as '\'' and a CR or LF as a blank: the format has no escapes,
  // and either would end the string early for the reader.
  void WriteString(const char* name, const char* text);
  void WriteInteger(const char* name, int32_t value);
  void WriteBool(const char* name, bool flag);
  // The table's name for the value, or UNKNOWN.
  void WriteEnum(const char* name, const EnumsSortedByName& table, int16_t value);
  // A reference block: the index alone for null or an object already written, else the index,
  // the class name and the object's own items.
  void WritePointer(const char* name, TextFileObject* object);

  int16_t indent = 0;

 private:
  void WriteIndent();
  void WriteText(const char* text);
};

}  // namespace core
