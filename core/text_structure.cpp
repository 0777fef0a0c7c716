// The text-structure reader.
#include "core/text_structure.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <limits>

#include "core/enum_tables.h"
#include "core/file_object.h"
#include "core/text_report.h"

namespace core {

namespace {

// Messages are formatted into a buffer of this size.
constexpr int16_t kMessageSize = 300;

// Parses named items from text on demand, with the character to be looked at next in ch. Open
// builds an unread root; a lookup such as GetInt goes to FindItem, which searches the items
// already kept and then pulls more through ReadNextItem and ReadItem, keeping those with other
// names. All structures share the reader's one place in the text, so a nested structure has to be
// read to its end before its parent reads on; ReadNextItem and the destructor see to that.
// Structures reach the reader through a shared link, which is cut when the reader closes, so they
// may outlive it.
bool IsLetter(int c) { return c >= 0 && std::isalpha(c); }
bool IsDigit(int c) { return c >= 0 && std::isdigit(c); }
bool IsNameCharacter(int c) { return c >= 0 && (std::isalnum(c) || c == '_'); }

bool SameName(const RefString& name, const char* key) { return name.Compare(key, false) == 0; }

}  // namespace

// ---- Items ----------------------------------------------------------------------------------

void TextItem::Fatal(const char* message) const {
  ReportTextFatal(FormatTextError(message, lineText, line, column));
}

// These base versions are the failing answers; a kind of item overrides what it can give, as
// TextPointer does AsPointer. If the handler returns, the caller goes on with 0, empty text or
// null.
int32_t TextItem::AsInteger() {
  Fatal("Expecting a number");
  return 0;
}

RefString TextItem::AsString() {
  Fatal("Expecting a string");
  return RefString();
}

RefString TextItem::AsIdentifier() {
  Fatal("Expecting a word");
  return RefString();
}

FileObject* TextItem::AsPointer() {
  Fatal("Expecting a pointer");
  return nullptr;
}

TextStructure* TextItem::AsStructure() {
  Fatal("Expecting a {");
  return nullptr;
}

TextPointer::TextPointer(const RefString& name_, const TextPosition& position, FileObject* object_)
    : TextItem(name_, position), object(object_) {}

FileObject* TextPointer::AsPointer() { return static_cast<FileObject*>(object.Get()); }

// ---- Structures -----------------------------------------------------------------------------

TextStructure::TextStructure(TextFileReader* reader, const RefString& name_, const TextPosition& position,
                             char closing_, int level)
    : TextItem(name_, position), closing(static_cast<uint8_t>(closing_)), link_(reader->Link()), level_(level) {}

// Reads the rest of the structure and drops it, or the parent would take the remaining items for
// its own.
TextStructure::~TextStructure() {
  while (ReadNextItem()) {
  }
}

TextFileReader* TextStructure::Reader() const {
  return link_ != 0 ? static_cast<TextReaderLink*>(link_.Get())->reader : nullptr;
}

bool TextStructure::ReadNextItem() {
  if (finished) return false;
  // A nested structure that the caller left half read moves its remaining items into its own kept
  // list here, which brings the reader past its closing character.
  if (current != 0) static_cast<TextItem*>(current.Get())->FinishReading();
  TextFileReader* reader = Reader();
  current = reader != nullptr ? reader->ReadItem(level_) : SmartPointer();
  if (current != 0) return true;
  CheckEnd();
  return false;
}

void TextStructure::CheckEnd() {
  TextFileReader* reader = Reader();
  // The root has no name and no closing character of its own.
  if (name.Length() > 0 && reader != nullptr && !reader->Failed()) {
    // A wrong closing character is warned about and then stepped over like the right one, so a '>'
    // also ends a '{' block. At the end of the text NextChar changes nothing.
    if (reader->ch != closing) reader->Warn("Expecting an '%c'", closing);
    reader->NextChar();
  }
  finished = 1;
}

void TextStructure::FinishReading() {
  while (ReadNextItem()) kept.PushBack(current.Get());
}

// With a = 1, b = 2, a = 3, asking for b keeps the first a; asking for a then gives 1, and asking
// again gives 3. An item is handed out once, so repeated keys come in text order.
SmartPointer TextStructure::FindItem(const char* key) {
  for (ListNode* node = kept.Head(); node != nullptr; node = node->Next()) {
    if (SameName(static_cast<TextItem*>(node->payload.Get())->name, key)) {
      // Taken before Unlink, which may drop the last reference to the node and with it the node's
      // hold on the payload.
      SmartPointer item = node->payload;
      kept.Unlink(node);
      return item;
    }
  }
  while (ReadNextItem()) {
    if (SameName(static_cast<TextItem*>(current.Get())->name, key)) return current;
    kept.PushBack(current.Get());
  }
  return SmartPointer();
}

// A missing key leaves *out as it was, so callers can set a default first, as GetIntValue does
// with GetInt.
bool TextStructure::GetShort(const char* key, int16_t* out) {
  SmartPointer item = FindItem(key);
  if (item == 0) return false;
  *out = static_cast<int16_t>(static_cast<TextItem*>(item.Get())->AsInteger());
  return true;
}

bool TextStructure::GetInt(const char* key, int32_t* out) {
  SmartPointer item = FindItem(key);
  if (item == 0) return false;
  *out = static_cast<TextItem*>(item.Get())->AsInteger();
  return true;
}

int32_t TextStructure::GetIntValue(const char* key) {
  int32_t value = 0;
  GetInt(key, &value);
  return value;
}

// The answer 0 stands for a missing key as well as for a word the table lacks.
uint16_t TextStructure::GetEnum(const char* key, const EnumsSortedByName& table) {
  SmartPointer item = FindItem(key);
  if (item == 0) return 0;
  RefString word = static_cast<TextItem*>(item.Get())->AsIdentifier();
  EnumEntry* entry = table.FindName(word.Text());
  return entry != nullptr ? static_cast<uint16_t>(entry->value.value) : 0;
}

bool TextStructure::GetBool(const char* key) {
  SmartPointer item = FindItem(key);
  return item != 0 && static_cast<TextItem*>(item.Get())->AsIdentifier().Compare("TRUE", false) == 0;
}

RefString TextStructure::GetString(const char* key) {
  SmartPointer item = FindItem(key);
  return item != 0 ? static_cast<TextItem*>(item.Get())->AsString() : RefString();
}

SmartPointer TextStructure::GetPointer(const char* key) {
  SmartPointer item = FindItem(key);
  return item != 0 ? SmartPointer(static_cast<TextItem*>(item.Get())->AsPointer()) : SmartPointer();
}

SmartPointer TextStructure::GetStructure(const char* key) {
  SmartPointer item = FindItem(key);
  return item != 0 ? SmartPointer(static_cast<TextItem*>(item.Get())->AsStructure()) : SmartPointer();
}

// ---- The reader -----------------------------------------------------------------------------

TextFileReader::TextFileReader() { NewLink(); }

TextFileReader::~TextFileReader() {
  root = nullptr;  // an unfinished root parses on to its end
  Close();
  static_cast<TextReaderLink*>(link_.Get())->reader = nullptr;
}

void TextFileReader::NewLink() {
  // Structures hold the link and not the reader, so this one write cuts off all that were made
  // with it.
  if (link_ != 0) static_cast<TextReaderLink*>(link_.Get())->reader = nullptr;
  link_ = new TextReaderLink;
  static_cast<TextReaderLink*>(link_.Get())->reader = this;
}

bool TextFileReader::Open(const char* path) {
  Close();
  if (!SmartFileReader::Open(path)) return false;
  Start();
  return true;
}

void TextFileReader::OpenMemory(const void* data, size_t size) {
  Close();
  SmartFileReader::OpenMemory(data, size);
  Start();
}

void TextFileReader::Close() {
  // Set before root is dropped, so that its destructor finds the end of the text and does not
  // parse the rest.
  ch = -1;
  root = nullptr;
  SmartFileReader::Close();
  // Structures of this file that callers still hold must not read the next file opened.
  NewLink();
}

void TextFileReader::Start() {
  lineText = RefString();
  lineBuffer_.clear();
  line = 0;
  column_ = 0;
  ch = ' ';  // so that the first step fetches line 1
  root = new TextStructure(this, RefString(), Position(), '}', 0);
}

// NextChar leaves column_ one past the index of ch in lineBuffer_, which makes it the column of ch
// counted from 1.
TextPosition TextFileReader::Position() const {
  return TextPosition{lineText, line, static_cast<int16_t>(std::min<size_t>(column_, RefString::kMaxLength))};
}

void TextFileReader::NextChar() {
  if (ch == -1) return;
  if (column_ >= lineBuffer_.size()) {
    ++line;
    column_ = 0;
    lineBuffer_.clear();
    for (int c = NextByte(); c != -1; c = NextByte()) {
      // A CR LF line end reads as LF, as text mode gave it on the system the files came from.
      if (c == '\r' && PeekByte() == '\n') continue;
      lineBuffer_.push_back(static_cast<char>(c));
      if (c == '\n') break;
    }
    // Nothing was read, not even a line end. A last line without LF is not empty, so its
    // characters are still delivered before the end is met.
    if (lineBuffer_.empty()) {
      ch = -1;
      lineText = RefString();
      return;
    }
    lineText = RefString(lineBuffer_.c_str());
  }
  // Goes through unsigned char, as a byte 0xFF could otherwise become -1 and read as the end.
  ch = static_cast<unsigned char>(lineBuffer_[column_++]);
}

bool TextFileReader::SkipBlanks() {
  for (;;) {
    while (ch == ' ' || ch == '\n' || ch == '\t') NextChar();
    if (ch == '/' && column_ < lineBuffer_.size() && lineBuffer_[column_] == '/') {
      while (ch != '\n' && ch != -1) NextChar();
      continue;
    }
    return ch != -1;
  }
}

RefString TextFileReader::Collect(bool (*accept)(int c)) {
  std::string text;
  while (accept(ch)) {
    text.push_back(static_cast<char>(ch));
    NextChar();
  }
  return RefString(text.c_str());
}

SmartPointer TextFileReader::ReadItem(int level) {
  if (!SkipBlanks()) return SmartPointer();
  // The character stays in ch for CheckEnd, which knows which of the two the structure needs.
  if (ch == '}' || ch == '>') return SmartPointer();
  if (!IsLetter(ch)) {
    Fail("Expected a letter");
    return SmartPointer();
  }
  RefString name = Collect(IsNameCharacter);
  if (!SkipBlanks()) return SmartPointer();
  switch (ch) {
    case '<':
      NextChar();
      return ReadPointer(name, level + 1);
    case '=':
      NextChar();
      return ReadValue(name);
    case '{':
      NextChar();
      // Reading on through nested structures recurses once a level, so the limit bounds the stack
      // depth.
      if (level + 1 > kMaxLevel) {
        Fail("Structures nested too deeply");
        return SmartPointer();
      }
      return new TextStructure(this, name, Position(), '}', level + 1);
    default:
      Fail("Expecting {, =, or <");
      return SmartPointer();
  }
}

SmartPointer TextFileReader::ReadValue(const RefString& name) {
  TextPosition position = Position();
  if (!SkipBlanks()) return SmartPointer();
  if (ch == '"') {
    NextChar();
    std::string text;
    while (ch != '"' && ch != '\n' && ch != -1) {
      text.push_back(static_cast<char>(ch));
      NextChar();
    }
    if (ch != '"') Warn("Expecting an end quote ('\"')");
    // Steps over the quote or, if that is missing, the line end; the text read so far is kept.
    NextChar();
    return new TextString(name, position, RefString(text.c_str()));
  }
  if (IsLetter(ch)) return new TextIdentifier(name, position, Collect(IsNameCharacter));
  bool negative = ch == '-';
  if (negative) NextChar();
  if (!IsDigit(ch)) {
    Fail("Expecting a number or string");
    return SmartPointer();
  }
  // Out-of-range numbers saturate at the ends of the 32-bit range.
  int64_t magnitude = 0;
  const int64_t limit = int64_t{std::numeric_limits<int32_t>::max()} + (negative ? 1 : 0);
  while (IsDigit(ch)) {
    // Capped after each digit, so the 64-bit product cannot overflow: 4000000000 gives 2147483647
    // and -4000000000 gives -2147483648.
    magnitude = std::min(magnitude * 10 + (ch - '0'), limit);
    NextChar();
  }
  return new TextInteger(name, position, static_cast<int32_t>(negative ? -magnitude : magnitude));
}

SmartPointer TextFileReader::ReadPointer(const RefString& name, int level) {
  if (level > kMaxLevel) {
    Fail("Structures nested too deeply");
    return SmartPointer();
  }
  TextPosition position = Position();
  // Held by this call alone: on return its destructor reads whatever is left up to and including
  // the '>', unless reading has failed, so the parent goes on behind the block.
  SmartPointer block = new TextStructure(this, name, position, '>', level);
  auto* structure = static_cast<TextStructure*>(block.Get());
  int32_t index = 0;
  structure->GetInt("Index", &index);
  SmartPointer object;
  // Numbers count from 1 in order of first appearance. With 2 objects loaded, 1 and 2 refer back,
  // 3 must bring its type and items, and 4 or -1 fails. A missing Index leaves 0, a null
  // reference.
  if (index == 0 || Failed()) {
    // a null reference
  } else if (index > 0 && index <= objects.count) {
    object = objects.At(static_cast<int16_t>(index - 1));
  } else if (index == objects.count + 1 && objects.count < SmartPointerArray::kMaxCount) {
    RefString type = structure->GetString("Type");
    QORRegisterClass* entry = ClassRegistry().ByName(type.Text());
    if (entry == nullptr) {
      Fail("Unknown type");
      return SmartPointer();
    }
    SmartPointer data = structure->GetStructure("Object");
    // An earlier failure also leaves data null, and must not be followed by a second report.
    if (data == 0) {
      if (!Failed()) Fail("No Object structure.");
      return SmartPointer();
    }
    object = entry->factory();
    auto* loadable = dynamic_cast<TextFileObject*>(static_cast<FileObject*>(object.Get()));
    if (loadable == nullptr) {
      Fail("Unknown type");
      return SmartPointer();
    }
    // In the table before its items are read, so references back to it resolve.
    objects.Insert(loadable, SmartPointerArray::kAppend);
    // May come back to ReadPointer for nested references, whose new objects then take the next
    // numbers, as in the writer.
    loadable->TextLoad(*static_cast<TextStructure*>(data.Get()));
  } else {
    Fail("Index refers to unknown object");
    return SmartPointer();
  }
  return new TextPointer(name, position, static_cast<FileObject*>(object.Get()));
}

std::string TextFileReader::Report(const char* format, va_list arguments) {
  RefString message;
  message.FormatV(kMessageSize, format, arguments);
  TextPosition position = Position();
  return FormatTextError(message.Text(), position.lineText, position.line, position.column);
}

void TextFileReader::Fail(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::string report = Report(format, arguments);
  va_end(arguments);
  // Stop first: whatever the handler does, nothing more is read.
  SetFailed();
  // Ends the scanning loops at once, while the failed mark keeps CheckEnd from warning about each
  // structure left open.
  ch = -1;
  ReportTextFatal(report);
}

void TextFileReader::Warn(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::string report = Report(format, arguments);
  va_end(arguments);
  ReportTextWarning(report);
}

}  // namespace core
