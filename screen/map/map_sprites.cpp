// The scaled sprite cache.
#include "screen/map/map_sprites.h"

#include <map>
#include <memory>
#include <utility>

#include "core/resources.h"

namespace screen {
namespace {

struct Scaled {
  const Sprite* source = nullptr;  // the resource picture it was made from
  std::unique_ptr<Sprite> sprite;
};

std::map<std::pair<int, int>, Scaled>& Cache() {
  static std::map<std::pair<int, int>, Scaled> cache;
  return cache;
}

}  // namespace

const Sprite* MapSprite(int id, int zoom) {
  const Sprite* source = core::GetResourcePicture(id);
  if (source == nullptr || zoom == kFullZoom) {
    return source;
  }
  Scaled& entry = Cache()[{id, zoom}];
  // Resource files may be replaced; a picture read anew is scaled anew.
  if (entry.source != source) {
    entry.source = source;
    entry.sprite = ScaleSprite(*source, zoom);
  }
  return entry.sprite.get();
}

}  // namespace screen
