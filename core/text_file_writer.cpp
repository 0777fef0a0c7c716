// The text-structure writer.
#include "core/text_file_writer.h"

#include <cstring>
#include <string>

#include "core/enum_tables.h"
#include "core/file_object.h"
#include "core/ref_string.h"

namespace core {

// Turns named values and objects into indented text, one call for each item. Whoever opens a block
// raises indent by 2 and lowers it again before the closing line, so each BeginStructure needs its
// EndStructure. Objects are numbered from 1 in the order WritePointer first meets them, and later
// references carry the number alone.
void TextFileWriter::WriteIndent() {
  for (int i = 0; i < indent; ++i) WriteByte(' ');
}

void TextFileWriter::WriteText(const char* text) { WriteBytes(text, static_cast<int>(std::strlen(text))); }

void TextFileWriter::BeginStructure(const char* name) {
  WriteIndent();
  WriteText(name);
  WriteText("\n");
  WriteIndent();
  WriteText("{\n");
  indent = static_cast<int16_t>(indent + 2);
}

void TextFileWriter::EndStructure() {
  indent = static_cast<int16_t>(indent - 2);
  WriteIndent();
  WriteText("}\n");
}

void TextFileWriter::WriteString(const char* name, const char* text) {
  std::string safe = text != nullptr ? text : "";
  for (char& c : safe) {
    if (c == '"') c = '\'';
    if (c == '\r' || c == '\n') c = ' ';
  }
  WriteIndent();
  WriteText(name);
  WriteText(" = \"");
  WriteText(safe.c_str());
  WriteText("\"\n");
}

void TextFileWriter::WriteInteger(const char* name, int32_t value) {
  RefString line;
  // The name is written apart from this line, so its length does not count against the 80 given to
  // Format.
  line.Format(80, " = %i\n", value);
  WriteIndent();
  WriteText(name);
  WriteText(line.Text());
}

void TextFileWriter::WriteBool(const char* name, bool flag) {
  WriteIndent();
  WriteText(name);
  WriteText(flag ? " = true\n" : " = false\n");
}

void TextFileWriter::WriteEnum(const char* name, const EnumsSortedByName& table, int16_t value) {
  EnumEntry* entry = table.FindValue(value);
  // An empty word must not be written: the reader skips line ends after '=' and would take the
  // next item's name as the value.
  const char* word = entry != nullptr && entry->name.text[0] != 0 ? entry->name.text : "UNKNOWN";
  WriteIndent();
  WriteText(name);
  WriteText(" = ");
  WriteText(word);
  WriteText("\n");
}

void TextFileWriter::WritePointer(const char* name, TextFileObject* object) {
  WriteIndent();
  WriteText(name);
  WriteText("\n");
  WriteIndent();
  WriteText("<\n");
  indent = static_cast<int16_t>(indent + 2);
  if (object == nullptr || object->saveIndex != 0) {
    WriteInteger("index", object != nullptr ? object->saveIndex : 0);
  } else if (written.count >= kMaxObjects) {
    AddObject(object);  // refused: marks the file failed
    WriteInteger("index", 0);
  } else {
    WriteInteger("index", written.count + 1);
    const char* className = ClassName(*object);
    WriteString("type", className != nullptr ? className : "");
    WriteIndent();
    WriteText("object\n");
    WriteIndent();
    WriteText("{\n");
    indent = static_cast<int16_t>(indent + 2);
    // Comes before TextSave, so that a reference back to this object from its own items is written
    // as an index, and objects first met inside it get higher numbers.
    AddObject(object);
    object->TextSave(*this);
    indent = static_cast<int16_t>(indent - 2);
    WriteIndent();
    WriteText("}\n");
  }
  indent = static_cast<int16_t>(indent - 2);
  WriteIndent();
  WriteText(">\n");
}

}  // namespace core
