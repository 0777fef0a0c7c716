// Resource start-up and the game-wide loaders over the one set of open resource files.
#include "core/resources.h"

#include <algorithm>

#include "platform/mouse_cursor.h"
#include "platform/screen.h"

namespace core {
namespace {

// Holds the program's single resource archive and the table of hooks through which start-up and
// cache flushing reach the layers above. Start-up builds a fresh archive with the screen's masks,
// opens the files in order, shows each logo once it is bound and ends with the unit types. The
// loaders below pass an id to the archive. Hooks must be set before start-up, since a null one
// just skips its step.
constexpr uint32_t kMakerLogoMs = 3000;
// The product logo stays on screen as the loading screen: shown, not waited for.
constexpr uint32_t kProductLogoMs = 1;

ResourceHooks& Hooks() {
  static ResourceHooks hooks{};
  return hooks;
}

void ShowPicture(int id, uint32_t timeoutMs) {
  if (Hooks().showPictureScreen != nullptr) {
    Hooks().showPictureScreen(id, timeoutMs);
  }
}

}  // namespace

void SetResourceHooks(const ResourceHooks& hooks) { Hooks() = hooks; }

ResourceArchive& Resources() {
  static ResourceArchive archive;
  return archive;
}

int InitResources(const std::string& folder) {
  PixelMasks masks{};
  platform::ScreenGetPixelMasks(&masks.red, &masks.green, &masks.blue);
  ResourceArchive& archive = Resources();
  // Destroys the former archive with its cache, so pointers got from it earlier must not be used
  // after this.
  archive = ResourceArchive(masks);

  struct FileToOpen {
    const char* name;
    bool required;
  };
  // The order decides which file wins: an id bound by an earlier file keeps that entry, so
  // patches.res overrides the two after it.
  const FileToOpen files[] = {
      {kPatchesFileName, false}, {kMainResourceFileName, true}, {kExtraResourceFileName, false}};
  for (const FileToOpen& file : files) {
    // Taken before the open so that each logo is shown only for the file that first binds it, not
    // again for later ones.
    const bool makerLogoBound = archive.IsBound(kMakerLogoResource);
    const bool productLogoBound = archive.IsBound(kProductLogoResource);
    const int code = archive.OpenFile(OpenResourceStream(folder + file.name));
    // Only code 6 is forgiven. An optional file that opens but is malformed, code 8 for example,
    // still ends start-up, and the files opened before it stay open.
    if (code == kResourceCannotOpen && !file.required) {
      continue;
    }
    if (code != kResourceOk) {
      return code;
    }
    if (!makerLogoBound && archive.IsBound(kMakerLogoResource)) {
      ShowPicture(kMakerLogoResource, kMakerLogoMs);
    }
    if (!productLogoBound && archive.IsBound(kProductLogoResource)) {
      ShowPicture(kProductLogoResource, kProductLogoMs);
      if (Hooks().drawLoadingBanner != nullptr) {
        Hooks().drawLoadingBanner();
      }
    }
  }
  ShowPicture(kWarningResource, 0);
  return Hooks().startUnitTypes != nullptr ? Hooks().startUnitTypes() : kResourceOk;
}

const std::vector<uint8_t>* GetResourceData(int id) { return Resources().GetData(id); }

const ResourcePicture* GetResourcePicture(int id) { return Resources().GetPicture(id); }

std::unique_ptr<ResourcePicture> LoadResourcePicture(int id) { return Resources().ReadPicture(id); }

std::unique_ptr<ResourcePicture> ReadResourcePicture(int id) { return Resources().ReadPicture(id); }

std::optional<std::string> LoadResourceText(int id) { return Resources().LoadText(id); }

std::optional<std::string> LoadResourceFileName(int id) {
  std::optional<std::string> text = Resources().LoadText(id);
  if (!text) {
    return std::nullopt;
  }
  // Without a NUL, find answers npos and min keeps the whole length. Six bytes "SNOW" and two NULs
  // are cut to 4.
  text->resize(std::min(text->size(), text->find('\0')));
  if (text->empty() || *text == "." || *text == ".." ||
      text->find_first_of("/\\:") != std::string::npos) {
    return std::nullopt;
  }
  return text;
}

uint32_t GetResourceSize(int id) { return Resources().Size(id); }

size_t SetResourceCache(int id, std::vector<uint8_t> block) {
  return Resources().SetCache(id, std::move(block));
}

bool ReadWindowResourceHeader(int id, uint8_t* buffer) {
  return Resources().ReadWindowHeader(id, buffer);
}

bool OpenResourceSoundStream(int id, uint8_t* header, std::unique_ptr<ResourceStream>* stream) {
  std::unique_ptr<ResourceStream> opened = Resources().OpenSoundStream(id, header);
  // The result is inverted: true means no sound, and *stream is then left as it was.
  if (opened == nullptr) {
    return true;
  }
  *stream = std::move(opened);
  return false;
}

void FreeResourceCache() {
  // Must come before the freeing, because unit types may still point into the blocks about to go.
  if (Hooks().dropUnitGraphics != nullptr) {
    Hooks().dropUnitGraphics();
  }
  Resources().FreeCache(0, kMemEndResource);
}

void FlushResourceCache() {
  platform::MouseHide();
  FreeResourceCache();
  // Done while the mouse is still hidden, so it reappears only after pointer 1 has been selected
  // again.
  if (Hooks().setMouseCursor != nullptr) {
    Hooks().setMouseCursor(1);
  }
  platform::MouseShow();
}

}  // namespace core
