// Loading the unit types' frame sets, at full or half size.
#include "screen/unit_type_graphics.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/resources.h"
#include "core/settings.h"
#include "platform/rle_frame_set.h"
#include "screen/scaled_frame_table.h"

namespace screen {
namespace {

constexpr int kHalfSize = 2;

// The frame set of `id` as the cache holds it, at full size or halved; null when the resource is
// missing or is no well-formed set of its kind.
const std::vector<uint8_t>* LoadFrameSet(int id, int kind, bool halve) {
  if (!halve) {
    const std::vector<uint8_t>* data = core::GetResourceData(id);
    if (data == nullptr ||
        platform::RleCheckFrameSet(data->data(), data->size(), kind) != nullptr) {
      return nullptr;
    }
    return data;
  }
  // Halved from the file's own bytes, never from the cache: a copy halved earlier may still be
  // cached, and halving it again would shrink it to a quarter.
  const std::optional<std::string> source = core::LoadResourceText(id);
  if (!source) {
    return nullptr;
  }
  std::vector<uint8_t> half =
      screen::BuildScaledFrameTable(reinterpret_cast<const uint8_t*>(source->data()),
                                    source->size(), kind == platform::kRleKindShadow, kHalfSize);
  if (half.empty()) {
    return nullptr;
  }
  core::SetResourceCache(id, std::move(half));
  return core::GetResourceData(id);
}

}  // namespace

void ResetUnitTypeGraphics(world::UnitTypeInfo& record) {
  record.image = nullptr;
  record.shadow = nullptr;
  record.animation = nullptr;
  record.icon = nullptr;
}

void InitUnitTypeFromDefaults(world::UnitTypeInfo& record, const world::UnitTypeInfo& defaults) {
  record = defaults;
  record.frameData = core::GetResourceData(defaults.frameDataResource);
  ResetUnitTypeGraphics(record);
}

void LoadUnitTypeGraphics(world::UnitTypeInfo& record, int type) {
  if (record.image != nullptr || type < 0 || type >= world::kUnitTypeCount) {
    return;
  }
  const world::UnitTypeInfo& defaults = world::DefaultUnitTypes[type];
  const bool halve = core::GlobalSettings().GetSettingInt(core::SettingKey::enhanced_graphics) == 0;
  record.image = LoadFrameSet(defaults.imageResource, platform::kRleKindUnit, halve);
  record.shadow = LoadFrameSet(defaults.shadowResource, platform::kRleKindShadow, halve);
  record.animation = LoadFrameSet(defaults.animationResource, platform::kRleKindEffect, halve);
}

}  // namespace screen
