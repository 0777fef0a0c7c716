// Scripted input for tests on the headless backend: every pass of GetInput takes the next step
// of a script, through a background process that runs before the mouse is read. Loops that read
// input until they see an answer (menus, the pause) can so be driven from start to end.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace testing_support {

struct InputStep {
  int key = -1;  // queued as if typed, unless -1
  int x = -1;    // with y: the cursor's hot spot moves there (as mouse motion), unless x is -1
  int y = -1;
  uint8_t buttons = 0;          // the mouse buttons down from this step on (bit 0 left, 1 right)
  std::function<void()> action;  // run at this step, when set
};

// Steps that only queue keys.
std::vector<InputStep> KeySteps(std::initializer_list<int> keys);

// Runs the script from the next GetInput on. Past its end every pass queues Escape, so that a
// loop the script did not finish still ends; Overruns() counts those passes.
void StartInputScript(std::vector<InputStep> steps);
void StopInputScript();
int InputScriptOverruns();
bool InputScriptDone();

}  // namespace testing_support
