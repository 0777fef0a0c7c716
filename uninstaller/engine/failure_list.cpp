// The failure list.
#include "uninstaller/engine/failure_list.h"

namespace uninstaller {

// Gathers the lines that tell what could not be removed. The caller adds a section's header and
// then its items, and the next AddHeader drops a header that got none. No header follows the last
// section, so the caller must end with RemoveEmptyLastHeader.
const char* FailureList::HeaderText(FailureSection section) {
  switch (section) {
    case FailureSection::Files:
      return "Arquivos que não puderam ser apagados:";
    case FailureSection::Folders:
      return "Pastas que não puderam ser apagadas:";
    case FailureSection::Shortcuts:
      return "Atalhos que não puderam ser apagados:";
    case FailureSection::ShortcutFolders:
      return "Pastas de atalhos que não puderam ser apagadas:";
    case FailureSection::Registry:
      return "Registros que não puderam ser eliminados:";
  }
  return "";
}

void FailureList::AddHeader(FailureSection section) {
  RemoveEmptyLastHeader();
  lines_.push_back({HeaderText(section), true, std::nullopt});
}

void FailureList::AddItem(const std::string& path, std::optional<int32_t> retryKind) {
  std::optional<TFailData> object;
  if (retryKind) {
    // Holds the bare path, without the four blanks of the shown line.
    object = TFailData{*retryKind, path};
  }
  lines_.push_back({"    " + path, false, std::move(object)});
}

void FailureList::AddRegistryItem(const std::string& key) {
  lines_.push_back({" " + key, false, std::nullopt});
}

void FailureList::RemoveEmptyLastHeader() {
  if (!lines_.empty() && lines_.back().isHeader) {
    lines_.pop_back();
  }
}

}  // namespace uninstaller
