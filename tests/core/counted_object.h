// A SmartObject that counts the live objects of its kind, for lifetime tests.
#pragma once

#include "core/smart_object.h"

namespace core_test {

class Counted : public core::SmartObject {
 public:
  explicit Counted(int id_ = 0) : id(id_) { ++live; }
  Counted(const Counted& other) : SmartObject(other), id(other.id) { ++live; }
  Counted& operator=(const Counted&) = default;
  ~Counted() override { --live; }

  static inline int live = 0;
  int id;
};

}  // namespace core_test
