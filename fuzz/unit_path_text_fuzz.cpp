// Feeds arbitrary text to the loaders of the saved paths (text form), on an 8 x 8 map: each
// structure "ground", "air" or "builder" at the top of the text is read as a path of that kind.
// Errors are recorded instead of ending the program. Whatever a loader keeps must be safe to move
// along (see unit_path_fuzz.cpp).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/text_report.h"
#include "core/text_structure.h"
#include "game/paths/air_path.h"
#include "game/paths/builder_path.h"
#include "game/paths/ground_path.h"
#include "world/world_map.h"

namespace {

core::TextStructure* Next(core::TextStructure& root, const char* name, core::SmartPointer& held) {
  held = root.GetStructure(name);
  return static_cast<core::TextStructure*>(held.Get());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    core::SetTextFatalHandler([](const char*) {});
    core::SetTextWarningHandler([](const char*) {});
    world::worldMap.mapWidth = 8;
    world::worldMap.mapHeight = 8;
    return true;
  }();
  (void)quiet;
  core::TextFileReader reader;
  reader.OpenMemory(data, size);
  const core::SmartPointer root = reader.GetRoot();
  auto* top = static_cast<core::TextStructure*>(root.Get());
  if (top == nullptr) {
    return 0;
  }
  core::SmartPointer held;
  for (core::TextStructure* item = Next(*top, "ground", held); item != nullptr;
       item = Next(*top, "ground", held)) {
    game::GroundPath path;
    path.TextLoad(*item);
    const int count = path.StepCount();
    if (count > 64 || path.index < 0 || path.index > count) {
      std::abort();
    }
    for (int16_t i = 0; i < count; ++i) {
      if (path.StepAt(i).dx < -1 || path.StepAt(i).dx > 1 || path.StepAt(i).dy < -1 ||
          path.StepAt(i).dy > 1) {
        std::abort();
      }
    }
  }
  for (core::TextStructure* item = Next(*top, "air", held); item != nullptr;
       item = Next(*top, "air", held)) {
    game::AirPath path;
    path.TextLoad(*item);
    if (path.angle > 7 || path.pixel_length < 0 || path.saved_length < 0) {
      std::abort();
    }
  }
  for (core::TextStructure* item = Next(*top, "builder", held); item != nullptr;
       item = Next(*top, "builder", held)) {
    game::BuilderPath path;
    path.TextLoad(*item);
  }
  return 0;
}
