// Bounds and errors of the paths' saved forms.
#include "game/paths/path_forms.h"

#include "core/text_report.h"
#include "core/text_structure.h"
#include "world/map_size.h"
#include "world/world_map.h"

namespace game {

// Bounds a loaded path and reports damaged text. A 100 x 50 map allows 5000 steps; a product of 0
// falls back to the largest map's square count.
int MaxPathSteps() {
  const int squares = world::worldMap.mapWidth * world::worldMap.mapHeight;
  return squares > 0 ? squares : world::kMaxMapSize * world::kMaxMapSize;
}

void ReportPathTextError(const core::TextItem& item, const char* message) {
  core::ReportTextFatal(core::FormatTextError(message, item.lineText, item.line, item.column));
}

}  // namespace game
