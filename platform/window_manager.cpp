// The window table: start and stop of the library, window creation, z-order, moves and queries.
#include "platform/window_manager.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "os/backend.h"
#include "os/display_lock.h"
#include "os/instance_lock.h"
#include "platform/buffer_draw.h"
#include "platform/button.h"
#include "platform/guarded_memory.h"
#include "platform/input.h"
#include "platform/menu.h"
#include "platform/mouse_cursor.h"
#include "platform/program_entry.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "platform/timed_messages.h"
#include "platform/color_palette.h"
#include "platform/file_database.h"
#include "platform/window_colors.h"
#include "platform/window_table.h"

namespace platform {
namespace {

// Keeps the window table that drawing and queries work from: an array in z-order with the
// background at index 0, and a map from each id to its present index. WindowSetTitle has to come
// before WindowSystemInit, which starts fonts, video, colours and input and then puts the
// background in the table. Changes to the order or to a window's place are made under the display
// lock, and any repainting follows from the new state. WindowSystemExit frees the windows before
// it stops the modules they use.
constexpr int kTitleLength = 255;
// Default colours as RGB555: window, light bevel, dark bevel, text-button text.
constexpr int kDefaultColoursRgb555[4] = {0x294A, 0x3DEF, 0x2108, 0x5294};

// lockAttempted limits the lock to one try until the title is forgotten. secondCopy remembers that
// the try failed, so that WindowSystemInit can tell this from a title that was never set.
struct TitleState {
  os::InstanceLock lock;
  bool lockAttempted = false;
  bool secondCopy = false;
  char title[kTitleLength + 1] = {};
};

TitleState& Title() {
  static TitleState state;
  return state;
}

bool IsHidden(const WindowRecord* window) { return (window->flags & kWindowHidden) != 0; }
bool StaysOnTop(const WindowRecord* window) { return (window->flags & kWindowStayOnTop) != 0; }

int IndexOf(const WindowRecord* window) {
  WindowTable& table = Table();
  for (int i = 0; i < table.count; ++i) {
    if (table.windows[i] == window) {
      return i;
    }
  }
  return -1;
}

void RebuildIdIndex() {
  WindowTable& table = Table();
  // An id without a window keeps -1, which FindWindow reads as unknown and WindowCreate as free to
  // use.
  std::fill(std::begin(table.indexOfId), std::end(table.indexOfId), -1);
  for (int i = 0; i < table.count; ++i) {
    table.indexOfId[table.windows[i]->id] = i;
  }
}

// Moves the window at `from` to `to`, shifting the ones between by one place.
void MoveInZOrder(int from, int to) {
  WindowTable& table = Table();
  WindowRecord* window = table.windows[from];
  // The ranges overlap, so the copy direction follows the shift: forward when entries move down,
  // backward when they move up. Moving index 1 to 3 turns A B C D into A C D B.
  if (from < to) {
    std::copy(table.windows + from + 1, table.windows + to + 1, table.windows + from);
  } else {
    std::copy_backward(table.windows + to, table.windows + from, table.windows + from + 1);
  }
  table.windows[to] = window;
  RebuildIdIndex();
}

// The highest index a window may take: below the run of stay-on-top windows at the top, unless
// it stays on top itself.
int HighestPlaceFor(const WindowRecord* window) {
  WindowTable& table = Table();
  int place = table.count - 1;
  if (StaysOnTop(window)) {
    return place;
  }
  // The window itself is skipped, because its present place says nothing about the others. With
  // background, A, two stay-on-top windows and a new ordinary window at index 4, place falls from
  // 4 to 2, just above A.
  for (int i = table.count - 1; i > 0; --i) {
    if (table.windows[i] == window) {
      continue;
    }
    if (!StaysOnTop(table.windows[i])) {
      break;
    }
    --place;
  }
  return place;
}

void FreeWindowRecord(WindowRecord* window) {
  // The menu bar and buttons go first, while the record that holds them is still alive. The
  // destructor is called by hand because NewRecord builds the record in MemAlloc memory.
  MenuBarFree(window);
  ButtonFreeAll(window);
  MemFree(window->pixels);
  window->~WindowRecord();
  MemFree(window);
}

WindowRecord* NewRecord() {
  void* memory = MemAlloc(sizeof(WindowRecord));
  return memory != nullptr ? new (memory) WindowRecord{} : nullptr;
}

void StopVideo() {
  WindowTable& table = Table();
  if (table.videoStop != nullptr) {
    table.videoStop();
  }
}

void SetDefaultColours() {
  WindowTable& table = Table();
  for (int i = 0; i < 4; ++i) {
    table.defaultColours[i] = ColorFromRGB555(kDefaultColoursRgb555[i]);
  }
}

void RunExitRoutine() { WindowSystemExit(); }

}  // namespace

WindowTable& Table() {
  static WindowTable table;
  return table;
}

WindowRecord* FindWindow(int id) {
  WindowTable& table = Table();
  // The range is tested before the id is used as an index, and nothing is found until started is
  // set, so callers need only test for null.
  if (!table.started || id < 0 || id >= kMaxWindows || table.indexOfId[id] < 0) {
    return nullptr;
  }
  return table.windows[table.indexOfId[id]];
}

void WindowSetTitle(const char* title) {
  if (title == nullptr) {
    return;
  }
  TitleState& state = Title();
  // Only the first title names the lock; later ones just replace the text. When the lock is not
  // acquired, the title is not kept.
  if (!state.lockAttempted) {
    state.lockAttempted = true;
    if (state.lock.Acquire(title) != os::InstanceLock::Result::Acquired) {
      state.secondCopy = true;
      return;
    }
  }
  // strncpy adds no terminator when the title fills all 255 characters, so the last byte is set
  // separately.
  std::strncpy(state.title, title, kTitleLength);
  state.title[kTitleLength] = '\0';
  os::Backend& backend = os::GetBackend();
  if (backend.HasMainWindow()) {
    backend.SetWindowTitle(state.title);
  }
}

const char* ProgramTitle() { return Title().title; }

void WindowSystemForgetTitle() {
  TitleState& state = Title();
  state.lock.Release();
  state.lockAttempted = false;
  state.secondCopy = false;
  state.title[0] = '\0';
}

int WindowSystemInit(VideoStartFunction videoStart, VideoStopFunction videoStop, int flags) {
  WindowTable& table = Table();
  ReleaseInstanceLock();
  // This test comes before the one for the lock, because a second copy does not hold the lock
  // either and would otherwise answer 10.
  if (Title().secondCopy) {
    return 9;
  }
  if (!Title().lock.Held()) {
    return 10;
  }
  if (table.started) {
    return 4;
  }
  // Ids have to start at -1, since 0 would point at the background's index.
  std::fill(std::begin(table.indexOfId), std::end(table.indexOfId), -1);
  if (DbOpenDefault() != 0) {
    return 7;
  }
  if (TextInit() != 0) {
    return 3;
  }
  // A later failing step frees the fonts again, so that the next start loads them afresh.
  struct FontsGuard {
    bool keep = false;
    ~FontsGuard() {
      if (!keep) {
        TextExit();
      }
    }
  } fonts;
  table.videoStop = videoStop;
  table.videoStart = videoStart;
  // A null start function counts as success, as does any answer other than -1 and 8.
  int video = videoStart != nullptr ? videoStart() : 0;
  if (video == -1) {
    return 1;
  }
  if (video == 8) {
    return 8;
  }
  // Two bytes per pixel: a screen of 640 by 480 needs 614400 bytes.
  const size_t screenBytes = static_cast<size_t>(ScreenRect.Width()) * ScreenRect.Height() * 2;
  if ((flags & 0x1) != 0) {
    table.screenBuffer = static_cast<uint16_t*>(MemAlloc(screenBytes));
    if (table.screenBuffer == nullptr) {
      StopVideo();
      return 2;
    }
  }
  if (WindowSystemStartColors() != 0) {
    StopVideo();
    MemFree(table.screenBuffer);
    table.screenBuffer = nullptr;
    return 2;
  }
  if (InputInit() != 0) {
    return 11;
  }
  TimedMessagesInit();
  // The record starts zeroed, which gives the background id 0, no flags and no pixel buffer. The
  // missing buffer makes the compositor paint the background colour instead.
  WindowRecord* background = NewRecord();
  if (background == nullptr) {
    InputExit();
    StopVideo();
    MemFree(table.screenBuffer);
    table.screenBuffer = nullptr;
    return 2;
  }
  background->rect = ScreenRect;
  background->width = ScreenRect.Width();
  background->height = ScreenRect.Height();
  {
    os::DisplayLock lock;
    table.windows[0] = background;
    table.count = 1;
    table.indexOfId[0] = 0;
    table.libraryFlags = flags;
    // Set once the window, the count and the index are in place, because FindWindow relies on them
    // as soon as this is true.
    table.started = true;
  }
  // No later step can fail, so the fonts now stay until WindowSystemExit.
  fonts.keep = true;
  SetDefaultColours();
  // The flag outlives a stop and restart, so the routine is registered once per process.
  static bool exitRoutineRegistered = false;
  if (!exitRoutineRegistered) {
    exitRoutineRegistered = true;
    std::atexit(RunExitRoutine);
  }
  return 0;
}

void WindowSystemExit() {
  WindowTable& table = Table();
  // shuttingDown turns away a nested call from one of the steps below, and started turns away a
  // repeated one, such as the exit routine after an explicit stop.
  if (table.shuttingDown || !table.started) {
    return;
  }
  table.shuttingDown = true;
  TimedMessagesExit();
  // Windows go from the top down, and the count shrinks under the same lock as the free, so code
  // holding the lock does not meet a freed record.
  for (int i = table.count - 1; i >= 0; --i) {
    os::DisplayLock lock;
    FreeWindowRecord(table.windows[i]);
    table.windows[i] = nullptr;
    table.count = i;
  }
  // The count is 0 by now, so this marks all ids as free.
  RebuildIdIndex();
  MemFree(table.screenBuffer);
  table.screenBuffer = nullptr;
  MemFree(table.backgroundPixels);
  table.backgroundPixels = nullptr;
  StopVideo();
  InputExit();
  RectPoolFree();
  TextExit();
  ColorExit();
  table.started = false;
  Title().lock.Release();
  table.shuttingDown = false;
}

bool WindowSystemStarted() { return Table().started; }

int32_t WindowDefaultColour(int index) {
  return index >= 0 && index < 4 ? Table().defaultColours[index] : 0;
}

int WindowCreate(int x, int y, int width, int height, int colour, int flags) {
  WindowTable& table = Table();
  if (!table.started || table.count >= kMaxWindows) {
    return -1;
  }
  // A zero or negative size is refused too: it would make an empty or wrapped buffer size.
  if (width <= 0 || height <= 0 || width > ScreenRect.Width() || height > ScreenRect.Height()) {
    return -1;
  }
  WindowRecord* window = NewRecord();
  if (window == nullptr) {
    return -1;
  }
  window->pixels = static_cast<uint16_t*>(MemAlloc(static_cast<size_t>(width) * height * 2));
  if (window->pixels == nullptr) {
    MemFree(window);
    return -1;
  }
  int id = 1;
  // Takes the lowest free id, so ids of deleted windows are used again. The search stays in range
  // because the count was found to be below kMaxWindows.
  while (table.indexOfId[id] >= 0) {
    ++id;
  }
  if ((flags & kWindowTakeLibraryFlags) != 0) {
    flags |= table.libraryFlags;
  }
  window->id = id;
  window->flags = flags;
  window->width = width;
  window->height = height;
  // Right and bottom are inclusive: a width of 100 gives right 99. The real position is set by
  // WindowMove below, which also applies the screen limits and the left-edge alignment.
  window->rect = {0, 0, width - 1, height - 1};
  window->colour = colour == kDefaultColour ? table.defaultColours[0] : colour;
  BufferFill(window->pixels, width, height, width, window->colour);
  {
    os::DisplayLock lock;
    // The window is added at the top, which shifts no other, so one index entry is enough here.
    // MoveInZOrder later puts it below the stay-on-top windows if needed.
    table.windows[table.count] = window;
    ++table.count;
    table.indexOfId[id] = table.count - 1;
  }
  // Placed while hidden, so that nothing is drawn yet.
  int32_t requestedFlags = window->flags;
  window->flags |= kWindowHidden;
  WindowMove(id, x, y);
  window->flags = requestedFlags;
  {
    os::DisplayLock lock;
    MoveInZOrder(table.count - 1, HighestPlaceFor(window));
  }
  return id;
}

int WindowDelete(int id) {
  WindowRecord* window = FindWindow(id);
  // The background cannot be deleted; index 0 has to stay occupied while the library runs.
  if (window == nullptr || id == 0) {
    return -1;
  }
  WindowTable& table = Table();
  // The rectangle and the visibility are saved now, because the record is freed before the area is
  // repainted.
  Rect covered = window->rect;
  bool wasVisible = !IsHidden(window);
  {
    os::DisplayLock lock;
    int index = IndexOf(window);
    // The windows above move down one place and the last slot is cleared. The refresh comes after
    // this, so that it shows what lay beneath.
    std::copy(table.windows + index + 1, table.windows + table.count, table.windows + index);
    --table.count;
    table.windows[table.count] = nullptr;
    RebuildIdIndex();
    FreeWindowRecord(window);
  }
  if (wasVisible) {
    RefreshScreenRect(covered);
  }
  return 0;
}

int WindowShow(int id) {
  WindowRecord* window = FindWindow(id);
  if (window == nullptr) {
    return -1;
  }
  WindowTable& table = Table();
  bool draw = IsHidden(window);
  {
    os::DisplayLock lock;
    window->flags &= ~kWindowHidden;
    int index = IndexOf(window);
    if (index != table.count - 1 && (window->flags & kWindowNeverRaise) == 0) {
      // std::max keeps a raise from ever lowering the window when its present index is already
      // above the place worked out for it.
      MoveInZOrder(index, std::max(index, HighestPlaceFor(window)));
      draw = true;
    }
  }
  // A window that was hidden is drawn even when it is not raised; otherwise it would be marked
  // shown while the screen still lacks it.
  if (draw) {
    WindowDraw(id);
  }
  return 0;
}

int WindowMove(int id, int x, int y) {
  WindowRecord* window = FindWindow(id);
  if (window == nullptr) {
    return -1;
  }
  x = std::max(x, 0);
  y = std::max(y, 0);
  bool align = (window->flags & kWindowAlignLeftEdge) != 0;
  // Adding 2 here and clearing the low two bits below rounds to the nearest multiple of 4: 5
  // becomes 7 and then 4, while 6 becomes 8. The rounding comes after the right-edge limit and
  // only goes down, so the window stays on the screen.
  if (align) {
    x += 2;
  }
  if (x + window->width - 1 > ScreenRect.right) {
    x = ScreenRect.right - window->width + 1;
  }
  if (y + window->height - 1 > ScreenRect.bottom) {
    y = ScreenRect.bottom - window->height + 1;
  }
  if (align) {
    x &= ~3;
  }
  Rect old = window->rect;
  {
    os::DisplayLock lock;
    window->rect = {x, y, x + window->width - 1, y + window->height - 1};
  }
  if (!IsHidden(window)) {
    // The window is drawn in its new place first. Repainting the old rectangle then brings back
    // whatever it has uncovered.
    WindowDraw(id);
    RefreshScreenRect(old);
  }
  return 0;
}

int WindowDrag(int id) {
  WindowRecord* window = FindWindow(id);
  if (window == nullptr) {
    return -1;
  }
  constexpr int kReleaseBits = kMouseLeftReleased | kMouseRightReleased;
  WindowShow(id);
  // Brings the button state up to date before the loop first tests it for a release.
  InputPollMouse();
  while ((MouseGetButtons() & kReleaseBits) == 0) {
    int fromX = 0, fromY = 0, toX = 0, toY = 0;
    MouseGetPosition(&fromX, &fromY);
    InputPollMouse();
    MouseGetPosition(&toX, &toY);
    Rect old = window->rect;
    // Keep the window on the screen.
    int dx = std::clamp(toX - fromX, ScreenRect.left - old.left, ScreenRect.right - old.right);
    // The step is limited to the room left: a window whose bottom is 460, on a screen ending at
    // 479, moves down by 19 at most even if the mouse moved 30.
    int dy = std::clamp(toY - fromY, ScreenRect.top - old.top, ScreenRect.bottom - old.bottom);
    if (dx == 0 && dy == 0) {
      continue;
    }
    {
      os::DisplayLock lock;
      window->rect = {old.left + dx, old.top + dy, old.right + dx, old.bottom + dy};
    }
    WindowDraw(id);
    // Only the parts of the old place that the window no longer covers are repainted: a move of 10
    // to the right leaves one strip 10 wide. The list belongs to this loop, which frees it.
    RectNode* uncovered = RectSubtract(old, window->rect);
    for (RectNode* piece = uncovered; piece != nullptr; piece = piece->next) {
      RefreshScreenRect(piece->rect);
    }
    RectListFree(uncovered);
  }
  // Alignment waits until the button is released, so that the window follows the mouse pixel by
  // pixel. WindowMove then does the rounding.
  if ((window->flags & kWindowAlignLeftEdge) != 0 && (window->rect.left & 3) != 0) {
    WindowMove(id, window->rect.left, window->rect.top);
  }
  return 0;
}

WindowRecord* WindowGetRecord(int id) { return FindWindow(id); }

uint16_t* WindowGetBuffer(int id) {
  WindowRecord* window = FindWindow(id);
  return window != nullptr ? window->pixels : nullptr;
}

int WindowGetWidth(int id) {
  WindowRecord* window = FindWindow(id);
  return window != nullptr ? window->width : -1;
}

int WindowGetHeight(int id) {
  WindowRecord* window = FindWindow(id);
  return window != nullptr ? window->height : -1;
}

// On failure the caller's rectangle is left as it was.
int WindowGetRect(int id, Rect* rect) {
  WindowRecord* window = FindWindow(id);
  if (window == nullptr) {
    return -1;
  }
  *rect = window->rect;
  return 0;
}

int WindowFindAtPoint(int x, int y) {
  WindowTable& table = Table();
  if (!table.started) {
    return 0;
  }
  // Searching from the top makes the first match the topmost one. The loop stops before index 0,
  // so a point over the background alone answers 0, as it does before the library is started.
  for (int i = table.count - 1; i > 0; --i) {
    const Rect& r = table.windows[i]->rect;
    if (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom) {
      return table.windows[i]->id;
    }
  }
  return 0;
}

int WindowCount() { return Table().started ? Table().count : 0; }

WindowRecord* WindowAtIndex(int index) {
  WindowTable& table = Table();
  return table.started && index >= 0 && index < table.count ? table.windows[index] : nullptr;
}

}  // namespace platform
