// What the uninstall run could not remove: section headers, each followed by its items. An item
// the summary can try again carries its kind and its own path, so a retry never has to read the
// path back from the shown text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace uninstaller {

// The sections, in their order.
enum class FailureSection { Files, Folders, Shortcuts, ShortcutFolders, Registry };

constexpr int32_t kFailFile = 0;
constexpr int32_t kFailFolder = 1;

struct TFailData {
  int32_t kind = kFailFile;  // kFailFile or kFailFolder
  std::string path;
};

struct FailureLine {
  std::string text;
  bool isHeader = false;
  std::optional<TFailData> object;
};

class FailureList {
 public:
  // The header text of a section, such as "Arquivos que não puderam ser apagados:".
  static const char* HeaderText(FailureSection section);

  void Clear() { lines_.clear(); }
  // Adds a section's header after removing a header left without items.
  void AddHeader(FailureSection section);
  // An item: the path after four blanks, with an object when the summary may retry it.
  void AddItem(const std::string& path, std::optional<int32_t> retryKind);
  // A registry item: the key after one blank.
  void AddRegistryItem(const std::string& key);
  // Removes the last line when it is a header without items.
  void RemoveEmptyLastHeader();

  bool empty() const { return lines_.empty(); }
  const std::vector<FailureLine>& lines() const { return lines_; }
  std::vector<FailureLine>& lines() { return lines_; }

 private:
  std::vector<FailureLine> lines_;
};

}  // namespace uninstaller
