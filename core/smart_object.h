// Reference-counted objects and the handles that hold them. The last handle released deletes the
// object; counts are plain (main thread only, or under the owner's own lock).
#pragma once

#include <cstdint>

namespace core {

class SmartObject {
 public:
  // Once the count reaches this value it stays there: the object is leaked rather than deleted
  // while holders remain, which is what a wrapped 16-bit count would do.
  static constexpr uint16_t kStuckRefs = 0xFFFF;

  SmartObject() = default;
  // A copy starts unheld; the count never travels with the contents.
  SmartObject(const SmartObject&) {}
  SmartObject& operator=(const SmartObject&) { return *this; }
  virtual ~SmartObject() = default;

  // Number of SmartPointer handles on the object. 0 for a new object.
  uint16_t refs = 0;
};

// Holds one reference to a SmartObject, or null.
class SmartPointer {
 public:
  SmartPointer() = default;
  SmartPointer(SmartObject* object) : object_(object) { AddRef(object_); }  // NOLINT: implicit by design
  SmartPointer(const SmartPointer& other) : object_(other.object_) { AddRef(object_); }
  ~SmartPointer() { Release(object_); }

  // The new object gains its reference before the old one loses its own, so assigning a pointer
  // its own object never deletes it.
  SmartPointer& operator=(SmartObject* object) {
    AddRef(object);
    SmartObject* old = object_;
    object_ = object;
    Release(old);
    return *this;
  }
  SmartPointer& operator=(const SmartPointer& other) { return *this = other.object_; }

  // p == 0 tests for null, p != 0 for an object.
  bool operator==(int flag) const { return (object_ != nullptr) == (flag != 0); }
  bool operator!=(int flag) const { return !(*this == flag); }

  SmartObject* Get() const { return object_; }
  SmartObject* operator->() const { return object_; }

 private:
  static void AddRef(SmartObject* object) {
    if (object != nullptr && object->refs != SmartObject::kStuckRefs) ++object->refs;
  }
  static void Release(SmartObject* object) {
    if (object == nullptr || object->refs == SmartObject::kStuckRefs) return;
    if (--object->refs == 0) delete object;
  }

  SmartObject* object_ = nullptr;
};

}  // namespace core
