// Resource file and payload encoding, every field written byte by byte, little-endian.
#include "tools/resource_writer.h"

#include <algorithm>

#include "platform/byte_order.h"

namespace tools {
namespace {

constexpr size_t kHeaderBytes = 15;
constexpr int kMaxToken = 32767;

// Bits go in least significant first, bytes in order: the compressed stream's bit order.
class BitWriter {
 public:
  explicit BitWriter(std::vector<uint8_t>* out) : out_(out) {}
  ~BitWriter() {
    if (count_ > 0) {
      out_->push_back(static_cast<uint8_t>(bits_));
    }
  }
  BitWriter(const BitWriter&) = delete;
  BitWriter& operator=(const BitWriter&) = delete;

  void Put(uint32_t value, int width) {
    bits_ |= (value & ((1u << width) - 1)) << count_;
    count_ += width;
    while (count_ >= 8) {
      out_->push_back(static_cast<uint8_t>(bits_));
      bits_ >>= 8;
      count_ -= 8;
    }
  }

 private:
  std::vector<uint8_t>* out_;
  uint32_t bits_ = 0;
  int count_ = 0;
};

}  // namespace

void ResourceFileWriter::Add(std::string name, int kind, std::vector<uint8_t> bytes) {
  entries_.push_back({std::move(name), kind, std::move(bytes)});
}

int ResourceFileWriter::AddColorTable(const std::vector<uint8_t>& rgb) {
  const int index = static_cast<int>(colorTables_.size() / 768);
  colorTables_.insert(colorTables_.end(), rgb.begin(), rgb.begin() + 768);
  return index;
}

std::vector<uint8_t> ResourceFileWriter::Build() const {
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
    const size_t nameLength = std::min<size_t>(entry.name.size(), 255);
    out.push_back(static_cast<uint8_t>(nameLength));
    out.insert(out.end(), entry.name.begin(), entry.name.begin() + nameLength);
  }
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
      if (run >= 3) {
        flushLiterals(at);
        platform::AppendLe16(&out, -run);
        out.push_back(line[at]);
        at += run;
        literalStart = at;
      } else {
        at += 1;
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
  for (const auto& offset : record.turretOffsets) {
    out.push_back(static_cast<uint8_t>(offset[0]));
    out.push_back(static_cast<uint8_t>(offset[1]));
  }
  return out;
}

std::vector<uint8_t> WriteSoundResource(const std::vector<int16_t>& samples, int channels,
                                        int rate, SoundLoop loop) {
  // Stream header: signature 0x032897, version 1, sample count, channels, rate, and
  // levels (bits 0 to 3) with rows (bits 4 to 15). With 0 levels there is one column and no
  // transform, so each sample is stored as itself.
  constexpr int kRows = 1024;
  const int rows = static_cast<int>(std::clamp<size_t>(samples.size(), 1, kRows));
  std::vector<uint8_t> stream = {0x97, 0x28, 0x03, 0x01};
  platform::AppendLe32(&stream, static_cast<uint32_t>(samples.size()));
  platform::AppendLe16(&stream, channels);
  platform::AppendLe16(&stream, rate);
  platform::AppendLe16(&stream, rows << 4);
  {
    BitWriter bits(&stream);
    for (size_t first = 0; first < samples.size(); first += rows) {
      // Amplitude step 1 over 2^15 entries each side, band code 16: the sample plus 32768 in
      // 16 bits. The last block is filled up with silence.
      bits.Put(15, 4);
      bits.Put(1, 16);
      bits.Put(16, 5);
      for (int row = 0; row < rows; ++row) {
        const size_t at = first + static_cast<size_t>(row);
        const int sample = at < samples.size() ? samples[at] : 0;
        bits.Put(static_cast<uint32_t>(sample + 32768), 16);
      }
    }
  }
  std::vector<uint8_t> out;
  platform::AppendLe32(&out, static_cast<uint32_t>(stream.size()));
  platform::AppendLe32(&out, static_cast<uint32_t>(samples.size() * 2));
  platform::AppendLe32(&out, static_cast<uint32_t>(rate));
  platform::AppendLe32(&out, 0);
  platform::AppendLe32(&out, loop.start);
  platform::AppendLe32(&out, loop.end);
  out.push_back(loop.loops ? 1 : 0);
  out.push_back(0);
  out.insert(out.end(), stream.begin(), stream.end());
  return out;
}

}  // namespace tools
