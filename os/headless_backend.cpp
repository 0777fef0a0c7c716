// The in-memory backend.
#include "os/headless_backend.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "os/ticks.h"

namespace os {
namespace {

// Stands in for a screen, a window and a user, all in memory. Pixels live in a vector that
// Framebuffer hands out and WritePpm saves as an image, in a format fixed at construction. Window
// events come from a queue, and flags make chosen open and acquire calls fail. Message boxes are
// recorded and answered at once: from a script if one is set, else from a fixed answer, else by
// the preselected button. A script gives up one answer per question, and the process ends when a
// question finds it empty.
PixelFormat FormatFromEnvironment() {
  const char* pixels = std::getenv("QOR2_HEADLESS_PIXELS");
  return pixels != nullptr && std::strcmp(pixels, "555") == 0 ? kPixelFormat555 : kPixelFormat565;
}

// Expands one channel of a pixel to 8 bits.
uint8_t Channel(uint16_t pixel, uint16_t mask) {
  // A zero mask has no set bit, so the shift loop below would never end.
  if (mask == 0) {
    return 0;
  }
  int shift = 0;
  while (((mask >> shift) & 1) == 0) {
    ++shift;
  }
  uint32_t max = mask >> shift;
  uint32_t value = (pixel & mask) >> shift;
  // Scales so that a full channel becomes 255. With mask 0xF800 the shift is 11 and max is 31, so
  // a value of 16 becomes 16 * 255 / 31 = 131.
  return static_cast<uint8_t>(value * 255 / max);
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
    text.remove_prefix(1);
  }
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
    text.remove_suffix(1);
  }
  return text;
}

// Only `a` is folded to lower case, so `b` must already be lower case.
bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) {
      return false;
    }
  }
  return true;
}

}  // namespace

// Blank text is a valid empty list. "yes, No" gives Yes and No, while "yes," fails because the
// part after the comma is an empty word. One unknown word discards the whole list.
bool ParseMessageAnswers(std::string_view text, std::vector<MessageAnswer>* answers) {
  answers->clear();
  if (TrimBlanks(text).empty()) {
    return true;
  }
  static constexpr struct {
    const char* word;
    MessageAnswer answer;
  } kWords[] = {{"yes", MessageAnswer::Yes},
                {"no", MessageAnswer::No},
                {"ok", MessageAnswer::Ok},
                {"cancel", MessageAnswer::Cancel}};
  while (true) {
    size_t comma = text.find(',');
    // Without a comma the count is npos, and substr then takes all that is left.
    std::string_view word = TrimBlanks(text.substr(0, comma));
    bool known = false;
    for (const auto& entry : kWords) {
      if (SameWord(word, entry.word)) {
        answers->push_back(entry.answer);
        known = true;
      }
    }
    if (!known) {
      answers->clear();
      return false;
    }
    if (comma == std::string_view::npos) {
      return true;
    }
    text.remove_prefix(comma + 1);
  }
}

// Yes and Ok are interchangeable, as are No and Cancel, so one script fits boxes of different
// kinds: Ok on a YesNo box becomes Yes. A box with Ok alone turns every answer into Ok.
MessageAnswer FitAnswerToButtons(MessageAnswer answer, MessageButtons buttons) {
  bool first = answer == MessageAnswer::Yes || answer == MessageAnswer::Ok;
  switch (buttons) {
    case MessageButtons::Ok:
      return MessageAnswer::Ok;
    case MessageButtons::OkCancel:
      return first ? MessageAnswer::Ok : MessageAnswer::Cancel;
    case MessageButtons::YesNo:
      return first ? MessageAnswer::Yes : MessageAnswer::No;
  }
  return MessageAnswer::Ok;
}

HeadlessBackend::HeadlessBackend() : format_(FormatFromEnvironment()) {
  const char* script = std::getenv("QOR2_MESSAGE_ANSWERS");
  if (script == nullptr) {
    return;
  }
  // A variable that is set but blank still switches scripting on, with no answers, so the first
  // question ends the process.
  std::vector<MessageAnswer> answers;
  if (!ParseMessageAnswers(script, &answers)) {
    std::fprintf(stderr, "QOR2_MESSAGE_ANSWERS=%s: the answers are yes, no, ok and cancel\n",
                 script);
    std::exit(kNoScriptedAnswerStatus);
  }
  SetScriptedAnswers(std::move(answers));
}

// Reads neither environment variable, so the format is the caller's and no script is set.
HeadlessBackend::HeadlessBackend(PixelFormat format) : format_(format) {}

bool HeadlessBackend::CreateMainWindow(const std::string& title) {
  if (failCreateWindow_) {
    return false;
  }
  hasWindow_ = true;
  title_ = title;
  return true;
}

bool HeadlessBackend::OpenDisplay(int width, int height, int bitsPerPixel, PixelFormat* format) {
  // pixels_ holds 16-bit values, so no other depth is accepted.
  if (failOpenDisplay_ || bitsPerPixel != 16 || width <= 0 || height <= 0) {
    return false;
  }
  width_ = width;
  height_ = height;
  // Clears the picture to zero and may move the storage, so a pointer from an earlier Framebuffer
  // call must not be used after this.
  pixels_.assign(static_cast<size_t>(width) * height, 0);
  *format = format_;
  return true;
}

void HeadlessBackend::CloseDisplay() {
  pixels_.clear();
  width_ = 0;
  height_ = 0;
}

// Null while no display is open, and the pitch is then left unset. Rows have no padding, so the
// pitch equals the width.
uint16_t* HeadlessBackend::Framebuffer(int* pitchPixels) {
  if (pixels_.empty()) {
    return nullptr;
  }
  *pitchPixels = width_;
  return pixels_.data();
}

void HeadlessBackend::MarkDirty(const ScreenArea& area) { dirty_.push_back(area); }

bool HeadlessBackend::NextWindowEvent(WindowEvent* event) {
  if (events_.empty()) {
    return false;
  }
  *event = events_.front();
  events_.pop_front();
  return true;
}

void HeadlessBackend::WaitForEvents(uint32_t timeoutMs) {
  // A hook replaces the wait altogether, even with events queued. Without one, a queued event
  // makes the call return at once.
  if (waitHook_) {
    waitHook_();
  } else if (events_.empty()) {
    SleepMs(timeoutMs);
  }
}

// The flag is tested first, so a forced failure never reaches the base class. The three calls
// after this work the same way.
bool HeadlessBackend::KeyboardOpen() {
  return !failKeyboardOpen_ && InputDeviceBackend::KeyboardOpen();
}

bool HeadlessBackend::KeyboardAcquire() {
  return !failKeyboardAcquire_ && InputDeviceBackend::KeyboardAcquire();
}

bool HeadlessBackend::MouseOpen() { return !failMouseOpen_ && InputDeviceBackend::MouseOpen(); }

bool HeadlessBackend::MouseAcquire() {
  return !failMouseAcquire_ && InputDeviceBackend::MouseAcquire();
}

bool HeadlessBackend::PointerPosition(int32_t* x, int32_t* y) {
  // A negative coordinate counts as no position; the outputs are then left untouched.
  if (!systemCursorVisible_ || pointerX_ < 0 || pointerY_ < 0) {
    return false;
  }
  *x = pointerX_;
  *y = pointerY_;
  return true;
}

// `buttons` is the full state after the move, not a change: passing kMouseLeft alone presses the
// left button and releases the right.
void HeadlessBackend::InjectMouse(int32_t dx, int32_t dy, uint8_t buttons) {
  AddMouseMotion(dx, dy);
  SetMouseButton(kMouseLeft, (buttons & kMouseLeft) != 0);
  SetMouseButton(kMouseRight, (buttons & kMouseRight) != 0);
}

MessageAnswer HeadlessBackend::ShowMessageBox(const std::string& caption, const std::string& text,
                                              MessageIcon icon, MessageButtons buttons,
                                              MessageDefault defaultButton,
                                              const MessageButtonWords& words) {
  std::vector<std::string> buttonTexts;
  for (const MessageBoxButton& button : MessageBoxButtonsOf(buttons, defaultButton, words)) {
    buttonTexts.push_back(button.text);
  }
  // The message is recorded and printed before an answer is sought, because NextScriptedAnswer may
  // end the process.
  messages_.push_back({caption, text, icon, buttons, defaultButton, std::move(buttonTexts)});
  WriteMessageToTerminal(caption, text);  // the only place a display-less run can show it
  TraceMessageBox(caption, text);
  MessageAnswer answer = scripted_ ? NextScriptedAnswer("the message \"" + caption + "\"")
                                   : answer_.value_or(PreselectedAnswer(buttons, defaultButton));
  return FitAnswerToButtons(answer, buttons);
}

// False leaves the decision to the wait hook. With neither script nor hook the call still goes on
// to NextScriptedAnswer, which exits if script_ is empty instead of waiting for a user.
bool HeadlessBackend::ScriptedAnswer(MessageAnswer* answer) {
  if (!scripted_ && waitHook_) {
    return false;  // the test plays the user
  }
  *answer = NextScriptedAnswer("a waiting window");
  return true;
}

// Replaces any answers still unused. An empty list also turns scripting on.
void HeadlessBackend::SetScriptedAnswers(std::vector<MessageAnswer> answers) {
  scripted_ = true;
  script_.assign(answers.begin(), answers.end());
}

MessageAnswer HeadlessBackend::NextScriptedAnswer(const std::string& waiter) {
  if (script_.empty()) {
    std::fprintf(stderr, "headless: no scripted answer is left for %s\n", waiter.c_str());
    std::exit(kNoScriptedAnswerStatus);
  }
  MessageAnswer answer = script_.front();
  script_.pop_front();
  return answer;
}

bool HeadlessBackend::WritePpm(const std::string& path) const {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    return false;
  }
  std::fprintf(file, "P6\n%d %d\n255\n", width_, height_);
  std::vector<uint8_t> row(static_cast<size_t>(width_) * 3);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      uint16_t pixel = Pixel(x, y);
      row[x * 3] = Channel(pixel, format_.red);
      row[x * 3 + 1] = Channel(pixel, format_.green);
      row[x * 3 + 2] = Channel(pixel, format_.blue);
    }
    std::fwrite(row.data(), 1, row.size(), file);
  }
  // Buffered rows may reach the disk only at the close, so its result is what reports a late write
  // failure.
  return std::fclose(file) == 0;
}

// Null when the backend in use is of another kind, so callers must test the result.
HeadlessBackend* HeadlessBackendInUse() { return dynamic_cast<HeadlessBackend*>(&GetBackend()); }

}  // namespace os
