// The dialogs' shared look.
#include "screen/messages/dialog_frame.h"

#include <cstddef>
#include <utility>

#include "core/resources.h"
#include "platform/buffer_draw.h"
#include "platform/text.h"
#include "screen/mouse_cursors.h"
#include "screen/screen_color.h"
#include "screen/screen_layout.h"

namespace screen {
namespace {

// The darkened area, 277 x 181 from (17, 11), and its black outline to (294, 192).
constexpr Rect kDarkArea{17, 11, 294, 192};

}  // namespace

SpriteSize SpriteResourceSize(int id) {
  const core::ResourcePicture* sprite = core::GetResourcePicture(id);
  return sprite != nullptr ? SpriteSize{sprite->width, sprite->height} : SpriteSize{};
}

std::unique_ptr<Window> OpenDialogWindow(bool wholeScreen) {
  auto window = std::make_unique<Window>(kDialogBackground,
                                         wholeScreen ? kWholeScreenElement : kMapViewElement);
  if (!window->Open(false)) {
    return nullptr;
  }
  // Set only once the window is open, so a failed opening leaves the pointer as it was.
  SetMouseCursor(HANDPTR);
  WindowRect context;
  window->GetContext(&context);
  const TargetSize room = WritableSize(context);
  const uint16_t half = CurrentHiColorFormat().halfMask;
  for (int y = kDarkArea.top; y < kDarkArea.bottom && y < room.height; ++y) {
    uint16_t* row = context.pixels + static_cast<ptrdiff_t>(y) * context.pitch;
    for (int x = kDarkArea.left; x < kDarkArea.right && x < room.width; ++x) {
      // Shifting the whole pixel halves all three channels at once, but each channel's lowest bit
      // slides into its neighbour, and the mask clears those bits. In a 5-6-5 layout, white 0xFFFF
      // becomes 0x7FFF and then 0x7BEF.
      row[x] = static_cast<uint16_t>((row[x] >> 1) & half);
    }
  }
  // The outline uses column 294 and row 192 themselves, hence the strict comparisons. In a smaller
  // window it is left out entirely, whereas the darkening above is merely clipped.
  if (kDarkArea.right < room.width && kDarkArea.bottom < room.height) {
    platform::BufferDrawRect(context.pixels, context.pitch, kDarkArea.left, kDarkArea.top,
                             kDarkArea.right, kDarkArea.bottom, ScreenColours().black);
  }
  return window;
}

std::unique_ptr<Button> MakeDialogButton(const Window& window, int x, int y, const char* caption,
                                         int pressCode, int releaseCode, int sound) {
  auto button = std::make_unique<Button>(kDialogButtonFaces, x, y);
  // This changes the current text font and does not restore it, so callers must set their own font
  // again before they measure or draw text.
  platform::TextSetFont(kDialogCaptionFont);
  button->SetCaption(caption, 0, 0, DefaultCaptionStyles());
  button->SetCodes(pressCode, releaseCode);
  button->SetPressSound(sound);
  // A button that cannot be registered is destroyed here, so callers have to allow for null.
  if (!button->Register(window.id())) {
    return nullptr;
  }
  return button;
}

uint16_t DialogTextColour() { return ScreenColours().listText; }

}  // namespace screen
