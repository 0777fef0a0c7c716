// Listings of files and folders across the data file and the patch folder, and the existence
// bitmap that spares disk look-ups.
#include <cstring>
#include <string>
#include <vector>

#include "os/find_files.h"
#include "os/path.h"
#include "platform/file_database.h"
#include "platform/file_database_records.h"

namespace platform {
namespace {

// Listings merge two sources into a temporary AssocArray: the folder indexes of the open data
// file, then what os::FindFiles reports from disk. The merged keys are then copied into blocks
// from DbAllocate that the caller owns, and each kind of list has its own matching free function.
// The existence bitmap belongs to the Database record. Building clears it and walks the patch
// folder, marking adds bits, and DbBitmapMayExist tests them. Marking and testing both go through
// BitIndex, so a change to the hash has to be followed by a rebuild.
constexpr uint32_t kAlwaysPresent = 32767;  // the hash value that has no bit
constexpr size_t kNameSlot = 13;            // a listed name: 12 characters and a NUL
constexpr int kMaxFolderDepth = 32;         // bounds the walk should folders loop through links

// The hash of a file name: capitals multiplied from the first character on over the first
// (L + 1) / 2 characters of L, kept to 31 bits; its bits 16 to 30 pick the bit.
uint32_t BitIndex(std::string_view fileName) {
  // Capitals make the hash independent of letter case. For "MAP.TXT" the first 4 of 7 characters
  // count: 77 * 65 * 80 * 46 = 18418400, and shifted right by 16 that gives 281, which is bit 1 of
  // byte 35. Very short names often stay below 65536 and share index 0.
  std::string upper = DbUpper(fileName);
  uint64_t hash = 1;
  for (size_t taken = 0; taken < upper.size();) {
    // Masking at each step keeps the product far inside 64 bits. The unsigned cast keeps
    // characters above 127 from turning negative.
    hash = (hash * static_cast<unsigned char>(upper[taken])) & 0x7FFFFFFF;
    ++taken;
    // Tested after the increment, so an odd length includes its middle character: 5 characters
    // stop after 3, and 12 stop after 6.
    if (taken >= upper.size() - taken) {
      break;
    }
  }
  return static_cast<uint32_t>(hash >> 16) & 0x7FFF;
}

void MarkFileName(uint8_t* bitmap, std::string_view fileName) {
  uint32_t index = BitIndex(fileName);
  // The reserved index sets no bit because the test answers true for it without looking.
  if (index != kAlwaysPresent) {
    bitmap[index >> 3] |= static_cast<uint8_t>(1u << (index & 7));
  }
}

std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty()) {
    return name;
  }
  // Paths here are already in native form, hence the forward slash and not the library's
  // backslash.
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Marks the files of one folder and recurses into its sub-folders. Just the bare file name is
// hashed, so a file in a sub-folder marks the same bit as one of that name at the top. A folder
// that cannot be listed is passed over.
void MarkFolder(uint8_t* bitmap, const std::string& folder, int depth) {
  std::vector<os::DirEntry> entries;
  if (!os::FindFiles(folder, "*.*", &entries)) {
    return;
  }
  for (const os::DirEntry& entry : entries) {
    if (!entry.isDirectory) {
      MarkFileName(bitmap, entry.name);
    } else if (depth < kMaxFolderDepth) {
      MarkFolder(bitmap, Join(folder, entry.name), depth + 1);
    }
  }
}

// Cuts a line end; a line that filled its buffer without one keeps all its characters.
void CutLineEnd(char* line) {
  size_t length = std::strlen(line);
  if (length > 0 && line[length - 1] == '\n') {
    line[--length] = '\0';
    // A carriage return goes only together with the newline after it: "abc\r\n" becomes "abc",
    // while a line cut off right after its "\r" keeps it.
    if (length > 0 && line[length - 1] == '\r') {
      line[--length] = '\0';
    }
  }
}

bool EndsWith(std::string_view text, std::string_view end) {
  // The length test comes first because the subtraction would wrap around for a text shorter than
  // its ending.
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

// False means that no marked name has this hash. True is merely a maybe, since different names can
// share a bit, so the disk still has to be asked. Without a bitmap every name is a maybe.
bool DbBitmapMayExist(const Database* db, std::string_view name) {
  if (db->bitmap == nullptr) {
    return true;
  }
  uint32_t index = BitIndex(DbFileNamePart(name));
  return index == kAlwaysPresent || (db->bitmap[index >> 3] & (1u << (index & 7))) != 0;
}

// Adds a bit and has no counterpart that removes one: the bit of a deleted file stays set until
// the next build clears the bitmap.
void DbBitmapMark(Database* db, std::string_view name) {
  if (db->bitmap != nullptr) {
    MarkFileName(db->bitmap, DbFileNamePart(name));
  }
}

int DbBuildExistenceBitmap(int handle) {
  Database* db = DbAt(handle);
  if (db == nullptr || db->patchFolder == nullptr) {
    return -1;
  }
  // A rebuild reuses the block it already has. If the first allocation fails the pointer stays
  // null, and DbBitmapMayExist then answers true for every name.
  if (db->bitmap == nullptr) {
    db->bitmap = static_cast<uint8_t*>(DbAllocate(kDbBitmapBytes));
    if (db->bitmap == nullptr) {
      return -1;
    }
  }
  std::memset(db->bitmap, 0, kDbBitmapBytes);
  MarkFolder(db->bitmap, os::NativePath(db->patchFolder), 0);
  return 0;
}

int DbRebuildExistenceBitmaps() {
  if (!DbExistenceBitmapOn()) {
    return -1;
  }
  for (int handle = 0; handle < kDbMaxDatabases; ++handle) {
    Database* db = DbAt(handle);
    // Databases without a patch folder are skipped, as they have nothing to walk. The result of a
    // single build is not passed on, so 0 means that the rebuild was attempted for every database.
    if (db != nullptr && db->patchFolder != nullptr) {
      DbBuildExistenceBitmap(handle);
    }
  }
  return 0;
}

int DbMarkFileExists(const char* name, char separator) {
  Database* db = DbCurrent();
  if (db == nullptr || name == nullptr || db->bitmap == nullptr) {
    return -1;
  }
  // The separator lets callers mark paths that are not written with backslashes: "maps/a.txt" with
  // '/' marks "a.txt".
  MarkFileName(db->bitmap, DbFileNamePart(name, separator));
  return 0;
}

int DbFileList(const char* pattern, char*** names, char*** lines, int32_t lineLength) {
  if (names == nullptr) {
    return 0;
  }
  *names = nullptr;
  if (lines != nullptr) {
    *lines = nullptr;
  }
  // Both outputs are already null here, so each early return below leaves the caller with null
  // lists and a count of 0.
  Database* db = DbCurrent();
  if (db == nullptr || pattern == nullptr || (lines != nullptr && lineLength < 1)) {
    return 0;
  }
  bool bypass = pattern[0] == '@';
  std::string_view rest = bypass ? pattern + 1 : pattern;
  std::string_view last = DbFileNamePart(rest);
  // Five characters are exactly "*." plus a three-character extension. For "text\*.msg" the last
  // part is "*.msg", and the folder part keeps its backslash as "text\", so file names can be
  // appended directly.
  if (last.size() != 5 || last[0] != '*' || last[1] != '.') {
    return 0;
  }
  std::string folderPart(rest.substr(0, rest.size() - last.size()));
  std::string extension = DbUpper(last.substr(2));

  AssocArray found;
  // Each record holds one first line of lineLength bytes, or nothing when no lines are wanted.
  if (AssocInit(&found, 0, lines != nullptr ? lineLength : 0, nullptr) != 0) {
    return 0;
  }
  std::vector<char> line(lines != nullptr ? static_cast<size_t>(lineLength) : 1, '\0');
  // The data file's files first: on a repeated name the first source wins.
  if (db->dataFile.IsOpen()) {
    // DbFindFolder expects a capitalised path, so the prefix and the folder are joined before the
    // conversion.
    std::string path = DbUpper(bypass ? std::string(rest) : db->dataPrefix + std::string(rest));
    std::string_view unused;
    int folder = DbFindFolder(db, path, &unused);
    if (folder >= 0 && folder < db->fileListCount) {
      const AssocArray& list = db->fileLists[folder];
      for (int32_t i = 0; i < list.count; ++i) {
        std::string_view key = list.items[i].key;
        // A key of 4 characters or fewer has no room for a name, a dot and the extension. One of
        // 13 or more would not fit its slot with the NUL: "ENGLISH1.MSG" has 12 and just fits.
        if (key.size() <= 4 || key.size() >= kNameSlot || !EndsWith(key, extension)) {
          continue;
        }
        // The buffer is shared by all files, so it is cleared each time. A file that cannot be
        // opened then gets an empty line and not the previous file's text.
        std::fill(line.begin(), line.end(), '\0');
        if (lines != nullptr) {
          // The name is rebuilt in the form the caller used, with its "@" if there was one, and
          // opened through DbOpen. The first line therefore comes from whichever source DbOpen
          // prefers, which can be the patch folder.
          std::string name = (bypass ? "@" : "") + folderPart + std::string(key);
          if (DbFile* file = DbOpen(name.c_str(), "r")) {
            DbGets(line.data(), lineLength, file);
            CutLineEnd(line.data());
            DbFileClose(file);
          }
        }
        AssocInsert(&found, list.items[i].key, line.data());
      }
    }
  }
  if (db->patchFolder != nullptr) {
    // With "@" the folder is taken as given, without the patch folder in front.
    std::string folder = os::NativePath((bypass ? "" : db->patchFolder) + folderPart);
    std::vector<os::DirEntry> entries;
    os::FindFiles(folder, "*." + extension, &entries);
    for (const os::DirEntry& entry : entries) {
      if (entry.isDirectory || entry.name.size() >= kNameSlot) {
        continue;
      }
      std::fill(line.begin(), line.end(), '\0');
      if (lines != nullptr) {
        os::File file;
        if (file.Open(Join(folder, entry.name), "r")) {
          file.Gets(line.data(), lineLength);
          CutLineEnd(line.data());
        }
      }
      AssocInsert(&found, entry.name.c_str(), line.data());
    }
  }

  size_t count = static_cast<size_t>(found.count);
  if (count == 0) {
    AssocFree(&found);
    return 0;
  }
  // One block each: the pointers, then the slots they point at.
  auto** nameBlock = static_cast<char**>(DbAllocate(count * (sizeof(char*) + kNameSlot)));
  char** lineBlock = nullptr;
  if (nameBlock != nullptr && lines != nullptr) {
    lineBlock = static_cast<char**>(
        DbAllocate(count * (sizeof(char*) + static_cast<size_t>(lineLength))));
    // The caller gets both blocks or neither: when the second allocation fails the first is given
    // back, and the shared exit below answers 0.
    if (lineBlock == nullptr) {
      DbRelease(nameBlock);
      nameBlock = nullptr;
    }
  }
  if (nameBlock == nullptr) {
    AssocFree(&found);
    return 0;
  }
  // With 3 names and 8-byte pointers the block is 3 * (8 + 13) = 63 bytes. The slots begin at byte
  // 24 and the third name lies at 24 + 26 = 50.
  auto* nameSlots = reinterpret_cast<char*>(nameBlock + count);
  for (size_t i = 0; i < count; ++i) {
    nameBlock[i] = nameSlots + i * kNameSlot;
    // The copy fits because both loops above dropped names of 13 characters or more.
    std::strcpy(nameBlock[i], found.items[i].key);
    if (lineBlock != nullptr) {
      lineBlock[i] = reinterpret_cast<char*>(lineBlock + count) + i * static_cast<size_t>(lineLength);
      std::memcpy(lineBlock[i], found.items[i].data, static_cast<size_t>(lineLength));
    }
  }
  AssocFree(&found);
  *names = nameBlock;
  if (lines != nullptr) {
    *lines = lineBlock;
  }
  return static_cast<int>(count);
}

// One release per block is enough, since the slots lie in the same block as their pointers. The
// caller's pointers are nulled so that they do not dangle.
void DbFreeFileList(char*** names, char*** lines) {
  if (names != nullptr) {
    DbRelease(*names);
    *names = nullptr;
  }
  if (lines != nullptr) {
    DbRelease(*lines);
    *lines = nullptr;
  }
}

int DbFolderList(const char* folder, char*** list) {
  if (list == nullptr) {
    return 0;
  }
  *list = nullptr;
  Database* db = DbCurrent();
  if (db == nullptr || folder == nullptr) {
    return 0;
  }
  bool bypass = folder[0] == '@';
  std::string_view rest = bypass ? folder + 1 : folder;
  // A leading backslash is dropped. A name that is empty after that answers 0, because the top
  // folder has to be asked for as ".".
  if (!rest.empty() && rest[0] == '\\') {
    rest.remove_prefix(1);
  }
  if (rest.empty()) {
    return 0;
  }
  AssocArray found;
  if (AssocInit(&found, 0, 0, nullptr) != 0) {
    return 0;
  }
  if (db->dataFile.IsOpen()) {
    std::string upperFolder = DbUpper(rest);
    for (int32_t i = rest == "." ? 1 : 0; i < db->folders.count; ++i) {
      const char* key = db->folders.items[i].key;
      if (rest == ".") {
        AssocInsert(&found, key, nullptr);
        continue;
      }
      // A direct sub-folder: the folder's name, a backslash and a name without a backslash.
      std::string_view name = key;
      // For "TEXT", n is 4: "TEXT\ENGLISH" adds "ENGLISH", "TEXTURES" fails at the backslash test,
      // and "TEXT\ENGLISH\OLD" fails because of its second backslash. The length test guarantees
      // at least one character after the first one.
      size_t n = upperFolder.size();
      if (name.size() > n + 1 && DbUpper(name.substr(0, n)) == upperFolder && name[n] == '\\' &&
          name.find('\\', n + 1) == std::string_view::npos) {
        AssocInsert(&found, key + n + 1, nullptr);
      }
    }
  }
  if (db->patchFolder != nullptr) {
    std::vector<os::DirEntry> entries;
    os::FindFiles(os::NativePath((bypass ? "" : db->patchFolder) + std::string(rest)), "*.*",
                  &entries);
    for (const os::DirEntry& entry : entries) {
      if (entry.isDirectory) {
        AssocInsert(&found, entry.name.c_str(), nullptr);
      }
    }
  }
  size_t count = static_cast<size_t>(found.count);
  // The count sits in the word before the first name.
  auto* header = count > 0 ? static_cast<size_t*>(DbAllocate(sizeof(size_t) + count * sizeof(char*)))
                           : nullptr;
  // Reached both when nothing was found and when the allocation failed, so a result of 0 does not
  // tell the two apart.
  if (header == nullptr) {
    AssocFree(&found);
    return 0;
  }
  *header = 0;
  auto** names = reinterpret_cast<char**>(header + 1);
  // The count grows only after a name has been duplicated. If the third duplicate fails it stands
  // at 2, and DbFreeFolderList releases exactly those two names and the block.
  for (size_t i = 0; i < count; ++i) {
    names[i] = DbDuplicate(found.items[i].key);
    if (names[i] == nullptr) {
      DbFreeFolderList(names);
      AssocFree(&found);
      return 0;
    }
    ++*header;
  }
  AssocFree(&found);
  *list = names;
  return static_cast<int>(count);
}

void DbFreeFolderList(char** list) {
  if (list == nullptr) {
    return;
  }
  // The list must be the pointer DbFolderList handed out, because the count and the true start of
  // the block lie one word before it.
  auto* header = reinterpret_cast<size_t*>(list) - 1;
  for (size_t i = 0; i < *header; ++i) {
    DbRelease(list[i]);
  }
  DbRelease(header);
}

}  // namespace platform
