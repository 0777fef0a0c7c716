// The file layer of the library. A database joins an optional packed data file (folders of
// entries, held whole, stored, or packed in blocks), a prefix under which names are looked up in
// it, and a patch folder on disk whose files take precedence. Names are the library's own:
// backslashes, any letter case; a leading "@" bypasses the prefix and the patch folder. The game
// runs with one database without a data file and with an empty patch folder, so every name is
// a plain path relative to the current folder.
//
// Results: 0 for success and -1 for failure unless said otherwise; nothing is reported, nothing
// ends the program.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>

#include "platform/assoc_array.h"

namespace platform {

struct DbFile;

constexpr int kDbMaxDatabases = 10;
constexpr int kDbMaxOpenFiles = 10;

// A directory entry of the data file, stored as four big-endian uint32. The low byte of the
// kind: 0x10 to 0x1F (and 0) one LZSS stream, 0x20 to 0x2F stored, 0x40 to 0x4F block-packed.
struct DbEntry {
  uint32_t kind = 0;
  uint32_t offset = 0;      // where the data begins in the data file
  uint32_t size = 0;        // bytes of the file
  uint32_t packedSize = 0;  // bytes it takes in the data file
};

// The callbacks with which data-file directories (AssocArrays of DbEntry) are loaded and saved.
const AssocCallbacks* DbEntryCallbacks();

// Databases. DbInit answers a handle; the first database opened becomes current. `flag` is
// accepted and not used.
int DbInit(const char* dataFile, const char* dataPrefix, const char* patchFolder, int flag);
// What the window system opens at start: nothing when a database is open, else a database with
// no data file and an empty patch folder.
int DbOpenDefault();
int DbSelect(int handle);
int DbGetCurrent();  // -1 for none
int DbCount();
// Closes the database's open files, then the database; no database is current after closing
// the current one.
int DbClose(int handle);
void DbCloseAll();

// Whole files by name, through the current database. DbFileInfo reports a disk file as kind 4
// with its length as size, an entry with 8 added to its kind. DbReadRaw hands out a new block
// (freed with DbFree) holding the stored bytes: a disk file's content, or an entry as it lies in
// the data file, still packed. DbLoadFile decodes the whole file into a buffer of the size that
// DbFileInfo reports.
int DbFileInfo(const char* name, DbEntry* entry);
int DbReadRaw(const char* name, uint32_t* packedSize, uint32_t* size, void** data);
int DbLoadFile(const char* name, void* buffer);
void DbFree(void* block);

// Open files. The mode is the C library's: of the letters r, w, a and +, the last decides
// between reading ("r") and writing (the others); "b" reads and writes bytes unchanged, else a
// file is text: CR LF reads as LF (and is written for LF on disk). Writing goes only to the
// patch folder. At most ten files of a database are open at once.
DbFile* DbOpen(const char* name, const char* mode);
int DbFileClose(DbFile* file);
int32_t DbRead(void* buffer, int32_t size, int32_t count, DbFile* file);  // whole items read
int DbGetc(DbFile* file);                                                 // a byte, or -1
int DbUngetc(int c, DbFile* file);  // steps back one byte; entries read again what was there
char* DbGets(char* buffer, int32_t length, DbFile* file);  // null when nothing was read
int DbSeek(DbFile* file, int32_t offset, int origin);      // origins 0 start, 1 current, 2 end
int32_t DbTell(DbFile* file);
void DbRewind(DbFile* file);
int DbEof(DbFile* file);  // non-zero at the end
int32_t DbFileLength(DbFile* file);
// Entries of the data file cannot be written: DbWrite answers count - 1, the others -1.
int32_t DbWrite(const void* buffer, int32_t size, int32_t count, DbFile* file);
int DbPutc(int c, DbFile* file);
int DbPuts(const char* text, DbFile* file);
int DbPrintf(DbFile* file, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Big-endian values. The readers take their bytes through DbGetc, the writers through DbPutc.
int DbReadByte(DbFile* file, uint8_t* value);
int DbReadInt16(DbFile* file, int16_t* value);
int DbReadInt32(DbFile* file, int32_t* value);
int DbReadBytes(DbFile* file, void* buffer, int32_t count);
int DbReadInt16s(DbFile* file, int16_t* values, int32_t count);
int DbReadInt32s(DbFile* file, int32_t* values, int32_t count);
int DbWriteByte(DbFile* file, uint8_t value);
int DbWriteInt16(DbFile* file, int32_t value);  // the low 16 bits
int DbWriteInt32(DbFile* file, int32_t value);
int DbWriteBytes(DbFile* file, const void* buffer, int32_t count);
int DbWriteInt16s(DbFile* file, const int16_t* values, int32_t count);
int DbWriteInt32s(DbFile* file, const int32_t* values, int32_t count);

// Listings. DbFileList takes a pattern whose last part is "*." and three characters and answers
// how many files of that folder (data file and patch folder, the data file's first) end in that
// extension; `names` receives one block of that many pointers to 13-byte name slots (longer
// names are left out, since they would not open). With `lines`, a second block of pointers to
// slots of lineLength bytes holds each file's first line without its line end.
int DbFileList(const char* pattern, char*** names, char*** lines, int32_t lineLength);
void DbFreeFileList(char*** names, char*** lines);
// The sub-folders of a folder ("." for the top), sorted without repeats.
int DbFolderList(const char* folder, char*** list);
void DbFreeFolderList(char** list);

// The layer's memory functions, the standard library's at first; any null puts those back.
// Ignored once the layer has allocated anything.
using DbAllocFunction = void* (*)(size_t size);
using DbDuplicateFunction = char* (*)(const char* text);
using DbFreeFunction = void (*)(void* block);
void DbSetMemoryHooks(DbAllocFunction allocate, DbDuplicateFunction duplicate,
                      DbFreeFunction release);

// Called each time `interval` more bytes have been read, with the byte count of the read in
// progress. Null switches it off.
using DbReadCallback = void (*)(int32_t bytesSoFar);
void DbSetReadCallback(DbReadCallback callback, int32_t interval);

// The existence bitmap spares disk look-ups of names the patch folder does not hold: one bit
// per hash of a file name, set for every file found in the patch folder and its sub-folders when
// the bitmap is built, and for every file written or marked since. Switched on, it stays on for
// databases opened later.
void DbEnableExistenceBitmap();
int DbBuildExistenceBitmap(int handle);
int DbRebuildExistenceBitmaps();  // -1 when the bitmap is off
// Marks the name after the last `separator` as present in the current database.
int DbMarkFileExists(const char* name, char separator);

// Closes every database and puts the layer back as it starts: memory functions, callback and
// bitmap switch. For tests and a clean shut-down.
void DbResetModule();

}  // namespace platform
