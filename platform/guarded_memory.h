// The library's memory: three replaceable hooks, preset to allocators that surround each block
// with guard words, fill fresh and freed memory with 0xCC, and report damaged guards through the
// debug output ("Memory header stomped.", "Memory footer stomped.").
#pragma once

#include <cstddef>

namespace platform {

using MemAllocFunction = void* (*)(size_t size);
using MemReallocFunction = void* (*)(void* block, size_t size);
using MemFreeFunction = void (*)(void* block);

extern MemAllocFunction MemAllocHook;
extern MemReallocFunction MemReallocHook;
extern MemFreeFunction MemFreeHook;

// The library's entry points; each calls its hook.
void* MemAlloc(size_t size);
void* MemRealloc(void* block, size_t size);
void MemFree(void* block);

// Block layout for a request of n bytes (n + 12 taken from the heap), little-endian words:
//   0: total size n + 12   4: 0xFEEDFACE   8: the caller's n bytes   8 + n: 0xBEEFCAFE
void* GuardedAlloc(size_t size);
void* GuardedRealloc(void* block, size_t size);
void GuardedFree(void* block);

// Puts the three default allocators back in the hooks.
void MemResetHooks();

// The heap beneath the guarded allocators; tests replace it to refuse requests. blockSize answers
// the bytes the heap holds for a block (at least what was asked), or is null when unknown.
struct RawHeap {
  void* (*allocate)(size_t size);
  void* (*reallocate)(void* block, size_t size);
  void (*release)(void* block);
  size_t (*blockSize)(void* block);
};
void GuardedSetHeap(const RawHeap* heap);  // null: the run-time heap

}  // namespace platform
