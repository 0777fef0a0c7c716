// Input from a script, so that the whole program can run unattended on the headless backend
// (QOR2_INPUT=FILE). One step a line, fed as the program polls for input (GetInput):
//   key CODE                 queues a key code: a number (13 Enter, 27 Escape, ...) or one
//                            character, as if typed
//   move X Y                 puts the cursor's hot spot at (X, Y)
//   press left|right X Y     moves there, then the button goes down
//   release left|right X Y   moves there, then the button comes up
//   wait MS                  the next step comes MS milliseconds later
//   trace TEXT MS            waits until a trace line (os/trace.h) containing TEXT is written
//                            after the line the previous trace step found; after MS
//                            milliseconds without one the run fails
// Blank lines and lines beginning with # are skipped. A key or mouse step is fed at most one a
// poll; a wait or a trace step that is done lets the next step follow in the same poll. A run
// that fails, or that still polls ten minutes after its last step, ends with
// kInputScriptFailedStatus and a line on stderr. Times are on the tick counter, so with
// QOR2_CLOCK=virtual they are virtual milliseconds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

constexpr int kInputScriptFailedStatus = 99;
// How long a run may go on after its last step.
constexpr uint32_t kInputScriptGraceMs = 10 * 60 * 1000;

struct InputScriptStep {
  enum class Kind { Key, Move, Press, Release, Wait, Trace };
  Kind kind = Kind::Key;
  int line = 0;  // in the script, from 1
  int code = 0;  // Key
  int x = 0;     // Move, Press, Release
  int y = 0;
  uint8_t button = 0;  // Press, Release: os::kMouseLeft or os::kMouseRight
  uint32_t ms = 0;     // Wait, Trace
  std::string text;    // Trace
};

// Reads a script; false with `error` ("line N: ...") at the first line that is no step.
bool ParseInputScript(std::string_view text, std::vector<InputScriptStep>* steps,
                      std::string* error);

// Feeds the steps from the next poll on; the trace is watched from now.
void StartInputScript(std::vector<InputScriptStep> steps);
// Reads and starts the script that QOR2_INPUT names, if any. False with `error` when the file
// cannot be read, is no script, or the backend in use is not the headless one.
bool StartInputScriptFromEnvironment(std::string* error);
void StopInputScript();

// GetInput's part: feeds what is due. Ends the program when the script failed or ran out long
// ago.
void InputScriptPoll();

}  // namespace platform
