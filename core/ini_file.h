// An ini-style text (section headers in square brackets, key=value lines) held whole in memory:
// found by scanning, read as numbers, strings and lines, and edited in place, so the file keeps
// its layout, comments and order when it is written back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace core {

// Section and key names are case-sensitive. Lines end with CR LF or with LF alone; a value runs
// from behind the "=" up to the line end and may hold several elements separated by commas. A
// number element is decimal, or hexadecimal when its second character is "x" (as in 0x1F).
// Lines without "=", comments and blank lines are skipped by the searches and never touched.
//
// Every operation answers false when it cannot do its work (nothing loaded, section or key
// missing, no element, no room) and then leaves the text and the cursors as they were.
class IniFile {
 public:
  static constexpr uint32_t kChanged = 0x8000;  // in flags: edited since it was loaded

  IniFile() = default;
  ~IniFile();  // closes, which saves a changed text
  IniFile(const IniFile&) = delete;
  IniFile& operator=(const IniFile&) = delete;

  // Reads the whole file; anything but a regular file is refused. Edits may grow the text by up
  // to 1024 bytes.
  bool Load(const std::string& filePath);
  // Takes a text that has no file behind it (a resource's): it cannot grow, and is never saved.
  bool OpenText(std::string_view source);
  // OpenText on a text resource, up to its first NUL; false when the resource is missing.
  bool OpenResource(int id);
  // Writes a changed text back through a temporary file renamed over the old one, so a failure
  // leaves the old file whole; a read-only file is not written (os::ReplaceFile). True also when
  // there was nothing to write; the changed flag stays.
  bool Save();
  // Saves, then drops the text. Answers the save's result.
  bool Close();

  bool IsLoaded() const { return loaded; }
  std::string_view Text() const { return text; }

  // Finds "[name]" anywhere in the text; its lines begin on the line after it.
  bool FindSection(std::string_view name);
  // Finds, in the current section, the line that begins with name followed by optional blanks
  // and "=". Keys can be found in any order.
  bool FindKey(std::string_view name);

  // The next element of the current value, as a number.
  bool ReadNumber(int32_t* out);
  bool ReadNextNumber(int32_t* out) { return ReadNumber(out); }
  bool GetKeyNumber(std::string_view key, int32_t* out);
  // The next element of the current value up to a comma (blanks before the comma kept), cut to
  // size - 1 characters and NUL-terminated. An empty element gives "" and true.
  bool ReadString(char* buffer, size_t size);
  // A whole line with its leading spaces skipped: the current key's value (fromValue) or the
  // next line of the section. The buffer is emptied first; false at an empty line, the next
  // section or the end of the text.
  bool ReadLine(char* buffer, size_t size, bool fromValue);

  // Replace the whole rest of the current key's line. A hexadecimal value stays hexadecimal
  // (lower-case digits of the unsigned 32-bit number); otherwise the number is signed decimal.
  bool WriteNumber(int32_t number);
  // A text holding a line end is refused: it would add lines to the file.
  bool WriteString(std::string_view newValue);

 private:
  static constexpr size_t kNone = std::string::npos;

  size_t LineEnd(size_t pos) const;
  size_t NextLine(size_t pos) const;
  size_t SkipSpaces(size_t pos, size_t end) const;
  bool ReplaceValue(std::string_view newValue);

  uint32_t flags = 0;
  std::string path;
  bool loaded = false;
  std::string text;
  size_t capacity = 0;  // the largest length edits may reach
  // Offsets into text; kNone stands for "not set".
  size_t sectionStart = 0;  // first line of the section found last
  size_t value = kNone;     // behind the "=" of the key found last
  size_t listNext = kNone;  // next element of a comma-separated value
  size_t lineNext = kNone;  // next line for line-by-line reading
};

// The value of the leading hexadecimal digits (either case) of digits; reading stops at the
// first character that is no hexadecimal digit. Wraps at 32 bits.
uint32_t ParseHexNumber(std::string_view digits);
// The C run time's decimal conversion: leading white space, an optional sign, then digits up to
// the first other character; 0 without digits. Clamped to the 32-bit range.
int32_t ParseDecimalNumber(std::string_view digits);

}  // namespace core
