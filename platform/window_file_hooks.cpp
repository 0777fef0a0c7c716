// File hooks over the file database.
#include "platform/window_file_hooks.h"

#include "platform/file_database.h"

namespace platform {
namespace {

// A handle is an index into a fixed table of ten open database files, where null marks a free
// slot. Opening takes the lowest free slot, reading and closing check the handle first, and
// closing frees the slot for reuse.
constexpr int kMaxHookFiles = 10;

// The index is not checked here, so ValidHandle tests the range before it calls this.
DbFile*& Slot(int handle) {
  static DbFile* files[kMaxHookFiles] = {};
  return files[handle];
}

bool ValidHandle(int handle) { return handle >= 0 && handle < kMaxHookFiles && Slot(handle) != nullptr; }

}  // namespace

std::string FileHookModeText(int flags) {
  // Write wins over append, and text over untranslated: 0x4008 gives "at".
  std::string mode = (flags & kFileHookWrite) != 0 ? "w" : (flags & kFileHookAppend) != 0 ? "a" : "r";
  if ((flags & kFileHookText) != 0) {
    mode += 't';
  } else if ((flags & kFileHookUntranslated) != 0) {
    mode += 'b';
  }
  return mode;
}

int FileHookOpen(const char* name, int flags) {
  if (name == nullptr) {
    return -1;
  }
  for (int handle = 0; handle < kMaxHookFiles; ++handle) {
    if (Slot(handle) == nullptr) {
      DbFile* file = DbOpen(name, FileHookModeText(flags).c_str());
      if (file == nullptr) {
        return -1;
      }
      Slot(handle) = file;
      return handle;
    }
  }
  return -1;
}

int FileHookRead(int handle, void* buffer, int count) {
  if (!ValidHandle(handle) || count < 0) {
    return -1;
  }
  return DbRead(buffer, count, 1, Slot(handle));
}

int FileHookClose(int handle) {
  if (!ValidHandle(handle)) {
    return -1;
  }
  int result = DbFileClose(Slot(handle));
  // The slot is emptied whatever the close answered, so a second close of the handle gets -1.
  Slot(handle) = nullptr;
  return result;
}

}  // namespace platform
