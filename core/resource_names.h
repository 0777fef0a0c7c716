// The resource name table: every resource the game uses has an id from 0 to 3584 whose name is
// fixed here; resource files hold their resources under these names.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace core {

constexpr int kResourceCount = 3585;
constexpr int kNoResource = -1;

// Ids the code names. Stored in no file, but fixed by the table: never renumber.
constexpr int kUnitEndResource = 141;          // "UNIT_END": ids below are the unit types' images
constexpr int kMemEndResource = 1981;          // "MEM_END": cached blocks below it are flushable
constexpr int kMakerLogoResource = 3303;       // "BLOGO"
constexpr int kProductLogoResource = 3304;     // "QLOGO"
constexpr int kWarningResource = 3307;         // "WARNING"
constexpr int kUnitAttributesResource = 3541;  // "ATTRIBS"
constexpr int kClanAttributesResource = 3542;  // "CLANATRB"
constexpr int kSoundVolumesResource = 3543;    // "SOUNDVOL"

// One name per id, in id order. Names are ASCII; some stand under several ids.
extern const char* const ResourceNameTable[kResourceCount];

// The name of `id`, or null for an id outside the table.
const char* ResourceName(int id);

// Every id whose name equals `name` without regard to letter case, in id order; empty when none.
std::span<const int16_t> FindResourceIds(std::string_view name);

}  // namespace core
