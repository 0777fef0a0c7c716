// The sound tables of the unit types, found by name. A type's sounds share a stem ("TANK"), and
// the number behind it says what the sound is for; land and sea versions of the moving sounds
// stand side by side, land first.
#include "world/unit_sound_tables.h"

#include <array>
#include <string>
#include <vector>

#include "core/resource_names.h"

namespace world {
namespace {

// The stem of each type's sound names; null for the types that make no sound of their own.
// clang-format off
constexpr const char* kSoundStems[kUnitTypeCount] = {
    "RADAR", "SSTOR", "DEPOT", "HANGR", "DOCK", nullptr, nullptr, nullptr,           // 0 to 7
    nullptr, nullptr, nullptr, nullptr, nullptr, "ROAD", "SUNIT", "LVP",             // 8 to 15
    "HVP", "AUNIT", "RESEAR", "WPLAT", "GOLDMI", "POWER_PLANT_S", "FGUN", "FANTI",    // 16 to 23
    "FARTY", "FROCK", "BLOCK", "BRIDG", "MSTAT", "LMINE", "CMINE", nullptr,          // 24 to 31
    nullptr, nullptr, nullptr, nullptr, "CONST", "SCOUT", "TANK", "ASGUN",           // 32 to 39
    "RLNCH", "MSLNC", "MANTI", "MLAYER", "SCAN", "ENGIN", "BULL", "REPAIR",           // 40 to 47
    "APC", "INFIL", "INFAN", "ROBOSU", "ESCRT", "CORVT", "GUNBT", "SUB",              // 48 to 55
    "STRANS", "MSLCR", "SMINE", "FIGHT", "ATACK", "ATRANS", "AWAC", "ALNRAD",         // 56 to 63
    "ALNMIN", "ALNLVP", "ALNHVP", "ALNAIR", "ALNSEA", "ALNGOL", "ALNDEP", "ALNHAN",   // 64 to 71
    "ALNDOC", "ALNRSR", "ALNSTO", "SHEEVAT_POWER_PLANT_S", "ALNEWT", "ALNGNT", "ALNMSS",
    "ALNANT",                                                                        // 72 to 79
    "ALNBRI", "ALNPLT", "ALNBLO", "ALNROA", "ALNCDU", "ALNSCO", "ALNCNS", "ALNENG",   // 80 to 87
    "ALNMAN", "ALNDOZ", "ALNSCA", "ALNTAN", "ALNASG", "ALNRCK", "ALNMCW", "ALNINC",   // 88 to 95
    "ALNIN", "ALNINF", "ALNESC", "ALNCOR", "ALNSUB", "ALNGUN", "ALNMCR", "ALNSTR",    // 96 to 103
    "ALNFIT", "ALNGAP", "ALNATR", "ALNAWA", "CNDJUG", "CNDTAN", "CNDASG", "CNDATK",   // 104 to 111
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,          // 112 to 119
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,          // 120 to 127
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "TREES",          // 128 to 135
    "ALNEEN", "ALNBEE", "ALNKNB", "ALNHSL", "ALNSDL",                                 // 136 to 140
};
// clang-format on

// The number behind a stem and the event its sound is for. An event takes the first number
// found, so a land unit's moving sounds win over the sea versions beside them, which only ships
// (whose names have no land versions) take as their own.
struct SoundSuffix {
  int number;
  int32_t event;
};
constexpr SoundSuffix kSuffixes[] = {
    {1, kSoundEventIdle},     {5, kSoundEventMoving},    {7, kSoundEventStopping},
    {2, kSoundEventIdle},     {6, kSoundEventMoving},    {8, kSoundEventStopping},
    {10, kSoundEventWorking}, {13, kSoundEventWorking},  {14, kSoundEventFiring},
    {15, kSoundEventHit},     {16, kSoundEventDestroyed}, {17, kSoundEventStart},
    {18, kSoundEventHalt},    {19, kSoundEventLanding},  {20, kSoundEventTakeOff},
};

// The shot explosions (types 35 and 116) have no stem: they sound where the shot lands, on land
// or anywhere else.
struct NamedSound {
  int type;
  int32_t event;
  const char* name;
};
constexpr NamedSound kShotSounds[] = {
    {35, kSoundEventHit, "EMPTYLND"},
    {35, kSoundEventDestroyed, "EMPTYWTR"},
    {116, kSoundEventHit, "ALNELAND"},
    {116, kSoundEventDestroyed, "ALNEWATR"},
};

void AddSound(std::vector<UnitSoundEntry>* table, int32_t event, const std::string& name) {
  const std::span<const int16_t> ids = core::FindResourceIds(name);
  if (ids.empty()) {
    return;
  }
  for (const UnitSoundEntry& entry : *table) {
    if (entry.event == event) {
      return;
    }
  }
  table->push_back({event, ids.front()});
}

std::vector<UnitSoundEntry> BuildTable(int type) {
  std::vector<UnitSoundEntry> table;
  for (const NamedSound& sound : kShotSounds) {
    if (sound.type == type) {
      AddSound(&table, sound.event, sound.name);
    }
  }
  if (kSoundStems[type] != nullptr) {
    for (const SoundSuffix& suffix : kSuffixes) {
      AddSound(&table, suffix.event, kSoundStems[type] + std::to_string(suffix.number));
    }
  }
  if (!table.empty()) {
    table.push_back({0, kSoundTableEnd});
  }
  return table;
}

}  // namespace

const UnitSoundEntry* UnitTypeSoundTable(int type) {
  static const std::array<std::vector<UnitSoundEntry>, kUnitTypeCount> tables = [] {
    std::array<std::vector<UnitSoundEntry>, kUnitTypeCount> built;
    for (int t = 0; t < kUnitTypeCount; ++t) {
      built[t] = BuildTable(t);
    }
    return built;
  }();
  if (!IsUnitType(type) || tables[type].empty()) {
    return nullptr;
  }
  return tables[type].data();
}

}  // namespace world
