// The registry in memory and its text form.
#include "uninstaller/registry/registry_tree.h"

#include <algorithm>
#include <charconv>

#include "uninstaller/environment/message_catalogue.h"

namespace uninstaller {
namespace {

// Keeps the registry as a sorted map from folded path to key, and converts it to and from text.
// Lookups fold the path they are given, while each key remembers the spelling it was created with.
// Creating a key adds its missing parents and deleting refuses a key with subkeys, so a key's
// parents are present as long as it is. Parsing builds its tree through the same create and write
// calls that callers use, so the same rules hold for loaded data.
std::string Fold(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return folded;
}

bool SameFolded(std::string_view a, std::string_view b) { return Fold(a) == Fold(b); }

bool IsRootName(std::string_view name) {
  // The root names end at the first index for which RootKeyName answers an empty name.
  for (int root = 0; !RootKeyName(root).empty(); ++root) {
    if (SameFolded(name, RootKeyName(root))) {
      return true;
    }
  }
  return false;
}

void AppendEscaped(std::string_view text, bool isName, std::string* out) {
  for (char c : text) {
    switch (c) {
      case '\\':
        *out += "\\\\";
        break;
      case '\n':
        *out += "\\n";
        break;
      case '\r':
        *out += "\\r";
        break;
      // Only a name ends at an equals sign: "a=b" is written "a\=b" as a name but stays "a=b" as a
      // text.
      case '=':
        *out += isName ? "\\=" : "=";
        break;
      default:
        *out += c;
    }
  }
}

// Reads escaped text up to the end or, for a name, up to the first unescaped '='; `*at` ends on
// that '=' or at the end. False at an unknown escape.
bool ReadEscaped(std::string_view line, bool isName, size_t* at, std::string* out) {
  while (*at < line.size()) {
    char c = line[*at];
    if (isName && c == '=') {
      return true;
    }
    if (c != '\\') {
      *out += c;
      ++*at;
      continue;
    }
    // A lone backslash at the end escapes nothing and is refused before the next character is
    // read.
    if (*at + 1 >= line.size()) {
      return false;
    }
    switch (line[*at + 1]) {
      case '\\':
        *out += '\\';
        break;
      case 'n':
        *out += '\n';
        break;
      case 'r':
        *out += '\r';
        break;
      case '=':
        *out += '=';
        break;
      default:
        return false;
    }
    *at += 2;
  }
  // Reaching the end completes a text, but a name must have stopped at its equals sign.
  return !isName;
}

bool ParseInteger(std::string_view digits, int32_t* number) {
  if (digits.empty()) {
    return false;
  }
  const char* end = digits.data() + digits.size();
  auto [stop, failure] = std::from_chars(digits.data(), end, *number);
  // The whole text must be used and fit 32 bits: "12x" stops early and "2147483648" is out of
  // range, so both are refused.
  return failure == std::errc() && stop == end;
}

}  // namespace

bool RegistryTree::IsValidKeyPath(std::string_view key) {
  for (char c : key) {
    // The cast keeps UTF-8 bytes from 0x80 up from looking negative and being refused. Refusing
    // line feeds lets ToText write paths unescaped.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      return false;
    }
  }
  size_t start = 0;
  bool first = true;
  while (true) {
    size_t slash = key.find('\\', start);
    std::string_view part = key.substr(start, slash == std::string_view::npos ? slash : slash - start);
    // An empty path, a doubled backslash and a trailing backslash each yield an empty part here.
    if (part.empty() || (first && !IsRootName(part))) {
      return false;
    }
    if (slash == std::string_view::npos) {
      return true;
    }
    first = false;
    start = slash + 1;
  }
}

const RegistryTree::Key* RegistryTree::Find(std::string_view key) const {
  auto found = keys_.find(Fold(key));
  return found == keys_.end() ? nullptr : &found->second;
}

RegistryTree::Key* RegistryTree::Find(std::string_view key) {
  auto found = keys_.find(Fold(key));
  return found == keys_.end() ? nullptr : &found->second;
}

bool RegistryTree::KeyExists(std::string_view key) const { return Find(key) != nullptr; }

// The path is checked whole before anything is added, so a refused path leaves no parents behind.
bool RegistryTree::CreateKey(std::string_view key) {
  if (!IsValidKeyPath(key)) {
    return false;
  }
  // From the root down, so that a new key's path takes the case of its existing parents.
  std::string path;
  size_t start = 0;
  while (start <= key.size()) {
    // The last part has no backslash, so its end is the key's size; start then becomes size + 1
    // and ends the loop.
    size_t slash = std::min(key.find('\\', start), key.size());
    std::string_view part = key.substr(start, slash - start);
    path = path.empty() ? std::string(part) : path + "\\" + std::string(part);
    // An existing entry is left untouched and its spelling carried on: with
    // "HKEY_LOCAL_MACHINE\Software" present, creating "hkey_local_machine\SOFTWARE\Abc" stores
    // "HKEY_LOCAL_MACHINE\Software\Abc".
    auto [entry, added] = keys_.try_emplace(Fold(path), Key{path, {}});
    path = entry->second.path;
    start = slash + 1;
  }
  return true;
}

bool RegistryTree::HasSubkeys(std::string_view key) const {
  // The closing backslash keeps a sibling such as "retirexs2" from counting as a subkey of
  // "retirexs". In sorted order the subkeys stand together, so the first entry not below the
  // prefix decides.
  std::string prefix = Fold(key) + "\\";
  auto next = keys_.lower_bound(prefix);
  return next != keys_.end() && next->first.starts_with(prefix);
}

bool RegistryTree::DeleteKey(std::string_view key) {
  // Deleting a key above others would leave subkeys without their parent.
  if (!KeyExists(key) || HasSubkeys(key)) {
    return false;
  }
  keys_.erase(Fold(key));
  return true;
}

bool RegistryTree::ValueExists(std::string_view key, std::string_view name) const {
  const Key* found = Find(key);
  if (found == nullptr) {
    return false;
  }
  for (const NamedValue& value : found->values) {
    if (SameFolded(value.name, name)) {
      return true;
    }
  }
  return false;
}

std::optional<std::string> RegistryTree::ReadString(std::string_view key,
                                                    std::string_view name) const {
  if (const Key* found = Find(key)) {
    for (const NamedValue& value : found->values) {
      // A value of the other type is answered like a missing one, though ValueExists still reports
      // it.
      if (SameFolded(value.name, name) && std::holds_alternative<std::string>(value.value)) {
        return std::get<std::string>(value.value);
      }
    }
  }
  return std::nullopt;
}

std::optional<int32_t> RegistryTree::ReadInteger(std::string_view key, std::string_view name) const {
  if (const Key* found = Find(key)) {
    for (const NamedValue& value : found->values) {
      if (SameFolded(value.name, name) && std::holds_alternative<int32_t>(value.value)) {
        return std::get<int32_t>(value.value);
      }
    }
  }
  return std::nullopt;
}

bool RegistryTree::WriteValue(std::string_view key, std::string_view name, Value value) {
  Key* found = Find(key);
  if (found == nullptr) {
    return false;
  }
  for (NamedValue& existing : found->values) {
    if (SameFolded(existing.name, name)) {
      // The value keeps its place and the spelling of its name, but may change type.
      existing.value = std::move(value);
      return true;
    }
  }
  found->values.push_back({std::string(name), std::move(value)});
  return true;
}

bool RegistryTree::WriteString(std::string_view key, std::string_view name, std::string_view text) {
  return WriteValue(key, name, std::string(text));
}

bool RegistryTree::WriteInteger(std::string_view key, std::string_view name, int32_t number) {
  return WriteValue(key, name, number);
}

bool RegistryTree::DeleteValue(std::string_view key, std::string_view name) {
  Key* found = Find(key);
  if (found == nullptr) {
    return false;
  }
  for (auto value = found->values.begin(); value != found->values.end(); ++value) {
    if (SameFolded(value->name, name)) {
      found->values.erase(value);
      // One removal is enough, since WriteValue never adds a second value whose name differs only
      // in case.
      return true;
    }
  }
  return false;
}

std::vector<std::string> RegistryTree::EnumValues(std::string_view key) const {
  std::vector<std::string> names;
  if (const Key* found = Find(key)) {
    for (const NamedValue& value : found->values) {
      names.push_back(value.name);
    }
  }
  return names;
}

// Parents come out before their subkeys, because a path sorts ahead of longer paths that begin
// with it.
std::string RegistryTree::ToText() const {
  std::string text;
  for (const auto& [folded, key] : keys_) {
    text += text.empty() ? "[" : "\n[";
    text += key.path;
    text += "]\n";
    for (const NamedValue& value : key.values) {
      AppendEscaped(value.name, true, &text);
      if (std::holds_alternative<std::string>(value.value)) {
        text += "=s:";
        AppendEscaped(std::get<std::string>(value.value), false, &text);
      } else {
        text += "=d:" + std::to_string(std::get<int32_t>(value.value));
      }
      text += '\n';
    }
  }
  return text;
}

std::optional<RegistryTree> RegistryTree::FromText(std::string_view text, std::string* error) {
  RegistryTree tree;
  std::string current;
  int lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a line feed takes all the remaining text, which ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Dropping this accepts CRLF line ends and loses no data, as ToText writes a carriage return
    // inside a value as an escape.
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    if (line.empty() || line.front() == ';') {
      continue;
    }
    const char* problem = nullptr;
    if (line.front() == '[') {
      if (line.size() < 2 || line.back() != ']' || !tree.CreateKey(line.substr(1, line.size() - 2))) {
        problem = "is no valid key";
      } else {
        current = line.substr(1, line.size() - 2);
      }
    } else if (current.empty()) {
      problem = "holds a value outside any key";
    } else {
      size_t at = 0;
      std::string name;
      std::string data;
      int32_t number = 0;
      // At least the three characters of "=s:" or "=d:" must follow the name; "=s:" alone is a
      // valid empty text.
      if (!ReadEscaped(line, true, &at, &name) || line.substr(at).size() < 3) {
        problem = "is no value";
      } else if (line.substr(at, 3) == "=s:") {
        at += 3;
        if (!ReadEscaped(line, false, &at, &data)) {
          problem = "has a bad escape";
        } else {
          // The key exists because its section line created it; a repeated name overwrites the
          // earlier value.
          tree.WriteString(current, name, data);
        }
      } else if (line.substr(at, 3) == "=d:" && ParseInteger(line.substr(at + 3), &number)) {
        tree.WriteInteger(current, name, number);
      } else {
        problem = "is no string or 32-bit number value";
      }
    }
    // One bad line rejects the whole text, so a partly read tree is never returned.
    if (problem != nullptr) {
      *error = "line " + std::to_string(lineNumber) + " " + problem;
      return std::nullopt;
    }
  }
  return tree;
}

}  // namespace uninstaller
