// Scanning, reading and in-place editing of ini-style texts. Every scan is bounded by the text's
// length: a resource text has no line end behind its last line.
#include "core/ini_file.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "core/resources.h"
#include "os/whole_file.h"

namespace core {
namespace {

// Holds an ini text as one string and works on it through offsets, where kNone means there is
// nothing to read. FindSection sets where the key search starts and FindKey sets the current
// value. ReadNumber and ReadString step through that value's list by listNext, while ReadLine
// follows its own offset, lineNext. Writes replace the current value inside the string and mark it
// changed, and Save, which Close and the destructor also reach, writes a file only after such a
// change.
constexpr size_t kGrowth = 1024;  // room a loaded file's text has for edits
// A settings text is a few kilobytes; this only stops a runaway read of a huge file.
constexpr size_t kMaxFileSize = 16 * 1024 * 1024;
// Eight digits fill 32 bits; a ninth would push the first one out of the result.
constexpr size_t kMaxHexDigits = 8;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A number element: hexadecimal when its second character is "x", else decimal.
int32_t ParseElement(std::string_view element) {
  // "0x1F" gives 31. Only the second character decides, and both are skipped before the digits.
  if (element.size() >= 2 && element[1] == 'x') {
    return static_cast<int32_t>(ParseHexNumber(element.substr(2, kMaxHexDigits)));
  }
  return ParseDecimalNumber(element);
}

}  // namespace

// Stops at the first character that is no hex digit, so an empty text gives 0.
uint32_t ParseHexNumber(std::string_view digits) {
  uint32_t result = 0;
  for (char c : digits) {
    int digit = HexDigit(c);
    if (digit < 0) {
      break;
    }
    result = result * 16 + static_cast<uint32_t>(digit);
  }
  return result;
}

int32_t ParseDecimalNumber(std::string_view digits) {
  size_t i = 0;
  while (i < digits.size() && (digits[i] == ' ' || (digits[i] >= '\t' && digits[i] <= '\r'))) {
    ++i;
  }
  bool negative = false;
  if (i < digits.size() && (digits[i] == '+' || digits[i] == '-')) {
    negative = digits[i] == '-';
    ++i;
  }
  // The limit is 2147483648, the size of the lowest int32_t. Capping at each digit keeps the
  // 64-bit value from overflowing on long input, and a positive result is held one lower, at
  // 2147483647.
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  int64_t magnitude = 0;
  for (; i < digits.size() && digits[i] >= '0' && digits[i] <= '9'; ++i) {
    magnitude = std::min(magnitude * 10 + (digits[i] - '0'), kLimit);
  }
  int64_t result = negative ? -magnitude : std::min(magnitude, kLimit - 1);
  return static_cast<int32_t>(result);
}

IniFile::~IniFile() { Close(); }

bool IniFile::Load(const std::string& filePath) {
  std::string data;
  // The file is read into a separate string, so a failed load leaves the current text and offsets
  // alone.
  if (!os::ReadRegularFile(filePath, kMaxFileSize, &data)) {
    return false;
  }
  path = filePath;
  capacity = data.size() + kGrowth;
  text = std::move(data);
  loaded = true;
  sectionStart = 0;
  value = listNext = lineNext = kNone;
  flags &= ~kChanged;
  return true;
}

// Copies the source, so the caller's text may go away afterwards. There is no spare room, so an
// edit may not take the text beyond its opening size, and with no path a changed text cannot be
// saved.
bool IniFile::OpenText(std::string_view source) {
  path.clear();
  text = source;
  capacity = text.size();
  loaded = true;
  sectionStart = 0;
  value = listNext = lineNext = kNone;
  flags &= ~kChanged;
  return true;
}

bool IniFile::OpenResource(int id) {
  std::optional<std::string> resource = LoadResourceText(id);
  // The text ends at its first zero byte; without one, find returns npos and substr takes it
  // whole.
  return resource && OpenText(std::string_view(*resource).substr(0, resource->find('\0')));
}

bool IniFile::Save() {
  if (!loaded || (flags & kChanged) == 0) {
    return true;
  }
  return !path.empty() && os::ReplaceFile(path, text);
}

bool IniFile::Close() {
  // Saving comes first because the next steps discard the text.
  bool saved = Save();
  loaded = false;
  text.clear();
  text.shrink_to_fit();
  sectionStart = 0;
  value = listNext = lineNext = kNone;
  return saved;
}

size_t IniFile::LineEnd(size_t pos) const {
  size_t end = text.find_first_of("\r\n", pos);
  return end == kNone ? text.size() : end;
}

// Looks for the line feed alone, so a carriage return before it is passed too: in "abc\r\n" the
// line ends at 3 and the next starts at 5.
size_t IniFile::NextLine(size_t pos) const {
  size_t lf = text.find('\n', pos);
  return lf == kNone ? text.size() : lf + 1;
}

size_t IniFile::SkipSpaces(size_t pos, size_t end) const {
  while (pos < end && text[pos] == ' ') {
    ++pos;
  }
  return pos;
}

// Of several sections with the same name the first is used. A failed search leaves the earlier
// section selected.
bool IniFile::FindSection(std::string_view name) {
  if (!loaded) {
    return false;
  }
  std::string header;
  header.reserve(name.size() + 2);
  header.append("[").append(name).append("]");
  size_t at = text.find(header);
  if (at == kNone) {
    return false;
  }
  sectionStart = lineNext = NextLine(at + header.size());
  return true;
}

bool IniFile::FindKey(std::string_view name) {
  if (!loaded || name.empty()) {
    return false;
  }
  // A line starting with "[" ends the search, so a key of a later section is not taken for this
  // one's.
  for (size_t line = sectionStart; line < text.size() && text[line] != '['; line = NextLine(line)) {
    std::string_view content(text.data() + line, LineEnd(line) - line);
    if (!content.starts_with(name)) {
      continue;
    }
    // The name must be the whole key: "modem_phone" is not "modem_phone_name1".
    size_t i = name.size();
    while (i < content.size() && IsBlank(content[i])) {
      ++i;
    }
    if (i < content.size() && content[i] == '=') {
      value = line + i + 1;
      // Makes the next read start at the new value instead of going on with the previous key's
      // list.
      listNext = kNone;
      return true;
    }
  }
  return false;
}

bool IniFile::ReadNumber(int32_t* out) {
  size_t pos = listNext != kNone ? listNext : value;
  if (!loaded || pos == kNone) {
    return false;
  }
  size_t end = LineEnd(pos);
  pos = SkipSpaces(pos, end);
  size_t elementEnd = pos;
  while (elementEnd < end && text[elementEnd] != ' ' && text[elementEnd] != ',') {
    ++elementEnd;
  }
  // An empty element fails without moving on, so "1,,2" gives 1 and then false on each further
  // call.
  if (elementEnd == pos) {
    return false;
  }
  // Spaces, a comma or both separate numbers: "10, 20 30" reads as 10, 20 and 30.
  size_t next = SkipSpaces(elementEnd, end);
  if (next < end && text[next] == ',') {
    ++next;
  }
  listNext = next;
  *out = ParseElement(std::string_view(text).substr(pos, elementEnd - pos));
  return true;
}

bool IniFile::GetKeyNumber(std::string_view key, int32_t* out) {
  return FindKey(key) && ReadNumber(out);
}

// Unlike ReadNumber, only a comma ends an element, so inner spaces are kept, and an empty element
// is a success with an empty text.
bool IniFile::ReadString(char* buffer, size_t size) {
  size_t pos = listNext != kNone ? listNext : value;
  if (!loaded || pos == kNone) {
    return false;
  }
  size_t end = LineEnd(pos);
  pos = SkipSpaces(pos, end);
  size_t stop = std::string_view(text).substr(pos, end - pos).find(',');
  stop = stop == kNone ? end : pos + stop;
  if (size > 0) {
    size_t count = std::min(stop - pos, size - 1);
    text.copy(buffer, count, pos);
    buffer[count] = '\0';
  }
  // Moves past the whole element even when the buffer cut it. After the last one it stays at the
  // line end, where later calls read an empty text.
  listNext = stop < end ? stop + 1 : stop;
  return true;
}

bool IniFile::ReadLine(char* buffer, size_t size, bool fromValue) {
  if (size > 0) {
    // Cleared before the checks, so a failed read leaves an empty text and not the previous line.
    buffer[0] = '\0';
  }
  // Reading from the value also sets lineNext, so later calls with fromValue false go on with the
  // lines below it.
  size_t pos = fromValue ? value : lineNext;
  if (!loaded || pos == kNone || pos >= text.size()) {
    return false;
  }
  if (text[pos] == '[' || text[pos] == '\r' || text[pos] == '\n') {
    return false;
  }
  size_t end = LineEnd(pos);
  pos = SkipSpaces(pos, end);
  if (size > 0) {
    size_t count = std::min(end - pos, size - 1);
    text.copy(buffer, count, pos);
    buffer[count] = '\0';
  }
  // The next read starts at the next line even when this one was cut to the buffer.
  size_t next = NextLine(end);
  lineNext = next < text.size() ? next : kNone;
  return true;
}

bool IniFile::WriteNumber(int32_t number) {
  if (!loaded || value == kNone) {
    return false;
  }
  size_t start = SkipSpaces(value, LineEnd(value));
  std::string_view old = std::string_view(text).substr(start, LineEnd(value) - start);
  char formatted[16];
  // Keeps the notation of the old value: writing 32 over "0x1f" gives "0x20", with the first two
  // characters carried over.
  if (old.size() >= 2 && old[1] == 'x') {
    std::snprintf(formatted, sizeof formatted, "%c%c%x", old[0], old[1],
                  static_cast<uint32_t>(number));
  } else {
    std::snprintf(formatted, sizeof formatted, "%d", number);
  }
  return ReplaceValue(formatted);
}

bool IniFile::WriteString(std::string_view newValue) {
  // A line break would split the value and turn its rest into a line of its own.
  if (!loaded || value == kNone || newValue.find_first_of("\r\n") != kNone) {
    return false;
  }
  return ReplaceValue(newValue);
}

// Replaces the value (behind its leading spaces) up to the line end, within the capacity.
bool IniFile::ReplaceValue(std::string_view newValue) {
  size_t end = LineEnd(value);
  size_t start = SkipSpaces(value, end);
  size_t oldSize = end - start;
  // With capacity 100 and 98 characters in use, replacing 2 by 5 would need 101 and is refused
  // before anything changes. A shorter value is always accepted.
  if (newValue.size() > oldSize && text.size() - oldSize + newValue.size() > capacity) {
    return false;
  }
  text.replace(start, oldSize, newValue);
  // Offsets behind the edit move with the text; the old value's list is gone.
  auto shift = [&](size_t& offset) {
    // Replacing "10" by "1000" moves later offsets by 2. The value's own offset is at or before
    // the start of the edit, so it stays valid unshifted.
    if (offset != kNone && offset > start) {
      offset = offset - oldSize + newValue.size();
    }
  };
  // The section can lie behind the edit when FindSection was called after the key was found.
  shift(sectionStart);
  shift(lineNext);
  listNext = kNone;
  flags |= kChanged;
  return true;
}

}  // namespace core
