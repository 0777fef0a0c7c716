// The input recorder: records the raw keyboard bytes and mouse events of a stretch of play into
// a file and plays them back later at the recorded pace. It is stepped once per input poll; the
// keyboard driver and the mouse hand it what they receive while it records, and take what it
// replays while it plays.
//
// Recording file, big-endian, one event after another: uint32 type, uint32 time, uint32 frame,
// then for types 1 and 3 three int32 values, for type 2 one 16-bit value (the keyboard byte).
#pragma once

#include <cstdint>

#include "os/backend.h"

namespace platform {

struct DbFile;

constexpr int kVcrBufferEvents = 4096;

enum VcrEventType : uint32_t {
  kVcrSync = 1,   // cursor x, cursor y, keyboard layout: the start of a stretch of playback
  kVcrKey = 2,    // one PC keyboard byte (scan-code set 1, with its 0xE0 prefixes)
  kVcrMouse = 3,  // motion x, motion y, raw buttons (bit 0 left, bit 1 right)
};

struct VcrEvent {
  uint32_t type;
  uint32_t time;   // milliseconds since the recorder's time base
  uint32_t frame;  // the poll counter
  int32_t values[3];
};

// What a playback stops on, besides the end of its file.
constexpr int kVcrStopOnKey = 0x1;
constexpr int kVcrStopOnMouseButtons = 0x2;
constexpr int kVcrStopOnMouseMotion = 0x4;

// Why a playback stopped.
constexpr int kVcrEnded = 0;  // the file ran out, or VcrStop was called
constexpr int kVcrStoppedByKey = 1;
constexpr int kVcrStoppedByMouse = 2;

using VcrStopCallback = void (*)(int reason);

// VcrStep's answer when it has just replayed a mouse event (the poll then leaves the real mouse
// alone); else 0.
constexpr int kVcrReplayedMouse = 3;

// Starts recording into a new file: its first event is a synchronisation event with the cursor's
// position and the keyboard layout. 0, or -1 when the recorder is busy or the file cannot be made.
int VcrStartRecording(const char* name);
// Starts playing a recording back; the file must begin with a synchronisation event. 0 or -1.
int VcrStartPlayback(const char* name, int options, VcrStopCallback callback);
bool VcrRecording();
bool VcrPlaying();

int VcrStep();
// Ends recording (writing what is buffered) or playback (restoring the keyboard layout and
// telling the stop callback); always resets the keyboard. 1.
int VcrStop();
// Writes the buffered events; 1 when all were written (the buffer is then empty), else 0 with the
// unwritten ones kept.
int VcrFlush();

// 1, or 0 on a failed read or write or an event the recorder refuses: a type outside 1 to 3, a
// keyboard layout outside 0 to 4, a keyboard value above 255, a position or motion beyond 65536.
int VcrWriteEvent(const VcrEvent& event, DbFile* file);
int VcrReadEvent(VcrEvent* event, DbFile* file);

// From the keyboard driver: a byte it was fed (recorded while recording); and whether a real key
// is to be ignored because a playback runs (which the key stops with kVcrStopOnKey).
void VcrRecordKeyByte(uint8_t byte);
bool VcrIgnoresRealKey();
// From the mouse: motion or a change of the buttons (recorded while recording); and the real
// device sample, which during a playback stops it (with its options) or is replaced by no motion
// and the previous buttons.
void VcrRecordMouse(int dx, int dy, int buttons);
void VcrFilterRealMouse(os::MouseSample* sample, int previousButtons);

}  // namespace platform
