// The input ring: up to 40 key codes, each with the mouse position at which it arrived, handed out
// in arrival order. A code that finds the ring full is dropped.
#pragma once

#include <cstdint>

namespace platform {

struct InputEvent {
  int32_t code;
  int32_t x;  // the cursor's hot spot when the code was queued
  int32_t y;
};

class InputRing {
 public:
  static constexpr int kSize = 40;

  // False (and nothing stored) when the ring is full.
  bool Add(const InputEvent& event);
  // False when the ring is empty.
  bool Take(InputEvent* event);
  void Clear();

 private:
  InputEvent entries_[kSize] = {};
  // Empty: read -1 and write 0. Full: write == read.
  int read_ = -1;
  int write_ = 0;
};

}  // namespace platform
