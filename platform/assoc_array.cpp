// The sorted dictionary and its stored form.
#include "platform/assoc_array.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "os/file.h"
#include "platform/file_database.h"

namespace platform {
namespace {

// Stored capacities beyond this many places are taken for damage (the places alone would take
// 16 MB), so a damaged header cannot make loading allocate without bound.
constexpr uint32_t kMaxStoredCapacity = 1u << 20;
// The stored form gives a key's length one byte. Only saving enforces this limit; AssocInsert
// accepts longer keys.
constexpr size_t kMaxKeyLength = 255;

// The three functions form a set: a block from one set's allocate is later handed to whichever
// release is current. Switching sets while an array still holds blocks would therefore mix two
// allocators.
struct Memory {
  AssocAllocFunction allocate = std::malloc;
  AssocResizeFunction resize = std::realloc;
  AssocFreeFunction release = std::free;
};

// Built on first call, so arrays used during static initialisation already find working functions.
Memory& Hooks() {
  static Memory memory;
  return memory;
}

// Reads the magic word of whatever it is given, so a record must be initialised, at least to
// zeros, before its first use.
bool Valid(const AssocArray* array) { return array != nullptr && array->magic == kAssocMagic; }

// Folds only A to Z, whatever the locale: 'Q' (81) becomes 113. Going through unsigned char keeps
// bytes above 127 positive, so they sort after the ASCII characters.
int Fold(char c) {
  auto u = static_cast<unsigned char>(c);
  return u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u;
}

// Halving search: the index of the key when found, else the place where it would go.
int Search(const AssocArray* array, const char* key, bool* found) {
  int lo = 0;
  // An empty array gives hi = -1, so the loop is skipped and the place is 0.
  int hi = array->count - 1;
  while (hi >= lo) {
    int mid = lo + (hi - lo) / 2;
    int order = AssocCompareKeys(key, array->items[mid].key);
    if (order == 0) {
      *found = true;
      return mid;
    }
    if (order < 0) {
      hi = mid - 1;
    } else {
      lo = mid + 1;
    }
  }
  *found = false;
  // Here lo is the index of the first greater key, or count when there is none. With "ant", "cat",
  // "dog" and the key "bee": mid 1 gives hi = 0, mid 0 gives lo = 1, and the answer is 1.
  return lo;
}

// Release is also called for null data and null items, so a replacement release function must
// accept null as free does. Capacity and magic stay as they were; callers overwrite or discard the
// record.
void FreeItems(AssocArray* array) {
  for (int i = 0; i < array->count; ++i) {
    Hooks().release(array->items[i].key);
    Hooks().release(array->items[i].data);
  }
  Hooks().release(array->items);
  array->items = nullptr;
  array->count = 0;
}

bool StartsWithName(const char* key, const char* name, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    // Stopping at the key's end keeps a key shorter than the name from being read past its
    // terminator.
    if (key[i] == '\0' || Fold(key[i]) != Fold(name[i])) {
      return false;
    }
  }
  return true;
}

// Where a load takes its bytes from: a C-style stream or a file of the database layer.
class Source {
 public:
  virtual ~Source() = default;
  virtual bool Word(uint32_t* value) = 0;
  virtual int Byte() = 0;
  virtual bool Bytes(void* into, size_t count) = 0;
  virtual bool Data(void* into, int32_t size, void* userArg) = 0;
  // Bytes left from the current position; a negative answer means unknown, and LoadFrom then
  // refuses the load.
  virtual int64_t Remaining() = 0;
};

class StreamSource : public Source {
 public:
  StreamSource(os::File* stream, AssocStreamFunction read) : stream_(stream), read_(read) {}
  bool Word(uint32_t* value) override {
    uint32_t word = 0;
    for (int i = 0; i < 4; ++i) {
      int c = stream_->Getc();
      if (c < 0) {
        return false;
      }
      // Shifts earlier bytes up, so the first byte read is the highest: 0, 0, 1, 2 gives 258.
      word = word << 8 | static_cast<uint32_t>(c);
    }
    *value = word;
    return true;
  }
  int Byte() override { return stream_->Getc(); }
  bool Bytes(void* into, size_t count) override { return stream_->Read(into, 1, count) == count; }
  bool Data(void* into, int32_t size, void* userArg) override {
    // A callback replaces the plain read entirely and must itself consume the item's data from the
    // stream, or the next item would start at the wrong byte.
    if (read_ != nullptr) {
      return read_(stream_, into, size, userArg) == 0;
    }
    return Bytes(into, static_cast<size_t>(size));
  }
  int64_t Remaining() override { return stream_->Length() - stream_->Tell(); }

 private:
  os::File* stream_;
  AssocStreamFunction read_;
};

class DbSource : public Source {
 public:
  DbSource(DbFile* file, AssocDbFunction read) : file_(file), read_(read) {}
  bool Word(uint32_t* value) override {
    int32_t word = 0;
    if (DbReadInt32(file_, &word) != 0) {
      return false;
    }
    *value = static_cast<uint32_t>(word);
    return true;
  }
  int Byte() override { return DbGetc(file_); }
  bool Bytes(void* into, size_t count) override {
    // Asks for one block of `count` bytes, so an answer of 1 means the whole block. An empty key
    // needs no read.
    return count == 0 || DbRead(into, static_cast<int32_t>(count), 1, file_) == 1;
  }
  bool Data(void* into, int32_t size, void* userArg) override {
    if (read_ != nullptr) {
      return read_(file_, into, size, userArg) == 0;
    }
    return Bytes(into, static_cast<size_t>(size));
  }
  int64_t Remaining() override {
    int64_t length = DbFileLength(file_);
    int64_t at = DbTell(file_);
    // A failed length or position query must not enter the subtraction, where it could pass for a
    // plausible remainder.
    return length < 0 || at < 0 ? -1 : length - at;
  }

 private:
  DbFile* file_;
  AssocDbFunction read_;
};

// Reads one item into `item`; the key is read as exactly its stored length, so any byte value
// (a line feed too) stays in place and the items after it stay in step.
bool LoadItem(Source& source, const AssocArray& loaded, AssocItem* item, void* userArg) {
  int length = source.Byte();
  if (length < 0) {
    return false;
  }
  auto* key = static_cast<char*>(Hooks().allocate(static_cast<size_t>(length) + 1));
  if (key == nullptr) {
    return false;
  }
  // Stored before the checks that follow, so that LoadFrom can release the key through `item` when
  // one of them fails.
  item->key = key;
  // A zero byte inside the key would end it early as a C string, and it would then compare and
  // save as a shorter key.
  if (!source.Bytes(key, static_cast<size_t>(length)) ||
      std::memchr(key, '\0', static_cast<size_t>(length)) != nullptr) {
    return false;
  }
  key[length] = '\0';
  // Comparing with the last loaded key alone is enough, as the earlier ones already passed. "Map"
  // followed by "map" is refused, because the two compare equal.
  if (loaded.count > 0 && AssocCompareKeys(loaded.items[loaded.count - 1].key, key) >= 0) {
    return false;  // out of order or repeated: searches would miss keys
  }
  if (loaded.dataSize > 0) {
    item->data = Hooks().allocate(static_cast<size_t>(loaded.dataSize));
    if (item->data == nullptr || !source.Data(item->data, loaded.dataSize, userArg)) {
      return false;
    }
  }
  return true;
}

// Builds the new contents in a separate record and touches the caller's array only after the last
// item has been read. The source's position is not restored on failure.
int LoadFrom(Source& source, AssocArray* array, void* userArg) {
  if (!Valid(array)) {
    return -1;
  }
  uint32_t count = 0;
  uint32_t capacity = 0;
  uint32_t dataSize = 0;
  uint32_t reserved = 0;
  // The reserved word is read only to move past it; its value is ignored.
  if (!source.Word(&count) || !source.Word(&capacity) || !source.Word(&dataSize) ||
      !source.Word(&reserved)) {
    return -1;
  }
  constexpr auto kMax = static_cast<uint32_t>(std::numeric_limits<int32_t>::max());
  int64_t remaining = source.Remaining();
  // Each item needs at least its length byte and its data, so 10 items with 4 data bytes need 50
  // bytes; with 49 left the load stops before allocating. The sum is done in 64 bits so it cannot
  // wrap, and `remaining` is tested for negative before its cast to unsigned.
  if (count > capacity || capacity > kMaxStoredCapacity || dataSize > kMax || remaining < 0 ||
      static_cast<uint64_t>(count) * (1u + static_cast<uint64_t>(dataSize)) >
          static_cast<uint64_t>(remaining)) {
    return -1;
  }
  AssocArray loaded;
  loaded.magic = kAssocMagic;
  loaded.capacity = static_cast<int32_t>(capacity);
  loaded.dataSize = static_cast<int32_t>(dataSize);
  // Callbacks are not part of the stored form, so the array's own carry over.
  loaded.callbacks = array->callbacks;
  if (capacity > 0) {
    loaded.items = static_cast<AssocItem*>(Hooks().allocate(capacity * sizeof(AssocItem)));
    if (loaded.items == nullptr) {
      return -1;
    }
  }
  for (uint32_t i = 0; i < count; ++i) {
    AssocItem item{nullptr, nullptr};
    bool ok = LoadItem(source, loaded, &item, userArg);
    if (!ok) {
      // The failed item is not yet counted in `loaded`, so FreeItems would miss it; its key and
      // data are released here, either of which may still be null.
      Hooks().release(item.key);
      Hooks().release(item.data);
      FreeItems(&loaded);
      return -1;
    }
    loaded.items[loaded.count++] = item;
  }
  // Nothing can fail from here on, so the old items can go. They must be released before the
  // assignment overwrites the only pointer to them.
  FreeItems(array);
  *array = loaded;
  return 0;
}

// Where a save puts its bytes.
class Sink {
 public:
  virtual ~Sink() = default;
  virtual bool Word(uint32_t value) = 0;
  virtual bool Byte(int value) = 0;
  virtual bool Bytes(const void* from, size_t count) = 0;
  virtual bool Data(void* from, int32_t size, void* userArg) = 0;
};

class StreamSink : public Sink {
 public:
  StreamSink(os::File* stream, AssocStreamFunction write) : stream_(stream), write_(write) {}
  bool Word(uint32_t value) override {
    // Highest byte first, the order StreamSource::Word expects: 258 is written as 0, 0, 1, 2.
    uint8_t bytes[4] = {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                        static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
    return Bytes(bytes, 4);
  }
  bool Byte(int value) override {
    auto byte = static_cast<uint8_t>(value);
    return Bytes(&byte, 1);
  }
  bool Bytes(const void* from, size_t count) override {
    return count == 0 || stream_->Write(from, 1, count) == count;
  }
  bool Data(void* from, int32_t size, void* userArg) override {
    if (write_ != nullptr) {
      return write_(stream_, from, size, userArg) == 0;
    }
    return Bytes(from, static_cast<size_t>(size));
  }

 private:
  os::File* stream_;
  AssocStreamFunction write_;
};

class DbSink : public Sink {
 public:
  DbSink(DbFile* file, AssocDbFunction write) : file_(file), write_(write) {}
  // The cast keeps the bit pattern, and DbSource::Word casts it back.
  bool Word(uint32_t value) override { return DbWriteInt32(file_, static_cast<int32_t>(value)) == 0; }
  bool Byte(int value) override { return DbPutc(value, file_) >= 0; }
  bool Bytes(const void* from, size_t count) override {
    return count == 0 || DbWrite(from, static_cast<int32_t>(count), 1, file_) == 1;
  }
  bool Data(void* from, int32_t size, void* userArg) override {
    if (write_ != nullptr) {
      return write_(file_, from, size, userArg) == 0;
    }
    return Bytes(from, static_cast<size_t>(size));
  }

 private:
  DbFile* file_;
  AssocDbFunction write_;
};

// Checks all key lengths before the first write, so an overlong key fails with nothing written. A
// write that fails later leaves the part already stored.
int SaveTo(Sink& sink, const AssocArray* array, void* userArg) {
  if (!Valid(array)) {
    return -1;
  }
  for (int i = 0; i < array->count; ++i) {
    if (std::strlen(array->items[i].key) > kMaxKeyLength) {
      return -1;  // the length byte could not hold it
    }
  }
  if (!sink.Word(static_cast<uint32_t>(array->count)) ||
      !sink.Word(static_cast<uint32_t>(array->capacity)) ||
      !sink.Word(static_cast<uint32_t>(array->dataSize)) || !sink.Word(0)) {
    return -1;
  }
  std::vector<uint8_t> zeros;
  for (int i = 0; i < array->count; ++i) {
    const AssocItem& item = array->items[i];
    size_t length = std::strlen(item.key);
    if (!sink.Byte(static_cast<int>(length)) || !sink.Bytes(item.key, length)) {
      return -1;
    }
    if (array->dataSize > 0) {
      void* data = item.data;
      if (data == nullptr) {  // an item inserted without data is stored as zeros
        // Refilled for each such item, because a write callback gets a pointer it may write
        // through and could have changed the zeros.
        zeros.assign(static_cast<size_t>(array->dataSize), 0);
        data = zeros.data();
      }
      if (!sink.Data(data, array->dataSize, userArg)) {
        return -1;
      }
    }
  }
  return 0;
}

}  // namespace

// The sign gives the order. A key sorts before its own extensions: "ab" against "abc" ends at 0 -
// 'c', which is -99. Equal characters end the loop only at the terminator.
int AssocCompareKeys(const char* a, const char* b) {
  for (;; ++a, ++b) {
    int ca = Fold(*a);
    int cb = Fold(*b);
    if (ca != cb || ca == 0) {
      return ca - cb;
    }
  }
}

// Overwrites the record without releasing anything, so an array in use must go through AssocFree
// first.
int AssocInit(AssocArray* array, int32_t capacity, int32_t dataSize,
              const AssocCallbacks* callbacks) {
  if (array == nullptr || capacity < 0 || dataSize < 0) {
    return -1;
  }
  *array = AssocArray{};
  if (capacity > 0) {
    array->items = static_cast<AssocItem*>(
        Hooks().allocate(static_cast<size_t>(capacity) * sizeof(AssocItem)));
    if (array->items == nullptr) {
      return -1;
    }
  }
  array->capacity = capacity;
  array->dataSize = dataSize;
  if (callbacks != nullptr) {
    array->callbacks = *callbacks;
  }
  // Set last, so an array whose allocation failed stays invalid and is refused by the other
  // operations.
  array->magic = kAssocMagic;
  return 0;
}

int AssocResize(AssocArray* array, int32_t capacity) {
  if (!Valid(array) || capacity < array->count) {
    return -1;
  }
  // Handled apart because realloc with size 0 has no dependable result; its null could be mistaken
  // for a failure.
  if (capacity == 0) {
    Hooks().release(array->items);
    array->items = nullptr;
  } else {
    auto* items = static_cast<AssocItem*>(
        Hooks().resize(array->items, static_cast<size_t>(capacity) * sizeof(AssocItem)));
    // A failed resize leaves the old block in place, so the array remains usable at its old
    // capacity.
    if (items == nullptr) {
      return -1;
    }
    array->items = items;
  }
  array->capacity = capacity;
  return 0;
}

// Clearing the record also removes the magic word, so a second call answers -1 instead of
// releasing twice.
int AssocFree(AssocArray* array) {
  if (!Valid(array)) {
    return -1;
  }
  FreeItems(array);
  *array = AssocArray{};
  return 0;
}

// The index holds only until the next insert, removal or load, as these move or replace items.
int AssocFind(const AssocArray* array, const char* key) {
  if (!Valid(array) || key == nullptr) {
    return -1;
  }
  bool found = false;
  int index = Search(array, key, &found);
  return found ? index : -1;
}

// Makes all its allocations before moving any item, so a failure leaves the items unchanged,
// though the capacity may already have grown.
int AssocInsert(AssocArray* array, const char* key, const void* data) {
  if (!Valid(array) || key == nullptr) {
    return -1;
  }
  bool found = false;
  int place = Search(array, key, &found);
  if (found) {
    return -1;
  }
  if (array->count == array->capacity) {
    // Tests the limit before multiplying: the largest capacity let through, 1073741822, doubles to
    // 2147483646 and still fits. An array starting at 0 grows to 2, 6, then 14 places. `place`
    // survives the growth because it is an index, not a pointer.
    if (array->capacity > (std::numeric_limits<int32_t>::max() - 2) / 2 ||
        AssocResize(array, array->capacity * 2 + 2) != 0) {
      return -1;
    }
  }
  size_t length = std::strlen(key);
  auto* keyCopy = static_cast<char*>(Hooks().allocate(length + 1));
  if (keyCopy == nullptr) {
    return -1;
  }
  std::memcpy(keyCopy, key, length + 1);
  void* dataCopy = nullptr;
  if (data != nullptr && array->dataSize > 0) {
    dataCopy = Hooks().allocate(static_cast<size_t>(array->dataSize));
    if (dataCopy == nullptr) {
      Hooks().release(keyCopy);
      return -1;
    }
    std::memcpy(dataCopy, data, static_cast<size_t>(array->dataSize));
  }
  // The ranges overlap, so memmove is required. With 5 items and place 2, three items move up; at
  // the end of the array nothing moves.
  std::memmove(array->items + place + 1, array->items + place,
               static_cast<size_t>(array->count - place) * sizeof(AssocItem));
  array->items[place] = {keyCopy, dataCopy};
  ++array->count;
  return 0;
}

int AssocRemove(AssocArray* array, const char* key) {
  // AssocFind also refuses an invalid array or null key. `key` is not read after this, so it may
  // be the item's own key.
  int index = AssocFind(array, key);
  if (index < 0) {
    return -1;
  }
  Hooks().release(array->items[index].key);
  Hooks().release(array->items[index].data);
  // Closes the gap to keep the items sorted and contiguous; the capacity does not shrink.
  std::memmove(array->items + index, array->items + index + 1,
               static_cast<size_t>(array->count - index - 1) * sizeof(AssocItem));
  --array->count;
  return 0;
}

int AssocCopy(AssocArray* destination, const AssocArray* source) {
  // Copying onto itself is refused because freeing the destination would destroy the source.
  if (!Valid(source) || destination == nullptr || destination == source) {
    return -1;
  }
  if (Valid(destination)) {
    AssocFree(destination);
  }
  if (AssocInit(destination, source->capacity, source->dataSize, &source->callbacks) != 0) {
    return -1;
  }
  for (int i = 0; i < source->count; ++i) {
    // Keys arrive in sorted order, so each lands at the end, and the equal capacity means no
    // growth. Null data stays null in the copy.
    if (AssocInsert(destination, source->items[i].key, source->items[i].data) != 0) {
      AssocFree(destination);
      return -1;
    }
  }
  return 0;
}

// To walk, pass each answer back as `previous` until -1. With "ax", "ax (2)", "ax/TL" and "axe",
// the name "AX" answers 0, 1, 2, then -1, since "axe" continues with a letter.
int AssocFindPrefix(const AssocArray* array, const char* name, int previous) {
  if (!Valid(array) || name == nullptr) {
    return -1;
  }
  int place = previous + 1;
  if (previous == -1) {
    bool found = false;
    // `found` is not needed: when the bare name is absent, the place is that of the next greater
    // key, which may be "ax (2)".
    place = Search(array, name, &found);
  }
  if (place < 0 || place >= array->count) {
    return -1;
  }
  const char* key = array->items[place].key;
  size_t length = std::strlen(name);
  if (!StartsWithName(key, name, length)) {
    return -1;
  }
  const char* rest = key + length;
  // Unlike the name, the "/TL" ending is compared with regard to case, so "/tl" does not match.
  bool matches = *rest == '\0' || std::strncmp(rest, " (", 2) == 0 ||
                 std::strncmp(rest, " [", 2) == 0 || std::strncmp(rest, "/TL", 3) == 0;
  return matches ? place : -1;
}

// The array must already be initialised, since its callbacks decide how item data is read; its old
// capacity and data size are replaced by the stored ones.
int AssocLoad(os::File* stream, AssocArray* array, void* userArg) {
  if (stream == nullptr || !Valid(array)) {
    return -1;
  }
  StreamSource source(stream, array->callbacks.readStream);
  return LoadFrom(source, array, userArg);
}

int AssocSave(os::File* stream, const AssocArray* array, void* userArg) {
  if (stream == nullptr || !Valid(array)) {
    return -1;
  }
  StreamSink sink(stream, array->callbacks.writeStream);
  return SaveTo(sink, array, userArg);
}

int AssocLoadDb(DbFile* file, AssocArray* array, void* userArg) {
  if (file == nullptr || !Valid(array)) {
    return -1;
  }
  DbSource source(file, array->callbacks.readDb);
  return LoadFrom(source, array, userArg);
}

// Uses the database callback, which is separate from the stream one: an array with custom data
// needs both pairs set if it is stored both ways.
int AssocSaveDb(DbFile* file, const AssocArray* array, void* userArg) {
  if (file == nullptr || !Valid(array)) {
    return -1;
  }
  DbSink sink(file, array->callbacks.writeDb);
  return SaveTo(sink, array, userArg);
}

void AssocSetMemoryHooks(AssocAllocFunction allocate, AssocResizeFunction resize,
                         AssocFreeFunction release) {
  // Accepts all three or none, so a custom allocate is never paired with the standard free.
  if (allocate == nullptr || resize == nullptr || release == nullptr) {
    Hooks() = Memory{};
  } else {
    Hooks() = Memory{allocate, resize, release};
  }
}

}  // namespace platform
