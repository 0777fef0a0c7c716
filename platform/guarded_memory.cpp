// Guarded allocators behind the library's memory hooks.
#include "platform/guarded_memory.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "os/heap.h"
#include "platform/byte_order.h"
#include "platform/debug_output.h"

namespace platform {
namespace {

constexpr uint32_t kHeaderGuard = 0xFEEDFACE;
constexpr uint32_t kFooterGuard = 0xBEEFCAFE;
constexpr size_t kOverhead = 12;  // size word, header guard, footer guard
constexpr size_t kUserOffset = 8;
constexpr uint8_t kFillByte = 0xCC;

const RawHeap kRuntimeHeap = {std::malloc, std::realloc, std::free, os::HeapBlockSize};
const RawHeap* currentHeap = &kRuntimeHeap;

bool TotalFor(size_t size, size_t* total) {
  if (size > std::numeric_limits<uint32_t>::max() - kOverhead) {
    return false;  // the stored size word could not hold it
  }
  *total = size + kOverhead;
  return true;
}

void WriteGuards(uint8_t* base, size_t total) {
  StoreLe32(base, static_cast<uint32_t>(total));
  StoreLe32(base + 4, kHeaderGuard);
  StoreLe32(base + total - 4, kFooterGuard);
}

// Reports damaged guards. Answers the block's total size, or 0 when the header is damaged: then
// the stored size cannot be trusted, and nothing may be read or written through it. A stored size
// beyond what the heap holds for the block is damage too, even behind an intact guard word: the
// footer it points at lies outside the block.
size_t CheckGuards(uint8_t* base) {
  if (LoadLe32(base + 4) != kHeaderGuard) {
    DebugPrintf("Memory header stomped.\n");
    return 0;
  }
  size_t total = LoadLe32(base);
  if (total < kOverhead ||
      (currentHeap->blockSize != nullptr && total > currentHeap->blockSize(base))) {
    DebugPrintf("Memory header stomped.\n");
    return 0;
  }
  if (LoadLe32(base + total - 4) != kFooterGuard) {
    DebugPrintf("Memory footer stomped.\n");
  }
  return total;
}

uint8_t* BaseOf(void* block) { return static_cast<uint8_t*>(block) - kUserOffset; }

}  // namespace

MemAllocFunction MemAllocHook = GuardedAlloc;
MemReallocFunction MemReallocHook = GuardedRealloc;
MemFreeFunction MemFreeHook = GuardedFree;

void* MemAlloc(size_t size) { return MemAllocHook(size); }
void* MemRealloc(void* block, size_t size) { return MemReallocHook(block, size); }
void MemFree(void* block) { MemFreeHook(block); }

void MemResetHooks() {
  MemAllocHook = GuardedAlloc;
  MemReallocHook = GuardedRealloc;
  MemFreeHook = GuardedFree;
}

void GuardedSetHeap(const RawHeap* heap) { currentHeap = heap != nullptr ? heap : &kRuntimeHeap; }

void* GuardedAlloc(size_t size) {
  size_t total = 0;
  if (size == 0 || !TotalFor(size, &total)) {
    return nullptr;
  }
  auto* base = static_cast<uint8_t*>(currentHeap->allocate(total));
  if (base == nullptr) {
    return nullptr;
  }
  std::memset(base, kFillByte, total);
  WriteGuards(base, total);
  return base + kUserOffset;
}

void* GuardedRealloc(void* block, size_t size) {
  uint8_t* base = nullptr;
  if (block != nullptr) {
    base = BaseOf(block);
    CheckGuards(base);
  }
  if (size == 0) {
    if (base != nullptr) {
      currentHeap->release(base);
    }
    return nullptr;
  }
  size_t total = 0;
  if (!TotalFor(size, &total)) {
    return nullptr;
  }
  auto* grown = static_cast<uint8_t*>(currentHeap->reallocate(base, total));
  if (grown == nullptr) {
    if (base != nullptr) {
      DebugPrintf("(%s,%u): ", "Memory", 206u);
      DebugPrintf("Realloc failure.\n");
    }
    return nullptr;
  }
  WriteGuards(grown, total);
  return grown + kUserOffset;
}

void GuardedFree(void* block) {
  if (block == nullptr) {
    return;
  }
  uint8_t* base = BaseOf(block);
  size_t total = CheckGuards(base);
  if (total != 0) {
    std::memset(base, kFillByte, total);
  }
  currentHeap->release(base);
}

}  // namespace platform
