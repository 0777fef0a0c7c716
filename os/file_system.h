// Files and folders looked at and removed one path at a time, without ever following a symbolic
// link at the end of a path: a link is seen, and removed, as a link.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace os {

enum class PathKind { Missing, File, Folder, Link, Other };

PathKind KindOfPath(const std::string& path);
inline bool PathExists(const std::string& path) { return KindOfPath(path) != PathKind::Missing; }

// Gives the owner the right to write (the old system's read-only attribute cleared). A link has no
// rights of its own and is left alone; true then, and when the right was there already.
bool AddOwnerWrite(const std::string& path);
// Removes a file or a link (never a link's target); false for a folder.
bool RemoveFile(const std::string& path);
// Removes an empty folder; false for anything else, a link to a folder included.
bool RemoveEmptyFolder(const std::string& path);
// Creates the folder and any missing parents, new ones readable by the owner only.
bool MakeFolders(const std::string& path);

// The names in a folder, without "." and "..", sorted; false when it cannot be read.
bool ListFolder(const std::string& path, std::vector<std::string>* names);

// The path with every link and "." and ".." resolved; empty when it does not exist.
std::string ResolvedPath(const std::string& path);
std::string CurrentFolder();

// A time as the old system's file-age query gave it: the packed date (high 16 bits: years since
// 1980, month, day) and time (low 16 bits: hours, minutes, seconds / 2) in local time. Nothing
// for a time outside 1980 to 2107.
std::optional<uint32_t> DosDateTime(std::time_t time);
// The DosDateTime of a path's modification time (of a link itself, not its target).
std::optional<uint32_t> DosFileAge(const std::string& path);

}  // namespace os
