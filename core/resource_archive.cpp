// Resource files: the checks at open, name binding, reads and the cache.
#include "core/resource_archive.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "core/fatal_exit.h"
#include "platform/byte_order.h"

namespace core {
namespace {

// A short read counts as failure. On success the stream stands just behind the bytes read, which
// ParseResourceIndex uses to continue with a plain Read.
bool ReadAt(ResourceStream& stream, uint64_t offset, void* buffer, size_t size) {
  return stream.Seek(offset) && stream.Read(buffer, size) == size;
}

// Sizes here are bounded by the file's length, which was checked at open; running out of
// memory all the same ends the program, as every failed resource allocation does.
template <typename Container>
void Allocate(Container* container, size_t size) {
  try {
    container->resize(size);
  } catch (const std::bad_alloc&) {
    FatalExit(kResourceNoMemory);
  }
}

}  // namespace

// Works on a local index and moves it to the caller only at the end, so an error code leaves
// *index as it was. Running out of memory is not turned into a code here; the exception goes to
// the caller, and OpenFile catches it.
int ParseResourceIndex(ResourceStream& stream, ResourceIndex* index) {
  uint8_t header[kResourceHeaderBytes];
  if (!ReadAt(stream, 0, header, sizeof header)) {
    return kResourceReadError;
  }
  if (std::memcmp(header, "RES0", 4) != 0 || header[14] != kResourceVersion) {
    return kResourceBadFile;
  }
  const int16_t count = static_cast<int16_t>(platform::LoadLe16(header + 4));
  const uint32_t indexOffset = platform::LoadLe32(header + 6);
  const uint32_t indexSize = platform::LoadLe32(header + 10);
  const uint64_t fileSize = stream.Size();
  // The sum is taken in 64 bits: offset 0xFFFFFFF0 plus size 0x20 is 0x100000010, where 32 bits
  // would wrap to 0x10 and pass. Checking before the allocation also bounds the block by the
  // file's length.
  if (count < 0 || uint64_t{indexOffset} + indexSize > fileSize) {
    return kResourceReadError;
  }
  std::vector<uint8_t> block(indexSize);
  if (!ReadAt(stream, indexOffset, block.data(), block.size())) {
    return kResourceReadError;
  }

  ResourceIndex parsed;
  parsed.entries.reserve(static_cast<size_t>(count));
  size_t at = 0;
  for (int i = 0; i < count; ++i) {
    // The two checks in this loop keep at from passing block.size(), so the unsigned subtraction
    // cannot wrap.
    if (block.size() - at < kResourceEntryFixedBytes) {
      return kResourceReadError;
    }
    const uint8_t* fields = block.data() + at;
    const size_t nameLength = fields[12];
    if (block.size() - at - kResourceEntryFixedBytes < nameLength) {
      return kResourceReadError;
    }
    ResourceEntry entry{platform::LoadLe32(fields), platform::LoadLe32(fields + 4), platform::LoadLe32(fields + 8),
                        std::string(reinterpret_cast<const char*>(fields + 13), nameLength)};
    // Later reads rely on this check: they take offset and size from the entry without comparing
    // them with the file again.
    if (uint64_t{entry.offset} + entry.size > fileSize) {
      return kResourceReadError;
    }
    parsed.entries.push_back(std::move(entry));
    at += kResourceEntryFixedBytes + nameLength;
  }

  const uint64_t tablesAt = uint64_t{indexOffset} + indexSize;
  // Color tables are optional. With fewer than 2 bytes behind the index there is no table count,
  // and the file still opens with no tables.
  if (fileSize - tablesAt >= 2) {
    uint8_t countBytes[2];
    if (!ReadAt(stream, tablesAt, countBytes, sizeof countBytes)) {
      return kResourceReadError;
    }
    const uint64_t tableBytes = uint64_t{platform::LoadLe16(countBytes)} * kColorTableBytes;
    if (fileSize - tablesAt - 2 < tableBytes) {
      return kResourceReadError;
    }
    parsed.colorTables.resize(tableBytes);
    // Needs no seek, because reading the count left the stream at the first table.
    if (stream.Read(parsed.colorTables.data(), parsed.colorTables.size()) != tableBytes) {
      return kResourceReadError;
    }
  }
  *index = std::move(parsed);
  return kResourceOk;
}

ResourceArchive::ResourceArchive(PixelMasks masks) : masks_(masks), slots_(kResourceCount) {}

// Works in two phases: parsing, converting and reserving use locals or leave the contents of the
// members alone, and only then are the file, its tables and its entries added. A refused file
// therefore uses up no file number and binds no id; its stream is closed with the parameter.
int ResourceArchive::OpenFile(std::unique_ptr<ResourceStream> stream) {
  if (stream == nullptr || fileCount_ >= kMaxResourceFiles) {
    return kResourceCannotOpen;
  }
  ResourceIndex index;
  std::vector<std::unique_ptr<ColorTable>> tables;
  try {
    const int code = ParseResourceIndex(*stream, &index);
    if (code != kResourceOk) {
      return code;
    }
    const size_t tableCount = index.colorTables.size() / kColorTableBytes;
    for (size_t i = 0; i < tableCount; ++i) {
      // Each table has its own allocation, so its address stays the same when colorTables_ grows
      // for a later file. Pictures keep such addresses.
      tables.push_back(std::make_unique<ColorTable>());
      ConvertColorTable(index.colorTables.data() + i * kColorTableBytes, masks_, tables.back().get());
    }
    // Reserving here, inside the try, means the push_backs below never have to allocate.
    entries_.reserve(entries_.size() + index.entries.size());
    colorTables_.reserve(colorTables_.size() + tables.size());
  } catch (const std::bad_alloc&) {
    return kResourceNoMemory;
  }

  // Everything is read and checked: from here on nothing fails.
  const int file = fileCount_;
  // The base is the number of tables loaded before this file. If the first file brought 3 tables,
  // the second gets base 3, and its table 1 is number 4 overall.
  files_[file] = File{std::move(stream), static_cast<int>(colorTables_.size()),
                      static_cast<int>(tables.size())};
  for (auto& table : tables) {
    colorTables_.push_back(std::move(table));
  }
  const size_t first = entries_.size();
  for (ResourceEntry& entry : index.entries) {
    entries_.push_back(std::move(entry));
  }
  for (size_t i = first; i < entries_.size(); ++i) {
    // One name may stand for several ids, and each of them is bound to the same entry.
    for (int16_t id : FindResourceIds(entries_[i].name)) {
      Slot& slot = slots_[id];
      // The first binding wins: an id already bound by an earlier file, or by an earlier entry of
      // this one, keeps it. Files must therefore be opened in order of precedence.
      if (slot.entry < 0) {
        slot.entry = static_cast<int32_t>(i);
        slot.kind = static_cast<uint8_t>(entries_[i].typeWord & 0xFF);
        slot.file = static_cast<uint8_t>(file);
      }
    }
  }
  ++fileCount_;
  return kResourceOk;
}

// The common gate for lookups by id: an id out of range and an id that no opened file has bound
// both give null. A non-null slot has usable entry and file numbers.
const ResourceArchive::Slot* ResourceArchive::BoundSlot(int id) const {
  if (id < 0 || id >= kResourceCount || slots_[id].entry < 0) {
    return nullptr;
  }
  return &slots_[id];
}

ResourceArchive::Slot* ResourceArchive::BoundSlot(int id) {
  return const_cast<Slot*>(std::as_const(*this).BoundSlot(id));
}

int ResourceArchive::Kind(int id) const {
  const Slot* slot = BoundSlot(id);
  return slot != nullptr ? slot->kind : -1;
}

int ResourceArchive::FileOf(int id) const {
  const Slot* slot = BoundSlot(id);
  return slot != nullptr ? slot->file : -1;
}

// Taken from the file's index, so a block of another length given to SetCache does not change it.
// 0 means either an unbound id or an empty resource.
uint32_t ResourceArchive::Size(int id) const {
  const Slot* slot = BoundSlot(id);
  return slot != nullptr ? entries_[slot->entry].size : 0;
}

// The offset counts from the start of the resource. Nothing here compares offset and size with the
// entry, so callers must stay inside it; a failed read ends the program.
void ResourceArchive::ReadBytes(const Slot& slot, uint64_t offset, void* buffer, size_t size) {
  if (size == 0) {
    return;
  }
  const ResourceEntry& entry = entries_[slot.entry];
  if (!ReadAt(*files_[slot.file].stream, entry.offset + offset, buffer, size)) {
    FatalExit(kResourceReadError);
  }
}

// Reads the resource on first use and then hands out the same block, until FreeCache or SetCache
// on this id destroys it and leaves earlier pointers dangling. An empty resource gives an empty
// block; null means the id is unbound.
const std::vector<uint8_t>* ResourceArchive::GetData(int id) {
  Slot* slot = BoundSlot(id);
  if (slot == nullptr) {
    return nullptr;
  }
  if (slot->data == nullptr) {
    auto block = std::make_unique<std::vector<uint8_t>>();
    Allocate(block.get(), entries_[slot->entry].size);
    ReadBytes(*slot, 0, block->data(), block->size());
    slot->data = std::move(block);
  }
  return slot->data.get();
}

size_t ResourceArchive::SetCache(int id, std::vector<uint8_t> block) {
  Slot* slot = BoundSlot(id);
  if (slot == nullptr) {
    return 0;
  }
  // Taken before the move, which leaves block empty.
  const size_t size = block.size();
  slot->data = std::make_unique<std::vector<uint8_t>>(std::move(block));
  return size;
}

const ResourcePicture* ResourceArchive::GetPicture(int id) {
  Slot* slot = BoundSlot(id);
  if (slot == nullptr) {
    return nullptr;
  }
  // A refused picture leaves the slot null, so the next call tries the file again.
  if (slot->picture == nullptr) {
    slot->picture = ReadPicture(id);
  }
  return slot->picture.get();
}

std::unique_ptr<ResourcePicture> ResourceArchive::ReadPicture(int id) {
  const Slot* slot = BoundSlot(id);
  if (slot == nullptr || entries_[slot->entry].size < kPictureHeaderBytes) {
    return nullptr;
  }
  uint8_t header[kPictureHeaderBytes];
  ReadBytes(*slot, 0, header, sizeof header);
  const int16_t width = static_cast<int16_t>(platform::LoadLe16(header));
  const int16_t height = static_cast<int16_t>(platform::LoadLe16(header + 2));
  const int16_t table = static_cast<int16_t>(platform::LoadLe16(header + 8));
  const size_t pixelBytes = entries_[slot->entry].size - kPictureHeaderBytes;
  // The header's table number counts within the resource's own file, not over all loaded tables.
  const uint16_t* colors = FileColorTable(slot->file, table);
  // The sign tests must come first. Converted to 64 bits, a width and height of -1 each would
  // multiply, with wrapping, to 1 and pass the size test. Each pixel takes one byte, so 320 by 200
  // needs at least 64000 bytes behind the header.
  if (width < 0 || height < 0 || uint64_t(width) * uint64_t(height) > pixelBytes || colors == nullptr) {
    return nullptr;
  }
  auto picture = std::make_unique<ResourcePicture>();
  picture->width = width;
  picture->height = height;
  picture->hotX = static_cast<int16_t>(platform::LoadLe16(header + 4));
  picture->hotY = static_cast<int16_t>(platform::LoadLe16(header + 6));
  // Borrowed from the archive, not copied: a change to the table shows in every picture that uses
  // it.
  picture->colors = colors;
  Allocate(&picture->pixels, pixelBytes);
  ReadBytes(*slot, kPictureHeaderBytes, picture->pixels.data(), pixelBytes);
  return picture;
}

// Not cached: each call reads the file again and gives the caller its own string. An empty
// resource gives an empty string, an unbound id nullopt.
std::optional<std::string> ResourceArchive::LoadText(int id) {
  const Slot* slot = BoundSlot(id);
  if (slot == nullptr) {
    return std::nullopt;
  }
  std::string text;
  Allocate(&text, entries_[slot->entry].size);
  ReadBytes(*slot, 0, text.data(), text.size());
  return text;
}

// The buffer must hold kWindowHeaderBytes; it is untouched when the answer is false.
bool ResourceArchive::ReadWindowHeader(int id, uint8_t* buffer) {
  const Slot* slot = BoundSlot(id);
  if (slot == nullptr || entries_[slot->entry].size < kWindowHeaderBytes) {
    return false;
  }
  ReadBytes(*slot, 0, buffer, kWindowHeaderBytes);
  return true;
}

std::unique_ptr<ResourceStream> ResourceArchive::OpenSoundStream(int id, uint8_t* header) {
  const Slot* slot = BoundSlot(id);
  if (slot == nullptr || slot->kind != kResourceKindSound ||
      entries_[slot->entry].size < kSoundHeaderBytes) {
    return nullptr;
  }
  const ResourceEntry& entry = entries_[slot->entry];
  // The view returned below keeps this plain pointer while the archive owns the stream, so the
  // view must not be used after the archive is gone.
  const ResourceStream* file = files_[slot->file].stream.get();
  if (file->ReadAt(entry.offset, header, kSoundHeaderBytes) != kSoundHeaderBytes) {
    FatalExit(kResourceReadError);
  }
  return std::make_unique<View>(file, uint64_t{entry.offset} + kSoundHeaderBytes,
                                entry.size - kSoundHeaderBytes);
}

// Frees ids from first up to but not including end, with the range clipped to the valid ids.
// Bindings stay, so the next GetData or GetPicture reads the file again; a block placed by
// SetCache is lost.
void ResourceArchive::FreeCache(int first, int end) {
  first = std::max(first, 0);
  end = std::min(end, kResourceCount);
  for (int id = first; id < end; ++id) {
    slots_[id].data.reset();
    slots_[id].picture.reset();
  }
}

// The index counts over the tables of all files in opening order, while FileColorTable counts
// within one file.
const uint16_t* ResourceArchive::ColorTableAt(int index) const {
  if (index < 0 || index >= ColorTableCount()) {
    return nullptr;
  }
  return colorTables_[index]->data();
}

uint16_t* ResourceArchive::FileColorTable(int file, int table) {
  if (file < 0 || file >= fileCount_ || table < 0 || table >= files_[file].colorTableCount) {
    return nullptr;
  }
  return colorTables_[files_[file].colorTableBase + table]->data();
}

int ResourceArchive::ColorTableBase(int file) const {
  return file >= 0 && file < fileCount_ ? files_[file].colorTableBase : -1;
}

bool ResourceArchive::View::Seek(uint64_t offset) {
  // An offset equal to the size is accepted as the end position, where reads give 0 bytes.
  if (offset > size_) {
    return false;
  }
  position_ = offset;
  return true;
}

// The position belongs to the view, so views on the same file advance independently.
size_t ResourceArchive::View::Read(void* buffer, size_t size) {
  const size_t got = ReadAt(position_, buffer, size);
  position_ += got;
  return got;
}

size_t ResourceArchive::View::ReadAt(uint64_t offset, void* buffer, size_t size) const {
  if (offset >= size_) {
    return 0;
  }
  // Cuts the request at the end of the view, so it cannot run into the bytes of the next resource:
  // with size 100 and offset 90, a request for 32 bytes gives at most 10.
  const size_t count = static_cast<size_t>(std::min<uint64_t>(size, size_ - offset));
  return file_->ReadAt(start_ + offset, buffer, count);
}

}  // namespace core
