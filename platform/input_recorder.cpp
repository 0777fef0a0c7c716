// The input recorder: its file, the recording and the paced playback.
#include "platform/input_recorder.h"

#include <algorithm>

#include "os/ticks.h"
#include "platform/file_database.h"
#include "platform/guarded_memory.h"
#include "platform/keyboard.h"
#include "platform/keyboard_layouts.h"
#include "platform/mouse_cursor.h"

namespace platform {
namespace {

enum class Mode { Recording, Playing, Stopped };

// A replayed event whose time is further than this from the playback's clock moves the clock.
constexpr uint32_t kRebaseSlackMs = 5;
// A damaged or odd recording can ask a single poll to wait for ages: no poll waits longer.
constexpr uint32_t kMaxPollWaitMs = 1000;
constexpr int32_t kMaxPosition = 65536;
constexpr int kLayoutCount = 5;

struct Recorder {
  Mode mode = Mode::Stopped;
  VcrEvent* events = nullptr;  // kVcrBufferEvents, library memory
  int count = 0;               // recording: buffered; playback: loaded
  int next = 0;                // playback: the next event to replay
  bool fileEnded = false;      // playback: nothing more can be read
  DbFile* file = nullptr;
  uint32_t polls = 0;
  uint32_t timeBase = 0;
  uint32_t elapsed = 0;  // recording: the time of the events of this poll
  VcrEvent last = {};    // playback: the last replayed event
  int savedLayout = 0;
  int options = 0;
  int stopReason = kVcrEnded;
  VcrStopCallback stopCallback = nullptr;
};

Recorder& State() {
  static Recorder recorder;
  return recorder;
}

// Milliseconds on the recorder's clock. Unsigned, so that a time base moved ahead of the tick
// counter by a replayed event still reads right once the counter passes it.
uint32_t Elapsed(const Recorder& recorder) { return os::TickMs() - recorder.timeBase; }

bool InRange(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

// Whether the values are ones the recorder can replay safely.
bool Replayable(const VcrEvent& event) {
  switch (event.type) {
    case kVcrSync:
      return InRange(event.values[0], -kMaxPosition, kMaxPosition) &&
             InRange(event.values[1], -kMaxPosition, kMaxPosition) &&
             InRange(event.values[2], 0, kLayoutCount - 1);
    case kVcrKey:
      return InRange(event.values[0], 0, 255);
    case kVcrMouse:
      return InRange(event.values[0], -kMaxPosition, kMaxPosition) &&
             InRange(event.values[1], -kMaxPosition, kMaxPosition);
    default:
      return false;
  }
}

bool StartBuffer(Recorder& recorder, DbFile* file) {
  recorder.events = static_cast<VcrEvent*>(MemAlloc(sizeof(VcrEvent) * kVcrBufferEvents));
  if (recorder.events == nullptr) {
    DbFileClose(file);
    return false;
  }
  recorder.file = file;
  recorder.count = 0;
  recorder.next = 0;
  recorder.fileEnded = false;
  recorder.polls = 0;
  recorder.timeBase = os::TickMs();
  recorder.elapsed = 0;
  recorder.last = {};
  recorder.stopReason = kVcrEnded;
  return true;
}

void Append(const VcrEvent& event) {
  Recorder& recorder = State();
  if (recorder.mode != Mode::Recording) {
    return;
  }
  // Several bytes may come in one poll: a full buffer is written out first, and an event that
  // still finds no room is dropped.
  if (recorder.count == kVcrBufferEvents && VcrFlush() == 0) {
    return;
  }
  recorder.events[recorder.count++] = event;
}

void FreeBuffer(Recorder& recorder) {
  DbFileClose(recorder.file);
  recorder.file = nullptr;
  MemFree(recorder.events);
  recorder.events = nullptr;
  recorder.count = 0;
  recorder.next = 0;
}

// Loads the next events; false when none could be read.
bool Load(Recorder& recorder) {
  recorder.count = 0;
  recorder.next = 0;
  while (!recorder.fileEnded && recorder.count < kVcrBufferEvents) {
    if (VcrReadEvent(&recorder.events[recorder.count], recorder.file) == 0) {
      // A damaged event ends the recording: what follows it cannot be trusted.
      recorder.fileEnded = true;
      break;
    }
    ++recorder.count;
  }
  return recorder.count > 0;
}

// Waits until this poll is due: the poll's share of the way between the last replayed event and
// the next one, on the playback's clock.
void Pace(const Recorder& recorder, const VcrEvent& next) {
  const VcrEvent& last = recorder.last;
  if (next.frame <= last.frame || next.time <= last.time) {
    return;
  }
  const uint64_t span = next.frame - last.frame;
  const uint64_t done = std::min<uint64_t>(recorder.polls >= last.frame ? recorder.polls - last.frame : 0, span);
  const uint32_t due = last.time + static_cast<uint32_t>(uint64_t{next.time - last.time} * done / span);
  for (uint32_t waited = 0; Elapsed(recorder) < due && waited < kMaxPollWaitMs; ++waited) {
    os::SleepMs(1);
  }
}

// A synchronisation event: the player's own input is let go, the keyboard takes the recorded
// layout, the cursor the recorded place, and the clock and poll count start again.
void Synchronise(Recorder& recorder, const VcrEvent& event) {
  recorder.mode = Mode::Stopped;
  KeyboardSetLayout(event.values[2]);
  while ((MouseGetButtons() & (kMouseLeftPressed | kMouseRightPressed | kMouseLeftHeld |
                               kMouseRightHeld)) != 0) {
    os::SleepMs(1);
    MouseUpdate();
  }
  recorder.mode = Mode::Playing;
  MouseHide();
  MouseSetPosition(event.values[0], event.values[1]);
  MouseShow();
  KeyboardReset();
  recorder.timeBase = os::TickMs();
  recorder.polls = 0;
}

int StepPlayback(Recorder& recorder) {
  if (recorder.next == recorder.count && !Load(recorder)) {
    VcrStop();
    return 0;
  }
  Pace(recorder, recorder.events[recorder.next]);
  ++recorder.polls;
  int answer = 0;
  while (recorder.mode == Mode::Playing && recorder.next < recorder.count &&
         recorder.events[recorder.next].frame <= recorder.polls) {
    const VcrEvent event = recorder.events[recorder.next++];
    const uint32_t elapsed = Elapsed(recorder);
    if ((elapsed > event.time ? elapsed - event.time : event.time - elapsed) > kRebaseSlackMs) {
      recorder.timeBase = os::TickMs() - event.time;
    }
    if (event.type == kVcrSync) {
      Synchronise(recorder, event);
    } else if (event.type == kVcrKey) {
      KeyboardFeedByte(static_cast<uint8_t>(event.values[0]));
    } else {
      MouseApply(event.values[0], event.values[1], event.values[2]);
      answer = kVcrReplayedMouse;
    }
    recorder.last = event;
  }
  return answer;
}

}  // namespace

int VcrWriteEvent(const VcrEvent& event, DbFile* file) {
  if (!Replayable(event) || DbWriteInt32(file, static_cast<int32_t>(event.type)) != 0 ||
      DbWriteInt32(file, static_cast<int32_t>(event.time)) != 0 ||
      DbWriteInt32(file, static_cast<int32_t>(event.frame)) != 0) {
    return 0;
  }
  if (event.type == kVcrKey) {
    return DbWriteInt16(file, event.values[0]) == 0 ? 1 : 0;
  }
  return DbWriteInt32s(file, event.values, 3) == 0 ? 1 : 0;
}

int VcrReadEvent(VcrEvent* event, DbFile* file) {
  int32_t header[3];
  if (DbReadInt32s(file, header, 3) != 0) {
    return 0;
  }
  VcrEvent read = {static_cast<uint32_t>(header[0]), static_cast<uint32_t>(header[1]),
                   static_cast<uint32_t>(header[2]), {0, 0, 0}};
  if (read.type == kVcrKey) {
    int16_t byte = 0;
    if (DbReadInt16(file, &byte) != 0) {
      return 0;
    }
    read.values[0] = static_cast<uint16_t>(byte);
  } else if ((read.type != kVcrSync && read.type != kVcrMouse) ||
             DbReadInt32s(file, read.values, 3) != 0) {
    return 0;
  }
  if (!Replayable(read)) {
    return 0;
  }
  *event = read;
  return 1;
}

int VcrStartRecording(const char* name) {
  Recorder& recorder = State();
  if (recorder.mode != Mode::Stopped || name == nullptr) {
    return -1;
  }
  DbFile* file = DbOpen(name, "wb");
  if (file == nullptr || !StartBuffer(recorder, file)) {
    return -1;
  }
  recorder.mode = Mode::Recording;
  int x = 0, y = 0;
  MouseGetPosition(&x, &y);
  Append({kVcrSync, 0, 0, {x, y, KeyboardGetLayout()}});
  return 0;
}

int VcrStartPlayback(const char* name, int options, VcrStopCallback callback) {
  Recorder& recorder = State();
  if (recorder.mode != Mode::Stopped || name == nullptr) {
    return -1;
  }
  DbFile* file = DbOpen(name, "rb");
  if (file == nullptr || !StartBuffer(recorder, file)) {
    return -1;
  }
  if (VcrReadEvent(&recorder.events[0], file) == 0 || recorder.events[0].type != kVcrSync) {
    FreeBuffer(recorder);
    return -1;
  }
  recorder.count = 1;
  recorder.options = options;
  recorder.stopCallback = callback;
  recorder.savedLayout = KeyboardGetLayout();
  recorder.mode = Mode::Playing;
  return 0;
}

bool VcrRecording() { return State().mode == Mode::Recording; }
bool VcrPlaying() { return State().mode == Mode::Playing; }

int VcrStep() {
  Recorder& recorder = State();
  if (recorder.mode == Mode::Recording) {
    ++recorder.polls;
    recorder.elapsed = Elapsed(recorder);
    if (recorder.count >= kVcrBufferEvents - 1) {
      VcrFlush();
    }
    return 0;
  }
  return recorder.mode == Mode::Playing ? StepPlayback(recorder) : 0;
}

int VcrStop() {
  Recorder& recorder = State();
  const Mode was = recorder.mode;
  recorder.mode = Mode::Stopped;
  if (was == Mode::Recording) {
    VcrFlush();
    FreeBuffer(recorder);
  } else if (was == Mode::Playing) {
    FreeBuffer(recorder);
    KeyboardSetLayout(recorder.savedLayout);
    if (recorder.stopCallback != nullptr) {
      recorder.stopCallback(recorder.stopReason);
    }
  }
  KeyboardReset();
  return 1;
}

int VcrFlush() {
  Recorder& recorder = State();
  if (recorder.events == nullptr || recorder.file == nullptr) {
    return 0;
  }
  int written = 0;
  while (written < recorder.count && VcrWriteEvent(recorder.events[written], recorder.file) != 0) {
    ++written;
  }
  std::copy(recorder.events + written, recorder.events + recorder.count, recorder.events);
  recorder.count -= written;
  return recorder.count == 0 ? 1 : 0;
}

void VcrRecordKeyByte(uint8_t byte) {
  const Recorder& recorder = State();
  Append({kVcrKey, recorder.elapsed, recorder.polls, {byte, 0, 0}});
}

bool VcrIgnoresRealKey() {
  Recorder& recorder = State();
  if (recorder.mode != Mode::Playing) {
    return false;
  }
  if ((recorder.options & kVcrStopOnKey) != 0) {
    recorder.stopReason = kVcrStoppedByKey;
    VcrStop();
  }
  return true;
}

void VcrRecordMouse(int dx, int dy, int buttons) {
  const Recorder& recorder = State();
  Append({kVcrMouse, recorder.elapsed, recorder.polls,
          {std::clamp(dx, -kMaxPosition, kMaxPosition), std::clamp(dy, -kMaxPosition, kMaxPosition),
           buttons}});
}

void VcrFilterRealMouse(os::MouseSample* sample, int previousButtons) {
  Recorder& recorder = State();
  if (recorder.mode != Mode::Playing) {
    return;
  }
  const bool moved = sample->dx != 0 || sample->dy != 0;
  const bool clicked = sample->buttons != previousButtons;
  if ((moved && (recorder.options & kVcrStopOnMouseMotion) != 0) ||
      (clicked && (recorder.options & kVcrStopOnMouseButtons) != 0)) {
    recorder.stopReason = kVcrStoppedByMouse;
    VcrStop();
    return;
  }
  *sample = {0, 0, static_cast<uint8_t>(previousButtons)};
}

}  // namespace platform
