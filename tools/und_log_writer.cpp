// The install log writer.
#include "tools/und_log_writer.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "os/file_system.h"
#include "os/locked_file.h"
#include "os/whole_file.h"
#include "uninstaller/log/code_page.h"

namespace tools {
namespace {

// Produces the install log in three stages that share an UndLogContent. DescribeInstallFolder
// fills it by walking a folder tree, BuildUndLog turns it into bytes through LogBytes, and
// WriteInstallLog runs both and puts the result on disk. The bytes carry no field names or
// offsets, so the order of the writes in BuildUndLog is the format. A failure at any stage returns
// false at once, with the reason in `error`.
class LogBytes {
 public:
  // The caller's vector is emptied here and must outlive this object, which keeps just the
  // pointer.
  explicit LogBytes(std::vector<uint8_t>* bytes) : bytes_(bytes) { bytes_->clear(); }

  void Byte(uint8_t value) { bytes_->push_back(value); }

  // Low byte first whatever the host's byte order: 258 becomes 02 01 00 00, and -1 becomes four FF
  // bytes.
  void Int32(int32_t value) {
    uint32_t raw = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
      bytes_->push_back(static_cast<uint8_t>(raw >> (8 * i)));
    }
  }

  // A text is stored as one length byte and then its characters. The length is checked after the
  // conversion because it counts code-page bytes: "é" is two bytes in UTF-8 but one here. Both
  // checks precede the first write, so a refused text adds nothing.
  bool String(const std::string& text, std::string* error) {
    std::string encoded;
    if (!uninstaller::Utf8ToCp1252(text, &encoded)) {
      *error = "\"" + text + "\" has a character outside code page 1252";
      return false;
    }
    if (encoded.size() > 255) {
      *error = "\"" + text + "\" is longer than 255 bytes";
      return false;
    }
    Byte(static_cast<uint8_t>(encoded.size()));
    bytes_->insert(bytes_->end(), encoded.begin(), encoded.end());
    return true;
  }

 private:
  std::vector<uint8_t>* bytes_;
};

// Adds `relative` (a log folder text, "" or ending in a backslash) and everything below it, and
// the sizes of its files to `total`.
bool DescribeFolder(const std::string& root, const std::string& relative, UndLogContent* content,
                    int64_t* total, std::string* error) {
  // The result ends in a slash, so names can be appended directly: root "game" with "data\"
  // becomes "game/data/".
  std::string native = root + "/" + relative;
  for (char& c : native) {
    c = c == '\\' ? '/' : c;
  }
  std::vector<std::string> names;
  if (!os::ListFolder(native, &names)) {
    *error = "cannot read the folder " + native;
    return false;
  }
  // The folder goes in before anything below it, which puts parents ahead of their children.
  content->folders.push_back({relative, 0, {}});
  // An index stays good when `folders` grows and moves its elements; a reference would not.
  size_t self = content->folders.size() - 1;
  std::vector<std::string> subfolders;
  for (const std::string& name : names) {
    std::string path = native + name;
    os::PathKind kind = os::KindOfPath(path);
    // The log separates the folders of a name with backslashes: such a name would be read back
    // as another path.
    if ((kind == os::PathKind::Folder || kind == os::PathKind::File) &&
        name.find('\\') != std::string::npos) {
      *error = "the name of " + path + " holds a backslash, which the log cannot hold";
      return false;
    }
    if (kind == os::PathKind::Folder) {
      // Subfolders wait until this folder's files are listed, then are walked depth first. A root
      // with folder a, which holds b, and folder c gives "", "a\", "a\b\", "c\" when the names are
      // listed in that order.
      subfolders.push_back(relative + name + "\\");
    } else if (kind == os::PathKind::File) {
      std::error_code failed;
      uintmax_t size = std::filesystem::file_size(path, failed);
      std::optional<uint32_t> date = os::DosFileAge(path);
      // The log holds a size as a signed 32-bit number, so a file of 2,147,483,648 bytes is
      // already refused. `failed` is tested first because the size means nothing after an error.
      if (failed || size > INT32_MAX || !date) {
        *error = "cannot describe the file " + path;
        return false;
      }
      // The cast keeps the date's 32 bits. Packed dates from 2044 on have the top bit set and turn
      // negative here, but Int32 writes the same bits.
      content->folders[self].files.push_back(
          {name, static_cast<int32_t>(size), static_cast<int32_t>(*date), 0});
      *total += static_cast<int64_t>(size);
    }
  }
  for (const std::string& subfolder : subfolders) {
    if (!DescribeFolder(root, subfolder, content, total, error)) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool BuildUndLog(const UndLogContent& content, std::vector<uint8_t>* bytes, std::string* error) {
  // The key count is a single byte, in which 256 would be stored as 0. This check runs before
  // LogBytes clears the vector, so here the caller's bytes stay as they were.
  if (content.keys.size() > 255) {
    *error = "more than 255 registry keys";
    return false;
  }
  LogBytes out(bytes);
  out.Byte(content.firstByte);
  if (!out.String(content.productName, error)) {
    return false;
  }
  out.Byte(content.hostFolderLevels);
  out.Byte(content.shortcutFolderLevels);
  out.Byte(static_cast<uint8_t>(content.keys.size()));
  for (const UndLogKey& key : content.keys) {
    out.Byte(key.levels);
    if (!out.String(key.spec, error)) {
      return false;
    }
  }
  out.Int32(content.totalBytes);
  if (!out.String(content.uninstallKeyName, error) ||
      !out.String(content.shortcutBaseFolder, error)) {
    return false;
  }
  out.Int32(static_cast<int32_t>(content.shortcuts.size()));
  for (const std::string& shortcut : content.shortcuts) {
    if (!out.String(shortcut, error)) {
      return false;
    }
  }
  // The folder count is written twice: here before the paths and flags, and again before the file
  // lists. The second part names no folders, so both loops must go through `folders` in the same
  // order.
  out.Int32(static_cast<int32_t>(content.folders.size()));
  for (const UndLogFolder& folder : content.folders) {
    if (!out.String(folder.path, error)) {
      return false;
    }
    out.Byte(folder.flag);
  }
  out.Int32(static_cast<int32_t>(content.folders.size()));
  for (const UndLogFolder& folder : content.folders) {
    out.Int32(static_cast<int32_t>(folder.files.size()));
    for (const UndLogFile& file : folder.files) {
      if (!out.String(file.name, error)) {
        return false;
      }
      out.Int32(file.size);
      out.Int32(file.date);
      out.Byte(file.flag);
    }
  }
  return true;
}

// The content is reset before the walk, so nothing from an earlier use survives, and the fields
// not set here keep their defaults.
bool DescribeInstallFolder(const std::string& folder, const std::string& productName,
                           UndLogContent* content, std::string* error) {
  *content = UndLogContent();
  content->productName = productName;
  int64_t total = 0;
  if (!DescribeFolder(folder, "", content, &total, error)) {
    return false;
  }
  // The sum is kept in 64 bits so that it can pass the limit and be noticed: two files of
  // 2,000,000,000 bytes fit one by one but not together.
  if (total > INT32_MAX) {
    *error = "the files add up to " + std::to_string(total) +
             " bytes, more than the log's total can hold (" + std::to_string(INT32_MAX) + ")";
    return false;
  }
  content->totalBytes = static_cast<int32_t>(total);
  return true;
}

// The description and all the bytes are complete before the disk is touched, so a failure in
// either leaves an existing log alone and `logPath` unset.
bool WriteInstallLog(const std::string& folder, const std::string& productName,
                     std::string* logPath, std::string* error) {
  UndLogContent content;
  std::vector<uint8_t> bytes;
  if (!DescribeInstallFolder(folder, productName, &content, error) ||
      !BuildUndLog(content, &bytes, error)) {
    return false;
  }
  *logPath = folder + "/uninstall.und";
  if (!os::ReplaceFile(
          *logPath, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
    *error = "cannot write " + *logPath;
    return false;
  }
  return true;
}

}  // namespace tools
