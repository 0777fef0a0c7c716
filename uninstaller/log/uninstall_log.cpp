// The install log reader: every read is checked against the bytes left, and every count against
// the least room its entries take, so a damaged log is refused whole and never over-allocates.
#include "uninstaller/log/uninstall_log.h"

#include "os/locked_file.h"
#include "uninstaller/log/code_page.h"

namespace uninstaller {
namespace {

// The least bytes one entry of each list takes.
constexpr size_t kMinKeySpecBytes = 2;   // levels, empty string
constexpr size_t kMinShortcutBytes = 1;  // empty string
constexpr size_t kMinFolderBytes = 2;    // empty string, flag
constexpr size_t kMinGroupBytes = 4;     // file count
constexpr size_t kMinFileBytes = 10;     // empty name, size, date, flag

class LogCursor {
 public:
  explicit LogCursor(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t left() const { return bytes_.size() - at_; }

  bool Byte(uint8_t* value) {
    if (left() < 1) {
      return false;
    }
    *value = bytes_[at_++];
    return true;
  }

  bool Int32(int32_t* value) {
    if (left() < 4) {
      return false;
    }
    uint32_t raw = 0;
    for (int i = 3; i >= 0; --i) {
      raw = (raw << 8) | bytes_[at_ + i];
    }
    at_ += 4;
    *value = static_cast<int32_t>(raw);
    return true;
  }

  // A length byte and that many bytes of code page 1252, as UTF-8.
  bool String(std::string* value) {
    uint8_t length;
    if (!Byte(&length) || left() < length) {
      return false;
    }
    const char* start = reinterpret_cast<const char*>(bytes_.data() + at_);
    *value = Cp1252ToUtf8(std::string_view(start, length));
    at_ += length;
    return true;
  }

  // A count for a list whose entries take at least `minBytes` each: 0 for a count of 0 or less;
  // false when the entries cannot all fit in what is left.
  bool Count(size_t minBytes, size_t* count) {
    int32_t raw;
    if (!Int32(&raw)) {
      return false;
    }
    *count = raw > 0 ? static_cast<size_t>(raw) : 0;
    return *count <= left() / minBytes;
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
};

bool HasNul(const std::string& text) { return text.find('\0') != std::string::npos; }

// The parse itself; `error` names the first field that failed.
bool Parse(LogCursor* in, UninstallLog* log, const char** error) {
  TUninsData& record = log->record;
  *error = "the header is cut short";
  uint8_t keyCount;
  if (!in->Byte(&record.firstByte) || !in->String(&record.productName) ||
      !in->Byte(&record.hostFolderLevels) || !in->Byte(&record.shortcutFolderLevels) ||
      !in->Byte(&keyCount)) {
    return false;
  }
  *error = "a registry key spec is cut short";
  if (keyCount > in->left() / kMinKeySpecBytes) {
    return false;
  }
  log->keys.resize(keyCount);
  for (LogKeySpec& key : log->keys) {
    if (!in->Byte(&key.levels) || !in->String(&key.spec)) {
      return false;
    }
  }
  *error = "the total, the uninstall key or the shortcut folder is cut short";
  if (!in->Int32(&record.totalBytes) || !in->String(&record.uninstallKeyName) ||
      !in->String(&record.shortcutBaseFolder)) {
    return false;
  }
  size_t count;
  *error = "the shortcut list is damaged";
  if (!in->Count(kMinShortcutBytes, &count)) {
    return false;
  }
  log->shortcuts.resize(count);
  for (std::string& shortcut : log->shortcuts) {
    if (!in->String(&shortcut)) {
      return false;
    }
  }
  *error = "the folder list is damaged";
  if (!in->Count(kMinFolderBytes, &count)) {
    return false;
  }
  log->folders.resize(count);
  for (LogFolder& folder : log->folders) {
    if (!in->String(&folder.path) || !in->Byte(&folder.data.flag)) {
      return false;
    }
  }
  *error = "the file list is damaged";
  if (!in->Count(kMinGroupBytes, &count)) {
    return false;
  }
  log->fileGroups.resize(count);
  for (TZDataList& group : log->fileGroups) {
    if (!in->Count(kMinFileBytes, &count)) {
      return false;
    }
    group.resize(count);
    for (TZData& file : group) {
      if (!in->String(&file.name) || !in->Int32(&file.size) || !in->Int32(&file.date) ||
          !in->Byte(&file.flag)) {
        return false;
      }
    }
  }
  return true;
}

// A NUL cuts a name short on its way to the system, so the name that reached it would not be the
// one that was checked: a log holding one is refused whole. Every other bad name is left to the
// run, which lists it untouched and goes on with the rest.
bool HasNulName(const UninstallLog& log) {
  const TUninsData& record = log.record;
  bool nul = HasNul(record.productName) || HasNul(record.uninstallKeyName) ||
             HasNul(record.shortcutBaseFolder);
  for (const LogKeySpec& key : log.keys) {
    nul = nul || HasNul(key.spec);
  }
  for (const std::string& shortcut : log.shortcuts) {
    nul = nul || HasNul(shortcut);
  }
  for (const LogFolder& folder : log.folders) {
    nul = nul || HasNul(folder.path);
  }
  for (const TZDataList& group : log.fileGroups) {
    for (const TZData& file : group) {
      nul = nul || HasNul(file.name);
    }
  }
  return nul;
}

}  // namespace

int32_t ZDataListGetSize(const TZDataList& list, int index, int kind) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) {
    return -1;
  }
  if (kind == kZDataSize) {
    return list[index].size;
  }
  return kind == kZDataDate ? list[index].date : -1;
}

std::string ZDataListGetName(const TZDataList& list, int index) {
  return index >= 0 && static_cast<size_t>(index) < list.size() ? list[index].name : std::string();
}

uint8_t ZDataListGetFlag(const TZDataList& list, int index) {
  return index >= 0 && static_cast<size_t>(index) < list.size() ? list[index].flag : 0;
}

void ZDataListDelete(TZDataList* list, int index) {
  if (index >= 0 && static_cast<size_t>(index) < list->size()) {
    list->erase(list->begin() + index);
  }
}

std::optional<UninstallLog> ParseUninstallLog(std::span<const uint8_t> bytes, std::string* error) {
  if (bytes.size() > kMaxUninstallLogBytes) {
    *error = "the log is longer than 16 MB";
    return std::nullopt;
  }
  LogCursor in(bytes);
  UninstallLog log;
  const char* failure = nullptr;
  if (!Parse(&in, &log, &failure)) {
    *error = failure;
    return std::nullopt;
  }
  if (HasNulName(log)) {
    *error = "a name holds a NUL character";
    return std::nullopt;
  }
  TUninsData& record = log.record;
  if (record.uninstallKeyName == kNoneText) {
    record.uninstallKeyName.clear();
  }
  if (record.shortcutBaseFolder == kNoneText) {
    record.shortcutBaseFolder.clear();
  } else if (!record.shortcutBaseFolder.empty() && record.shortcutBaseFolder.back() != '\\') {
    record.shortcutBaseFolder += '\\';
  }
  return log;
}

std::optional<UninstallLog> ReadUninstallLog(const std::string& path, std::string* error) {
  std::vector<uint8_t> bytes;
  switch (os::ReadFileUnderSharedLock(path, kMaxUninstallLogBytes, &bytes)) {
    case os::LockedReadResult::Ok:
      break;
    case os::LockedReadResult::NotRegularFile:
      *error = "the log is not a regular file";
      return std::nullopt;
    case os::LockedReadResult::TooLarge:
      *error = "the log is longer than 16 MB";
      return std::nullopt;
    case os::LockedReadResult::Locked:
      *error = "the log is being written by another program";
      return std::nullopt;
    case os::LockedReadResult::Failed:
      *error = "the log cannot be read";
      return std::nullopt;
  }
  std::optional<UninstallLog> log = ParseUninstallLog(bytes, error);
  if (log) {
    size_t slash = path.find_last_of('/');
    log->record.installFolder = slash == std::string::npos ? std::string() : path.substr(0, slash);
    if (log->record.installFolder.empty() && slash == 0) {
      log->record.installFolder = "/";
    }
  }
  return log;
}

}  // namespace uninstaller
