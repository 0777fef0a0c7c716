// Reading the base unit values text, line by line however long its lines are.
#include "world/base_unit_values.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "core/ini_file.h"
#include "core/resource_names.h"
#include "core/resources.h"

namespace world {
namespace {

constexpr int kColumns = 15;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Skips blanks from pos, reads a decimal integer (0 when the word is none) clamped to 16 bits,
// and leaves pos at the blank behind the word or at the end of the line.
int16_t ParseNextInt(std::string_view line, size_t& pos) {
  while (pos < line.size() && IsBlank(line[pos])) {
    ++pos;
  }
  const size_t start = pos;
  while (pos < line.size() && !IsBlank(line[pos])) {
    ++pos;
  }
  const int32_t number = core::ParseDecimalNumber(line.substr(start, pos - start));
  return static_cast<int16_t>(std::clamp<int32_t>(number, std::numeric_limits<int16_t>::min(),
                                                  std::numeric_limits<int16_t>::max()));
}

bool IsComment(std::string_view line) {
  return (!line.empty() && line.front() == ';') || std::all_of(line.begin(), line.end(), IsBlank);
}

UnitValues* ParseDataLine(std::string_view line) {
  int16_t column[kColumns];
  size_t pos = 0;
  for (int16_t& value : column) {
    value = ParseNextInt(line, pos);
  }
  auto* values = new UnitValues;
  values->turns = column[0];
  values->build_cost_per_turn = column[1];
  values->hits = column[2];
  values->armor = column[3];
  values->shields = column[4];
  values->attack = column[5];
  values->move_and_fire = static_cast<uint8_t>(std::clamp<int16_t>(column[6], 0, UINT8_MAX));
  values->speed = column[7];
  values->range = column[8];
  values->rounds = column[9];
  values->scan = column[10];
  values->storage = column[11];
  values->power = column[12];
  values->attack_radius = column[13];
  values->experience_multiplier = column[14];
  values->agent_adjust = 0;
  return values;
}

}  // namespace

void ReadBaseUnitValues(std::string_view text, TeamUnitValues& table) {
  text = text.substr(0, text.find('\0'));  // a text resource may end in a NUL
  int type = 0;
  std::string line;
  size_t start = 0;
  while (type < kUnitTypeCount && start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      end = text.size();
    }
    line.assign(text.substr(start, end - start));
    std::erase(line, '\r');
    start = end + 1;
    if (!IsComment(line)) {
      table.baseValues[type++] = ParseDataLine(line);
    }
  }
  for (; type < kUnitTypeCount; ++type) {
    table.baseValues[type] = new UnitValues;
  }
}

void ParseBaseUnitValues(TeamUnitValues& table) {
  const std::optional<std::string> text = core::LoadResourceText(core::kUnitAttributesResource);
  ReadBaseUnitValues(text ? std::string_view(*text) : std::string_view(), table);
}

}  // namespace world
