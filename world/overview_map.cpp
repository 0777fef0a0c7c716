#include "world/overview_map.h"

namespace world {

OverviewMapPictures overviewMap;

}  // namespace world
