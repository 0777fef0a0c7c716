// The screen's pixel format and the fixed colours.
#include "screen/screen_color.h"

#include "platform/blit_rle_sprite.h"
#include "platform/screen.h"

namespace screen {
namespace {

// Derives the pixel layout from the screen's channel masks and keeps it, with the ready-made
// colours, in one shared state. SetupHiColorFormat fills that state and passes the same masks to
// the sprite blitters; the two reference getters then just read it. Until setup has run they
// return zero masks and zero colours. ScreenColor bypasses the state and asks the screen for its
// masks on each call.
struct ColourState {
  HiColorFormat format;
  FixedColours colours{};
};

// Built on the first call and kept until the program ends, so references into it stay valid and a
// repeated setup changes what they show.
ColourState& State() {
  static ColourState state;
  return state;
}

core::PixelMasks ScreenMasks() {
  core::PixelMasks masks{};
  platform::ScreenGetPixelMasks(&masks.red, &masks.green, &masks.blue);
  return masks;
}

}  // namespace

uint16_t HiColorFormat::Convert(uint8_t r, uint8_t g, uint8_t b) const {
  return core::ConvertColor(r, g, b, masks);
}

HiColorFormat MakeHiColorFormat(core::PixelMasks masks) {
  HiColorFormat format;
  format.masks = masks;
  const uint16_t r = masks.red;
  const uint16_t g = masks.green;
  const uint16_t b = masks.blue;
  // ANDing a mask with itself shifted right drops its top bit, where a neighbouring channel's
  // lowest bit would land after halving. In 565, 0xF800 gives 0x7800, 0x07E0 gives 0x03E0 and
  // 0x001F gives 0x000F, together 0x7BEF.
  format.halfMask = static_cast<uint16_t>((((r >> 1) & r) | ((g >> 1) & g) | ((b >> 1) & b)) & 0x7FFF);
  return format;
}

void SetupHiColorFormat() {
  ColourState& state = State();
  // Must come first: the blitter masks and every Convert below read this format through f.
  state.format = MakeHiColorFormat(ScreenMasks());
  const HiColorFormat& f = state.format;
  // The alpha and shadow blitters work channel by channel in the screen's own format.
  platform::SpriteBlitState& blit = platform::GetSpriteBlitState();
  blit.redMask = f.masks.red;
  blit.greenMask = f.masks.green;
  blit.blueMask = f.masks.blue;
  blit.halfMask = f.halfMask;
  auto style = [&f](uint8_t r1, uint8_t g1, uint8_t b1, uint8_t r2, uint8_t g2, uint8_t b2, uint8_t r3,
                    uint8_t g3, uint8_t b3) {
    return ColourStyle{f.Convert(r1, g1, b1), f.Convert(r2, g2, b2), f.Convert(r3, g3, b3)};
  };
  FixedColours& c = state.colours;
  c.black = f.Convert(0, 0, 0);
  c.white = f.Convert(255, 255, 255);
  c.red = f.Convert(255, 0, 0);
  c.green = f.Convert(0, 255, 0);
  c.darkGreen = f.Convert(0, 64, 0);
  c.blue = f.Convert(0, 0, 255);
  c.yellow = f.Convert(255, 255, 0);
  c.cyanWhite = f.Convert(128, 255, 255);
  // In 565 this is 0xF800 | 0x0400 = 0xFC00.
  c.orange = f.Convert(255, 128, 0);
  c.purple = f.Convert(128, 0, 128);
  c.gray = f.Convert(128, 128, 128);
  c.magenta = f.Convert(255, 0, 255);
  c.listText = f.Convert(240, 220, 190);
  c.darkBrown = f.Convert(50, 45, 35);
  c.rust = f.Convert(206, 34, 0);
  c.moss = f.Convert(51, 97, 8);
  c.mustard = f.Convert(186, 186, 23);
  c.ochre = f.Convert(224, 141, 24);
  c.sky = f.Convert(87, 158, 205);
  c.deepBlue = f.Convert(59, 82, 174);
  // Triples go light, middle, dark, matching ColourStyle's field order.
  c.gold = style(233, 197, 64, 218, 154, 10, 90, 49, 10);
  c.grayGreen = style(48, 48, 48, 74, 82, 64, 56, 61, 48);
  c.blueTones = style(0, 146, 210, 10, 90, 146, 33, 18, 10);
  c.sea = style(51, 255, 160, 77, 204, 204, 51, 20, 84);
  c.amber = style(255, 171, 0, 186, 122, 87, 84, 64, 43);
  // Indexed by team number, so the order matters; the last entry, white, is the neutral team's.
  c.team = {f.Convert(255, 0, 0),     f.Convert(0, 212, 0),     f.Convert(0, 112, 255),
            f.Convert(160, 160, 160), f.Convert(160, 160, 0),   f.Convert(255, 0, 255),
            f.Convert(255, 255, 255)};
}

const HiColorFormat& CurrentHiColorFormat() { return State().format; }

const FixedColours& ScreenColours() { return State().colours; }

uint16_t ScreenColor(uint8_t red, uint8_t green, uint8_t blue) {
  return core::ConvertColor(red, green, blue, ScreenMasks());
}

}  // namespace screen
