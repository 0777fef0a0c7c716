// The build-list block of a unit's order packet (orders 1, 4 and 10).
#include <cstdio>

#include "platform/byte_order.h"
#include "world/screen_services.h"
#include "world/unit.h"
#include "world/unit_types.h"

namespace world {
namespace {

// Offsets of the block's fields; the entries follow the header.
constexpr size_t kTeamOffset = 12;
constexpr size_t kCountOffset = 14;
constexpr size_t kRepeatOffset = 16;
constexpr size_t kHeaderBytes = 17;
constexpr size_t kEntryBytes = 8;
// A block carries the job in hand only.
constexpr uint16_t kMostEntries = 1;

}  // namespace

std::vector<uint8_t> UNITINFO::WriteBuildListBlock() const {
  const BuildEntry* build = FirstBuild(*this);
  std::vector<uint8_t> block;
  block.reserve(kHeaderBytes + kEntryBytes);
  platform::AppendLe16(&block, static_cast<uint16_t>(x));
  platform::AppendLe16(&block, static_cast<uint16_t>(y));
  platform::AppendLe32(&block, static_cast<uint32_t>(orders));
  platform::AppendLe32(&block, static_cast<uint32_t>(state));
  platform::AppendLe16(&block, team);
  platform::AppendLe16(&block, build != nullptr ? 1 : 0);
  block.push_back(repeat_build);
  if (build != nullptr) {
    platform::AppendLe32(&block, static_cast<uint32_t>(build->type));
    platform::AppendLe16(&block, static_cast<uint16_t>(build->x));
    platform::AppendLe16(&block, static_cast<uint16_t>(build->y));
  }
  return block;
}

bool UNITINFO::ReadBuildListBlock(const uint8_t* block, size_t length) {
  // The count comes from a peer: it is held to the one entry a block carries and to the bytes
  // that came, and every entry must name a unit type, before anything changes.
  if (block == nullptr || length < kHeaderBytes) {
    return false;
  }
  const uint16_t count = platform::LoadLe16(block + kCountOffset);
  if (count > kMostEntries || length < kHeaderBytes + kEntryBytes * count) {
    return false;
  }
  std::vector<BuildEntry> entries;
  for (uint16_t i = 0; i < count; ++i) {
    const uint8_t* at = block + kHeaderBytes + kEntryBytes * i;
    const BuildEntry entry{static_cast<int32_t>(platform::LoadLe32(at)), static_cast<int16_t>(platform::LoadLe16(at + 4)),
                           static_cast<int16_t>(platform::LoadLe16(at + 6))};
    if (!IsUnitType(entry.type)) {
      return false;
    }
    entries.push_back(entry);
  }
  const uint16_t blockTeam = platform::LoadLe16(block + kTeamOffset);
  if (blockTeam != team) {
    char text[80];
    std::snprintf(text, sizeof text, "Build packet: expected team %i, received team %i", team, blockTeam);
    Services<ScreenServices>().ShowMessage(text);
  }
  repeat_build = block[kRepeatOffset];
  build_list->length = 0;
  for (const BuildEntry& entry : entries) {
    build_list->Insert(&entry, core::ObjectArray::kMaxLength);
  }
  return true;
}

}  // namespace world
