// The scripted input of tests.
#include "tests/support/input_script.h"

#include <utility>

#include "os/headless_backend.h"
#include "platform/input.h"
#include "platform/input_background.h"
#include "platform/keyboard.h"
#include "platform/mouse_cursor.h"

namespace testing_support {
namespace {

// Plays a list of input steps through a platform background process. StartInputScript replaces the
// one shared script, which also resets its counters, and registers TakeStep; each call then
// performs one step: action first, then key, then mouse. StopInputScript only unregisters
// TakeStep, so the overrun count and the done state can still be read afterwards.
struct Script {
  std::vector<InputStep> steps;
  size_t next = 0;
  int overruns = 0;
};

Script& State() {
  static Script script;
  return script;
}

void TakeStep() {
  Script& script = State();
  os::HeadlessBackend* backend = os::HeadlessBackendInUse();
  if (script.next >= script.steps.size()) {
    ++script.overruns;
    platform::InputAddKey(platform::kKeyEscape);
    if (backend != nullptr) {
      backend->InjectMouse(0, 0, 0);
    }
    return;
  }
  // The step is copied and `next` moved on before the action runs, so an action may start another
  // script without pulling this step away.
  const InputStep step = script.steps[script.next++];
  if (step.action) {
    step.action();
  }
  if (step.key != -1) {
    platform::InputAddKey(step.key);
  }
  int dx = 0, dy = 0;
  if (step.x != -1) {
    int x = 0, y = 0;
    platform::MouseGetPosition(&x, &y);
    // The backend takes motion, not a place: with the cursor at 100 and step.x 130, dx is 30.
    dx = step.x - x;
    dy = step.y - y;
  }
  if (backend != nullptr) {
    backend->InjectMouse(dx, dy, step.buttons);
  }
}

}  // namespace

std::vector<InputStep> KeySteps(std::initializer_list<int> keys) {
  std::vector<InputStep> steps;
  for (int key : keys) {
    steps.push_back({key});
  }
  return steps;
}

void StartInputScript(std::vector<InputStep> steps) {
  State() = Script{std::move(steps)};
  platform::InputAddBackgroundProcess(TakeStep);
}

void StopInputScript() { platform::InputRemoveBackgroundProcess(TakeStep); }

int InputScriptOverruns() { return State().overruns; }

bool InputScriptDone() { return State().next >= State().steps.size(); }

}  // namespace testing_support
