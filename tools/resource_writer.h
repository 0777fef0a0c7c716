// Writes resource files ("RES0", layout in core/resource_archive.h) and the payloads of every
// kind the game reads: pictures with a colour-table header, pictures with their own palette,
// small records, texts, file names and sounds. Frame sets come from rle_frame_writer.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

class ResourceFileWriter {
 public:
  // Adds an entry. Names are matched to the resource name table without regard to case when the
  // file is opened; a name the table lacks is written all the same (it binds nothing).
  void Add(std::string name, int kind, std::vector<uint8_t> bytes);
  // Adds a colour table of 256 red, green, blue bytes (0 to 255); answers its index within this
  // file, which pictures of this file name in their header.
  int AddColorTable(const std::vector<uint8_t>& rgb);

  // The whole file: header, the data blocks in the order added, the index, the colour tables.
  std::vector<uint8_t> Build() const;

 private:
  struct Entry {
    std::string name;
    int kind;
    std::vector<uint8_t> bytes;
  };
  std::vector<Entry> entries_;
  std::vector<uint8_t> colorTables_;
};

// A picture with a colour-table header: width x height palette indexes, row by row.
std::vector<uint8_t> WritePicture(int width, int height, int hotX, int hotY, int colorTable,
                                  const std::vector<uint8_t>& pixels);

// A picture with its own palette (768 bytes of red, green, blue, 0 to 255) at default position
// (x, y): each row is written as tokens, a run of one colour where it repeats, else literals.
std::vector<uint8_t> WritePalettePicture(int x, int y, int width, int height,
                                         const std::vector<uint8_t>& palette,
                                         const std::vector<uint8_t>& pixels);

// A text resource: the lines of `text` with CR LF line ends (LF in the source becomes CR LF).
std::vector<uint8_t> WriteTextResource(std::string_view text);

// A file-name text: the name and a NUL.
std::vector<uint8_t> WriteFileNameResource(std::string_view name);

// A unit type's frame-data record: body, turret and firing frames per direction, the animation
// delay, then the turret's x and y offset for each of the eight directions.
struct FrameDataRecord {
  uint8_t bodyFrames = 1;
  uint8_t turretFrames = 0;
  uint8_t firingFrames = 0;
  uint8_t delay = 0;
  int8_t turretOffsets[8][2] = {};
};
std::vector<uint8_t> WriteFrameDataRecord(const FrameDataRecord& record);

// A sound: the 26-byte header, then the samples (interleaved when several channels) as a
// lossless compressed stream, so decoding gives them back bit for bit. A looped sound has an intro
// of introFrames, played once, and the loopFrames behind it, played over and over.
struct SoundLoop {
  uint32_t introFrames = 0;
  uint32_t loopFrames = 0;
  bool loops = false;
};
std::vector<uint8_t> WriteSoundResource(const std::vector<int16_t>& samples, int channels,
                                        int rate, SoundLoop loop = {});

}  // namespace tools
