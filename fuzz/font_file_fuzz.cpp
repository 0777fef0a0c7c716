// Feeds arbitrary bytes to the font loader; a font it takes is measured and drawn with every
// code, shadowed, underlined and in fixed pitch, into a buffer just large enough for the widest
// width asked.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/font.h"
#include "platform/window_manager.h"

namespace {

struct Cursor {
  const uint8_t* data;
  size_t size;
};

bool ReadCursor(void* context, void* buffer, int32_t size) {
  auto* cursor = static_cast<Cursor*>(context);
  if (size < 0 || cursor->size < static_cast<size_t>(size)) {
    return false;
  }
  std::memcpy(buffer, cursor->data, static_cast<size_t>(size));
  cursor->data += size;
  cursor->size -= static_cast<size_t>(size);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace platform;
  Cursor cursor{data, size};
  if (!FontLoad(&FontAt(0), ReadCursor, &cursor)) {
    return 0;
  }
  FontSelect(0);
  char text[256];
  for (int i = 0; i < 255; ++i) {
    text[i] = static_cast<char>(i + 1);
  }
  text[255] = '\0';
  const int maxWidth = 700;
  const int pitch = maxWidth + 1;
  std::vector<uint16_t> canvas(static_cast<size_t>(pitch) * (FontGetHeight() + 1));
  FontDrawString(canvas.data(), text, maxWidth, pitch, 0x1234 | kTextShadow | kTextUnderline);
  FontDrawString(canvas.data(), text, maxWidth, pitch, 0x4321 | kTextShadow | kTextFixedPitch);
  FontGetStringWidth(text);
  FontGetMonoStringWidth(text);
  FontGetStringArea(text);
  FontFreeAll();
  return 0;
}
