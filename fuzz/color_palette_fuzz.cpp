// Feeds arbitrary bytes as the palette file "color.pal", through file hooks that serve them from
// memory the way the file layer would (a read answers 1 only when the whole item was there).
// Every input goes through the file reader. Only a file that holds every table goes on through
// the whole load and the lookups: for any other the load computes the missing tables from the
// palette, which is no parsing and takes milliseconds (far more with the fuzzer's comparison
// tracing), so the fuzzer would try a few inputs a second instead of many thousands.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/color_palette.h"
#include "platform/color_palette_file.h"

namespace {

const uint8_t* input = nullptr;
size_t inputSize = 0;
size_t position = 0;

int Open(const char*, int) {
  position = 0;
  return 1;
}

int Read(int, void* buffer, int count) {
  const size_t wanted = static_cast<size_t>(count);
  const size_t available = std::min(wanted, inputSize - position);
  if (available > 0) {
    std::memcpy(buffer, input + position, available);
  }
  position += available;
  return available == wanted ? 1 : 0;
}

int Close(int) { return 0; }

void Discard(const uint8_t*) {}
void DiscardRange(const uint8_t*, int, int) {}
void DiscardEntry(int, int, int, int) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  input = data;
  inputSize = size;
  static const auto tables = std::make_unique<platform::ColorTableSet>();
  const platform::ColorFileParts parts =
      platform::ColorReadPaletteFile(Read, Open("color.pal", 0), tables.get());
  if (parts != platform::ColorFileParts::All) {
    return 0;
  }
  const platform::ColorScreenOutput discard = {Discard, DiscardRange, DiscardEntry};
  platform::ColorSetScreenOutput(&discard);
  platform::ColorSetFileHooks(Open, Read, Close);
  platform::ColorAddBlendTable(size & 0xFF);
  if (platform::ColorLoadTable("color.pal") == 1) {
    platform::ColorIntensity(size > 0 ? data[0] << 9 : 0, size > 1 ? data[1] : 0);
  }
  platform::ColorReleaseBlendTable(size & 0xFF);
  return 0;
}
