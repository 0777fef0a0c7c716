// A fixed pool of N objects made once: taking one moves it off the free stack, giving it back
// pushes it on again, so nothing is allocated per packet. The pool owns all N objects for its
// whole life.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <memory>
#include <vector>

namespace net {

template <typename T, int N>
class tBuffer {
 public:
  tBuffer() : items_(std::make_unique<std::array<T, N>>()), inUse_(N, false) {
    free_.reserve(N);
    for (T& item : *items_) {
      free_.push_back(&item);
    }
  }
  tBuffer(const tBuffer&) = delete;
  tBuffer& operator=(const tBuffer&) = delete;

  // The most recently returned free object, recycled when it knows how; null when none is free.
  T* mPop() {
    if (free_.empty()) {
      return nullptr;
    }
    T* item = free_.back();
    free_.pop_back();
    inUse_[IndexOf(item)] = true;
    if constexpr (requires { item->Recycle(); }) {
      item->Recycle();
    }
    return item;
  }

  void mPush(T* item) {
    size_t index = IndexOf(item);
    assert(index < static_cast<size_t>(N) && inUse_[index] && "pool: foreign or double push");
    inUse_[index] = false;
    free_.push_back(item);
  }

  int FreeCount() const { return static_cast<int>(free_.size()); }
  static constexpr int Size() { return N; }

 private:
  size_t IndexOf(const T* item) const { return static_cast<size_t>(item - items_->data()); }

  std::unique_ptr<std::array<T, N>> items_;
  std::vector<T*> free_;
  std::vector<bool> inUse_;  // catches a double push in debug builds
};

}  // namespace net
