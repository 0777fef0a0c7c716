// A unit type's frame sets, loaded on first use into its run-time record: the image, the shadow
// and the second animation. With the setting enhanced_graphics off they are kept at half size.
#pragma once

#include "world/unit_types.h"

namespace screen {

// Forgets the three frame sets and the icon (they may point into a cache that is about to be
// freed).
void ResetUnitTypeGraphics(world::UnitTypeInfo& record);

// Fills a run-time record from its default record: every field, the frame-data record loaded
// from the resources, and no frame sets yet.
void InitUnitTypeFromDefaults(world::UnitTypeInfo& record, const world::UnitTypeInfo& defaults);

// Loads the type's three frame sets from its default record's resources unless the image is
// already loaded. A missing or damaged set stays null.
void LoadUnitTypeGraphics(world::UnitTypeInfo& record, int type);

}  // namespace screen
