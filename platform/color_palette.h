// The library's 256-colour palette and the colour tables derived from it (inverse, intensity,
// mix, multiply and per-colour blend tables), the palette file "color.pal", a gamma curve on the
// way to the screen, palette fades and a stack of saved palettes. Palette components are 6 bits
// (0 to 63); RGB555 channels are a component shifted right by one.
//
// "color.pal", read in order, every value a byte:
//        0    768  entries of red, green, blue; an entry with a value above 63 is not in use
//      768  32768  inverse table, indexed by red << 10 | green << 5 | blue
//    33536      4  extension marker 0x4E455743, little-endian (the bytes "CWEN")
//    33540  65536  intensity table (only after the marker)
//    99076  65536  mix table (only after the marker)
//   164612  65536  multiply table (only after the marker)
// Without the marker the three tables are computed from the palette and the inverse table.
#pragma once

#include <cstdint>

#include "platform/guarded_memory.h"

namespace platform {

constexpr uint32_t kColorFileMarker = 0x4E455743;
constexpr int kColorFileFlagUntranslated = 0x8000;
constexpr int kColorPaletteStackDepth = 16;

// File hooks: open answers a handle or -1; read answers 1 when all `count` bytes were read (one
// whole item, as the file layer counts), else 0.
using ColorOpenFunction = int (*)(const char* name, int flags);
using ColorReadFunction = int (*)(int handle, void* buffer, int count);
using ColorCloseFunction = int (*)(int handle);
// Turns a file name into the one to open.
using ColorNameFunction = const char* (*)(const char* name);

void ColorSetFileHooks(ColorOpenFunction open, ColorReadFunction read, ColorCloseFunction close);
void ColorSetNameHook(ColorNameFunction map);  // null: names are opened as given
// For the blend tables; the standard library's heap until set.
void ColorSetMemoryHooks(MemAllocFunction allocate, MemReallocFunction reallocate,
                         MemFreeFunction release);

// Where the module sends palettes: the screen's setters, unless a test captures them.
struct ColorScreenOutput {
  void (*setPalette)(const uint8_t* rgb);
  void (*setRange)(const uint8_t* rgb, int first, int count);
  void (*setEntry)(int index, int red, int green, int blue);
};
void ColorSetScreenOutput(const ColorScreenOutput* output);  // null: the screen's own

// 1 when "color.pal" was loaded or the module was started already, else 0 (the caller then builds
// the tables itself).
int ColorInit();
// Releases the blend tables (each loses one reference) and the palette stack; ColorInit may
// start the module again.
void ColorExit();
// Recomputes the palette, used mask and all tables from 768 bytes of 8-bit components, leaving
// out the entries whose byte in `exclude` (256 bytes, may be null) is not 0: they keep their
// colour but are not in use. 0, or 1 when the work buffer cannot be had.
int ColorBuildTables(const uint8_t* palette, const uint8_t* exclude);
// The same, then shows the new palette on the screen. 0, or 1 on failure.
int ColorBuildTablesAndShow(const uint8_t* palette, const uint8_t* exclude);
// Loads a palette file: 1, or 0 with the error text set. The tables change only when the palette
// could be read whole; a file that ends inside the inverse table has its tables computed from the
// palette, one that ends inside the extension has the three tables computed.
int ColorLoadTable(const char* name);

// The screen palette, sent through the gamma table and kept as the displayed palette.
void ColorSetPalette(const uint8_t* rgb);
// Entries first to last inclusive from the start of rgb; nothing unless 0 <= first <= last <= 255.
void ColorSetPaletteRange(const uint8_t* rgb, int first, int last);
void ColorSetPaletteEntry(int index, int red, int green, int blue);
void ColorGetPaletteEntry(int index, int* red, int* green, int* blue);
const uint8_t* ColorGetDisplayedPalette();  // 768 bytes
void ColorSetBlackPalette();
// Sends `steps` palettes from `from` toward `to` (step s: from - (from - to) x s / steps), then
// `to` itself.
void ColorFadePalette(const uint8_t* from, const uint8_t* to, int steps);
// Each component i is sent as i raised to the power gamma, held to 0..63.
void ColorSetGamma(double gamma);
double ColorGetGamma();

// The palette the tables are built on; setting it changes neither the screen nor the tables.
void ColorSetTablePalette(const uint8_t* rgb);  // marks every entry used
void ColorSetTableEntry(int index, int red, int green, int blue);
void ColorGetTableEntry(int index, int* red, int* green, int* blue);
const uint8_t* ColorGetTablePalette();
int ColorIsEntryUsed(int index);

// Lookups; an index or colour out of range answers -1.
int ColorToRGB555(int index);
int ColorFromRGB555(int rgb);
int ColorIndexToPixel(int index);  // palette pixels are their index
// index << 8, or-ed with the intensity table's entry for colour index at level intensity >> 9.
// intensity is a 16.16 fraction: 0 to 65535 select the dark levels 0 to 127, 65536 (1.0) the
// colour itself, and larger values brighten toward white up to level 255, where they stop.
int ColorIntensity(int intensity, int index);
int ColorMix(int a, int b);       // a << 8 | mix table entry (a, b)
int ColorMultiply(int a, int b);  // a << 8 | multiply table entry (a, b)

// Blend tables, made on first use and shared by reference count; null when none or refused.
void ColorAddBlendTable(int index);
void ColorReleaseBlendTable(int index);
const uint8_t* ColorGetBlendTable(int index);  // kColorBlendTableSize bytes

// Saves and restores the used mask, palette and inverse table: 1, or 0 with the error text set
// when the stack is full or empty.
int ColorPushPalette();
int ColorPopPalette();
const char* ColorGetError();

}  // namespace platform
