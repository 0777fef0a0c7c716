// The game's resources: the one set of open resource files, their start-up, and the loaders the
// rest of the game calls by resource id. -1 (no resource) and unbound ids are no failure: the
// loaders answer null, 0 or false and the caller goes on without the resource. A read that comes
// back short ends the program with code 7, a failed allocation with code 3.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/resource_archive.h"

namespace core {

// What start-up and the cache flush need of the layers above. Each may stay null until the layer
// that provides it exists; its step is then left out.
struct ResourceHooks {
  // Game flow: shows a picture with its own palette over the whole screen until a key, a mouse
  // button or the time-out in ms (0: none); returns at once when the picture is missing.
  void (*showPictureScreen)(int id, uint32_t timeoutMs);
  // Front end: the banner line and "Loading..." over the product logo, then hides the mouse.
  void (*drawLoadingBanner)();
  // World model and game screen: the three minimap buffers, the teams' flag words, the unit-type
  // records from their defaults and the graphics of types 130 and 127. 0, or 3 out of memory.
  int (*startUnitTypes)();
  // World model: the unit-type records forget their graphics, which may point into the cache.
  void (*dropUnitGraphics)();
  // Game screen: selects a mouse pointer (a flush ends with pointer 1, whose picture it freed).
  void (*setMouseCursor)(int cursor);
};

void SetResourceHooks(const ResourceHooks& hooks);

// The open resource files. InitResources replaces them; tests may too.
ResourceArchive& Resources();

constexpr const char* kPatchesFileName = "patches.res";
constexpr const char* kMainResourceFileName = "qor2.res";
constexpr const char* kExtraResourceFileName = "qor2.caf";

// Opens "patches.res" (optional), "qor2.res" (required) and "qor2.caf" (optional) from `folder`
// (empty, or ending in a separator) with the screen's pixel format, showing the logos as they
// are bound, then the warning screen, then starts the unit types. 0, or 3, 6, 7 or 8.
int InitResources(const std::string& folder);

const std::vector<uint8_t>* GetResourceData(int id);
const ResourcePicture* GetResourcePicture(int id);
// A fresh copy for the caller.
std::unique_ptr<ResourcePicture> LoadResourcePicture(int id);
std::unique_ptr<ResourcePicture> ReadResourcePicture(int id);
std::optional<std::string> LoadResourceText(int id);
// A file-name text (world and music files): the text up to its first NUL, accepted only as a
// bare file name, since it is joined to a folder; nothing for a name with a folder separator,
// a drive, "..", or no characters.
std::optional<std::string> LoadResourceFileName(int id);
uint32_t GetResourceSize(int id);
size_t SetResourceCache(int id, std::vector<uint8_t> block);
bool ReadWindowResourceHeader(int id, uint8_t* buffer);
// True when the sound is not available; otherwise `header` holds its 26 bytes and *stream a reader
// of its own over the compressed data (any thread; see ResourceArchive::OpenSoundStream).
bool OpenResourceSoundStream(int id, uint8_t* header, std::unique_ptr<ResourceStream>* stream);
// Frees the cached blocks of ids below "MEM_END" (the graphics); texts and sounds stay.
void FreeResourceCache();
// The same with the mouse hidden, then pointer 1 selected and the mouse shown again.
void FlushResourceCache();

}  // namespace core
