// Feeds arbitrary bytes to the resource file code as a resource file: opened twice (the second
// copy binds only what the first left over), then every bound id is read in every way.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "core/resource_archive.h"
#include "core/resources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  core::ResourceArchive archive({0xF800, 0x07E0, 0x001F});
  if (archive.OpenFile(core::MakeMemoryResourceStream(bytes)) != core::kResourceOk) {
    return 0;
  }
  archive.OpenFile(core::MakeMemoryResourceStream(bytes));
  uint8_t header[core::kWindowHeaderBytes];
  uint8_t chunk[64];
  for (int id = 0; id < core::kResourceCount; ++id) {
    if (!archive.IsBound(id)) {
      continue;
    }
    const std::vector<uint8_t>* block = archive.GetData(id);
    if (block == nullptr || block->size() != archive.Size(id)) {
      std::abort();
    }
    if (const core::ResourcePicture* picture = archive.GetPicture(id)) {
      const size_t pixels = static_cast<size_t>(picture->width) * picture->height;
      if (picture->colors == nullptr || picture->pixels.size() < pixels) {
        std::abort();
      }
      volatile uint16_t last = pixels > 0 ? picture->colors[picture->pixels[pixels - 1]] : 0;
      (void)last;
    }
    archive.ReadWindowHeader(id, header);
    archive.LoadText(id);
    if (std::unique_ptr<core::ResourceStream> sound = archive.OpenSoundStream(id, header)) {
      while (sound->Read(chunk, sizeof chunk) > 0) {
      }
    }
  }
  core::Resources() = std::move(archive);
  for (int id = 3547; id < 3579; ++id) {
    core::LoadResourceFileName(id);
  }
  core::Resources() = core::ResourceArchive();
  return 0;
}
