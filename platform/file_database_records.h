// The records behind the file database layer's handles, and the module state that its source
// files share. Only the layer itself (and the block refill of the LZSS decoder) sees these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "os/file.h"
#include "platform/assoc_array.h"
#include "platform/file_database.h"

namespace platform {

// DbFile flags: the sum of the open mode, the source and, for entries, the kind opened.
constexpr uint32_t kDbUntranslated = 0x1;
constexpr uint32_t kDbText = 0x2;
constexpr uint32_t kDbDisk = 0x4;
constexpr uint32_t kDbEntry = 0x8;
constexpr uint32_t kDbKindMask = 0xF0;
constexpr uint32_t kDbKindWhole = 0x10;   // decoded at open into a block of the entry's size
constexpr uint32_t kDbKindStored = 0x20;  // read straight from the data file
constexpr uint32_t kDbKindBlocks = 0x40;  // read through a buffer of one block

struct Database;

struct DbFile {
  Database* owner = nullptr;
  uint32_t flags = 0;
  uint8_t inUse = 0;
  os::File disk;
  uint32_t size = 0;       // entries: bytes of the file
  uint32_t remaining = 0;  // entries: bytes left to read
  uint32_t start = 0;      // entries: where the data lies in the data file
  uint32_t position = 0;   // stored and block entries: the data file position to read next
  uint8_t* buffer = nullptr;
  uint8_t* readPointer = nullptr;  // blocks: at buffer + kDbBlockSize when the block is used up
  int64_t blockOffset = -1;        // blocks: the file offset of the block held, -1 for none
};

struct Database {
  char* dataFilePath = nullptr;
  os::File dataFile;
  char* dataPrefix = nullptr;   // ends in a backslash
  char* patchFolder = nullptr;  // ends in a backslash, or the shared empty text, or null
  uint8_t ownsPatchFolder = 0;
  AssocArray folders;
  AssocArray* fileLists = nullptr;  // one per folder, in folder-list order
  int32_t fileListCount = 0;
  int32_t openFileCount = 0;
  DbFile files[kDbMaxOpenFiles];
  uint8_t* bitmap = nullptr;  // kDbBitmapBytes, or null
};

constexpr size_t kDbBitmapBytes = 4096;

// The layer's memory; every allocation first marks the memory functions as fixed.
void* DbAllocate(size_t size);
char* DbDuplicate(const char* text);
void DbRelease(void* block);

Database* DbCurrent();
Database* DbAt(int handle);

// Calls the read-progress callback for `delivered` bytes just handed out; `soFar` is the byte
// count of the read in progress. DbProgressRoom is how many bytes may be delivered before the
// callback is due, so that large reads can be split there.
void DbCountProgress(size_t delivered, size_t soFar);
size_t DbProgressRoom();

// Names as the layer sees them: the part after the last backslash, ASCII capitals.
std::string_view DbFileNamePart(std::string_view name, char separator = '\\');
std::string DbUpper(std::string_view text);

// The existence bitmap: whether the disk may hold the name, and marking it as present.
bool DbBitmapMayExist(const Database* db, std::string_view name);
void DbBitmapMark(Database* db, std::string_view name);
bool DbExistenceBitmapOn();

// A data-file look-up of a name already joined to the prefix.
bool DbFindEntry(const Database* db, std::string_view dataPath, DbEntry* entry);
// The folder index that the folder part of a capitalised data-file path names, or -1.
int DbFindFolder(const Database* db, std::string_view upperDataPath, std::string_view* fileName);

}  // namespace platform
