// The data-file writer, over the library's own sorted arrays so that the stored directory is
// exactly what the layer reads.
#include "tools/data_file_writer.h"

#include <cstring>
#include <map>

#include "os/file.h"
#include "platform/assoc_array.h"
#include "platform/file_database.h"

namespace tools {
namespace {

constexpr int32_t kEntrySize = 16;

std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return text;
}

// Bytes an array takes in its stored form: four header words, then per item a length byte, the
// key and the data.
uint64_t StoredSize(const platform::AssocArray& array) {
  uint64_t size = 16;
  for (int32_t i = 0; i < array.count; ++i) {
    size += 1 + std::strlen(array.items[i].key) + static_cast<uint64_t>(array.dataSize);
  }
  return size;
}

class Arrays {
 public:
  ~Arrays() {
    platform::AssocFree(&folders);
    for (auto& [name, list] : files) {
      platform::AssocFree(&list);
    }
  }
  platform::AssocArray folders;
  std::map<std::string, platform::AssocArray> files;
};

bool Fail(std::string* error, const std::string& text) {
  *error = text;
  return false;
}

}  // namespace

bool WriteDataFile(const std::string& path, const std::vector<DataFileEntry>& entries,
                   std::string* error) {
  Arrays arrays;
  platform::AssocInit(&arrays.folders, 0, 0, nullptr);
  auto addFolder = [&](const std::string& folder) {
    if (platform::AssocFind(&arrays.folders, folder.c_str()) < 0) {
      platform::AssocInsert(&arrays.folders, folder.c_str(), nullptr);
      platform::AssocInit(&arrays.files[folder], 0, kEntrySize, platform::DbEntryCallbacks());
    }
  };
  addFolder("");
  for (const DataFileEntry& entry : entries) {
    std::string folder = Upper(entry.folder);
    for (size_t cut = folder.find('\\'); cut != std::string::npos; cut = folder.find('\\', cut + 1)) {
      addFolder(folder.substr(0, cut));
    }
    addFolder(folder);
  }

  // The data follows the directory, in the order the entries were given. Each file list takes
  // four header words and per file a length byte, the name and a 16-byte entry.
  uint64_t offset = StoredSize(arrays.folders) + 16 * arrays.files.size();
  for (const DataFileEntry& entry : entries) {
    offset += 1 + entry.name.size() + kEntrySize;
  }
  for (const DataFileEntry& entry : entries) {
    if (offset + entry.stored.size() > UINT32_MAX) {
      return Fail(error, "data file too large");
    }
    platform::DbEntry stored{entry.kind, static_cast<uint32_t>(offset), entry.size,
                             static_cast<uint32_t>(entry.stored.size())};
    std::string name = Upper(entry.name);
    if (platform::AssocInsert(&arrays.files[Upper(entry.folder)], name.c_str(), &stored) != 0) {
      return Fail(error, "repeated file name " + name);
    }
    offset += entry.stored.size();
  }

  os::File out;
  if (!out.Open(path, "wb")) {
    return Fail(error, "cannot create " + path);
  }
  bool ok = platform::AssocSave(&out, &arrays.folders, nullptr) == 0;
  for (int32_t i = 0; ok && i < arrays.folders.count; ++i) {
    ok = platform::AssocSave(&out, &arrays.files[arrays.folders.items[i].key], nullptr) == 0;
  }
  for (const DataFileEntry& entry : entries) {
    ok = ok && (entry.stored.empty() ||
                out.Write(entry.stored.data(), entry.stored.size(), 1) == 1);
  }
  if (out.Close() != 0 || !ok) {
    return Fail(error, "cannot write " + path);
  }
  return true;
}

}  // namespace tools
