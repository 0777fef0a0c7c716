// The class registry of saveable objects.
#include "core/file_object.h"

#include <cassert>

namespace core {

// Registers classes by name and numbers them by their place in name order. Constructing a
// registration object makes Add put a separate entry into the registry, and ByTypeIndex and
// ClassName lead from a number back to that entry. A new name can shift the numbers behind it, so
// they are final only once every class is registered.
QORRegisterClass::QORRegisterClass(const char* name, int16_t* typeIndex_, Factory factory_)
    : key(name), factory(factory_), typeIndex(typeIndex_) {
  ClassRegistry().Add(name, typeIndex_, factory_);
}

// Only fills the fields. Add builds its entries with this form because the public constructor
// would call Add again.
QORRegisterClass::QORRegisterClass(Entry, const char* name, int16_t* typeIndex_, Factory factory_)
    : key(name), factory(factory_), typeIndex(typeIndex_) {}

const SortKey& RegisterArray::GetKey(SmartObject* element) const {
  return static_cast<QORRegisterClass*>(element)->key;
}

void RegisterArray::Add(const char* name, int16_t* typeIndex, QORRegisterClass::Factory factory) {
  if (QORRegisterClass* existing = ByName(name)) {
    assert(existing->typeIndex == typeIndex && "two classes registered under one name");
    if (existing->typeIndex == typeIndex) return;
  }
  SmartPointer entry = new QORRegisterClass(QORRegisterClass::Entry{}, name, typeIndex, factory);
  int16_t position = Insert(entry.Get());
  if (position < 0) return;
  // With B as 1 and D as 2, adding C inserts it at position 1: C becomes 2, D becomes 3 and B
  // keeps 1.
  for (int i = position; i < count; ++i) *static_cast<QORRegisterClass*>(At(static_cast<int16_t>(i)))->typeIndex = static_cast<int16_t>(i + 1);
}

QORRegisterClass* RegisterArray::ByTypeIndex(int typeIndex) const {
  if (typeIndex < 1 || typeIndex > count) return nullptr;
  return static_cast<QORRegisterClass*>(At(static_cast<int16_t>(typeIndex - 1)));
}

QORRegisterClass* RegisterArray::ByName(const char* name) const {
  return static_cast<QORRegisterClass*>(Find(CharSortKey(name)));
}

RegisterArray& ClassRegistry() {
  static RegisterArray registry;
  return registry;
}

const char* ClassName(const FileObject& object) {
  QORRegisterClass* entry = ClassRegistry().ByTypeIndex(object.GetTypeIndex());
  return entry != nullptr ? entry->key.text : nullptr;
}

}  // namespace core
