// The file database layer: databases, name resolution, whole-file operations and open files.
#include "platform/file_database.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <string>

#include "os/path.h"
#include "platform/file_database_records.h"
#include "platform/lzss.h"

namespace platform {
namespace {

// An entry is four 32-bit words: kind, offset, size and packed size. The callbacks and
// LoadDirectory refuse another data size, because the item data is copied to and from a DbEntry
// with memcpy.
constexpr int32_t kEntryDataSize = 16;
// LZSS turns 17 input bytes into at most 144 output bytes (a flag byte and eight 18-byte
// references), so a packed entry can never decode to more than 9 bytes per stored byte.
constexpr uint64_t kMaxExpansion = 9;

char* StandardDuplicate(const char* text) {
  size_t length = std::strlen(text) + 1;
  auto* copy = static_cast<char*>(std::malloc(length));
  if (copy != nullptr) {
    std::memcpy(copy, text, length);
  }
  return copy;
}

// State shared by all databases. A handle is an index into slots, a null slot is free, and current
// is -1 while no database is selected. readCount holds the bytes delivered since the last progress
// call and stays below readInterval while a callback is active.
struct Module {
  Database* slots[kDbMaxDatabases] = {};
  int current = -1;
  DbAllocFunction allocate = std::malloc;
  DbDuplicateFunction duplicate = StandardDuplicate;
  DbFreeFunction release = std::free;
  bool allocated = false;  // the memory functions are fixed from the first allocation on
  DbReadCallback readCallback = nullptr;
  int32_t readInterval = 0;
  int32_t readCount = 0;
  bool bitmapOn = false;
};

Module& State() {
  static Module module;
  return module;
}

// The patch folder of a database opened with an empty folder: shared, never freed.
char sharedEmptyText[1] = "";

// Closing a file clears inUse and owner but leaves the record in place, so a second close is
// refused until DbOpen reuses the record. The check reads the record itself, which is part of its
// Database, so the pointer must come from a database that is still open.
bool ValidFile(const DbFile* file) {
  return file != nullptr && file->inUse != 0 && file->owner != nullptr;
}

bool IsEntry(const DbFile* file) { return (file->flags & kDbEntry) != 0; }

uint32_t KindOf(const DbFile* file) { return file->flags & kDbKindMask; }

// The kind an entry opens as (kDbKindWhole, kDbKindStored, kDbKindBlocks), or 0 for none.
uint32_t OpenKind(uint32_t kind) {
  // The low byte alone decides, by ranges of 16: 0, 0x10 and 0x18 open whole, 0x20 stored and 0x40
  // in blocks, while 0x30 does not open.
  uint32_t low = kind & 0xFF;
  if (low == 0 || (low >= 0x10 && low <= 0x1F)) {
    return kDbKindWhole;
  }
  if (low >= 0x20 && low <= 0x2F) {
    return kDbKindStored;
  }
  if (low >= 0x40 && low <= 0x4F) {
    return kDbKindBlocks;
  }
  return 0;
}

char* CopyWithBackslash(const char* text) {
  size_t length = std::strlen(text);
  bool ends = length > 0 && (text[length - 1] == '\\' || text[length - 1] == '/');
  // Room for the text, its terminator and, if missing, the backslash: "data" (4 characters) and
  // "data\" (5) both take 6 bytes. An empty text would become a lone backslash, so callers deal
  // with empty names before they get here.
  auto* copy = static_cast<char*>(DbAllocate(length + (ends ? 1 : 2)));
  if (copy != nullptr) {
    std::memcpy(copy, text, length);
    if (!ends) {
      copy[length++] = '\\';
    }
    copy[length] = '\0';
  }
  return copy;
}

int ReadEntryCallback(os::File* stream, void* data, int32_t dataSize, void*) {
  if (dataSize != kEntryDataSize) {
    return -1;
  }
  uint32_t words[4];
  for (uint32_t& word : words) {
    word = 0;
    for (int i = 0; i < 4; ++i) {
      int c = stream->Getc();
      if (c < 0) {
        return -1;
      }
      // The most significant byte comes first whatever the machine's own order: 00 00 01 00 gives
      // 256. The end of the stream inside an entry fails the load.
      word = word << 8 | static_cast<uint32_t>(c);
    }
  }
  DbEntry entry{words[0], words[1], words[2], words[3]};
  std::memcpy(data, &entry, sizeof entry);
  return 0;
}

int WriteEntryCallback(os::File* stream, void* data, int32_t dataSize, void*) {
  if (dataSize != kEntryDataSize) {
    return -1;
  }
  DbEntry entry;
  std::memcpy(&entry, data, sizeof entry);
  uint8_t bytes[16];
  const uint32_t words[4] = {entry.kind, entry.offset, entry.size, entry.packedSize};
  for (int w = 0; w < 4; ++w) {
    for (int i = 0; i < 4; ++i) {
      // Mirrors the reader: shifts of 24, 16, 8 and 0 put the most significant byte first.
      bytes[w * 4 + i] = static_cast<uint8_t>(words[w] >> (24 - 8 * i));
    }
  }
  return stream->Write(bytes, 1, sizeof bytes) == sizeof bytes ? 0 : -1;
}

int ReadEntryDbCallback(DbFile* file, void* data, int32_t dataSize, void*) {
  int32_t words[4];
  if (dataSize != kEntryDataSize || DbReadInt32s(file, words, 4) != 0) {
    return -1;
  }
  // The word functions deal in int32_t, but the fields are unsigned. The casts keep the bits, so
  // an offset of 2 GB or more passes through both ways.
  DbEntry entry{static_cast<uint32_t>(words[0]), static_cast<uint32_t>(words[1]),
                static_cast<uint32_t>(words[2]), static_cast<uint32_t>(words[3])};
  std::memcpy(data, &entry, sizeof entry);
  return 0;
}

int WriteEntryDbCallback(DbFile* file, void* data, int32_t dataSize, void*) {
  if (dataSize != kEntryDataSize) {
    return -1;
  }
  DbEntry entry;
  std::memcpy(&entry, data, sizeof entry);
  const int32_t words[4] = {static_cast<int32_t>(entry.kind), static_cast<int32_t>(entry.offset),
                            static_cast<int32_t>(entry.size),
                            static_cast<int32_t>(entry.packedSize)};
  return DbWriteInt32s(file, words, 4);
}

// The directory trusts nothing: every entry must lie inside the data file, and a packed entry
// must be able to decode to its size, before anything is allocated for it.
bool EntryIsSound(const DbEntry& entry, uint64_t fileLength) {
  // The sum is made in 64 bits; in 32 bits an offset near the top of the range plus a packed size
  // could wrap round to a small number and pass.
  if (uint64_t{entry.offset} + entry.packedSize > fileLength) {
    return false;
  }
  // Callers size their buffers by the size an entry reports, so even a kind that never opens
  // is held to what packing could yield.
  if (OpenKind(entry.kind) == kDbKindStored) {
    // Stored data is read by its size, not its packed size, so that range has to fit in the file
    // as well.
    return uint64_t{entry.offset} + entry.size <= fileLength;
  }
  // With 100 packed bytes an entry may report a size of up to 900; 901 rejects the directory.
  return entry.size <= kMaxExpansion * entry.packedSize;
}

// Reads the folder array and then one file list per folder, in the same order. The index AssocFind
// gives for a folder is therefore also the index of its list in fileLists. On failure the partly
// loaded arrays stay in the record for Destroy to free.
bool LoadDirectory(Database* db) {
  if (AssocInit(&db->folders, 0, 0, nullptr) != 0 ||
      AssocLoad(&db->dataFile, &db->folders, nullptr) != 0 || db->folders.count < 1) {
    return false;  // entry 0 must be the root folder
  }
  int32_t count = db->folders.count;
  void* lists = DbAllocate(static_cast<size_t>(count) * sizeof(AssocArray));
  if (lists == nullptr) {
    return false;
  }
  db->fileLists = static_cast<AssocArray*>(lists);
  // The memory comes raw from the allocation hook. All lists are constructed before fileListCount
  // is set and before the first one is loaded, so Destroy can free every list even when a load
  // fails halfway.
  for (int32_t i = 0; i < count; ++i) {
    new (&db->fileLists[i]) AssocArray();
  }
  db->fileListCount = count;
  int64_t length = db->dataFile.Length();
  for (int32_t i = 0; i < count; ++i) {
    AssocArray& list = db->fileLists[i];
    // A list stored with another data size would leave its files without entries.
    if (AssocInit(&list, 0, kEntryDataSize, DbEntryCallbacks()) != 0 ||
        AssocLoad(&db->dataFile, &list, nullptr) != 0 || length < 0 ||
        (list.count > 0 && list.dataSize != kEntryDataSize)) {
      return false;
    }
    for (int32_t j = 0; j < list.count; ++j) {
      DbEntry entry;
      std::memcpy(&entry, list.items[j].data, sizeof entry);
      // One bad entry fails the whole database. Opening and loading later rely on this check and
      // do not repeat it.
      if (!EntryIsSound(entry, static_cast<uint64_t>(length))) {
        return false;
      }
    }
  }
  return true;
}

bool OpenDataFile(Database* db, const char* path, const char* prefix) {
  db->dataFilePath = DbDuplicate(path);
  if (db->dataFilePath == nullptr || !db->dataFile.Open(os::NativePath(path), "rb") ||
      !LoadDirectory(db)) {
    return false;
  }
  if (prefix != nullptr && prefix[0] == '\\') {
    ++prefix;
  }
  // A missing or empty prefix becomes ".\", which DbFindFolder strips again: "art\x.dat" is looked
  // up as ".\art\x.dat" and found in folder "ART". One leading backslash of a given prefix has
  // been dropped above.
  db->dataPrefix = CopyWithBackslash(prefix == nullptr || prefix[0] == '\0' ? "." : prefix);
  return db->dataPrefix != nullptr;
}

// Returns a record to the state DbOpen looks for. The owner's count must go down before owner is
// cleared. Stored entries and disk files have no buffer, which DbRelease accepts as null.
void CloseRecord(DbFile* file) {
  file->disk.Close();
  DbRelease(file->buffer);
  --file->owner->openFileCount;
  file->owner = nullptr;
  file->flags = 0;
  file->inUse = 0;
  file->size = file->remaining = file->start = file->position = 0;
  file->buffer = file->readPointer = nullptr;
  file->blockOffset = -1;
}

// Also cleans up after a failed DbInit, so it has to cope with a record in which only some of the
// members were filled.
void Destroy(Database* db) {
  // Files opened from the database live in its record: close them before it goes.
  for (DbFile& file : db->files) {
    if (file.inUse) {
      CloseRecord(&file);
    }
  }
  db->dataFile.Close();
  DbRelease(db->dataFilePath);
  DbRelease(db->dataPrefix);
  // An empty patch folder points at the shared static text, which must not reach the release hook.
  if (db->ownsPatchFolder) {
    DbRelease(db->patchFolder);
  }
  AssocFree(&db->folders);
  for (int32_t i = 0; i < db->fileListCount; ++i) {
    AssocFree(&db->fileLists[i]);
  }
  DbRelease(db->fileLists);
  DbRelease(db->bitmap);
  // The record was built with placement new in memory from the hook, so it is destroyed by hand
  // and then released by the matching hook; delete would use the wrong allocator.
  db->~Database();
  DbRelease(db);
}

enum class Source { None, Disk, Entry };

// Finds a name for reading: the patch folder first (opened into `disk` with `mode`), then the
// data file.
Source Resolve(Database* db, const char* name, const char* mode, os::File* disk, DbEntry* entry) {
  // A leading '@' means the rest is the full path and gets no prefix. With patch folder "patch\"
  // and data prefix ".\", "art\x.dat" tries patch\art\x.dat on disk and then .\art\x.dat in the
  // directory; "@art\x.dat" tries art\x.dat in both places.
  bool bypass = name[0] == '@';
  std::string_view bare = bypass ? name + 1 : name;
  // Without a patch folder the disk is not tried, even for an '@' name. The bitmap can rule a name
  // out and save the attempt to open it.
  if (db->patchFolder != nullptr && DbBitmapMayExist(db, bare)) {
    std::string path = bypass ? std::string(bare) : db->patchFolder + std::string(bare);
    if (disk->Open(os::NativePath(path), mode)) {
      return Source::Disk;
    }
  }
  if (db->dataFile.IsOpen()) {
    std::string path = bypass ? std::string(bare) : db->dataPrefix + std::string(bare);
    if (DbFindEntry(db, path, entry)) {
      return Source::Entry;
    }
  }
  return Source::None;
}

// Reads up to `count` bytes from a disk file or an entry, without text translation.
size_t ReadRaw(DbFile* file, uint8_t* into, size_t count) {
  if (!IsEntry(file)) {
    return file->disk.Read(into, 1, count);
  }
  // Keeps the copy from a whole entry inside its buffer and a stored read inside the entry, since
  // more data may follow it in the data file.
  count = std::min<size_t>(count, file->remaining);
  size_t done = 0;
  switch (KindOf(file)) {
    case kDbKindWhole:
      std::memcpy(into, file->readPointer, count);
      file->readPointer += count;
      done = count;
      break;
    case kDbKindStored: {
      os::File& data = file->owner->dataFile;
      // Stored entries have no stream of their own: they share the data file with block entries
      // and with lookups that load data. Each read therefore seeks to this entry's own position
      // first.
      if (data.Seek(file->position, os::SeekFrom::Start) == 0) {
        done = data.Read(into, 1, count);
        file->position += static_cast<uint32_t>(done);
      }
      break;
    }
    case kDbKindBlocks:
      // A block is used up when readPointer reaches the buffer's end. Here remaining goes down
      // piece by piece, so it is current whenever a new block is decoded, and the case returns
      // directly so that the bytes are not subtracted a second time below.
      while (done < count) {
        uint8_t* end = file->buffer + kDbBlockSize;
        if (file->readPointer == end && DbRefillBlock(file) <= 0) {
          break;
        }
        size_t take = std::min<size_t>(count - done, static_cast<size_t>(end - file->readPointer));
        std::memcpy(into + done, file->readPointer, take);
        file->readPointer += take;
        file->remaining -= static_cast<uint32_t>(take);
        done += take;
      }
      return done;
    default:
      break;
  }
  file->remaining -= static_cast<uint32_t>(done);
  return done;
}

// The next byte of an entry, taken or only looked at; -1 at its end or when it cannot be read.
int EntryByte(DbFile* file, bool take) {
  if (file->remaining == 0) {
    return -1;
  }
  switch (KindOf(file)) {
    case kDbKindWhole:
    case kDbKindBlocks: {
      // A look ahead may have to decode the next block too. That leaves remaining alone, so the
      // offset in the entry does not move.
      if (KindOf(file) == kDbKindBlocks && file->readPointer == file->buffer + kDbBlockSize &&
          DbRefillBlock(file) <= 0) {
        return -1;
      }
      int c = *file->readPointer;
      if (take) {
        ++file->readPointer;
        --file->remaining;
      }
      return c;
    }
    case kDbKindStored: {
      os::File& data = file->owner->dataFile;
      int c = data.Seek(file->position, os::SeekFrom::Start) == 0 ? data.Getc() : -1;
      if (c >= 0 && take) {
        ++file->position;
        --file->remaining;
      }
      return c;
    }
    default:
      return -1;
  }
}

// Moves an entry to `target` (0 to size); remaining follows.
int MoveEntry(DbFile* file, uint32_t target) {
  switch (KindOf(file)) {
    case kDbKindWhole:
      file->readPointer = file->buffer + target;
      break;
    case kDbKindStored:
      file->position = file->start + target;
      break;
    case kDbKindBlocks: {
      // blockOffset is where in the entry the decoded block begins, or -1 when none is held. A
      // target inside that block needs only a new pointer.
      int64_t held = file->blockOffset;
      if (held >= 0 && target >= held && target < held + static_cast<int64_t>(kDbBlockSize)) {
        file->readPointer = file->buffer + (target - held);
        break;
      }
      // Blocks decode one after another: from the start, or on from the block after the one held.
      uint32_t next = 0;
      // There is no way to decode backwards, so an earlier target starts again at the first block.
      // Example with B for the block size: holding block 0 and moving to 2B + 5, next is B, that
      // block is decoded and passed over, next becomes 2B, and the pointer ends at buffer + 5.
      if (held < 0 || target < held) {
        file->position = file->start;
      } else {
        next = static_cast<uint32_t>(held + static_cast<int64_t>(kDbBlockSize));
      }
      while (true) {
        file->readPointer = file->buffer + kDbBlockSize;
        // next never passes target, so this holds only when target equals size and size falls on a
        // block boundary. The pointer at the buffer's end and a remaining of 0 then mark the end.
        if (next >= file->size) {
          file->blockOffset = -1;  // at the very end: no block needed
          break;
        }
        file->remaining = file->size - next;
        if (DbRefillBlock(file) <= 0) {
          return -1;
        }
        // Unsigned, but it cannot wrap, because next is at most target on every pass.
        if (target - next < kDbBlockSize) {
          file->readPointer = file->buffer + (target - next);
          break;
        }
        next += static_cast<uint32_t>(kDbBlockSize);
      }
      break;
    }
    default:
      return -1;
  }
  // The offset in an entry is size - remaining for all three kinds; DbTell, DbSeek and DbUngetc
  // depend on that, so a move has to set it.
  file->remaining = file->size - target;
  return 0;
}

// Sets an entry up for reading; answers the kind it opens as, or 0.
uint32_t OpenEntry(Database* db, DbFile* file, const DbEntry& entry) {
  // Fills the record but does not claim it: inUse stays 0 until DbOpen succeeds, so after a
  // failure here the slot is still free.
  uint32_t kind = OpenKind(entry.kind);
  file->size = file->remaining = entry.size;
  file->start = file->position = entry.offset;
  file->blockOffset = -1;
  switch (kind) {
    case kDbKindWhole: {
      // An empty entry asks for one byte, since an allocator may answer null for zero and that
      // would look like a failure.
      auto* block = static_cast<uint8_t*>(DbAllocate(std::max<size_t>(entry.size, 1)));
      if (block == nullptr) {
        return 0;
      }
      // The entry is decoded completely at opening, so later reads and seeks work in memory and
      // leave the data file alone. A short decode fails the opening.
      if (db->dataFile.Seek(entry.offset, os::SeekFrom::Start) != 0 ||
          LzssDecode(db->dataFile, block, entry.size, entry.packedSize) != entry.size) {
        DbRelease(block);
        return 0;
      }
      file->buffer = file->readPointer = block;
      break;
    }
    case kDbKindStored:
      break;
    case kDbKindBlocks:
      file->buffer = static_cast<uint8_t*>(DbAllocate(kDbBlockSize));
      if (file->buffer == nullptr) {
        return 0;
      }
      file->readPointer = file->buffer + kDbBlockSize;  // the first read fills it
      break;
    default:
      return 0;
  }
  return kind;
}

// Reads `count` bytes of a disk file or stored data, split where the read-progress callback
// falls due; answers how many arrived.
size_t ReadCounted(os::File& from, uint8_t* into, size_t count) {
  size_t done = 0;
  while (done < count) {
    // With an interval of 1000 and 400 bytes already counted, a read of 2500 goes in pieces of
    // 600, 1000 and 900. The callback gets 600 and then 1600, and 900 stays counted for the next
    // read.
    size_t piece = std::min(count - done, DbProgressRoom());
    size_t got = from.Read(into + done, 1, piece);
    // Counted before done grows, because the second argument is the total before this piece.
    DbCountProgress(got, done);
    done += got;
    if (got < piece) {
      break;
    }
  }
  return done;
}

// Decodes straight into the caller's buffer, which must hold entry.size bytes; no DbFile record is
// used. After a failure the buffer may be partly filled.
bool LoadEntry(Database* db, const DbEntry& entry, uint8_t* buffer) {
  os::File& data = db->dataFile;
  if (data.Seek(entry.offset, os::SeekFrom::Start) != 0) {
    return false;
  }
  switch (OpenKind(entry.kind)) {
    case kDbKindWhole:
      if (LzssDecode(data, buffer, entry.size, entry.packedSize) != entry.size) {
        return false;
      }
      // The decoder runs in one go, so progress is reported afterwards, with one call for each
      // interval that was crossed.
      DbCountProgress(entry.size, 0);
      return true;
    case kDbKindStored:
      return ReadCounted(data, buffer, entry.size) == entry.size;
    case kDbKindBlocks:
      for (size_t done = 0; done < entry.size;) {
        // The last block may be short: it yields just what is left of the size, so nothing is
        // written past the caller's buffer.
        size_t expected = std::min<size_t>(kDbBlockSize, entry.size - done);
        if (LzssDecodeBlock(data, buffer + done, expected) < 0) {
          return false;
        }
        DbCountProgress(expected, done);
        done += expected;
      }
      return true;
    default:
      return false;
  }
}

}  // namespace

void* DbAllocate(size_t size) {
  // From here on DbSetMemoryHooks has no effect, so a block cannot be released by a function that
  // does not match the one that allocated it.
  State().allocated = true;
  return State().allocate(size);
}

char* DbDuplicate(const char* text) {
  State().allocated = true;
  return State().duplicate(text);
}

void DbRelease(void* block) {
  if (block != nullptr) {
    State().release(block);
  }
}

void DbFree(void* block) { DbRelease(block); }

Database* DbAt(int handle) {
  // Any int is accepted. The -1 that stands for no selection gives null, which DbCurrent relies
  // on.
  return handle >= 0 && handle < kDbMaxDatabases ? State().slots[handle] : nullptr;
}

Database* DbCurrent() { return DbAt(State().current); }

size_t DbProgressRoom() {
  const Module& m = State();
  if (m.readCallback == nullptr || m.readInterval <= 0) {
    return std::numeric_limits<size_t>::max();
  }
  // At least 1, because DbCountProgress resets readCount as soon as it reaches the interval. The
  // read loops need this to move forward.
  return static_cast<size_t>(m.readInterval - m.readCount);
}

void DbCountProgress(size_t delivered, size_t soFar) {
  Module& m = State();
  // The callback and interval are tested again on each pass, so a callback that switches itself
  // off ends the loop.
  while (delivered > 0 && m.readCallback != nullptr && m.readInterval > 0) {
    size_t take = std::min(delivered, static_cast<size_t>(m.readInterval - m.readCount));
    m.readCount += static_cast<int32_t>(take);
    delivered -= take;
    soFar += take;
    if (m.readCount >= m.readInterval) {
      // Reset before the call, so a read made from inside the callback starts counting a new
      // interval.
      m.readCount = 0;
      m.readCallback(static_cast<int32_t>(std::min<size_t>(soFar, INT32_MAX)));
    }
  }
}

std::string_view DbFileNamePart(std::string_view name, char separator) {
  size_t cut = name.rfind(separator);
  return cut == std::string_view::npos ? name : name.substr(cut + 1);
}

std::string DbUpper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    // Changes ASCII letters alone, whatever the locale; other bytes stay as they are.
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return upper;
}

// Splits at the last backslash: ".\ART\X.DAT" gives folder "ART" and file name "X.DAT", while
// ".\X.DAT" has no folder left and gives 0, the root. A forward slash does not split. The file
// name is a view into the argument, so the caller must keep that text alive.
int DbFindFolder(const Database* db, std::string_view upperDataPath, std::string_view* fileName) {
  std::string_view path = upperDataPath;
  if (path.substr(0, 2) == ".\\") {
    path.remove_prefix(2);
  } else if (path.substr(0, 1) == ".") {
    path.remove_prefix(1);
  }
  size_t cut = path.rfind('\\');
  if (cut == std::string_view::npos) {
    *fileName = path;
    return 0;
  }
  *fileName = path.substr(cut + 1);
  return AssocFind(&db->folders, std::string(path.substr(0, cut)).c_str());
}

bool DbFindEntry(const Database* db, std::string_view dataPath, DbEntry* entry) {
  // Kept in a variable because fileName points into it until the second search is done.
  std::string upper = DbUpper(dataPath);
  std::string_view fileName;
  int folder = DbFindFolder(db, upper, &fileName);
  if (folder < 0 || folder >= db->fileListCount) {
    return false;
  }
  const AssocArray& list = db->fileLists[folder];
  int index = AssocFind(&list, std::string(fileName).c_str());
  if (index < 0) {
    return false;
  }
  std::memcpy(entry, list.items[index].data, sizeof *entry);
  return true;
}

const AssocCallbacks* DbEntryCallbacks() {
  static const AssocCallbacks callbacks{ReadEntryCallback, WriteEntryCallback,
                                        ReadEntryDbCallback, WriteEntryDbCallback, nullptr};
  return &callbacks;
}

int DbInit(const char* dataFile, const char* dataPrefix, const char* patchFolder, int) {
  Module& m = State();
  int slot = 0;
  // The lowest free slot becomes the handle, so handles of closed databases are used again.
  while (slot < kDbMaxDatabases && m.slots[slot] != nullptr) {
    ++slot;
  }
  if (slot == kDbMaxDatabases) {
    return -1;
  }
  void* record = DbAllocate(sizeof(Database));
  if (record == nullptr) {
    return -1;
  }
  auto* db = new (record) Database();
  bool ok = dataFile == nullptr || OpenDataFile(db, dataFile, dataPrefix);
  if (ok && patchFolder != nullptr) {
    if (patchFolder[0] == '\0') {
      db->patchFolder = sharedEmptyText;
    } else {
      db->patchFolder = CopyWithBackslash(patchFolder);
      db->ownsPatchFolder = 1;
      ok = db->patchFolder != nullptr;
    }
  }
  if (!ok) {
    Destroy(db);
    return -1;
  }
  m.slots[slot] = db;
  // With nothing selected the new database becomes current; otherwise the caller has to use
  // DbSelect.
  if (m.current < 0) {
    m.current = slot;
  }
  // The slot is filled first because the bitmap is built by handle. A failure here drops the
  // bitmap but does not fail the opening.
  if (m.bitmapOn && DbBuildExistenceBitmap(slot) != 0) {
    DbRelease(db->bitmap);
    db->bitmap = nullptr;
  }
  return slot;
}

int DbOpenDefault() {
  if (DbCount() > 0) {
    return 0;
  }
  // No data file and an empty patch folder: names are opened on disk just as given, with nothing
  // put in front.
  return DbInit(nullptr, nullptr, "", 0) >= 0 ? 0 : -1;
}

int DbSelect(int handle) {
  if (DbAt(handle) == nullptr) {
    return -1;
  }
  State().current = handle;
  return 0;
}

int DbGetCurrent() { return DbCurrent() != nullptr ? State().current : -1; }

int DbCount() {
  const Module& m = State();
  return static_cast<int>(std::count_if(std::begin(m.slots), std::end(m.slots),
                                        [](const Database* db) { return db != nullptr; }));
}

int DbClose(int handle) {
  Database* db = DbAt(handle);
  if (db == nullptr) {
    return -1;
  }
  // Also closes the files opened from this database. Their records are part of it, so the caller's
  // DbFile pointers are invalid afterwards. If it was the current one, no other is selected in its
  // place.
  Destroy(db);
  Module& m = State();
  m.slots[handle] = nullptr;
  if (m.current == handle) {
    m.current = -1;
  }
  return 0;
}

void DbCloseAll() {
  for (int handle = 0; handle < kDbMaxDatabases; ++handle) {
    DbClose(handle);
  }
}

void DbResetModule() {
  // Closing comes first, since the blocks must go to the present release hook. The fresh state
  // then has allocated false again, so new hooks can be set.
  DbCloseAll();
  State() = Module{};
}

int DbFileInfo(const char* name, DbEntry* entry) {
  Database* db = DbCurrent();
  if (db == nullptr || name == nullptr || entry == nullptr) {
    return -1;
  }
  os::File disk;
  DbEntry found;
  switch (Resolve(db, name, "rb", &disk, &found)) {
    case Source::Disk: {
      int64_t length = disk.Length();
      if (length < 0 || length > std::numeric_limits<uint32_t>::max()) {
        return -1;
      }
      *entry = DbEntry{4, 0, static_cast<uint32_t>(length), 0};
      return 0;
    }
    case Source::Entry:
      *entry = found;
      // The reported kind is 8 above the one in the directory, with 0 treated as 0x10: 0x10 gives
      // 0x18, 0x20 gives 0x28 and 0x40 gives 0x48. Files on disk report 4.
      entry->kind = found.kind == 0 ? 0x18 : found.kind + 8;
      return 0;
    default:
      return -1;
  }
}

// Gives an entry's bytes as they lie in the data file, not decoded. For a disk file packedSize is
// 0 and size is its length. The results are set on success alone, and the caller then owns the
// block and releases it with DbFree.
int DbReadRaw(const char* name, uint32_t* packedSize, uint32_t* size, void** data) {
  Database* db = DbCurrent();
  if (db == nullptr || name == nullptr || packedSize == nullptr || size == nullptr ||
      data == nullptr) {
    return -1;
  }
  os::File disk;
  DbEntry entry;
  Source source = Resolve(db, name, "rb", &disk, &entry);
  if (source == Source::None) {
    return -1;
  }
  uint32_t length = entry.packedSize;
  os::File* from = &db->dataFile;
  if (source == Source::Disk) {
    int64_t diskLength = disk.Length();
    if (diskLength < 0 || diskLength > std::numeric_limits<uint32_t>::max()) {
      return -1;
    }
    length = static_cast<uint32_t>(diskLength);
    from = &disk;
  } else if (db->dataFile.Seek(entry.offset, os::SeekFrom::Start) != 0) {
    return -1;
  }
  auto* block = static_cast<uint8_t*>(DbAllocate(std::max<size_t>(length, 1)));
  if (block == nullptr) {
    return -1;
  }
  if (ReadCounted(*from, block, length) != length) {
    DbRelease(block);
    return -1;
  }
  *packedSize = source == Source::Disk ? 0 : entry.packedSize;
  *size = source == Source::Disk ? length : entry.size;
  *data = block;
  return 0;
}

// Has no way to check the buffer's length: the caller must provide the file's full size, which
// DbFileInfo reports. An empty file succeeds with nothing read.
int DbLoadFile(const char* name, void* buffer) {
  Database* db = DbCurrent();
  if (db == nullptr || name == nullptr || buffer == nullptr) {
    return -1;
  }
  os::File disk;
  DbEntry entry;
  switch (Resolve(db, name, "rb", &disk, &entry)) {
    case Source::Disk: {
      int64_t length = disk.Length();
      return length >= 0 && ReadCounted(disk, static_cast<uint8_t*>(buffer),
                                        static_cast<size_t>(length)) ==
                                static_cast<size_t>(length)
                 ? 0
                 : -1;
    }
    case Source::Entry:
      return LoadEntry(db, entry, static_cast<uint8_t*>(buffer)) ? 0 : -1;
    default:
      return -1;
  }
}

DbFile* DbOpen(const char* name, const char* mode) {
  Database* db = DbCurrent();
  if (db == nullptr || name == nullptr || mode == nullptr ||
      db->openFileCount >= kDbMaxOpenFiles) {
    return nullptr;
  }
  bool reading = false;
  bool writing = false;
  bool binary = false;
  // The last of r, w, a and + decides: "rb" reads, "r+" counts as writing and so goes to the patch
  // folder alone.
  for (const char* c = mode; *c != '\0'; ++c) {
    if (*c == 'r') {
      reading = true;
      writing = false;
    } else if (*c == 'w' || *c == 'a' || *c == '+') {
      writing = true;
      reading = false;
    } else if (*c == 'b') {
      binary = true;
    }
  }
  if (!reading && !writing) {
    return nullptr;
  }
  // openFileCount goes up and down with inUse, so the limit tested above is what allows the result
  // to be used without comparing it with the end.
  DbFile* file = std::find_if(std::begin(db->files), std::end(db->files),
                              [](const DbFile& f) { return f.inUse == 0; });
  uint32_t flags = binary ? kDbUntranslated : kDbText;
  bool bypass = name[0] == '@';
  std::string_view bare = bypass ? name + 1 : name;
  if (writing) {
    // Files are never written into the data file, only into the patch folder.
    DbBitmapMark(db, bare);
    if (db->patchFolder == nullptr) {
      return nullptr;
    }
    std::string path = bypass ? std::string(bare) : db->patchFolder + std::string(bare);
    if (!file->disk.Open(os::NativePath(path), mode)) {
      return nullptr;
    }
    flags |= kDbDisk;
  } else {
    DbEntry entry;
    switch (Resolve(db, name, mode, &file->disk, &entry)) {
      case Source::Disk:
        flags |= kDbDisk;
        break;
      case Source::Entry: {
        uint32_t kind = OpenEntry(db, file, entry);
        if (kind == 0) {
          return nullptr;
        }
        flags |= kDbEntry | kind;
        break;
      }
      default:
        return nullptr;
    }
  }
  // The record is claimed only after everything has succeeded; the failures above return with
  // inUse still 0.
  file->flags = flags;
  file->owner = db;
  file->inUse = 1;
  ++db->openFileCount;
  return file;
}

int DbFileClose(DbFile* file) {
  if (!ValidFile(file)) {
    return -1;
  }
  CloseRecord(file);
  return 0;
}

int32_t DbRead(void* buffer, int32_t size, int32_t count, DbFile* file) {
  if (buffer == nullptr || !ValidFile(file) || size <= 0 || count <= 0) {
    return 0;
  }
  int64_t items = count;
  if (IsEntry(file)) {
    // Entries deliver whole items: with 10 bytes left and a size of 4, two items are read and the
    // last 2 bytes stay unread.
    items = std::min<int64_t>(items, file->remaining / static_cast<uint32_t>(size));
  }
  size_t wanted = static_cast<size_t>(items) * static_cast<size_t>(size);
  auto* into = static_cast<uint8_t*>(buffer);
  size_t done = 0;
  while (done < wanted) {
    size_t piece = std::min(wanted - done, DbProgressRoom());
    size_t got = ReadRaw(file, into + done, piece);
    DbCountProgress(got, done);
    done += got;
    if (got < piece) {
      break;
    }
  }
  return static_cast<int32_t>(done / static_cast<size_t>(size));
}

int DbGetc(DbFile* file) {
  if (!ValidFile(file)) {
    return -1;
  }
  int c = -1;
  if (!IsEntry(file)) {
    c = file->disk.Getc();
  } else {
    c = EntryByte(file, true);
    // In text mode an entry's CR LF comes back as one '\n'. The look ahead takes nothing, so a CR
    // without LF is returned as it is. Disk files leave this to their own stream.
    if (c == '\r' && (file->flags & kDbText) && EntryByte(file, false) == '\n') {
      c = EntryByte(file, true);
    }
  }
  if (c >= 0) {
    DbCountProgress(1, 0);
  }
  return c;
}

int DbUngetc(int c, DbFile* file) {
  if (!ValidFile(file) || c < 0) {
    return -1;
  }
  if (!IsEntry(file)) {
    return file->disk.Ungetc(c);
  }
  // An entry only steps back one byte; c is not stored, so the next read gives what the entry
  // holds there. After a CR LF pair this lands on the LF, which reads as '\n' again.
  uint32_t offset = file->size - file->remaining;
  if (offset == 0 || MoveEntry(file, offset - 1) != 0) {
    return -1;
  }
  return c & 0xFF;
}

char* DbGets(char* buffer, int32_t length, DbFile* file) {
  if (buffer == nullptr || length < 1 || !ValidFile(file)) {
    return nullptr;
  }
  // Going through DbGetc gives lines the same CR LF handling and progress counting as single
  // characters.
  return os::ReadLine(buffer, length, [file] { return DbGetc(file); });
}

int DbSeek(DbFile* file, int32_t offset, int origin) {
  if (!ValidFile(file) || origin < 0 || origin > 2) {
    return -1;
  }
  if (!IsEntry(file)) {
    return file->disk.Seek(offset, static_cast<os::SeekFrom>(origin));
  }
  // With size 100 and 30 remaining, origin 1 and offset -20 give 70 - 20 = 50. A target equal to
  // size is allowed and means the end; beyond it the position stays unchanged.
  int64_t base = origin == 0 ? 0 : origin == 1 ? file->size - file->remaining : file->size;
  int64_t target = base + offset;
  if (target < 0 || target > file->size) {
    return -1;
  }
  return MoveEntry(file, static_cast<uint32_t>(target));
}

int32_t DbTell(DbFile* file) {
  if (!ValidFile(file)) {
    return -1;
  }
  if (!IsEntry(file)) {
    int64_t at = file->disk.Tell();
    return at > INT32_MAX ? -1 : static_cast<int32_t>(at);
  }
  return static_cast<int32_t>(file->size - file->remaining);
}

void DbRewind(DbFile* file) { DbSeek(file, 0, 0); }

int DbEof(DbFile* file) {
  if (!ValidFile(file)) {
    return 1;
  }
  // An entry is at its end as soon as its last byte is taken, without a failed read first. An
  // invalid file also counts as ended, which stops read loops.
  return IsEntry(file) ? file->remaining == 0 : file->disk.Eof();
}

int32_t DbFileLength(DbFile* file) {
  if (!ValidFile(file)) {
    return -1;
  }
  if (IsEntry(file)) {
    return static_cast<int32_t>(file->size);
  }
  int64_t length = file->disk.Length();
  return length > INT32_MAX ? -1 : static_cast<int32_t>(length);
}

int32_t DbWrite(const void* buffer, int32_t size, int32_t count, DbFile* file) {
  if (!ValidFile(file)) {
    return 0;
  }
  if (IsEntry(file)) {
    // Entries cannot be written: nothing is stored, and the answer differs from count, so a caller
    // that compares the two sees a failed write.
    return count - 1;
  }
  if (buffer == nullptr || size <= 0 || count <= 0) {
    return 0;
  }
  return static_cast<int32_t>(
      file->disk.Write(buffer, static_cast<size_t>(size), static_cast<size_t>(count)));
}

int DbPutc(int c, DbFile* file) {
  if (!ValidFile(file) || IsEntry(file)) {
    return -1;
  }
  auto byte = static_cast<uint8_t>(c);
  return file->disk.Write(&byte, 1, 1) == 1 ? byte : -1;
}

int DbPuts(const char* text, DbFile* file) {
  if (text == nullptr || !ValidFile(file) || IsEntry(file)) {
    return -1;
  }
  size_t length = std::strlen(text);
  // The text is written as one item, so 1 means all of it arrived. Empty text is handled apart, as
  // writing zero bytes does not count as an item.
  return length == 0 || file->disk.Write(text, length, 1) == 1 ? 0 : -1;
}

int DbPrintf(DbFile* file, const char* format, ...) {
  if (format == nullptr || !ValidFile(file) || IsEntry(file)) {
    return -1;
  }
  va_list args;
  va_start(args, format);
  int result = file->disk.VPrintf(format, args);
  va_end(args);
  return result;
}

void DbSetMemoryHooks(DbAllocFunction allocate, DbDuplicateFunction duplicate,
                      DbFreeFunction release) {
  Module& m = State();
  if (m.allocated) {
    return;
  }
  // One null sets all three back to the standard functions, because a mixed set could release
  // memory with the wrong function.
  if (allocate == nullptr || duplicate == nullptr || release == nullptr) {
    m.allocate = std::malloc;
    m.duplicate = StandardDuplicate;
    m.release = std::free;
  } else {
    m.allocate = allocate;
    m.duplicate = duplicate;
    m.release = release;
  }
}

void DbSetReadCallback(DbReadCallback callback, int32_t interval) {
  Module& m = State();
  m.readCallback = callback;
  m.readInterval = interval;
  // Bytes counted for the old callback do not shorten the first interval of the new one.
  m.readCount = 0;
}

// DbInit looks at this flag, so it applies to databases opened afterwards; those already open get
// no bitmap here.
void DbEnableExistenceBitmap() { State().bitmapOn = true; }

bool DbExistenceBitmapOn() { return State().bitmapOn; }

}  // namespace platform
