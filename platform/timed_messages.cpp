// Timed messages: the queue, the slots and the expiry.
#include "platform/timed_messages.h"

#include "os/ticks.h"
#include "platform/font.h"
#include "platform/input.h"
#include "platform/input_background.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "platform/window_manager.h"

namespace platform {
namespace {

// Shows short messages in stacked windows and takes them down by age. TimedMessageShow claims a
// free slot, which fixes the height on the screen, and appends an entry to a ring queue;
// TimedMessagesExpire, run as a background process, removes entries from the old end. Slots and
// queue entries are claimed and released together, so a free slot means there is room in the
// queue.
struct QueueEntry {
  uint32_t start;
  int window;
  int slot;
};

struct Slot {
  bool busy;
  int y;
};

// When the queue is full, next has wrapped round to equal oldest, so emptiness is marked by oldest
// being -1 and not by the two being equal.
struct TimedMessages {
  QueueEntry queue[kTimedMessageSlots] = {};
  int oldest = -1;  // -1: the queue is empty
  int next = 0;
  Slot slots[kTimedMessageSlots] = {};
  uint32_t lifetime = kTimedMessageLifetimeMs;
  int marginX = 10;
  int marginY = 10;
  int boxHeight = 0;
  int centreX = 0;
  bool expiring = false;  // the background process is running
};

TimedMessages& State() {
  static TimedMessages state;
  return state;
}

// Takes the oldest message down; an emptied queue starts over at entry 0.
void TakeDownOldest() {
  TimedMessages& state = State();
  // Callers make sure that oldest is not -1, which would index before the array.
  QueueEntry& entry = state.queue[state.oldest];
  WindowDelete(entry.window);
  state.slots[entry.slot].busy = false;
  state.oldest = (state.oldest + 1) % kTimedMessageSlots;
  if (state.oldest == state.next) {
    state.oldest = -1;
    state.next = 0;
  }
}

}  // namespace

// Clears the state without deleting windows, so earlier messages must already be down. Screen
// bounds and font must be set first. With bottom 479 the slots start at 119 and lie 59 apart: 119,
// 178, 237, 296, 355.
void TimedMessagesInit() {
  TimedMessages& state = State();
  state = TimedMessages{};
  const int bottom = ScreenRect.bottom;
  const int margin = bottom >= 479 ? 16 : 10;
  state.marginX = margin;
  state.marginY = margin;
  state.boxHeight = TextGetHeight() + 2 * margin;
  state.centreX = ScreenRect.right / 2;
  for (int k = 0; k < kTimedMessageSlots; ++k) {
    state.slots[k] = {false, bottom / 4 + k * (bottom / 8)};
  }
}

void TimedMessagesExpire() {
  TimedMessages& state = State();
  if (state.expiring) {
    return;
  }
  state.expiring = true;
  // Entries are queued in the order shown and share one lifetime, so the first one still too young
  // ends the search.
  while (state.oldest >= 0 && ElapsedMs(state.queue[state.oldest].start) >= state.lifetime) {
    TakeDownOldest();
    if (state.oldest < 0) {
      InputRemoveBackgroundProcess(TimedMessagesExpire);
    }
  }
  state.expiring = false;
}

void TimedMessagesExit() {
  InputRemoveBackgroundProcess(TimedMessagesExpire);
  while (State().oldest >= 0) {
    TakeDownOldest();
  }
}

int TimedMessageShow(const char* text) {
  TimedMessages& state = State();
  if (text == nullptr) {
    return -1;
  }
  // The lowest free slot can differ from the queue position, which is why the entry records its
  // slot.
  int slot = 0;
  while (slot < kTimedMessageSlots && state.slots[slot].busy) {
    ++slot;
  }
  if (slot == kTimedMessageSlots) {
    return -1;
  }
  const int width = TextGetStringWidth(text) + 2 * state.marginX;
  const int window = WindowCreate(state.centreX - width / 2, state.slots[slot].y, width,
                                  state.boxHeight, kDefaultColour, kWindowStayOnTop);
  if (window == -1) {
    return -1;
  }
  WindowDrawBorder(window);
  WindowPrintText(window, text, 0, state.marginX, state.marginY,
                  WindowDefaultColour(3) | kTextShadow | kTextNoBackground);
  WindowDraw(window);
  state.slots[slot].busy = true;
  state.queue[state.next] = {os::TickMs(), window, slot};
  if (state.oldest < 0) {
    state.oldest = state.next;
  }
  state.next = (state.next + 1) % kTimedMessageSlots;
  // TimedMessagesExpire removes itself once the queue empties, so a new message has to register it
  // again.
  InputAddBackgroundProcess(TimedMessagesExpire);
  return window;
}

}  // namespace platform
