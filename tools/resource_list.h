// Lists a resource file's entries for `qor2data list`.
#pragma once

#include <string>

namespace tools {

// One line per entry in index order: the ids its name binds (comma-separated, "-" for none),
// the name, the kind and the size in bytes. False with `error` filled when the file cannot be
// opened or is no valid resource file.
bool ListResourceFile(const std::string& path, std::string* listing, std::string* error);

}  // namespace tools
