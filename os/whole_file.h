// Files read and written whole: the settings file and the other files a user would miss if a
// failure damaged them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace os {

// True only when nothing stands at `path`. A file that is there but cannot be reached (no
// permission, a loop of links) is not missing.
bool PathIsMissing(const std::string& path);

// Reads a whole regular file of at most `maxBytes`. Anything else (a folder, a FIFO, a device)
// is refused at once rather than read, so a read can never wait for a writer; so are a larger
// file and any failure to open or read. `out` changes only on success.
bool ReadRegularFile(const std::string& path, size_t maxBytes, std::string* out);

// Writes `bytes` to a temporary file beside `path` and renames it over `path`, so that `path`
// holds the old bytes or the new ones whatever happens, a power loss included: the temporary file
// is flushed to disk before the rename and the folder after it. A file already there keeps its
// permission bits; one that is not writable (no write permission bit, or no write access for this
// process) or is no regular file is not replaced. False, with the old file as it was, when any
// step fails.
bool ReplaceFile(const std::string& path, std::string_view bytes);

enum class NewFileResult { kCreated, kExists, kFailed };

// Creates `path` and writes `bytes` to it, only when nothing stands there: the test and the
// creation are one step, so a file that another program makes meanwhile is never replaced, and a
// link in its place is not followed. A write that fails removes the file it created.
NewFileResult CreateNewFile(const std::string& path, std::string_view bytes);

}  // namespace os
