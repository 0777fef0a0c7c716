// The library's sorted dictionary: unique text keys, each with an optional block of data of one
// fixed size, kept in order without regard to letter case and searched by halving. It is stored
// big-endian: count, capacity, data size and a reserved word as uint32, then per item a length
// byte, the key's bytes and the data.
#pragma once

#include <cstddef>
#include <cstdint>

namespace os {
class File;
}

namespace platform {

struct DbFile;

constexpr uint32_t kAssocMagic = 0xFEBAFEBA;

// Each reads or writes one item's data and answers 0 on success.
using AssocStreamFunction = int (*)(os::File* stream, void* data, int32_t dataSize, void* userArg);
using AssocDbFunction = int (*)(DbFile* file, void* data, int32_t dataSize, void* userArg);

// A null entry means plain copying of the data's bytes.
struct AssocCallbacks {
  AssocStreamFunction readStream = nullptr;
  AssocStreamFunction writeStream = nullptr;
  AssocDbFunction readDb = nullptr;
  AssocDbFunction writeDb = nullptr;
  void* unused = nullptr;  // copied along with the others and never used
};

struct AssocItem {
  char* key;   // owned; at most 255 characters when the array is to be saved
  void* data;  // owned block of dataSize bytes, or null
};

struct AssocArray {
  uint32_t magic = 0;  // kAssocMagic while valid; every operation refuses an array without it
  int32_t count = 0;
  int32_t capacity = 0;
  int32_t dataSize = 0;
  AssocCallbacks callbacks;
  AssocItem* items = nullptr;  // capacity places, the first count sorted by key
};

// Compares as the array orders: letters as lower case, then by character code.
int AssocCompareKeys(const char* a, const char* b);

// Every operation answers 0 on success and -1 on failure unless said otherwise.
int AssocInit(AssocArray* array, int32_t capacity, int32_t dataSize,
              const AssocCallbacks* callbacks);
int AssocResize(AssocArray* array, int32_t capacity);  // fails below the count
int AssocFree(AssocArray* array);                       // clears the whole record
int AssocFind(const AssocArray* array, const char* key);  // the index, or -1
// Copies the key, and dataSize bytes of data when data is given (else the item's data is null).
// Fails when the key is present. A full array grows to 2 × capacity + 2 places.
int AssocInsert(AssocArray* array, const char* key, const void* data);
int AssocRemove(AssocArray* array, const char* key);
// The destination (freed first when valid) gets the source's capacity, data size, callbacks
// and a copy of every item.
int AssocCopy(AssocArray* destination, const AssocArray* source);
// Walks the items whose key is `name`, or `name` followed by " (", " [" or "/TL", the name
// compared without regard to case: with previous -1 it looks at the place where the name sorts,
// otherwise at previous + 1, and answers that place when its key matches, else -1.
int AssocFindPrefix(const AssocArray* array, const char* name, int previous);

// Loading replaces the items of a valid array only when the whole stored form reads correctly:
// count and capacity must fit each other and the bytes left in the file, keys must be in order
// without repeats. A failed load leaves the array as it was.
int AssocLoad(os::File* stream, AssocArray* array, void* userArg);
int AssocSave(os::File* stream, const AssocArray* array, void* userArg);
int AssocLoadDb(DbFile* file, AssocArray* array, void* userArg);
int AssocSaveDb(DbFile* file, const AssocArray* array, void* userArg);

using AssocAllocFunction = void* (*)(size_t size);
using AssocResizeFunction = void* (*)(void* block, size_t size);
using AssocFreeFunction = void (*)(void* block);
// Any null puts the standard library's three back.
void AssocSetMemoryHooks(AssocAllocFunction allocate, AssocResizeFunction resize,
                         AssocFreeFunction release);

}  // namespace platform
