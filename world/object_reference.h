// Object references read from saved data, kept only when they name an object of the class the
// field holds: a damaged or crafted file may name any registered class there.
#pragma once

#include "core/file_object.h"
#include "core/smart_file_reader.h"
#include "core/smart_object.h"

namespace world {

// Reads one reference into `out` (null stays null); false, with `out` untouched, when it names an
// object of another class.
template <class Wanted>
bool ReadReference(core::SmartFileReader& reader, core::SmartPointer& out) {
  core::FileObject* object = reader.ReadObject();
  if (object != nullptr && dynamic_cast<Wanted*>(object) == nullptr) {
    return false;
  }
  out = object;
  return true;
}

}  // namespace world
