// Resource file and payload encoding, every field written byte by byte, little-endian.
#include "tools/resource_writer.h"

#include <algorithm>

#include "platform/byte_order.h"
#include "sound/acm_encoder.h"

namespace tools {
namespace {

// Encodes game resources into byte vectors, with nothing here touching the disk. The free
// functions each turn one picture, text, record or sound into a payload; ResourceFileWriter
// collects such payloads with a name and kind, and Build lays them out as one file. Colour tables
// are gathered apart from the entries, so a table is added first and the index it answers then
// goes into the header of each picture that uses it.
constexpr size_t kHeaderBytes = 15;
constexpr int kMaxToken = 32767;

}  // namespace

void ResourceFileWriter::Add(std::string name, int kind, std::vector<uint8_t> bytes) {
  entries_.push_back({std::move(name), kind, std::move(bytes)});
}

// The index is the number of tables already stored: with 1536 bytes held, the new table is number
// 2. `rgb` must hold at least 768 bytes; further ones are ignored, which keeps the store a
// multiple of 768.
int ResourceFileWriter::AddColorTable(const std::vector<uint8_t>& rgb) {
  const int index = static_cast<int>(colorTables_.size() / 768);
  colorTables_.insert(colorTables_.end(), rgb.begin(), rgb.begin() + 768);
  return index;
}

std::vector<uint8_t> ResourceFileWriter::Build() const {
  // The header's room is taken first so that offsets count from the start of the file; its fields
  // are filled in last, when the index position is known. One entry "A" of 3 bytes puts data at
  // 15, the index at 18 with 14 bytes, and the colour tables at 32.
  std::vector<uint8_t> out(kHeaderBytes, 0);
  std::vector<uint32_t> offsets;
  for (const Entry& entry : entries_) {
    offsets.push_back(static_cast<uint32_t>(out.size()));
    out.insert(out.end(), entry.bytes.begin(), entry.bytes.end());
  }
  const auto indexOffset = static_cast<uint32_t>(out.size());
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& entry = entries_[i];
    platform::AppendLe32(&out, offsets[i]);
    platform::AppendLe32(&out, static_cast<uint32_t>(entry.bytes.size()));
    platform::AppendLe32(&out, static_cast<uint32_t>(entry.kind));
    // The length is stored in one byte, so a longer name is cut to its first 255 characters.
    const size_t nameLength = std::min<size_t>(entry.name.size(), 255);
    out.push_back(static_cast<uint8_t>(nameLength));
    out.insert(out.end(), entry.name.begin(), entry.name.begin() + nameLength);
  }
  // Measured before the colour tables are appended, so it covers the index records alone.
  const auto indexSize = static_cast<uint32_t>(out.size() - indexOffset);
  platform::AppendLe16(&out, static_cast<int>(colorTables_.size() / 768));
  out.insert(out.end(), colorTables_.begin(), colorTables_.end());

  const char magic[4] = {'R', 'E', 'S', '0'};
  std::copy(magic, magic + 4, out.begin());
  out[4] = static_cast<uint8_t>(entries_.size());
  out[5] = static_cast<uint8_t>(entries_.size() >> 8);
  platform::StoreLe32(out.data() + 6, indexOffset);
  platform::StoreLe32(out.data() + 10, indexSize);
  out[14] = 5;
  return out;
}

std::vector<uint8_t> WritePicture(int width, int height, int hotX, int hotY, int colorTable,
                                  const std::vector<uint8_t>& pixels) {
  std::vector<uint8_t> out;
  for (int field : {width, height, hotX, hotY, colorTable}) {
    platform::AppendLe16(&out, field);
  }
  // `pixels` must hold at least width x height bytes; what lies beyond is left out.
  out.insert(out.end(), pixels.begin(), pixels.begin() + width * height);
  return out;
}

std::vector<uint8_t> WritePalettePicture(int x, int y, int width, int height,
                                         const std::vector<uint8_t>& palette,
                                         const std::vector<uint8_t>& pixels) {
  std::vector<uint8_t> out;
  for (int field : {x, y, width, height}) {
    platform::AppendLe16(&out, field);
  }
  out.insert(out.end(), palette.begin(), palette.begin() + 768);
  // Rows are encoded separately, so no token crosses a row end. The row 5 5 5 7 8 becomes the
  // token -3 with the byte 5, then the token 2 with the bytes 7 8.
  for (int row = 0; row < height; ++row) {
    const uint8_t* line = pixels.data() + static_cast<size_t>(row) * width;
    int literalStart = 0;
    auto flushLiterals = [&](int end) {
      if (end > literalStart) {
        platform::AppendLe16(&out, end - literalStart);
        out.insert(out.end(), line + literalStart, line + end);
      }
    };
    int at = 0;
    while (at < width) {
      int run = 1;
      while (at + run < width && line[at + run] == line[at] && run < kMaxToken) {
        ++run;
      }
      // A run takes three bytes, a two-byte token and the colour, so a pair of equal pixels gains
      // nothing and stays among the literals.
      if (run >= 3) {
        flushLiterals(at);
        platform::AppendLe16(&out, -run);
        out.push_back(line[at]);
        at += run;
        literalStart = at;
      } else {
        at += 1;
        // A literal count must stay positive in 16 signed bits, since a negative token means a
        // run.
        if (at - literalStart == kMaxToken) {
          flushLiterals(at);
          literalStart = at;
        }
      }
    }
    flushLiterals(width);
  }
  return out;
}

std::vector<uint8_t> WriteTextResource(std::string_view text) {
  std::vector<uint8_t> out;
  // The text should come with bare LF ends: a CR already in it is kept and gets a second one
  // beside it.
  for (char c : text) {
    if (c == '\n') {
      out.push_back('\r');
    }
    out.push_back(static_cast<uint8_t>(c));
  }
  return out;
}

std::vector<uint8_t> WriteFileNameResource(std::string_view name) {
  std::vector<uint8_t> out(name.begin(), name.end());
  out.push_back(0);
  return out;
}

std::vector<uint8_t> WriteFrameDataRecord(const FrameDataRecord& record) {
  std::vector<uint8_t> out = {record.bodyFrames, record.turretFrames, record.firingFrames,
                              record.delay};
  // A negative offset keeps its bit pattern as a byte: -3 is stored as 253.
  for (const auto& offset : record.turretOffsets) {
    out.push_back(static_cast<uint8_t>(offset[0]));
    out.push_back(static_cast<uint8_t>(offset[1]));
  }
  return out;
}

std::vector<uint8_t> WriteSoundResource(const std::vector<int16_t>& samples, int channels,
                                        int rate, SoundLoop loop) {
  const std::vector<uint8_t> stream = sound::EncodeAcmLossless(samples, channels, rate);
  std::vector<uint8_t> out;
  platform::AppendLe32(&out, static_cast<uint32_t>(stream.size()));
  // The decoded size in bytes. `samples` counts the values of all channels together, so 1000
  // stereo frames are 2000 samples and 4000 bytes.
  platform::AppendLe32(&out, static_cast<uint32_t>(samples.size() * 2));
  platform::AppendLe32(&out, static_cast<uint32_t>(rate));
  platform::AppendLe32(&out, 0);
  platform::AppendLe32(&out, loop.introFrames);
  platform::AppendLe32(&out, loop.loopFrames);
  out.push_back(loop.loops ? 1 : 0);
  out.push_back(0);
  out.insert(out.end(), stream.begin(), stream.end());
  return out;
}

}  // namespace tools
