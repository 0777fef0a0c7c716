// The registry in memory: keys named by their paths from a root, such as
// "HKEY_LOCAL_MACHINE\Software\Velquist", compared without regard to letter case, each part kept
// in the case it was created in, with named string and integer values. It is stored as one UTF-8
// text:
//   [HKEY_LOCAL_MACHINE\Software\Velquist\retirexs\1.0.0.3]
//   AppPath=s:/opt/velquist/retirex
//   AppsServed=d:2
// one section per existing key (parents included), a value per line as name=s:text or
// name=d:number. In names and texts a backslash is written "\\", a line feed "\n", a carriage
// return "\r", and in names an equals sign "\=". Blank lines and lines starting with ';' are
// ignored.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace uninstaller {

// The registry store's file is refused when it is longer than this.
constexpr size_t kMaxRegistryBytes = 16 * 1024 * 1024;

class RegistryTree {
 public:
  using Value = std::variant<std::string, int32_t>;

  // A valid key path: a root name ("HKEY_CLASSES_ROOT" to "HKEY_DYN_DATA", any case), then
  // subkeys, each non-empty, separated by single backslashes, and no control character.
  static bool IsValidKeyPath(std::string_view key);

  bool KeyExists(std::string_view key) const;
  // Creates the key and its missing parents; true when it exists afterwards.
  bool CreateKey(std::string_view key);
  bool HasSubkeys(std::string_view key) const;
  // Deletes a key with its values; refused while it has subkeys or when it does not exist.
  bool DeleteKey(std::string_view key);

  bool ValueExists(std::string_view key, std::string_view name) const;
  std::optional<std::string> ReadString(std::string_view key, std::string_view name) const;
  std::optional<int32_t> ReadInteger(std::string_view key, std::string_view name) const;
  // Writing needs an existing key; a value of the same name (any case) is replaced.
  bool WriteString(std::string_view key, std::string_view name, std::string_view text);
  bool WriteInteger(std::string_view key, std::string_view name, int32_t number);
  bool DeleteValue(std::string_view key, std::string_view name);
  // The value names of a key in the order they were written.
  std::vector<std::string> EnumValues(std::string_view key) const;

  std::string ToText() const;
  // Nothing, with `error` naming the line, for a text that is not a registry.
  static std::optional<RegistryTree> FromText(std::string_view text, std::string* error);

 private:
  struct NamedValue {
    std::string name;
    Value value;
  };
  struct Key {
    std::string path;  // as created
    std::vector<NamedValue> values;
  };

  const Key* Find(std::string_view key) const;
  Key* Find(std::string_view key);
  bool WriteValue(std::string_view key, std::string_view name, Value value);

  std::map<std::string, Key> keys_;  // by the folded path
};

}  // namespace uninstaller
