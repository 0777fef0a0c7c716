// ApplyResourceLevels and its tables.
#include "menus/resource_levels.h"

#include <array>

#include "core/setting_keys.h"
#include "core/settings.h"

namespace menus {
namespace {

using core::SettingKey;

// Per level: normal low, normal high, concentrate low, concentrate high, seperation, diffusion.
using Distribution = std::array<int, 6>;
// Turns the raw and gold levels chosen in the settings into the detailed numbers of the resource
// distribution, which go back into the same global settings. Each level picks a row of its own
// table, and Apply writes that row out key by key. The spacing of mixed deposits follows the raw
// level alone, while the minimum and maximum start from raw and are then raised by gold.
constexpr Distribution kRaw[] = {{0, 3, 4, 9, 28, 6}, {0, 5, 6, 12, 23, 5}, {1, 5, 9, 16, 19, 4}};
constexpr Distribution kGold[] = {{0, 0, 1, 3, 39, 6}, {0, 0, 2, 5, 32, 5}, {0, 1, 3, 7, 26, 4}};
// Same order as the columns of Distribution, because Apply pairs key and value by position.
constexpr SettingKey kRawKeys[] = {SettingKey::raw_normal_low,
                                   SettingKey::raw_normal_high,
                                   SettingKey::raw_concentrate_low,
                                   SettingKey::raw_concentrate_high,
                                   SettingKey::raw_concentrate_seperation,
                                   SettingKey::raw_concentrate_diffusion};
constexpr SettingKey kGoldKeys[] = {SettingKey::gold_normal_low,
                                    SettingKey::gold_normal_high,
                                    SettingKey::gold_concentrate_low,
                                    SettingKey::gold_concentrate_high,
                                    SettingKey::gold_concentrate_seperation,
                                    SettingKey::gold_concentrate_diffusion};
constexpr int kMixedSeperation[] = {49, 44, 40, 36, 33};  // by raw level 0 to 4
constexpr int kMinResources[] = {4, 6, 7};
constexpr int kMaxResources[] = {16, 17, 18};

// Raw level 1 writes 0, 5, 6, 12, 23, 5 to the six raw keys. The limit of 2 is the last row of
// both tables, so a table passed here needs three rows.
void Apply(const Distribution* table, const SettingKey* keys, int level) {
  if (level < 0 || level > 2) {
    return;
  }
  for (size_t i = 0; i < table[level].size(); ++i) {
    core::GlobalSettings().SetSettingInt(keys[i], table[level][i]);
  }
}

}  // namespace

void ApplyResourceLevels() {
  core::Settings& settings = core::GlobalSettings();
  const int raw = settings.GetSettingInt(SettingKey::raw_resource);
  const int gold = settings.GetSettingInt(SettingKey::gold_resource);
  Apply(kRaw, kRawKeys, raw);
  Apply(kGold, kGoldKeys, gold);
  if (raw >= 0 && raw < static_cast<int>(std::size(kMixedSeperation))) {
    settings.SetSettingInt(SettingKey::mixed_resource_seperation, kMixedSeperation[raw]);
  }
  // Raw levels 3 and 4 have a mixed spacing but no row here, so they fall back to 1 and 15.
  const bool known = raw >= 0 && raw <= 2;
  int low = known ? kMinResources[raw] : 1;
  int high = known ? kMaxResources[raw] : 15;
  // Gold is added on top: raw 2 with gold 2 turns 7 and 18 into 8 and 20, raw 1 with gold 1 turns
  // 6 and 17 into 6 and 18.
  if (gold == 1) {
    high += 1;
  } else if (gold == 2) {
    low += 1;
    high += 2;
  }
  settings.SetSettingInt(SettingKey::min_resources, low);
  settings.SetSettingInt(SettingKey::max_resources, high);
  settings.SetSettingInt(SettingKey::alien_unit_value, 0);
}

}  // namespace menus
