// What the run-time heap knows of the blocks it hands out.
#pragma once

#include <cstddef>

namespace os {

// The bytes usable in a block from the run-time's malloc or realloc: at least what was asked.
size_t HeapBlockSize(void* block);

}  // namespace os
