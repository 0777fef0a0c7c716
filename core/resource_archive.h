// The packed resource files: parsing and checking a "RES0" file, binding its entries to resource
// ids by name, reading resources, and the per-id cache. Nothing here touches the screen: the
// pixel format comes in as masks.
//
// A resource file, little-endian, offsets absolute:
//    0  4  "RES0"
//    4  2  entry count (signed, 0 to 32767)
//    6  4  index offset
//   10  4  index size in bytes
//   14  1  version, 5
// The index: per entry u32 data offset, u32 data size, u32 type word (low byte: the kind),
// u8 name length n, n name bytes. Behind it: u16 colour-table count, then that many tables of
// 256 red, green, blue bytes. Every field is checked when the file is opened, so later reads
// only fail when the file changes under the game.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/resource_colors.h"
#include "core/resource_names.h"
#include "core/resource_stream.h"

namespace core {

// Results of opening a file; the same numbers are the fatal-exit message indexes.
constexpr int kResourceOk = 0;
constexpr int kResourceNoMemory = 3;
constexpr int kResourceCannotOpen = 6;
constexpr int kResourceReadError = 7;
constexpr int kResourceBadFile = 8;

// Kinds (the low byte of the type word) that this code reads; frame sets are kinds 2, 3 and 9
// (platform/rle_frame_set.h).
constexpr int kResourceKindRecord = 0;
constexpr int kResourceKindPalettePicture = 1;
constexpr int kResourceKindFileName = 4;
constexpr int kResourceKindPicture = 5;
constexpr int kResourceKindText = 7;
constexpr int kResourceKindSound = 8;

constexpr size_t kResourceHeaderBytes = 15;
constexpr size_t kResourceEntryFixedBytes = 13;
constexpr uint8_t kResourceVersion = 5;
constexpr size_t kPictureHeaderBytes = 10;
// A picture with its own palette: x, y, width, height, the palette and the first row byte.
constexpr size_t kWindowHeaderBytes = 777;
constexpr size_t kSoundHeaderBytes = 26;
constexpr int kMaxResourceFiles = 4;

struct ResourceEntry {
  uint32_t offset;
  uint32_t size;
  uint32_t typeWord;
  std::string name;
};

// One file's index and colour tables as read and checked, before anything is applied.
struct ResourceIndex {
  std::vector<ResourceEntry> entries;
  std::vector<uint8_t> colorTables;  // 768 bytes a table
};

// Reads and checks a file: 0; 8 when it is no "RES0" file of version 5; 7 when the header or
// index is short, the count is negative, an entry runs past the index, an entry's data or the
// colour tables lie past the end of the file. A file that ends right behind its index has no
// colour tables.
int ParseResourceIndex(ResourceStream& stream, ResourceIndex* index);

// A picture with a colour-table header: five int16 (width, height, hot-spot x and y, colour
// table within its own file), then the pixel bytes, one palette index each, row by row.
struct ResourcePicture {
  int16_t width;
  int16_t height;
  int16_t hotX;
  int16_t hotY;
  const uint16_t* colors;       // 256 screen pixels, owned by the archive
  std::vector<uint8_t> pixels;  // the bytes behind the header: at least width x height
};

class ResourceArchive {
 public:
  explicit ResourceArchive(PixelMasks masks = {});
  ResourceArchive(ResourceArchive&&) = default;
  ResourceArchive& operator=(ResourceArchive&&) = default;

  // Takes a file and binds its entries: every id whose name an entry has (ignoring case) and
  // which no earlier file or earlier entry bound takes that entry. 0, or 6 (no stream, or every
  // place taken), 3, 7 or 8 as ParseResourceIndex; a file that fails changes nothing.
  int OpenFile(std::unique_ptr<ResourceStream> stream);
  int FileCount() const { return fileCount_; }

  // Ids outside 0 to 3584 (and -1) are unbound everywhere below.
  bool IsBound(int id) const { return BoundSlot(id) != nullptr; }
  int Kind(int id) const;       // -1 when unbound
  int FileOf(int id) const;     // -1 when unbound
  uint32_t Size(int id) const;  // 0 when unbound

  // The raw bytes, read on first use and kept; null when unbound.
  const std::vector<uint8_t>* GetData(int id);
  // Replaces the id's cached bytes; answers their size. Nothing for an unbound id (0).
  size_t SetCache(int id, std::vector<uint8_t> block);
  // The picture, read on first use and kept; null when unbound or not a whole picture.
  const ResourcePicture* GetPicture(int id);
  // A fresh read of the picture for the caller; null when unbound or when the header's size does
  // not fit the block or its colour table is not one of its own file's.
  std::unique_ptr<ResourcePicture> ReadPicture(int id);
  // The whole resource (the string keeps a NUL behind it); nothing when unbound.
  std::optional<std::string> LoadText(int id);
  // The first kWindowHeaderBytes bytes; false (buffer untouched) when unbound or shorter.
  bool ReadWindowHeader(int id, uint8_t* buffer);
  // For a sound (kind 8) of at least kSoundHeaderBytes: reads its header into `header` and
  // answers a reader of its own over the compressed data behind it, which never moves the file's
  // shared position, so the sound thread may read it while the game thread reads other
  // resources. Null when the sound is not available. The reader lives no longer than the archive.
  std::unique_ptr<ResourceStream> OpenSoundStream(int id, uint8_t* header);
  // Frees the cached data and pictures of ids first to end - 1.
  void FreeCache(int first, int end);

  int ColorTableCount() const { return static_cast<int>(colorTables_.size()); }
  const uint16_t* ColorTableAt(int index) const;
  // Table `table` of file `file`'s own tables; null when the file has no such table. Writable
  // for the one change the game makes to a shared table: a unit type's marker colour written
  // into entry 1 just before it is drawn.
  uint16_t* FileColorTable(int file, int table);
  // The array index of the file's first colour table.
  int ColorTableBase(int file) const;

 private:
  struct Slot {
    int32_t entry = -1;
    uint8_t kind = 0;
    uint8_t file = 0;
    std::unique_ptr<std::vector<uint8_t>> data;
    std::unique_ptr<ResourcePicture> picture;
  };
  struct File {
    std::unique_ptr<ResourceStream> stream;
    int colorTableBase = 0;
    int colorTableCount = 0;
  };
  // A window onto one resource's bytes in a file, for the sound code, with its own position.
  class View final : public ResourceStream {
   public:
    View(const ResourceStream* file, uint64_t start, uint64_t size)
        : file_(file), start_(start), size_(size) {}
    uint64_t Size() const override { return size_; }
    bool Seek(uint64_t offset) override;
    size_t Read(void* buffer, size_t size) override;
    size_t ReadAt(uint64_t offset, void* buffer, size_t size) const override;

   private:
    const ResourceStream* file_;
    uint64_t start_ = 0;
    uint64_t size_ = 0;
    uint64_t position_ = 0;
  };

  // The id's slot when the id is bound, else null.
  const Slot* BoundSlot(int id) const;
  Slot* BoundSlot(int id);
  // Reads `size` bytes at `offset` within the slot's resource; a short read ends the program.
  void ReadBytes(const Slot& slot, uint64_t offset, void* buffer, size_t size);

  PixelMasks masks_;
  std::vector<Slot> slots_;
  std::vector<ResourceEntry> entries_;
  std::array<File, kMaxResourceFiles> files_;
  int fileCount_ = 0;
  std::vector<std::unique_ptr<ColorTable>> colorTables_;  // stable addresses for the pictures
};

}  // namespace core
