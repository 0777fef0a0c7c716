// Feeds arbitrary bytes to the reader of the six teams' message logs, as a saved game holds them.
// What it accepts links entries to units of real types and teams only; what it refuses leaves the
// logs as they were (empty here).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/default_unit_types.h"
#include "screen/message_logs.h"
#include "world/team_unit_values.h"
#include "world/unit.h"
#include "world/unit_file_reader.h"
#include "world/unit_types.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::UseDefaultUnitTypes();
  world::UnitFileReader reader;
  reader.OpenMemory(data, size);
  if (screen::LoadMessageLogs(reader)) {
    for (const screen::MessageLog& log : screen::MessageLogs()) {
      for (const screen::MessageLogEntry& entry : log) {
        const auto* unit = static_cast<const world::UNITINFO*>(entry.unit.Get());
        if (unit != nullptr &&
            (!world::IsUnitType(unit->unit_type) || !world::IsUnitTeam(unit->team))) {
          std::abort();
        }
      }
    }
  } else {
    for (const screen::MessageLog& log : screen::MessageLogs()) {
      if (!log.empty()) {
        std::abort();
      }
    }
  }
  screen::ClearMessageLogs();
  reader.CutUnitLinks();
  return 0;
}
