// Unit-type icons and rows.
#include "screen/unit_type_icon.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/resources.h"
#include "platform/rle_frame_set.h"
#include "screen/color_tables.h"
#include "screen/rect.h"
#include "screen/rle_frame_draw.h"
#include "screen/scaled_frame_table.h"
#include "screen/wrapped_text.h"
#include "world/screen_state.h"

namespace screen {
namespace {

constexpr int kBodyFrame = 0;
constexpr int kTurretFrame = 1;
// The frame-data record: four counts, then a signed x and y turret offset per direction; the
// icon shows direction 0.
constexpr size_t kTurretOffset = 4;

// The type's icon at its list size, made and cached on first use; null when it is missing or
// damaged.
const std::vector<uint8_t>* IconOf(world::UnitTypeInfo& type) {
  if (type.icon != nullptr) {
    return type.icon;
  }
  const int factor = world::IconReduction(type);
  if (factor == 1) {
    const std::vector<uint8_t>* data = core::GetResourceData(type.iconResource);
    if (data != nullptr &&
        platform::RleCheckFrameSet(data->data(), data->size(), platform::kRleKindUnit) == nullptr) {
      type.icon = data;
    }
    return type.icon;
  }
  // Reduced from the file's own bytes: the cache may hold a copy reduced before, which must not
  // be reduced again.
  const std::optional<std::string> source = core::LoadResourceText(type.iconResource);
  if (!source) {
    return nullptr;
  }
  std::vector<uint8_t> reduced = screen::BuildScaledFrameTable(
      reinterpret_cast<const uint8_t*>(source->data()), source->size(), false, factor);
  if (reduced.empty()) {
    return nullptr;
  }
  core::SetResourceCache(type.iconResource, std::move(reduced));
  type.icon = core::GetResourceData(type.iconResource);
  return type.icon;
}

}  // namespace

void DrawUnitTypeIcon(const WindowRect& target, int type, int team, int cx, int cy) {
  if (type < 0 || type >= world::kUnitTypeCount) {
    return;
  }
  world::UnitTypeInfo& record = world::UnitTypes[type];
  const std::vector<uint8_t>* icon = IconOf(record);
  const uint16_t* colours = GetTeamColorTable(type, team, true, record.iconResource);
  if (icon == nullptr || colours == nullptr) {
    return;
  }
  DrawRleFrame(icon->data(), icon->size(), platform::kRleKindUnit, kBodyFrame, cx, cy, colours, target);
  if ((record.flags & (world::kTurretSprite | world::kSpinningTurret)) == 0) {
    return;
  }
  int dx = 0;
  int dy = 0;
  if (record.frameData != nullptr && record.frameData->size() >= kTurretOffset + 2) {
    const int divisor = 2 * world::IconReduction(record);
    dx = static_cast<int8_t>((*record.frameData)[kTurretOffset]) / divisor;
    dy = static_cast<int8_t>((*record.frameData)[kTurretOffset + 1]) / divisor;
  }
  DrawRleFrame(icon->data(), icon->size(), platform::kRleKindUnit, kTurretFrame, cx + dx, cy + dy, colours,
               target);
}

void DrawUnitTypeRow(const WindowRect& target, int type, int x, int y, int width, int32_t colour) {
  DrawUnitTypeIcon(target, type, world::GameScreenState().ViewingTeam, x + kIconBox / 2, y + kIconBox / 2);
  const char* name = world::UnitTypeName(type);
  const TargetSize size = WritableSize(target);
  const Rect box{x + kRowNameOffset, y, x + width, y + kIconBox};
  DrawWrappedTextClipped(target.pixels, target.pitch, name, box, {0, 0, size.width, size.height}, colour, false);
}

}  // namespace screen
