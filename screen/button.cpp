// Button.
#include "screen/button.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "platform/button.h"
#include "platform/text.h"
#include "platform/window_manager.h"
#include "screen/shadowed_text.h"
#include "screen/sprite.h"
#include "sound/sound_manager.h"

namespace screen {
namespace {

// Keeps a button's four face images and connects them to one library button on a window. Faces are
// loaded, merged and captioned first; Register then hands their pixels to the library and decides
// between queued codes and callbacks. With callbacks, a click comes back through OnPress and
// OnRelease to the handlers. The enabled state chooses which faces the library gets, and a missing
// disabled face is replaced by the normal one whenever its pixels are asked for.
const uint16_t* PixelsOf(const std::unique_ptr<ImageBuffer>& face) {
  return face != nullptr ? face->pixels() : nullptr;
}

// `user` is the `this` that Register passed, so the button must stay alive while it is registered.
void OnPress(int /*id*/, int code, void* user) { static_cast<Button*>(user)->HandlePress(code); }
void OnRelease(int /*id*/, int code, void* user) { static_cast<Button*>(user)->HandleRelease(code); }

}  // namespace

CaptionStyles DefaultCaptionStyles() {
  const FixedColours& c = ScreenColours();
  return {c.blueTones, c.gold, c.grayGreen, c.grayGreen};
}

Button::Button(int x, int y, int width, int height) : x_(x), y_(y), width_(width), height_(height) {}

Button::Button(SpriteFaces faces, int x, int y)
    : x_(0), y_(0), width_(0), height_(0), up_(ImageBuffer::FromSprite(faces.up, x, y)) {
  // Without an up sprite the size stays 0 x 0 and the down sprite is not loaded; GrabWindow
  // refuses such a size.
  if (up_ != nullptr) {
    x_ = up_->x();
    y_ = up_->y();
    width_ = up_->width();
    height_ = up_->height();
    // Comes after x_ and y_ are taken from the up face, because SpriteFace places the sprite at
    // them.
    down_ = SpriteFace(faces.down);
  }
}

Button::~Button() {
  // This body runs before the members are destroyed, so the library button is gone before the face
  // pixels are freed.
  if (buttonId_ > 0) {
    platform::ButtonDelete(buttonId_);
  }
}

const uint16_t* Button::UpPixels() const { return PixelsOf(up_); }
const uint16_t* Button::DownPixels() const { return PixelsOf(down_); }
const uint16_t* Button::DisabledUpPixels() const {
  return disabledUp_ != nullptr ? disabledUp_->pixels() : UpPixels();
}
const uint16_t* Button::DisabledDownPixels() const {
  return disabledDown_ != nullptr ? disabledDown_->pixels() : DownPixels();
}

std::unique_ptr<ImageBuffer> Button::SpriteFace(int spriteId) const {
  return ImageBuffer::FromSprite(spriteId, x_, y_);
}

void Button::SetDownImage(int spriteId) { down_ = SpriteFace(spriteId); }
void Button::SetDisabledUpImage(int spriteId) { disabledUp_ = SpriteFace(spriteId); }
void Button::SetDisabledDownImage(int spriteId) { disabledDown_ = SpriteFace(spriteId); }

void Button::SetDisabledUpFromPicture(const uint8_t* picture, size_t size) {
  disabledUp_ = ImageBuffer::FromRleImage(picture, size, x_, y_, width_, height_);
}

void Button::CopyUpImage(const uint16_t* pixels) {
  up_ = std::make_unique<ImageBuffer>(x_, y_, width_, height_);
  // `pixels` must hold at least width x height values in unbroken rows; the count is worked out in
  // size_t.
  std::copy_n(pixels, static_cast<size_t>(up_->width()) * up_->height(), up_->pixels());
}

void Button::CopyDownImage(const uint16_t* pixels) {
  down_ = std::make_unique<ImageBuffer>(x_, y_, width_, height_);
  std::copy_n(pixels, static_cast<size_t>(down_->width()) * down_->height(), down_->pixels());
}

void Button::SetDisabledFromBackground(const WindowRect& area) {
  disabledUp_ = std::make_unique<ImageBuffer>(x_, y_, width_, height_);
  // Must come before the copy below, or the disabled-down face would miss the background.
  disabledUp_->Grab(area);
  disabledDown_ = std::make_unique<ImageBuffer>(*disabledUp_);
}

// The blank faces exist, so DisabledUpPixels and DisabledDownPixels stop falling back to the
// normal faces.
void Button::SetBlankDisabledImages() {
  disabledUp_ = std::make_unique<ImageBuffer>(x_, y_, width_, height_);
  disabledDown_ = std::make_unique<ImageBuffer>(x_, y_, width_, height_);
}

std::unique_ptr<ImageBuffer> Button::GrabWindow(int windowId) const {
  uint16_t* pixels = platform::WindowGetBuffer(windowId);
  const int width = platform::WindowGetWidth(windowId);
  const int height = platform::WindowGetHeight(windowId);
  // Touching the far edge is allowed: in a window 640 wide, x 600 with width 40 fits, while x 601
  // gives null.
  if (pixels == nullptr || x_ < 0 || y_ < 0 || width_ <= 0 || height_ <= 0 || x_ + width_ > width ||
      y_ + height_ > height) {
    return nullptr;
  }
  auto image = std::make_unique<ImageBuffer>(x_, y_, width_, height_);
  image->Grab(WindowRect{0, 0, width, height, static_cast<int16_t>(width), windowId, pixels});
  return image;
}

void Button::MergeWithBackground(int windowId) {
  const std::unique_ptr<ImageBuffer> background = GrabWindow(windowId);
  if (background == nullptr) {
    return;
  }
  // Walks the addresses of the owning pointers so that the members themselves are replaced. Each
  // face starts from its own copy of the background, and a missing face stays missing, which keeps
  // the fallback for disabled faces working.
  for (std::unique_ptr<ImageBuffer>* face : {&up_, &down_, &disabledUp_, &disabledDown_}) {
    if (*face != nullptr) {
      auto merged = std::make_unique<ImageBuffer>(*background);
      merged->CopyFrom(**face, true);
      *face = std::move(merged);
    }
  }
}

std::unique_ptr<WindowRect> Button::FaceTarget(ImageBuffer* face) {
  if (face == nullptr) {
    return nullptr;
  }
  // Right and bottom are inclusive while the pitch is the full width: a face 40 wide gets right 39
  // and pitch 40. The target only borrows the pixels, so it must not outlive the face.
  return std::make_unique<WindowRect>(WindowRect{0, 0, face->width() - 1, face->height() - 1,
                                                 static_cast<int16_t>(face->width()), -1, face->pixels()});
}

// The order must match CaptionStyles, since CaptionFaces pairs the two by index.
std::array<ImageBuffer*, 4> Button::Faces() {
  return {up_.get(), down_.get(), disabledUp_.get(), disabledDown_.get()};
}

// The disabled faces are not drawn on; one without an image of its own shows the icon through the
// fallback to the normal face.
void Button::DrawIcon(int spriteId, int x, int y) {
  if (const std::unique_ptr<WindowRect> face = FaceTarget(up_.get())) {
    DrawSpriteResource(spriteId, x, y, true, face.get());
  }
  if (const std::unique_ptr<WindowRect> face = FaceTarget(down_.get())) {
    DrawSpriteResource(spriteId, x, y + 1, true, face.get());
  }
}

void Button::CaptionFaces(const CaptionStyles& styles,
                          const std::function<void(const WindowRect&, int, const ColourStyle&)>& draw) {
  const std::array<ImageBuffer*, 4> faces = Faces();
  for (size_t i = 0; i < faces.size(); ++i) {
    if (const std::unique_ptr<WindowRect> face = FaceTarget(faces[i])) {
      // Indices 1 and 3 are the down and disabled-down faces in the order of Faces.
      const bool downFace = i == 1 || i == 3;
      draw(*face, downFace ? 1 : 0, styles[i]);
    }
  }
}

void Button::SetCaption(const char* text, int dx, int dy, const CaptionStyles& styles) {
  // The margins come off the right and bottom only, so the centre moves by half of them: width 100
  // with dx 10 centres at 45, and with dx -10 at 55.
  SetCaption(text, Rect{0, 0, width_ - dx, height_ - dy}, styles);
}

void Button::SetCaption(const char* text, const Rect& area, const CaptionStyles& styles) {
  // Uses the current font, so select it before the call. An area from 0 with height 20 and a font
  // height of 10 gives top 5, and 6 on the down faces.
  const int top = area.top + (area.Height() - platform::TextGetHeight()) / 2;
  CaptionFaces(styles, [&](const WindowRect& face, int lower, const ColourStyle& style) {
    DrawShadowedText(face, text, area.left, top + lower, area.Width(), true, style);
  });
}

void Button::SetCaptionAt(const char* text, int x, bool endAt, const CaptionStyles& styles) {
  // With `endAt`, x 90 and a text 30 wide start at 60, leaving width_ - 60 for the drawing.
  const int left = endAt ? x - platform::TextGetStringWidth(text) : x;
  const int top = (height_ - platform::TextGetHeight()) / 2;
  CaptionFaces(styles, [&](const WindowRect& face, int lower, const ColourStyle& style) {
    DrawShadowedText(face, text, left, top + lower, width_ - left, false, style);
  });
}

void Button::SetWrappedCaption(const char* text, int dx, int dy, const CaptionStyles& styles) {
  CaptionFaces(styles, [&](const WindowRect& face, int lower, const ColourStyle& style) {
    DrawShadowedWrappedText(face, text, 0, lower, width_ - dx, height_ - dy, true, style);
  });
}

// Only stores the callback. Register looks at whether any callback exists, so the first one must
// be set before it.
void Button::SetPressCallback(PressCallback callback, int code) {
  pressCallback_ = std::move(callback);
  pressCode_ = code;
}

void Button::SetReleaseCallback(ReleaseCallback callback, int code) {
  releaseCallback_ = std::move(callback);
  releaseCode_ = code;
}

bool Button::Register(int windowId) {
  // The library takes one size for both images, so a down face of another size is laid unkeyed
  // over a grab of the button's size. When the grab fails, down_ is left as it was.
  if (down_ != nullptr && (down_->width() != width_ || down_->height() != height_)) {
    std::unique_ptr<ImageBuffer> fitted = GrabWindow(windowId);
    if (fitted == nullptr) {
      return false;
    }
    fitted->CopyFrom(*down_, false);
    down_ = std::move(fitted);
  }
  // One callback is enough to turn both codes off: with only a press callback, the release code is
  // not queued either.
  const bool callbacks = pressCallback_ || releaseCallback_;
  // Makes the disabled bit agree with enabled_, whatever SetFlags stored.
  flags_ = enabled_ ? flags_ & ~platform::kButtonDisabled : flags_ | platform::kButtonDisabled;
  const int id = platform::ButtonCreate(windowId, x_, y_, width_, height_, -1, -1,
                                        callbacks ? -1 : pressCode_, callbacks ? -1 : releaseCode_,
                                        enabled_ ? UpPixels() : DisabledUpPixels(),
                                        enabled_ ? DownPixels() : DisabledDownPixels(), nullptr, flags_);
  if (id <= 0) {
    return false;
  }
  platform::ButtonSetDisabledImages(id, DisabledUpPixels(), DisabledDownPixels(), nullptr);
  if (callbacks) {
    platform::ButtonSetCallbacks(id, nullptr, nullptr, OnPress, OnRelease, this);
  }
  // Set only on success. Unregister before registering again, since a new id replaces the one that
  // would be deleted later.
  buttonId_ = id;
  windowId_ = windowId;
  return true;
}

void Button::Unregister() {
  if (buttonId_ > 0) {
    platform::ButtonDelete(buttonId_);
    // Keeps the destructor or a second call from deleting the same id again.
    buttonId_ = 0;
  }
}

int16_t Button::HandlePress(int key) {
  if (!pressed_) {
    pressed_ = true;
    PlayPressSound();
  }
  return pressCallback_ ? pressCallback_(key, pressCode_) : 0;
}

void Button::HandleRelease(int key) {
  // Cleared before the callback, which therefore already sees the button as released.
  pressed_ = false;
  if (releaseCallback_) {
    releaseCallback_(key, releaseCode_);
  }
}

void Button::SetEnabled(bool enable, bool redraw) {
  if (enable == enabled_) {
    return;
  }
  enabled_ = enable;
  flags_ ^= platform::kButtonDisabled;
  // While unregistered only the state changes; Register applies it later.
  if (buttonId_ <= 0) {
    return;
  }
  if (enable) {
    platform::ButtonEnable(buttonId_);
    platform::ButtonSetImages(buttonId_, UpPixels(), DownPixels(), nullptr, redraw);
  } else {
    platform::ButtonSetImages(buttonId_, DisabledUpPixels(), DisabledDownPixels(), nullptr, true);
    platform::ButtonSetDisabledImages(buttonId_, DisabledUpPixels(), DisabledDownPixels(), nullptr);
    platform::ButtonDisable(buttonId_);
  }
}

void Button::Disable(bool redraw) {
  if (!enabled_) {
    return;
  }
  enabled_ = false;
  flags_ |= platform::kButtonDisabled;
  if (buttonId_ <= 0) {
    return;
  }
  // The disabled pixels replace the normal images either way; `redraw` decides on drawing and on
  // the separate disabled images.
  platform::ButtonSetImages(buttonId_, DisabledUpPixels(), DisabledDownPixels(), nullptr, redraw);
  if (redraw) {
    platform::ButtonSetDisabledImages(buttonId_, DisabledUpPixels(), DisabledDownPixels(), nullptr);
  }
  platform::ButtonDisable(buttonId_);
}

void Button::SetToggle(bool state) {
  if (buttonId_ > 0) {
    platform::ButtonSetState(buttonId_, state, false);
    // HandlePress stays silent while this is true, until HandleRelease clears it.
    pressed_ = state;
  }
}

void Button::PlayPressSound() const {
  if (pressSound_ != -1) {
    sound::GlobalSoundManager().PlayInterfaceSound(pressSound_);
  }
}

}  // namespace screen
