// The text-structure reader: a readable file of named items (numbers, strings, words, nested
// structures in braces, object references in angle brackets), parsed lazily as callers ask for
// keys. Items passed over on the way are kept for later questions.
//
//   name  = letter { letter | digit | _ }            (matched ignoring case)
//   item  = name ( "=" value | "{" items "}" | "<" items ">" )
//   value = '"' characters up to '"' or the line end | word | [-]digits
//   blanks: space, tab, line end, and // comments to the line end. CR LF counts as one line end.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>

#include "core/ref_string.h"
#include "core/smart_file_reader.h"
#include "core/smart_list.h"

namespace core {

class EnumsSortedByName;
class FileObject;
class TextFileReader;
class TextStructure;

// Where an item's value starts: a copy of the source line, its number (1 for the first) and the
// 1-based column.
struct TextPosition {
  RefString lineText;
  int32_t line = 0;
  int16_t column = 0;
};

class TextItem : public SmartObject {
 public:
  TextItem(const RefString& name_, const TextPosition& position)
      : name(name_), lineText(position.lineText), line(position.line), column(position.column) {}

  // Asked of an item of another kind, each reports a fatal error at the item's own position and,
  // should the handler return, answers 0, an empty text or null.
  virtual int32_t AsInteger();
  virtual RefString AsString();
  virtual RefString AsIdentifier();
  virtual FileObject* AsPointer();
  virtual TextStructure* AsStructure();
  virtual void FinishReading() {}

  RefString name;
  RefString lineText;
  int32_t line;
  int16_t column;

 protected:
  void Fatal(const char* message) const;
};

class TextInteger : public TextItem {
 public:
  TextInteger(const RefString& name_, const TextPosition& position, int32_t value_)
      : TextItem(name_, position), value(value_) {}
  int32_t AsInteger() override { return value; }
  int32_t value;
};

class TextString : public TextItem {
 public:
  TextString(const RefString& name_, const TextPosition& position, const RefString& text_)
      : TextItem(name_, position), text(text_) {}
  RefString AsString() override { return text; }
  RefString text;
};

class TextIdentifier : public TextItem {
 public:
  TextIdentifier(const RefString& name_, const TextPosition& position, const RefString& word_)
      : TextItem(name_, position), word(word_) {}
  RefString AsIdentifier() override { return word; }
  RefString word;
};

class TextPointer : public TextItem {
 public:
  TextPointer(const RefString& name_, const TextPosition& position, FileObject* object_);
  FileObject* AsPointer() override;
  SmartPointer object;  // may be null
};

// Keeps a reader's structures from reaching it once it is gone.
class TextReaderLink : public SmartObject {
 public:
  TextFileReader* reader = nullptr;
};

class TextStructure : public TextItem {
 public:
  TextStructure(TextFileReader* reader, const RefString& name_, const TextPosition& position, char closing_,
                int level);
  // An unfinished structure reads the rest of itself first, so that the file moves past it.
  ~TextStructure() override;

  TextStructure* AsStructure() override { return this; }
  // Reads every remaining item into kept.
  void FinishReading() override;

  // The next item of that name (ignoring case), or null. Each item is handed out once.
  SmartPointer FindItem(const char* key);
  bool GetShort(const char* key, int16_t* out);  // the value truncated to 16 bits
  bool GetInt(const char* key, int32_t* out);
  int32_t GetIntValue(const char* key);  // 0 when missing
  uint16_t GetEnum(const char* key, const EnumsSortedByName& table);  // 0 when missing or unknown
  bool GetBool(const char* key);  // the word TRUE, ignoring case
  RefString GetString(const char* key);  // empty when missing
  SmartPointer GetPointer(const char* key);
  SmartPointer GetStructure(const char* key);  // a TextStructure, or null

  bool ReadNextItem();
  void CheckEnd();

  SmartPointer current;  // the item read last and not kept
  SmartList kept;        // items read and passed over, in file order
  uint8_t finished = 0;
  uint8_t closing;  // '}' for braces and the root, '>' for a reference block

 private:
  TextFileReader* Reader() const;

  SmartPointer link_;  // a TextReaderLink
  int level_;          // how deep the structure is nested
};

class TextFileReader : public SmartFileReader {
 public:
  // Structures and reference blocks nested deeper than this are a fatal error, so that a crafted
  // file cannot exhaust the stack.
  static constexpr int kMaxLevel = 1000;

  TextFileReader();
  ~TextFileReader();

  bool Open(const char* path);  // false when the file cannot be read
  void OpenMemory(const void* data, size_t size);
  // Drops the object table and the file; a root still held afterwards reads nothing further.
  void Close();

  SmartPointer GetRoot() const { return root; }

  // The parser's steps, used by the structures.
  void NextChar();
  bool SkipBlanks();
  SmartPointer ReadItem(int level);
  SmartPointer ReadValue(const RefString& name);
  SmartPointer ReadPointer(const RefString& name, int level);
  // Report at the reader's own position. After a fatal error the reader is stopped.
  void Fail(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void Warn(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // The error report of a message at the current position.
  std::string Report(const char* format, va_list arguments);

  TextPosition Position() const;
  SmartPointer Link() const { return link_; }

  SmartPointer root;
  RefString lineText;  // the current line as items copy it
  int32_t line = 0;
  int32_t ch = -1;  // the current character, -1 at the end

 private:
  void Start();
  void NewLink();
  RefString Collect(bool (*accept)(int c));

  std::string lineBuffer_;  // the current line, however long
  size_t column_ = 0;       // index of the next character of the line
  SmartPointer link_;
};

}  // namespace core
