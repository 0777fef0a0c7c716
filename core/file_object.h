// Objects that save and load themselves, and the class registry through which saved objects are
// re-created: a class's 1-based position in name order is its type index, which saved games store.
#pragma once

#include <cstdint>

#include "core/smart_object.h"
#include "core/sorted_array.h"

namespace core {

class SmartFileReader;
class SmartFileWriter;
class TextStructure;
class TextFileWriter;

class FileObject : public SmartObject {
 public:
  FileObject() = default;
  // A copy keeps the save index and starts unheld.
  FileObject(const FileObject&) = default;
  FileObject& operator=(const FileObject&) = default;

  virtual int16_t GetTypeIndex() const = 0;
  virtual void FileLoad(SmartFileReader& reader) = 0;
  virtual void FileSave(SmartFileWriter& writer) = 0;

  // The object's index in the file being written, 0 while it has not been written there.
  uint16_t saveIndex = 0;
};

class TextFileObject : public FileObject {
 public:
  virtual void TextLoad(TextStructure& structure) = 0;
  virtual void TextSave(TextFileWriter& writer) = 0;
};

// One registered class: its name, its factory of new empty objects, and its type-index variable.
//
// Each saveable class registers itself through a static object of this type in its own source file.
// The registry is made on first use, so the order of static initialisation does not matter. A
// library's object file that nothing else references may be left out by the linker, and its
// registration with it: such a class must also be registered from code that is always linked
// (registering the same class again changes nothing).
class QORRegisterClass : public SmartObject {
 public:
  using Factory = FileObject* (*)();

  QORRegisterClass(const char* name, int16_t* typeIndex, Factory factory);

  CharSortKey key;
  Factory factory;
  int16_t* typeIndex;

 private:
  friend class RegisterArray;
  struct Entry {};
  QORRegisterClass(Entry, const char* name, int16_t* typeIndex, Factory factory);
};

class RegisterArray : public SortedArray {
 public:
  RegisterArray() : SortedArray(5) {}

  const SortKey& GetKey(SmartObject* element) const override;

  // Inserts the class by name and sets the type-index variable of it and of every class behind it
  // to its position + 1. A class already registered under the name with the same type-index
  // variable is left as it is; two different classes under one name are a programming error.
  void Add(const char* name, int16_t* typeIndex, QORRegisterClass::Factory factory);

  // Null for 0 or a type index beyond the registry.
  QORRegisterClass* ByTypeIndex(int typeIndex) const;
  QORRegisterClass* ByName(const char* name) const;
};

// The one registry of the program, made on first use.
RegisterArray& ClassRegistry();

// The registered name of an object's class; null when its type index is not registered.
const char* ClassName(const FileObject& object);

}  // namespace core
