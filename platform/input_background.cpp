// The background-process list.
#include "platform/input_background.h"

#include <cstdint>
#include <new>

#include "os/display_lock.h"
#include "platform/guarded_memory.h"

namespace platform {
namespace {

struct ProcessNode {
  uint8_t flags;  // kRemoved
  BackgroundProcess callback;
  ProcessNode* next;
};
constexpr uint8_t kRemoved = 0x1;

struct ProcessList {
  ProcessNode* head = nullptr;
  // Runs in progress. A callback may run the list again (a window drag follows the mouse that
  // way); removed nodes are only freed by the outermost run, so no run loses the node it stands on.
  int depth = 0;
};

ProcessList& List() {
  static ProcessList list;
  return list;
}

ProcessNode* Find(BackgroundProcess callback) {
  for (ProcessNode* node = List().head; node != nullptr; node = node->next) {
    if (node->callback == callback) {
      return node;
    }
  }
  return nullptr;
}

}  // namespace

void InputAddBackgroundProcess(BackgroundProcess callback) {
  if (ProcessNode* node = Find(callback)) {
    node->flags &= static_cast<uint8_t>(~kRemoved);
    return;
  }
  void* memory = MemAlloc(sizeof(ProcessNode));
  if (memory == nullptr) {
    return;
  }
  os::DisplayLock lock;
  List().head = new (memory) ProcessNode{0, callback, List().head};
}

void InputRemoveBackgroundProcess(BackgroundProcess callback) {
  if (ProcessNode* node = Find(callback)) {
    node->flags |= kRemoved;
  }
}

void RunBackgroundProcesses() {
  os::DisplayLock lock;
  ProcessList& list = List();
  ++list.depth;
  ProcessNode** link = &list.head;
  while (*link != nullptr) {
    ProcessNode* node = *link;
    if ((node->flags & kRemoved) == 0) {
      node->callback();
      link = &node->next;
    } else if (list.depth == 1) {
      *link = node->next;
      MemFree(node);
    } else {
      link = &node->next;
    }
  }
  --list.depth;
}

void BackgroundProcessesClear() {
  os::DisplayLock lock;
  ProcessList& list = List();
  while (list.head != nullptr) {
    ProcessNode* node = list.head;
    list.head = node->next;
    MemFree(node);
  }
}

}  // namespace platform

