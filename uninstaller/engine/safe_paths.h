// The checks that keep a damaged or crafted log from reaching anything but what the installer
// put there: paths from the log must be relative and stay inside their folder, no link on the way
// may lead elsewhere, and the climbs up parent folders stop before the top of the tree.
#pragma once

#include <string>
#include <string_view>

namespace uninstaller {

// The path with "." parts and repeated or trailing slashes dropped and each ".." taking the part
// before it away (never above the root of an absolute path). Links are not looked at.
std::string NormalizePath(std::string_view path);

// True when the (normalised) path lies strictly below the (normalised) folder.
bool IsInside(std::string_view folder, std::string_view path);

// A log text that may be joined to a folder: no NUL, no leading separator, no drive prefix such
// as "C:", and no ".." part (either separator counts).
bool IsPlainRelative(std::string_view logText);

// A logged file name that names one entry of its folder: plain relative, not empty, and no
// separator of either kind.
bool IsPlainName(std::string_view logText);

// True when one of the folders strictly between `folder` and the last part of `path` (which lies
// inside it) is a symbolic link, which could lead the path anywhere.
bool HasLinkBelow(const std::string& folder, const std::string& path);

// A folder at which a climb up parent folders must stop: the root, the home folder, and any
// folder with fewer than two parts ("/home", "/opt").
bool IsClimbStop(const std::string& folder, const std::string& homeFolder);

// The parent of a normalised absolute path ("/" for "/a").
std::string ParentFolder(const std::string& path);

}  // namespace uninstaller
