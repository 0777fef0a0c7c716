// The scaled and clipped run-length sprite blitters (opaque, alpha-blended and shadow), drawing
// one frame of a frame set into the drawing target.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Inputs of the sprite blitters, filled by the sprite placement just before each call.
//
// Steps are 16.16 source pixels per destination pixel and carry a bias:
// ((source size << 16) - 65536) / (destination size - 1) + 8. Source position A maps to
// destination position floor(A * 65536 / step) + 1, which for a step of 1.0 plus the bias is A.
//
// The destination side (offset, left cut, visible width, rows) is the caller's clipping and
// bounds every write. The source side is checked against the frame and the data as it is walked:
// a damaged frame draws only what lies in its data and frame width.
struct SpriteBlitState {
  const uint8_t* pictureBase = nullptr;  // start of the frame set resource
  size_t pictureSize = 0;                // bytes from pictureBase (also the alpha plane's size)
  const uint8_t* rowOffsets = nullptr;   // the frame's row offsets, 32-bit little-endian
  int frameWidth = 0;
  int frameHeight = 0;
  uint32_t verticalStep = 0;
  uint32_t horizontalStep = 0;
  uint16_t firstRow = 0;           // destination row inside the scaled frame where drawing starts
  uint32_t destinationOffset = 0;  // row x pitch + column of the first drawn pixel
  int leftCut = 0;                 // destination pixels cut off at the left of each row
  int visibleWidth = 0;            // destination pixels drawn per row
  uint16_t rows = 0;               // destination rows to draw
  const uint16_t* colorTable = nullptr;  // 256 pixels
  const uint8_t* alphaBase = nullptr;    // alpha plane, same layout as the picture
  uint16_t halfMask = 0;                 // the pixel mask without the top bit of each channel
  uint16_t redMask = 0;
  uint16_t greenMask = 0;
  uint16_t blueMask = 0;
};

SpriteBlitState& GetSpriteBlitState();

// Skips the transparent runs and every pixel whose colour-table value is 0.
void BlitScaledRleSprite();

// Blends each pixel of the pixel runs with the destination by its alpha byte (0 keeps the
// destination, 255 gives nearly the colour): per channel, dest + (colour - dest) * a / 256
// rounded toward minus infinity. No colour is transparent.
void BlitScaledRleAlpha();

// Walks shadow rows; each destination pixel under a shadow run has its channels halved.
void BlitScaledRleShadow();

}  // namespace platform
