// The colour palette module: one state for the whole run, its palette file reader, the screen
// palette with gamma and fades, blend tables and the palette stack.
#include "platform/color_palette.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "platform/color_palette_file.h"
#include "platform/screen.h"

namespace platform {
namespace {

// Keeps one state for the whole run, holding two separate palettes of 6-bit components: the table
// palette, from which the colour tables are computed, and the displayed palette, which is what the
// screen was last given before gamma. Loading, building and popping replace the table palette with
// its inverse table, bring the intensity, mix and multiply tables in line, and then refresh the
// blend tables in use, an order that matters because each stage looks colours up in the ones
// before it. What goes to the screen passes through the gamma table on the way and is never stored
// corrected.
constexpr const char* kNoErrors = "color: No errors\n";
constexpr const char* kNotFound = "color: color table not found\n";
constexpr const char* kDamaged = "color: color table damaged\n";
constexpr const char* kStackOverflow = "color: colorpalettestack overflow\n";
constexpr const char* kStackUnderflow = "color: colorpalettestack underflow";

// A blend table block: a 32-bit reference count, then the rows.
constexpr size_t kBlendCountBytes = 4;

// Holds only what ColorPopPalette cannot recompute: the intensity, mix and multiply tables, 3 x
// 65536 bytes, follow from these three members and are left out.
struct SavedPalette {
  uint8_t used[256];
  uint8_t palette[768];
  uint8_t inverse[32768];
};

struct ColorPalette {
  ColorPalette() {
    for (int i = 0; i < 64; ++i) {
      gammaTable[i] = static_cast<uint8_t>(i);  // gamma 1.0
    }
  }

  ColorTableSet tables = {};
  uint8_t displayed[768] = {};
  double gamma = 1.0;
  uint8_t gammaTable[64] = {};
  // One slot per colour, null while no table is held; a block starts with its reference count, so
  // the rows begin kBlendCountBytes in.
  uint8_t* blend[256] = {};
  SavedPalette* stack[kColorPaletteStackDepth] = {};
  int depth = 0;
  // Keeps the last text that was set; a later success does not put kNoErrors back.
  const char* error = kNoErrors;
  bool started = false;

  ColorOpenFunction open = nullptr;
  ColorReadFunction read = nullptr;
  ColorCloseFunction close = nullptr;
  ColorNameFunction mapName = nullptr;
  MemAllocFunction allocate = std::malloc;
  MemReallocFunction reallocate = std::realloc;
  MemFreeFunction release = std::free;
  ColorScreenOutput screen = {ScreenSetPalette, ScreenSetPaletteRange, ScreenSetPaletteEntry};
};

ColorPalette& State() {
  static ColorPalette state;
  return state;
}

bool InRange(int index) { return index >= 0 && index <= 255; }

uint8_t Component(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 63)); }

// ColorSetPaletteRange stores its bytes as they come, so a displayed component may exceed 63; the
// limit here keeps it from indexing past the 64 entries.
uint8_t Gamma(uint8_t component) { return State().gammaTable[std::min<int>(component, 63)]; }

// Raises the component itself, not a fraction of full scale: gamma 2.0 turns 7 into 49 and 8 into
// 64, held to 63, while gamma 0.5 turns 63 into 7.
void BuildGammaTable() {
  ColorPalette& s = State();
  for (int i = 0; i < 64; ++i) {
    double value = std::pow(static_cast<double>(i), s.gamma);
    // The negated test also catches a NaN, which compares false with everything and has no defined
    // conversion to a byte.
    if (!(value >= 0)) {
      value = 0;
    }
    s.gammaTable[i] = static_cast<uint8_t>(std::min(value, 63.0));
  }
}

// Sends entries first .. first + count - 1 of the displayed palette through the gamma table.
void SendDisplayed(int first, int count) {
  ColorPalette& s = State();
  uint8_t out[768];
  for (int i = 0; i < 3 * count; ++i) {
    out[i] = Gamma(s.displayed[3 * first + i]);
  }
  // The buffer handed on starts at entry first, not at entry 0, so a partial send must go through
  // setRange, which is told where it belongs.
  if (first == 0 && count == 256) {
    s.screen.setPalette(out);
  } else {
    s.screen.setRange(out, first, count);
  }
}

// The count sits in raw bytes, so it is copied in and out with memcpy instead of being reached
// through a cast pointer.
int BlendReferences(const uint8_t* block) {
  int32_t count;
  std::memcpy(&count, block, sizeof count);
  return count;
}

void SetBlendReferences(uint8_t* block, int32_t count) { std::memcpy(block, &count, sizeof count); }

void RebuildBlendTables() {
  ColorPalette& s = State();
  for (int i = 0; i < 256; ++i) {
    // Only the rows are recomputed; the block and its count stay, so pointers from
    // ColorGetBlendTable remain valid and show the new colours.
    if (s.blend[i] != nullptr) {
      ColorComputeBlendTable(s.tables, i, s.blend[i] + kBlendCountBytes);
    }
  }
}

// Computes what a palette file did not hold. False when the work buffer cannot be had.
bool CompleteTables(ColorFileParts parts, ColorTableSet* tables) {
  if (parts == ColorFileParts::Palette) {
    uint8_t palette8[768];
    uint8_t exclude[256];
    for (int i = 0; i < 768; ++i) {
      // ColorComputeInverseTable expects 8-bit components and shifts them right by two again, so
      // 63 goes in as 252 and comes back as 63.
      palette8[i] = static_cast<uint8_t>(tables->palette[i] << 2);
    }
    for (int i = 0; i < 256; ++i) {
      // Entries not in use must be excluded, or their black would be marked used and could be
      // picked for dark colours.
      exclude[i] = tables->used[i] == 0;
    }
    if (!ColorComputeInverseTable(tables, palette8, exclude)) {
      return false;
    }
  }
  // Runs after the inverse table is complete, since the derived tables are filled by lookups in
  // it.
  if (parts != ColorFileParts::All) {
    ColorComputeDerivedTables(tables);
  }
  return true;
}

}  // namespace

void ColorSetFileHooks(ColorOpenFunction open, ColorReadFunction read, ColorCloseFunction close) {
  ColorPalette& s = State();
  s.open = open;
  s.read = read;
  s.close = close;
}

void ColorSetNameHook(ColorNameFunction map) { State().mapName = map; }

// Blocks are given back through whichever release is set at that time, so change the hooks only
// while no blend table is held.
void ColorSetMemoryHooks(MemAllocFunction allocate, MemReallocFunction reallocate,
                         MemFreeFunction release) {
  ColorPalette& s = State();
  s.allocate = allocate;
  s.reallocate = reallocate;
  s.release = release;
}

// The struct is copied, so the caller's may go away afterwards; its three setters are called
// without a null check and must all be present.
void ColorSetScreenOutput(const ColorScreenOutput* output) {
  State().screen = output != nullptr ? *output
                                     : ColorScreenOutput{ScreenSetPalette, ScreenSetPaletteRange,
                                                         ScreenSetPaletteEntry};
}

int ColorInit() {
  ColorPalette& s = State();
  if (s.started) {
    return 1;
  }
  // Set before the load, so a start without the palette file counts as well: that call answers 0
  // and a repeated one answers 1.
  s.started = true;
  // A new start keeps nothing of an earlier one: without a palette file the tables stay empty.
  s.tables = {};
  s.gamma = 1.0;
  BuildGammaTable();
  std::memset(s.displayed, 0, sizeof s.displayed);
  // The screen goes black before the file is read and stays black if the load fails.
  SendDisplayed(0, 256);
  if (ColorLoadTable("color.pal") == 0) {
    return 0;
  }
  std::memcpy(s.displayed, s.tables.palette, sizeof s.displayed);
  SendDisplayed(0, 256);
  return 1;
}

void ColorExit() {
  for (int i = 0; i < 256; ++i) {
    if (State().blend[i] != nullptr) {
      ColorReleaseBlendTable(i);
    }
  }
  ColorPalette& s = State();
  // Saved palettes come from new, not from the memory hooks, and so are deleted here instead of
  // passing through release.
  for (int i = 0; i < s.depth; ++i) {
    delete s.stack[i];
    s.stack[i] = nullptr;
  }
  s.depth = 0;
  s.started = false;
}

int ColorBuildTables(const uint8_t* palette, const uint8_t* exclude) {
  ColorPalette& s = State();
  // On failure the derived and blend tables are not touched; the inverse table reports failure
  // before it changes anything.
  if (palette == nullptr || !ColorComputeInverseTable(&s.tables, palette, exclude)) {
    return 1;
  }
  ColorComputeDerivedTables(&s.tables);
  RebuildBlendTables();
  return 0;
}

int ColorBuildTablesAndShow(const uint8_t* palette, const uint8_t* exclude) {
  if (ColorBuildTables(palette, exclude) != 0) {
    return 1;
  }
  // Shows the stored 6-bit palette, not the argument, whose components are 8-bit: 255 there is 63
  // here.
  ColorSetPalette(State().tables.palette);
  return 0;
}

int ColorLoadTable(const char* name) {
  ColorPalette& s = State();
  if (s.mapName != nullptr && name != nullptr) {
    name = s.mapName(name);
  }
  // A missing open or read hook, a null name and a name the name hook turns into null all end as
  // "not found".
  const int handle = s.open != nullptr && s.read != nullptr && name != nullptr
                         ? s.open(name, kColorFileFlagUntranslated)
                         : -1;
  if (handle == -1) {
    s.error = kNotFound;
    return 0;
  }
  // Parse into a scratch set first, so that a damaged file changes nothing.
  std::unique_ptr<ColorTableSet> loaded(new (std::nothrow) ColorTableSet);
  const ColorFileParts parts =
      loaded != nullptr ? ColorReadPaletteFile(s.read, handle, loaded.get()) : ColorFileParts::None;
  // Closed before the result is judged, so a damaged file does not leave its handle open.
  if (s.close != nullptr) {
    s.close(handle);
  }
  if (parts == ColorFileParts::None || !CompleteTables(parts, loaded.get())) {
    s.error = kDamaged;
    return 0;
  }
  s.tables = *loaded;
  RebuildBlendTables();
  return 1;
}

void ColorSetPalette(const uint8_t* rgb) { ColorSetPaletteRange(rgb, 0, 255); }

// The source holds only the range itself: entries 10 to 12 take 9 bytes from the start of rgb and
// land at byte 30 of the displayed palette.
void ColorSetPaletteRange(const uint8_t* rgb, int first, int last) {
  if (rgb == nullptr || first < 0 || first > last || last > 255) {
    return;
  }
  const int count = last - first + 1;
  std::memcpy(State().displayed + 3 * first, rgb, 3 * static_cast<size_t>(count));
  SendDisplayed(first, count);
}

void ColorSetPaletteEntry(int index, int red, int green, int blue) {
  if (!InRange(index)) {
    return;
  }
  ColorPalette& s = State();
  uint8_t* entry = s.displayed + 3 * index;
  entry[0] = Component(red);
  entry[1] = Component(green);
  entry[2] = Component(blue);
  s.screen.setEntry(index, Gamma(entry[0]), Gamma(entry[1]), Gamma(entry[2]));
}

void ColorGetPaletteEntry(int index, int* red, int* green, int* blue) {
  if (!InRange(index)) {
    return;
  }
  const uint8_t* entry = State().displayed + 3 * index;
  *red = entry[0];
  *green = entry[1];
  *blue = entry[2];
}

const uint8_t* ColorGetDisplayedPalette() { return State().displayed; }

void ColorSetBlackPalette() {
  std::memset(State().displayed, 0, sizeof State().displayed);
  SendDisplayed(0, 256);
}

// With steps of 0 or less the loop is skipped, which also avoids the division, and only the target
// is shown. From 10 to 30 in 4 steps a component runs 10, 15, 20, 25 and then 30. The loop itself
// does not wait between steps.
void ColorFadePalette(const uint8_t* from, const uint8_t* to, int steps) {
  if (from == nullptr || to == nullptr) {
    return;
  }
  uint8_t step[768];
  for (int s = 0; s < steps; ++s) {
    for (int i = 0; i < 768; ++i) {
      step[i] = static_cast<uint8_t>(from[i] - ((from[i] - to[i]) * s) / steps);
    }
    ColorSetPalette(step);
  }
  ColorSetPalette(to);
}

// The displayed palette is kept without gamma, so resending it applies the new curve to the
// original colours and repeated changes do not add up.
void ColorSetGamma(double gamma) {
  State().gamma = gamma;
  BuildGammaTable();
  SendDisplayed(0, 256);
}

double ColorGetGamma() { return State().gamma; }

void ColorSetTablePalette(const uint8_t* rgb) {
  if (rgb == nullptr) {
    return;
  }
  ColorTableSet& t = State().tables;
  std::memcpy(t.palette, rgb, sizeof t.palette);
  std::memset(t.used, 1, sizeof t.used);
}

// Leaves the used mask alone, unlike ColorSetTablePalette, so an entry that was not in use stays
// that way.
void ColorSetTableEntry(int index, int red, int green, int blue) {
  if (!InRange(index)) {
    return;
  }
  uint8_t* entry = State().tables.palette + 3 * index;
  entry[0] = Component(red);
  entry[1] = Component(green);
  entry[2] = Component(blue);
}

void ColorGetTableEntry(int index, int* red, int* green, int* blue) {
  if (!InRange(index)) {
    return;
  }
  const uint8_t* entry = State().tables.palette + 3 * index;
  *red = entry[0];
  *green = entry[1];
  *blue = entry[2];
}

const uint8_t* ColorGetTablePalette() { return State().tables.palette; }

int ColorIsEntryUsed(int index) { return InRange(index) ? State().tables.used[index] : 0; }

int ColorToRGB555(int index) {
  return InRange(index) ? ColorTableRgb555(State().tables, index) : -1;
}

int ColorFromRGB555(int rgb) {
  // The colour is itself the index, red << 10 | green << 5 | blue, and 0x7FFF is the last of the
  // 32768 cells.
  return rgb >= 0 && rgb <= 0x7FFF ? State().tables.inverse[rgb] : -1;
}

int ColorIndexToPixel(int index) { return index; }

int ColorIntensity(int intensity, int index) {
  if (!InRange(index)) {
    return -1;
  }
  // Levels above 255 would index past the colour's row.
  const int level = std::clamp(intensity >> 9, 0, 255);
  return index << 8 | State().tables.intensity[256 * index + level];
}

int ColorMix(int a, int b) {
  return InRange(a) && InRange(b) ? a << 8 | State().tables.mix[256 * a + b] : -1;
}

int ColorMultiply(int a, int b) {
  return InRange(a) && InRange(b) ? a << 8 | State().tables.multiply[256 * a + b] : -1;
}

void ColorAddBlendTable(int index) {
  if (!InRange(index)) {
    return;
  }
  ColorPalette& s = State();
  // A reference to the slot, so that the assignments below change the state; a refused allocation
  // leaves it null and a later call tries again.
  uint8_t*& block = s.blend[index];
  if (block != nullptr) {
    SetBlendReferences(block, BlendReferences(block) + 1);
    return;
  }
  block = static_cast<uint8_t*>(s.allocate(kBlendCountBytes + kColorBlendTableSize));
  if (block == nullptr) {
    return;
  }
  SetBlendReferences(block, 1);
  ColorComputeBlendTable(s.tables, index, block + kBlendCountBytes);
}

void ColorReleaseBlendTable(int index) {
  if (!InRange(index)) {
    return;
  }
  ColorPalette& s = State();
  uint8_t*& block = s.blend[index];
  if (block == nullptr) {
    return;
  }
  // Each ColorAddBlendTable needs its own release: after two adds the first release leaves a count
  // of 1, and the second frees the block.
  const int left = BlendReferences(block) - 1;
  if (left > 0) {
    SetBlendReferences(block, left);
    return;
  }
  s.release(block);
  block = nullptr;
}

const uint8_t* ColorGetBlendTable(int index) {
  return InRange(index) && State().blend[index] != nullptr ? State().blend[index] + kBlendCountBytes
                                                           : nullptr;
}

int ColorPushPalette() {
  ColorPalette& s = State();
  if (s.depth == kColorPaletteStackDepth) {
    s.error = kStackOverflow;
    return 0;
  }
  auto* saved = new (std::nothrow) SavedPalette;
  if (saved == nullptr) {
    return 0;
  }
  std::memcpy(saved->used, s.tables.used, sizeof saved->used);
  std::memcpy(saved->palette, s.tables.palette, sizeof saved->palette);
  std::memcpy(saved->inverse, s.tables.inverse, sizeof saved->inverse);
  // Raised only once the copy is complete, so a failed allocation leaves the stack as it was.
  s.stack[s.depth++] = saved;
  return 1;
}

int ColorPopPalette() {
  ColorPalette& s = State();
  if (s.depth == 0) {
    s.error = kStackUnderflow;
    return 0;
  }
  SavedPalette* saved = s.stack[--s.depth];
  s.stack[s.depth] = nullptr;
  std::memcpy(s.tables.used, saved->used, sizeof saved->used);
  std::memcpy(s.tables.palette, saved->palette, sizeof saved->palette);
  std::memcpy(s.tables.inverse, saved->inverse, sizeof saved->inverse);
  delete saved;
  // Must follow the three copies, as it reads the restored mask, palette and inverse table.
  ColorComputeDerivedTables(&s.tables);
  RebuildBlendTables();
  return 1;
}

const char* ColorGetError() { return State().error; }

}  // namespace platform
