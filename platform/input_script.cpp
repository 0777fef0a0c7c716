// The input script: its reader and its feeding at each poll.
#include "platform/input_script.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "os/headless_backend.h"
#include "os/ticks.h"
#include "os/trace.h"
#include "os/whole_file.h"
#include "platform/input.h"
#include "platform/mouse_cursor.h"
#include "platform/program_entry.h"

namespace platform {
namespace {

constexpr size_t kMaxScriptBytes = 1 << 20;

// The progress of one script between polls. StartInputScript replaces it whole, so nothing carries
// over from an earlier script.
struct ScriptState {
  bool running = false;
  std::vector<InputScriptStep> steps;
  size_t next = 0;
  // Each injection hands the device the full button set, so this must outlive the step: a move
  // between a press and its release keeps the button held, which makes a drag.
  uint8_t buttonsDown = 0;
  bool waiting = false;  // a wait or trace step is timing
  uint32_t waitStartMs = 0;
  uint32_t lastStepMs = 0;
  // Handed to FindTraceLine as the place to go on from, so one trace line cannot satisfy two trace
  // steps; 0 means none matched yet.
  size_t traceFound = 0;  // kept trace lines already matched
};

ScriptState& State() {
  static ScriptState state;
  return state;
}

std::vector<std::string> Words(std::string_view line) {
  std::istringstream in{std::string(line)};
  std::vector<std::string> words;
  for (std::string word; in >> word;) {
    words.push_back(word);
  }
  return words;
}

// A whole non-negative decimal number that fits an int.
bool Number(const std::string& word, int* value) {
  // Nine digits reach at most 999999999, so atoi cannot overflow. A ten-digit number is refused
  // even where an int could hold it, and a minus sign fails the digit test below.
  if (word.empty() || word.size() > 9) {
    return false;
  }
  for (char c : word) {
    if (std::isdigit(static_cast<unsigned char>(c)) == 0) {
      return false;
    }
  }
  *value = std::atoi(word.c_str());
  return true;
}

// A digit is always read as a number: "a" gives 97, but "7" gives key code 7, not the character's
// 55. "0" is refused.
bool KeyCode(const std::string& word, int* code) {
  if (word.size() == 1 && std::isgraph(static_cast<unsigned char>(word[0])) != 0 &&
      std::isdigit(static_cast<unsigned char>(word[0])) == 0) {
    *code = static_cast<unsigned char>(word[0]);
    return true;
  }
  return Number(word, code) && *code > 0;
}

// One line as a step; the error says what is wrong with it.
bool ParseStep(std::string_view line, InputScriptStep* step, std::string* error) {
  using Kind = InputScriptStep::Kind;
  // The caller skips blank lines, so there is at least one word and words[0] exists.
  const std::vector<std::string> words = Words(line);
  const std::string& verb = words[0];
  if (verb == "key") {
    step->kind = Kind::Key;
    if (words.size() != 2 || !KeyCode(words[1], &step->code)) {
      *error = "key takes a key code: a number above 0 or one character";
      return false;
    }
    return true;
  }
  if (verb == "move") {
    step->kind = Kind::Move;
    if (words.size() != 3 || !Number(words[1], &step->x) || !Number(words[2], &step->y)) {
      *error = "move takes X Y";
      return false;
    }
    return true;
  }
  if (verb == "press" || verb == "release") {
    step->kind = verb == "press" ? Kind::Press : Kind::Release;
    if (words.size() != 4 || (words[1] != "left" && words[1] != "right") ||
        !Number(words[2], &step->x) || !Number(words[3], &step->y)) {
      *error = verb + " takes left or right, then X Y";
      return false;
    }
    step->button = words[1] == "left" ? os::kMouseLeft : os::kMouseRight;
    return true;
  }
  int ms = 0;
  if (verb == "wait") {
    step->kind = Kind::Wait;
    if (words.size() != 2 || !Number(words[1], &ms)) {
      *error = "wait takes milliseconds";
      return false;
    }
    step->ms = static_cast<uint32_t>(ms);
    return true;
  }
  if (verb == "trace") {
    step->kind = Kind::Trace;
    // The text is everything between the verb and the last word, blanks inside included.
    const size_t textStart = line.find_first_not_of(" \t", line.find("trace") + 5);
    // For "trace foo bar 500" the text starts at 6 and the last blank is at 13, which leaves "foo
    // bar".
    const size_t lastWord = line.find_last_of(" \t");
    // Words also splits at whitespace that is neither blank nor tab, so the last blank can lie
    // before the text; the comparison keeps the length below from wrapping around.
    if (words.size() < 3 || !Number(words.back(), &ms) || textStart >= lastWord) {
      *error = "trace takes a text and milliseconds";
      return false;
    }
    step->text = std::string(line.substr(textStart, lastWord - textStart));
    // Several blanks before the number would otherwise stay at the end of the text and spoil the
    // match.
    step->text.erase(step->text.find_last_not_of(" \t") + 1);
    step->ms = static_cast<uint32_t>(ms);
    return true;
  }
  *error = "no step \"" + verb + "\" (key, move, press, release, wait, trace)";
  return false;
}

// A null step means the failure belongs to no single line, and the message then carries no line
// number. Running is cleared before the exit, so a poll made on the way out returns at once.
[[noreturn]] void Fail(const InputScriptStep* step, const std::string& why) {
  const std::string where = step != nullptr ? "line " + std::to_string(step->line) + ": " : "";
  std::fprintf(stderr, "QOR2_INPUT: %s%s\n", where.c_str(), why.c_str());
  os::Trace("script-failed " + os::TraceQuoted(where + why));
  State().running = false;
  ExitProgram(kInputScriptFailedStatus);
}

// The cursor is put in place directly, a shown one hidden meanwhile so that it is drawn once
// where it lands; the buttons go to the device as a player's would.
void PlaceMouse(int x, int y, uint8_t buttons) {
  const bool shown = MouseIsHidden() == 0;
  if (shown) {
    MouseHide();
  }
  MouseSetPosition(x, y);
  if (shown) {
    MouseShow();
  }
  // The motion is zero because the position is already set; any other motion would come on top of
  // it.
  if (os::HeadlessBackend* backend = os::HeadlessBackendInUse()) {
    backend->InjectMouse(0, 0, buttons);
  }
}

// Whether the timed step (wait or trace) has used up its time; starts its time at first.
bool TimeIsUp(ScriptState& state, uint32_t ms, uint32_t now) {
  if (!state.waiting) {
    state.waiting = true;
    state.waitStartMs = now;
  }
  // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 gives
  // 32. With 0 milliseconds the time is up on the first call.
  return now - state.waitStartMs >= ms;
}

// Clearing the waiting flag lets the next timed step start its own clock; the time kept here is
// what the grace period counts from.
void StepDone(ScriptState& state, uint32_t now) {
  ++state.next;
  state.waiting = false;
  state.lastStepMs = now;
}

}  // namespace

bool ParseInputScript(std::string_view text, std::vector<InputScriptStep>* steps,
                      std::string* error) {
  steps->clear();
  int number = 0;
  while (!text.empty()) {
    ++number;
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a newline must consume all the text: npos + 1 is 0, and the loop would
    // never end.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Trailing blanks must go before ParseStep, since a trace step takes the last blank as the one
    // before its number. The carriage return covers CRLF files.
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
      line.remove_suffix(1);
    }
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == '#') {
      continue;
    }
    InputScriptStep step;
    step.line = number;
    std::string why;
    if (!ParseStep(line.substr(first), &step, &why)) {
      *error = "line " + std::to_string(number) + ": " + why;
      steps->clear();
      return false;
    }
    steps->push_back(std::move(step));
  }
  return true;
}

void StartInputScript(std::vector<InputScriptStep> steps) {
  os::WatchTrace();
  ScriptState& state = State();
  state = ScriptState{};
  state.running = true;
  state.steps = std::move(steps);
  // Without this an empty script would measure its grace period from tick 0.
  state.lastStepMs = os::TickMs();
}

// An unset or empty variable counts as success, so true does not tell the caller that a script is
// running.
bool StartInputScriptFromEnvironment(std::string* error) {
  const char* path = std::getenv("QOR2_INPUT");
  if (path == nullptr || *path == '\0') {
    return true;
  }
  const std::string prefix = std::string("QOR2_INPUT=") + path + ": ";
  if (os::HeadlessBackendInUse() == nullptr) {
    *error = prefix + "a script runs only with QOR2_BACKEND=headless";
    return false;
  }
  std::string text;
  if (!os::ReadRegularFile(path, kMaxScriptBytes, &text)) {
    *error = prefix + "the file cannot be read";
    return false;
  }
  std::vector<InputScriptStep> steps;
  std::string why;
  if (!ParseInputScript(text, &steps, &why)) {
    *error = prefix + why;
    return false;
  }
  StartInputScript(std::move(steps));
  return true;
}

void StopInputScript() { State().running = false; }

void InputScriptPoll() {
  using Kind = InputScriptStep::Kind;
  ScriptState& state = State();
  if (!state.running) {
    return;
  }
  // One reading serves the whole poll. A wait that follows another starts at the poll that ended
  // the first, so late polls add up.
  const uint32_t now = os::TickMs();
  while (state.next < state.steps.size()) {
    const InputScriptStep& step = state.steps[state.next];
    switch (step.kind) {
      case Kind::Wait:
        if (!TimeIsUp(state, step.ms, now)) {
          return;
        }
        StepDone(state, now);
        // This continues the while loop, so the next step is looked at in the same poll.
        continue;
      case Kind::Trace:
        // The search comes before the time check, so a line found at the first poll after the
        // deadline still counts.
        if (const size_t found = os::FindTraceLine(state.traceFound, step.text); found != 0) {
          state.traceFound = found;
          StepDone(state, now);
          continue;
        }
        if (TimeIsUp(state, step.ms, now)) {
          Fail(&step, "no trace line with \"" + step.text + "\" came within " +
                          std::to_string(step.ms) + " ms");
        }
        // The step is not marked done, so the next poll searches for the same text again.
        return;
      case Kind::Key:
        InputAddKey(step.code);
        break;
      case Kind::Move:
        PlaceMouse(step.x, step.y, state.buttonsDown);
        break;
      case Kind::Press:
        state.buttonsDown |= step.button;
        PlaceMouse(step.x, step.y, state.buttonsDown);
        break;
      case Kind::Release:
        state.buttonsDown &= static_cast<uint8_t>(~step.button);
        PlaceMouse(step.x, step.y, state.buttonsDown);
        break;
    }
    // Only key and mouse steps break out of the switch to here; the return holds the next step
    // back until another poll.
    StepDone(state, now);
    return;
  }
  // Reached only once every step is done, so a long wait inside the script never uses up the grace
  // period.
  if (now - state.lastStepMs >= kInputScriptGraceMs) {
    Fail(nullptr, "the program still runs " + std::to_string(kInputScriptGraceMs / 60000) +
                      " minutes after the script's last step");
  }
}

}  // namespace platform
