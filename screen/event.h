// Notifications that widgets hand to their owner window's EventHandler. Every event class has
// its own type id, taken from one shared counter when the program starts; a receiver compares the
// id that GetType points to with the id of the class it waits for. Events are built on the
// sender's stack and nobody keeps one.
#pragma once

#include <cstdint>

namespace screen {

class Event {
 public:
  virtual const int16_t* GetType() const = 0;

 protected:
  Event() = default;
  ~Event() = default;
};

// The next type id: 0, 1, 2, ... in the order the event classes are set up.
int16_t NextEventTypeId();

}  // namespace screen
