// ScreenColor.
#include "screen/screen_color.h"

#include "core/resource_colors.h"
#include "platform/screen.h"

namespace screen {

uint16_t ScreenColor(uint8_t red, uint8_t green, uint8_t blue) {
  core::PixelMasks masks{};
  platform::ScreenGetPixelMasks(&masks.red, &masks.green, &masks.blue);
  return core::ConvertColor(red, green, blue, masks);
}

}  // namespace screen
