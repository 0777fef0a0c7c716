// Raw PCM files in and out of the compressed sound format.
#include "tools/sound_files.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "sound/acm_decoder.h"
#include "sound/acm_encoder.h"
#include "sound/acm_memory.h"
#include "tools/palette_writer.h"

namespace tools {
namespace {

// Converts headerless 16-bit PCM to the compressed sound stream and back, holding each file whole
// in memory. Encoding checks its arguments before it opens the input, then checks the size, joins
// byte pairs into samples and hands them to the encoder. Decoding goes the other way and still
// writes its output when the stream turns out damaged part way. Both directions read through
// ReadBytes and write through WriteDataFile.
bool ReadBytes(const std::string& path, std::vector<uint8_t>* bytes, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot open " + path;
    return false;
  }
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    *error = "cannot read " + path;
    return false;
  }
  return true;
}

}  // namespace

bool EncodeSoundFile(const std::string& rawPath, const std::string& outPath, int rate, int channels,
                     std::string* error) {
  if (channels != 1 && channels != 2) {
    *error = "channels must be 1 or 2";
    return false;
  }
  if (rate < sound::kAcmMinRate || rate > 65535) {
    *error = "rate must be 1000 to 65535 Hz";
    return false;
  }
  std::vector<uint8_t> raw;
  if (!ReadBytes(rawPath, &raw, error)) {
    return false;
  }
  // A frame is one 2-byte sample per channel, so 10 bytes pass as five mono frames but are refused
  // as stereo, where 10 % 4 leaves 2.
  const size_t frameBytes = 2 * static_cast<size_t>(channels);
  if (raw.size() % frameBytes != 0) {
    *error = rawPath + ": " + std::to_string(raw.size()) + " bytes are no whole number of " +
             std::to_string(frameBytes) + "-byte frames";
    return false;
  }
  // The limit counts samples of both channels together, so stereo reaches it at half as many
  // frames as mono.
  if (raw.size() / 2 > sound::kAcmMaxSamples) {
    *error = rawPath + ": more than " + std::to_string(sound::kAcmMaxSamples) + " samples";
    return false;
  }
  std::vector<int16_t> samples(raw.size() / 2);
  for (size_t i = 0; i < samples.size(); ++i) {
    // The low byte comes first: 34 12 gives 0x1234, and FF FF gives 65535, which the cast turns
    // into -1.
    samples[i] = static_cast<int16_t>(raw[2 * i] | raw[2 * i + 1] << 8);
  }
  return WriteDataFile(outPath, sound::EncodeAcmLossless(samples, channels, rate), error);
}

bool DecodeSoundFile(const std::string& inPath, const std::string& rawPath, std::string* facts,
                     std::string* error) {
  std::vector<uint8_t> stream;
  if (!ReadBytes(inPath, &stream, error)) {
    return false;
  }
  const sound::AcmDecodeResult result = sound::DecodeAcmBuffer(stream);
  if (result.error != nullptr) {
    *error = inPath + ": " + result.error;
    return false;
  }
  char line[160];
  // The count covers all channels, hence both divisions: 88,200 samples in 2 channels at 44,100 Hz
  // last 1.00 s.
  std::snprintf(line, sizeof line, "%d channels, %d Hz, %d samples, %.2f s\n", result.channels,
                result.rate, result.samples,
                static_cast<double>(result.samples) / result.channels / result.rate);
  *facts = line;
  std::vector<uint8_t> raw;
  raw.reserve(result.pcm.size() * 2);
  for (int16_t sample : result.pcm) {
    raw.push_back(static_cast<uint8_t>(sample));
    raw.push_back(static_cast<uint8_t>(static_cast<uint16_t>(sample) >> 8));
  }
  // The write comes before the two damage checks below, so what was decoded is kept even though
  // the call then returns false.
  if (!WriteDataFile(rawPath, raw, error)) {
    return false;
  }
  if (result.failedBlock) {
    *error = inPath + ": a block has an invalid band code after " +
             std::to_string(result.pcm.size()) + " samples";
    return false;
  }
  if (result.inputShort) {
    *error = inPath + ": the data ends before the sample count; the rest decodes as silence";
    return false;
  }
  return true;
}

}  // namespace tools
