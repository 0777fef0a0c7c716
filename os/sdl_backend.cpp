// SDL2 window, renderer and streaming texture for the 16-bit screen.
#include "os/sdl_backend.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "os/display_lock.h"
#include "os/sdl_key_codes.h"

namespace os {
namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// The largest whole scale of the 640x480 screen that fits the desktop with room to spare.
int WindowScale() {
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
    return 1;
  }
  int scale = 1;
  while (kScreenWidth * (scale + 1) <= mode.w * 9 / 10 &&
         kScreenHeight * (scale + 1) <= mode.h * 9 / 10) {
    ++scale;
  }
  return scale;
}

// SDL falls back to a video driver that shows nothing when it finds no display; the game would
// then run unseen and never end. Such a driver is used only when it is asked for.
bool ShowsAWindow(const char* driver) {
  for (const char* displayLess : {"offscreen", "dummy", "evdev"}) {
    if (driver == nullptr || std::strcmp(driver, displayLess) == 0) {
      return false;
    }
  }
  return true;
}

// SDL_VIDEODRIVER in the environment, or the same hint set by the program (tests).
bool VideoDriverChosenOnPurpose() {
  const char* chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return chosen != nullptr && *chosen != '\0';
}

void SayHowToRunWithoutADisplay() {
  std::fprintf(stderr, "QOR2_BACKEND=headless runs the game without a display.\n");
}

Uint32 MessageBoxFlags(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Error:
      return SDL_MESSAGEBOX_ERROR;
    case MessageIcon::Warning:
      return SDL_MESSAGEBOX_WARNING;
    case MessageIcon::Information:
    case MessageIcon::Question:
      return SDL_MESSAGEBOX_INFORMATION;
  }
  return SDL_MESSAGEBOX_INFORMATION;
}

}  // namespace

SdlBackend::~SdlBackend() {
  CloseDisplay();
  if (window_ != nullptr) {
    SDL_DestroyWindow(window_);
  }
  if (videoStarted_) {
    SDL_Quit();
  }
}

bool SdlBackend::CreateMainWindow(const std::string& title) {
  if (window_ != nullptr) {
    return true;
  }
  if (!videoStarted_) {
    // SDL turns SIGTERM and SIGINT into a quit only where nothing handles them yet: a program
    // that installed its own (os/process.h) keeps them.
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
      SayHowToRunWithoutADisplay();
      return false;
    }
    if (!ShowsAWindow(SDL_GetCurrentVideoDriver()) && !VideoDriverChosenOnPurpose()) {
      std::fprintf(stderr, "No display was found to show the game's window on.\n");
      SayHowToRunWithoutADisplay();
      SDL_Quit();
      return false;
    }
    videoStarted_ = true;
    mainThread_ = std::this_thread::get_id();
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  const char* mode = std::getenv("QOR2_WINDOW");
  int scale = 1;
  if (mode != nullptr && std::strcmp(mode, "fullscreen") == 0) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  } else {
    scale = WindowScale();
  }
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kScreenWidth * scale, kScreenHeight * scale, flags);
  if (window_ == nullptr) {
    std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    return false;
  }
  return true;
}

void SdlBackend::SetWindowTitle(const std::string& title) {
  if (window_ != nullptr) {
    SDL_SetWindowTitle(window_, title.c_str());
  }
}

bool SdlBackend::OpenDisplay(int width, int height, int bitsPerPixel, PixelFormat* format) {
  if (window_ == nullptr || bitsPerPixel != 16 || width <= 0 || height <= 0) {
    return false;
  }
  CloseDisplay();
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr) {
    std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    return false;
  }
  SDL_RenderSetLogicalSize(renderer_, width, height);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                               width, height);
  if (texture_ == nullptr) {
    std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    CloseDisplay();
    return false;
  }
  {
    DisplayLock lock;
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<size_t>(width) * height, 0);
  }
  *format = kPixelFormat565;
  dirty_ = true;
  return true;
}

void SdlBackend::CloseDisplay() {
  {
    DisplayLock lock;
    pixels_.clear();
    width_ = 0;
    height_ = 0;
  }
  if (texture_ != nullptr) {
    SDL_DestroyTexture(texture_);
    texture_ = nullptr;
  }
  if (renderer_ != nullptr) {
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
  }
}

uint16_t* SdlBackend::Framebuffer(int* pitchPixels) {
  if (pixels_.empty()) {
    return nullptr;
  }
  *pitchPixels = width_;
  return pixels_.data();
}

void SdlBackend::MarkDirty(const ScreenArea&) {
  dirty_ = true;
  constexpr uint32_t kFrameMs = 16;
  if (std::this_thread::get_id() == mainThread_ && SDL_GetTicks() - lastFrameMs_ >= kFrameMs) {
    Present();
  }
}

void SdlBackend::Present() {
  if (dirty_.exchange(false)) {
    ShowFrame();
  }
}

void SdlBackend::ShowFrame() {
  if (texture_ == nullptr) {
    return;
  }
  {
    DisplayLock lock;
    SDL_UpdateTexture(texture_, nullptr, pixels_.data(), width_ * 2);
  }
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
  lastFrameMs_ = SDL_GetTicks();
}

void SdlBackend::PumpEvents() {
  if (!videoStarted_) {
    return;
  }
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    TakeEvent(event);
  }
  UpdateMouseMode();
}

void SdlBackend::TakeEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      events_.push_back({WindowEventType::Quit, {}});
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          focused_ = true;
          events_.push_back({WindowEventType::Activate, {}});
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          focused_ = false;
          // As a device taken away would read: no button is down any more.
          SetMouseButton(kMouseLeft, false);
          SetMouseButton(kMouseRight, false);
          events_.push_back({WindowEventType::Deactivate, {}});
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          events_.push_back({WindowEventType::Expose, {0, 0, width_ - 1, height_ - 1}});
          dirty_ = true;
          break;
        case SDL_WINDOWEVENT_LEAVE:
          pointerInWindow_ = false;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          dirty_ = true;  // the texture holds the whole screen: showing it again is enough
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // The library repeats held keys itself, on its own clock.
      if (event.key.repeat == 0) {
        uint8_t code = DeviceKeyFromSdlScancode(event.key.keysym.scancode);
        if (code != 0) {
          AddKeyEvent({code, event.type == SDL_KEYDOWN});
        }
      }
      break;
    case SDL_MOUSEMOTION:
      AddMouseMotion(event.motion.xrel, event.motion.yrel);
      // The renderer has put the position into display pixels already.
      pointerInWindow_ = true;
      pointerX_ = event.motion.x;
      pointerY_ = event.motion.y;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT || event.button.button == SDL_BUTTON_RIGHT) {
        SetMouseButton(event.button.button == SDL_BUTTON_LEFT ? kMouseLeft : kMouseRight,
                       event.type == SDL_MOUSEBUTTONDOWN);
      }
      break;
    default:
      break;
  }
}

// The mouse is held in the window (relative mode) while the library owns it: acquired, the
// window focused and no system cursor asked for, such as over a message box.
void SdlBackend::UpdateMouseMode() {
  bool wanted = focused_ && !systemCursorVisible_ && MouseAcquired();
  if (wanted != relativeMouse_) {
    relativeMouse_ = wanted;
    SDL_SetRelativeMouseMode(wanted ? SDL_TRUE : SDL_FALSE);
  }
}

uint8_t SdlBackend::LockKeys() {
  if (!videoStarted_) {
    return 0;
  }
  SDL_Keymod mods = SDL_GetModState();
  return static_cast<uint8_t>(((mods & KMOD_CAPS) != 0 ? kLockCaps : 0) |
                              ((mods & KMOD_NUM) != 0 ? kLockNum : 0) |
                              ((mods & KMOD_SCROLL) != 0 ? kLockScroll : 0));
}

bool SdlBackend::NextWindowEvent(WindowEvent* event) {
  if (events_.empty()) {
    return false;
  }
  *event = events_.front();
  events_.pop_front();
  return true;
}

void SdlBackend::WaitForEvents(uint32_t timeoutMs) {
  if (videoStarted_ && events_.empty()) {
    SDL_WaitEventTimeout(nullptr, static_cast<int>(timeoutMs));
  }
}

bool SdlBackend::PointerPosition(int32_t* x, int32_t* y) {
  if (!pointerInWindow_ || relativeMouse_ || !systemCursorVisible_ || pointerX_ < 0 ||
      pointerY_ < 0 || pointerX_ >= width_ || pointerY_ >= height_) {
    return false;
  }
  *x = pointerX_;
  *y = pointerY_;
  return true;
}

void SdlBackend::SetSystemCursorVisible(bool visible) {
  if (!videoStarted_ || visible == systemCursorVisible_) {
    return;
  }
  systemCursorVisible_ = visible;
  UpdateMouseMode();
  SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

MessageAnswer SdlBackend::ShowMessageBox(const std::string& caption, const std::string& text,
                                         MessageIcon icon, MessageButtons buttons,
                                         MessageDefault defaultButton,
                                         const MessageButtonWords& words) {
  TraceMessageBox(caption, text);
  // The box needs the system's own pointer.
  if (relativeMouse_) {
    relativeMouse_ = false;
    SDL_SetRelativeMouseMode(SDL_FALSE);
  }
  const std::vector<MessageBoxButton> choices = MessageBoxButtonsOf(buttons, defaultButton, words);
  std::vector<SDL_MessageBoxButtonData> data;
  MessageAnswer onEscape = MessageAnswer::Ok;
  for (size_t i = 0; i < choices.size(); ++i) {
    const MessageBoxButton& choice = choices[i];
    Uint32 flags = (choice.enterPresses ? Uint32{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT} : 0u) |
                   (choice.escapePresses ? Uint32{SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT} : 0u);
    data.push_back({flags, static_cast<int>(i), choice.text.c_str()});
    if (choice.escapePresses) {
      onEscape = choice.answer;
    }
  }
  SDL_MessageBoxData box = {};
  box.flags = MessageBoxFlags(icon);
  box.window = window_;
  box.title = caption.c_str();
  box.message = text.c_str();
  box.numbuttons = static_cast<int>(data.size());
  box.buttons = data.data();
  int pressed = -1;
  if (SDL_ShowMessageBox(&box, &pressed) != 0) {
    // No way to show a box (no display at all): say it on the terminal instead, and take the
    // preselected answer, as Enter would.
    WriteMessageToTerminal(caption, text);
    return PreselectedAnswer(buttons, defaultButton);
  }
  // Closing the box without a button (-1) counts as Escape.
  return pressed >= 0 && static_cast<size_t>(pressed) < choices.size() ? choices[pressed].answer
                                                                       : onEscape;
}

int SdlBackend::DotsPerInch() {
  float horizontal = 0;
  const int display = window_ != nullptr ? SDL_GetWindowDisplayIndex(window_) : 0;
  if (display < 0 || SDL_GetDisplayDPI(display, nullptr, &horizontal, nullptr) != 0 ||
      horizontal <= 0) {
    return Backend::DotsPerInch();
  }
  return static_cast<int>(horizontal + 0.5f);
}

}  // namespace os
