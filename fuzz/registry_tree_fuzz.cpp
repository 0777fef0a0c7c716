// Feeds arbitrary text to the registry store's reader; what it accepts must write back to a text
// that reads to the same registry.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "uninstaller/registry/registry_tree.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  std::optional<uninstaller::RegistryTree> tree = uninstaller::RegistryTree::FromText(
      std::string_view(reinterpret_cast<const char*>(data), size), &error);
  if (!tree) {
    return 0;
  }
  std::string text = tree->ToText();
  std::optional<uninstaller::RegistryTree> again = uninstaller::RegistryTree::FromText(text, &error);
  if (!again || again->ToText() != text) {
    std::abort();
  }
  return 0;
}
