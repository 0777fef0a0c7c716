// The listing of a resource file, read through the game's own parser.
#include "tools/resource_list.h"

#include "core/resource_archive.h"
#include "core/resource_names.h"
#include "core/resource_stream.h"

namespace tools {

// Parses a resource file's index and makes one text line per entry. The text grows in a local
// string and moves to listing only at the end, so a failure fills error and leaves listing as it
// was.
bool ListResourceFile(const std::string& path, std::string* listing, std::string* error) {
  std::unique_ptr<core::ResourceStream> stream = core::OpenResourceStream(path);
  if (stream == nullptr) {
    *error = "cannot open " + path;
    return false;
  }
  core::ResourceIndex index;
  const int code = core::ParseResourceIndex(*stream, &index);
  if (code != core::kResourceOk) {
    *error = path + (code == core::kResourceBadFile ? ": not a resource file"
                                                    : ": damaged resource file");
    return false;
  }
  std::string out;
  for (const core::ResourceEntry& entry : index.entries) {
    std::string ids;
    for (int16_t id : core::FindResourceIds(entry.name)) {
      ids += (ids.empty() ? "" : ",") + std::to_string(id);
    }
    // Ids 3 and 7 print as "3,7" and no id as "-"; a type word of 0x0102 prints as 2, its low
    // byte.
    out += (ids.empty() ? "-" : ids) + " " + entry.name + " " +
           std::to_string(entry.typeWord & 0xFF) + " " + std::to_string(entry.size) + "\n";
  }
  *listing = std::move(out);
  return true;
}

}  // namespace tools
