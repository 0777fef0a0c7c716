// The decoded streams: the plain stream over a file, the buffered stream with its ring, the end
// of a stream on its sample count, and the answers of Open.
#include "sound/acm_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "os/file.h"
#include "sound/acm_encoder.h"
#include "tests/support/temp_dir.h"

namespace sound {
namespace {

// Sound encoded from repeatable noise goes through temporary files and has to come back from the
// decoding streams sample for sample. The fixture encodes and writes each sound and hands back its
// path. A test then opens a stream over that path and drains it in pieces until a read returns
// nothing. Read sizes are in bytes while the vectors hold 16-bit samples, so sizes are halved or
// doubled in the comparisons.
std::vector<int16_t> Noise(size_t count, uint32_t seed) {
  std::vector<int16_t> samples(count);
  for (size_t i = 0; i < count; ++i) {
    seed = seed * 1103515245 + 12345;
    samples[i] = static_cast<int16_t>(seed >> 16);
  }
  return samples;
}

// Reads the stream to its end in pieces of `bytes`.
std::vector<int16_t> ReadAll(XACMStream& stream, size_t bytes) {
  std::vector<int16_t> out;
  // The extra element rounds an odd byte count up, so the buffer holds at least the bytes asked
  // for: 4410 bytes get 2206 samples, or 4412 bytes.
  std::vector<int16_t> piece(bytes / 2 + 1);
  for (;;) {
    const size_t got = stream.Read(piece.data(), bytes);
    if (got == 0) {
      break;
    }
    out.insert(out.end(), piece.begin(), piece.begin() + got / 2);
  }
  return out;
}

class AcmStreamTest : public ::testing::Test {
 protected:
  std::string WriteSound(const std::string& name, const std::vector<int16_t>& samples,
                         int channels = 2) {
    dir_.Write(name, EncodeAcmLossless(samples, channels, 22050));
    return dir_.Path(name);
  }

  testing_support::TempDir dir_;
};

TEST_F(AcmStreamTest, PlainStreamOverAFileDecodesToTheCountThenEnds) {
  const std::vector<int16_t> samples = Noise(3000, 1);
  os::File file;
  ASSERT_TRUE(file.Open(WriteSound("plain.acm", samples), "rb"));
  XACMStream stream;
  ASSERT_EQ(stream.Open(&file), kAcmStreamOk);
  EXPECT_EQ(stream.Channels(), 2);
  EXPECT_EQ(stream.Rate(), 22050);
  EXPECT_EQ(stream.TotalBytes(), 6000u);

  std::vector<int16_t> out(4000);
  // 5000 bytes are 2500 samples, which is why the next read writes at sample 2500. Of the 6000
  // bytes, 1000 then remain, although 8000 are asked for.
  EXPECT_EQ(stream.Read(out.data(), 5000), 5000u);
  EXPECT_FALSE(stream.Ended());
  EXPECT_EQ(stream.Read(out.data() + 2500, 8000), 1000u) << "cut to the bytes remaining";
  EXPECT_TRUE(stream.Ended()) << "set by the call that delivered the last bytes";
  EXPECT_EQ(stream.Read(out.data(), 100), 0u);
  out.resize(3000);
  EXPECT_EQ(out, samples);
  // Reaching the end does not close the stream, so a second Open is still turned away.
  EXPECT_EQ(stream.Open(&file), kAcmStreamAlreadyOpen);
}

// The sounds here are mono, so 100000 samples are 200000 bytes and a read of 4410 bytes is a tenth
// of a second at 22050 Hz. With a ring of 1000 bytes, a first read of 998 stops two bytes short of
// the ring's end, and the next has to cross it. The last case asks for the whole sound in one
// call, about three times what the ring holds.
TEST_F(AcmStreamTest, BufferedStreamEqualsThePlainOneByteForByte) {
  struct Case {
    const char* what;
    size_t samples;
    size_t ring;
    size_t mark;
    size_t readBytes;
  };
  const Case cases[] = {
      {"200 KB, larger than the ring", 100000, 65536, 32768, 4410},
      {"10 KB, smaller than the ring", 5001, 65536, 32768, 4410},
      {"reads that wrap at the ring's end every time", 20000, 1000, 100, 998},
      {"one read larger than the ring", 100000, 65536, 32768, 200000},
  };
  for (const Case& c : cases) {
    const std::vector<int16_t> samples = Noise(c.samples, static_cast<uint32_t>(c.samples));
    const std::string path = WriteSound("track.acm", samples, 1);
    os::File file;
    ASSERT_TRUE(file.Open(path, "rb"));
    XACMStream plain;
    ASSERT_EQ(plain.Open(&file), kAcmStreamOk);
    XBufferedACMStream buffered(ReadFileCallback, c.ring, c.mark);
    ASSERT_EQ(buffered.Open(path), kAcmStreamOk) << c.what;
    const std::vector<int16_t> fromPlain = ReadAll(plain, c.readBytes);
    const std::vector<int16_t> fromBuffered = ReadAll(buffered, c.readBytes);
    // Each stream is compared with the source samples and not just with the other, so an error
    // common to both still shows.
    EXPECT_EQ(fromPlain, samples) << c.what;
    EXPECT_EQ(fromBuffered, samples) << c.what;
    EXPECT_TRUE(buffered.Ended()) << c.what;
    EXPECT_EQ(buffered.FillRing(true), kAcmStreamAtEnd) << c.what;
  }
}

// One stream object goes through the failing opens before the good one, which also shows that a
// failed Open leaves it usable.
TEST_F(AcmStreamTest, OpenAnswersItsCodes) {
  const std::string good = WriteSound("good.acm", Noise(100, 3));
  dir_.Write("bad.acm", std::string(64, 'x'));

  XBufferedACMStream stream(ReadFileCallback, 4096, 2048);
  EXPECT_EQ(stream.Open(dir_.Path("missing.acm")), kAcmStreamNoFile);
  EXPECT_EQ(stream.Open(""), kAcmStreamNoSource);
  EXPECT_EQ(stream.Open(dir_.Path("bad.acm")), kAcmStreamRefused);
  EXPECT_FALSE(stream.IsOpen()) << "nothing stays open after a refusal";
  ASSERT_EQ(stream.Open(good), kAcmStreamOk);
  EXPECT_EQ(stream.Open(good), kAcmStreamAlreadyOpen);

  // Closed, the same ring serves another file.
  stream.Close();
  const std::vector<int16_t> other = Noise(700, 4);
  ASSERT_EQ(stream.Open(WriteSound("other.acm", other)), kAcmStreamOk);
  EXPECT_EQ(ReadAll(stream, 512), other);

  // The file is the good one from above, so only the empty ring, and below it the null reader, can
  // be the cause of the answer. Both are reported by Open, not at construction.
  XBufferedACMStream noRing(ReadFileCallback, 0, 0);
  EXPECT_EQ(noRing.Open(good), kAcmStreamNoRing);
  XBufferedACMStream noReader(nullptr, 4096, 2048);
  EXPECT_EQ(noReader.Open(good), kAcmStreamNoReader);
  XACMStream plain;
  EXPECT_EQ(plain.Open(nullptr), kAcmStreamNoSource);
}

TEST_F(AcmStreamTest, FileNamesAreFoundWithoutRegardToLetterCase) {
  const std::vector<int16_t> samples = Noise(50, 5);
  WriteSound("Menu.ACM", samples);
  XBufferedACMStream stream(ReadFileCallback, 4096, 2048);
  ASSERT_EQ(stream.Open(dir_.Path("MENU.acm")), kAcmStreamOk);
  EXPECT_EQ(ReadAll(stream, 64), samples);
}

TEST_F(AcmStreamTest, AFileCutShortStillEndsOnTheSampleCount) {
  const std::vector<int16_t> samples = Noise(10000, 6);
  std::vector<uint8_t> bytes = EncodeAcmLossless(samples, 1, 22050);
  // Keeping the first half leaves the start of the file intact. Open still succeeds, and the
  // stream still runs to all 10000 samples.
  bytes.resize(bytes.size() / 2);
  dir_.Write("cut.acm", bytes);
  XBufferedACMStream stream(ReadFileCallback, 4096, 2048);
  ASSERT_EQ(stream.Open(dir_.Path("cut.acm")), kAcmStreamOk);
  const std::vector<int16_t> out = ReadAll(stream, 1000);
  ASSERT_EQ(out.size(), samples.size()) << "the missing part decodes as silence";
  EXPECT_EQ(out.front(), samples.front());
  EXPECT_EQ(out.back(), 0);
}

TEST_F(AcmStreamTest, SetLoopCountRecordsTheCountAndCloseForgetsIt) {
  XBufferedACMStream stream(ReadFileCallback, 4096, 2048);
  ASSERT_EQ(stream.Open(WriteSound("loop.acm", Noise(100, 7))), kAcmStreamOk);
  EXPECT_EQ(stream.SetLoopCount(1), 1);
  EXPECT_EQ(stream.LoopCount(), 1);
  // 100 samples are 200 bytes, so the reads return 64, 64, 64 and 8 bytes, then 0. A loop count of
  // 1 adds no second pass.
  EXPECT_EQ(ReadAll(stream, 64).size(), 100u) << "the stream still plays once";
  stream.Close();
  EXPECT_EQ(stream.LoopCount(), 0);
}

}  // namespace
}  // namespace sound
