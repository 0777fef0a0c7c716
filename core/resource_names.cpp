// Lookup in the resource name table. Binding searches it once for every entry of every resource
// file, so the names are indexed once, by their lower-case form.
#include "core/resource_names.h"

#include <algorithm>
#include <array>

namespace core {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Negative, zero or positive as a compares to b, ignoring ASCII letter case.
int CompareIgnoringCase(std::string_view a, std::string_view b) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    const char x = Lower(a[i]);
    const char y = Lower(b[i]);
    if (x != y) {
      return static_cast<unsigned char>(x) < static_cast<unsigned char>(y) ? -1 : 1;
    }
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// All ids, sorted by name without regard to case and, within one name, by id.
struct NameIndex {
  std::array<int16_t, kResourceCount> ids;

  NameIndex() {
    for (int id = 0; id < kResourceCount; ++id) {
      ids[id] = static_cast<int16_t>(id);
    }
    std::stable_sort(ids.begin(), ids.end(), [](int16_t a, int16_t b) {
      return CompareIgnoringCase(ResourceNameTable[a], ResourceNameTable[b]) < 0;
    });
  }
};

const NameIndex& Index() {
  static const NameIndex index;
  return index;
}

}  // namespace

const char* ResourceName(int id) {
  return id >= 0 && id < kResourceCount ? ResourceNameTable[id] : nullptr;
}

std::span<const int16_t> FindResourceIds(std::string_view name) {
  const auto& ids = Index().ids;
  auto first = std::lower_bound(ids.begin(), ids.end(), name, [](int16_t id, std::string_view n) {
    return CompareIgnoringCase(ResourceNameTable[id], n) < 0;
  });
  auto last = std::upper_bound(first, ids.end(), name, [](std::string_view n, int16_t id) {
    return CompareIgnoringCase(n, ResourceNameTable[id]) < 0;
  });
  return std::span<const int16_t>(first, last);
}

}  // namespace core
