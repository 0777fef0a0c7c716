// A button of the game's windows: it owns its four faces (up, down and the two disabled ones),
// registers one library button on a window, and either queues key codes or calls its callbacks
// when it is pressed and released, playing its press sound once per press.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "screen/image_buffer.h"
#include "screen/rect.h"
#include "screen/screen_color.h"
#include "screen/window_rect.h"

namespace screen {

// The caption styles of the four faces, in the order up, down, disabled-up, disabled-down.
using CaptionStyles = std::array<ColourStyle, 4>;
// Blue up, gold down, gray-green disabled (the fixed colours must be set up).
CaptionStyles DefaultCaptionStyles();

// The sprite resources of a button's up and down faces.
struct SpriteFaces {
  int up;
  int down;
};

class Button {
 public:
  // Called with the key and the button's press (or release) code. The press callback's answer
  // goes back to whoever handles the press; nothing reads it in this game.
  using PressCallback = std::function<int16_t(int key, int code)>;
  using ReleaseCallback = std::function<void(int key, int code)>;

  // A button without faces, codes, callbacks or sound.
  Button(int x, int y, int width, int height);
  // Faces from two sprite resources: the button takes its place and size from the up face (a
  // position with kUseHotSpot is the sprite's hot spot), the down face goes to the same place.
  // A missing up sprite leaves the button empty, and it cannot be registered.
  Button(SpriteFaces faces, int x, int y);
  virtual ~Button();  // deletes the library button when registered

  Button(const Button&) = delete;
  Button& operator=(const Button&) = delete;

  // {x, y, x + width, y + height}.
  Rect GetBounds() const { return {x_, y_, x_ + width_, y_ + height_}; }

  // The faces' pixels, null where a face is missing; a missing disabled face gives the normal
  // one of the same role.
  const uint16_t* UpPixels() const;
  const uint16_t* DownPixels() const;
  const uint16_t* DisabledUpPixels() const;
  const uint16_t* DisabledDownPixels() const;

  // Each replaces one face with a sprite resource placed at the button's position.
  void SetDownImage(int spriteId);
  void SetDisabledUpImage(int spriteId);
  void SetDisabledDownImage(int spriteId);
  // The disabled-up face becomes the button's rectangle cut out of a run-length picture (the
  // whole block as read).
  void SetDisabledUpFromPicture(const uint8_t* picture, size_t size);
  // Each replaces one face with a copy of width x height pixels (pitch width).
  void CopyUpImage(const uint16_t* pixels);
  void CopyDownImage(const uint16_t* pixels);
  // Both disabled faces become copies of what the drawing area shows under the button, so that a
  // disabled button shows the background.
  void SetDisabledFromBackground(const WindowRect& area);
  // Both disabled faces become faces of colour 0.
  void SetBlankDisabledImages();
  // Each face becomes the window's pixels under the button with the old face laid over them,
  // leaving out the old face's first pixel's colour. Nothing when the button does not lie inside
  // the window.
  void MergeWithBackground(int windowId);

  // Draws sprite resource `spriteId` keyed into the up face at (x, y) and into the down face one
  // pixel lower.
  void DrawIcon(int spriteId, int x, int y);
  // Draws a one-line shadowed caption in the current font into each face, in that face's style:
  // centred across the area (0, 0, width - dx, height - dy), its top at (area height - font
  // height) / 2, the down faces one pixel lower.
  void SetCaption(const char* text, int dx, int dy, const CaptionStyles& styles);
  void SetCaption(const char* text, const Rect& area, const CaptionStyles& styles);
  // A one-line caption drawn into each face in its style from column x (with `endAt`, ending at
  // column x), centred in the button's height, the down faces one pixel lower.
  void SetCaptionAt(const char* text, int x, bool endAt, const CaptionStyles& styles);
  // The same, wrapped into the area and centred in its height.
  void SetWrappedCaption(const char* text, int dx, int dy, const CaptionStyles& styles);

  void SetCodes(int pressCode, int releaseCode) {
    pressCode_ = pressCode;
    releaseCode_ = releaseCode;
  }
  void SetPressCallback(PressCallback callback, int code = -1);
  void SetReleaseCallback(ReleaseCallback callback, int code = -1);
  void SetPressSound(int soundId) { pressSound_ = soundId; }
  // Library button flags (the disabled bit follows the enabled state).
  void SetFlags(int32_t flags) { flags_ = flags; }

  // Registers the library button on the window: a down face of another size is first rebuilt at
  // the button's size over the window's pixels; the faces shown follow the enabled state. With
  // callbacks, the library calls them through this button and queues no code (its codes are
  // -1); otherwise it queues the press and release codes. False when the library refuses the
  // button (outside the window, no up face, no such window).
  bool Register(int windowId);

  // Deletes the library button, so that the button takes no more clicks; its faces and callbacks
  // stay (a callback that closes the button's menu is still running).
  void Unregister();
  // The library's callbacks land here. The press plays the press sound when the button was not
  // pressed already, so a press repeated without a release is heard once.
  int16_t HandlePress(int key);
  void HandleRelease(int key);

  // Enables or disables; the library is told only while registered. Disabling always redraws.
  void SetEnabled(bool enable, bool redraw);
  // Disables unless disabled already; the disabled faces go to the library only with `redraw`.
  void Disable(bool redraw);
  // Sets a toggle's state without the mouse, queuing no code.
  void SetToggle(bool state);
  void PlayPressSound() const;

  bool enabled() const { return enabled_; }
  bool pressed() const { return pressed_; }
  int id() const { return buttonId_; }
  int windowId() const { return windowId_; }
  int x() const { return x_; }
  int y() const { return y_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  // A drawing target over a face's pixels, or none for a missing face.
  static std::unique_ptr<WindowRect> FaceTarget(ImageBuffer* face);
  std::array<ImageBuffer*, 4> Faces();
  // The window's pixels under the button, or null when the button does not lie inside it.
  std::unique_ptr<ImageBuffer> GrabWindow(int windowId) const;
  std::unique_ptr<ImageBuffer> SpriteFace(int spriteId) const;
  void CaptionFaces(const CaptionStyles& styles,
                    const std::function<void(const WindowRect& face, int lower, const ColourStyle& style)>& draw);

  int buttonId_ = 0;  // library button; 0 while not registered
  int x_;
  int y_;
  int width_;
  int height_;
  std::unique_ptr<ImageBuffer> up_;
  std::unique_ptr<ImageBuffer> down_;
  std::unique_ptr<ImageBuffer> disabledUp_;
  std::unique_ptr<ImageBuffer> disabledDown_;
  int pressCode_ = -1;
  int releaseCode_ = -1;
  int32_t flags_ = 0;
  bool enabled_ = true;
  PressCallback pressCallback_;
  ReleaseCallback releaseCallback_;
  int windowId_ = -1;
  int pressSound_ = -1;
  bool pressed_ = false;
};

}  // namespace screen
