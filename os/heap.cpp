// Block sizes from the C library's heap.
#include "os/heap.h"

#include <malloc.h>

namespace os {

size_t HeapBlockSize(void* block) { return malloc_usable_size(block); }

}  // namespace os
