// The two stream classes over the compressed sound decoder.
#include "sound/acm_stream.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "os/path.h"

namespace sound {

// With an element size of 1, the count that Read answers is a count of bytes, as the decoder
// expects.
size_t ReadFileCallback(void* file, void* buffer, size_t size) {
  return static_cast<os::File*>(file)->Read(buffer, 1, size);
}

XACMStream::XACMStream(void* source, AcmReadCallback reader)
    : reader_(reader != nullptr ? reader : ReadFileCallback) {
  // This tests the parameter, not reader_, so a source given without a reader is not opened here
  // even though the default reader is in place; Open must be called.
  if (source != nullptr && reader != nullptr) {
    Open(source);
  }
}

XACMStream::~XACMStream() { CloseDecoder(); }

int XACMStream::Open(void* source) {
  if (decoder_ != nullptr) {
    return kAcmStreamAlreadyOpen;
  }
  if (reader_ == nullptr) {
    return kAcmStreamNoReader;
  }
  if (source == nullptr) {
    return kAcmStreamNoSource;
  }
  const int result = OpenDecoder(reader_, source);
  if (result == kAcmStreamOk) {
    source_ = source;
  }
  return result;
}

void XACMStream::Close() {
  CloseDecoder();
  source_ = nullptr;
}

int XACMStream::OpenDecoder(AcmReadCallback reader, void* user) {
  decoder_ = AcmDecoderOpen(reader, user, &channels_, &rate_, &sampleCount_);
  if (decoder_ == nullptr) {
    return kAcmStreamRefused;
  }
  endFlag_ = false;
  // Two bytes a sample. The decoder refuses more than 2^26 samples, so the product fits 32 bits.
  totalBytes_ = static_cast<uint32_t>(sampleCount_) * 2;
  bytesRemaining_ = totalBytes_;
  return kAcmStreamOk;
}

void XACMStream::CloseDecoder() {
  if (decoder_ != nullptr) {
    AcmDecoderClose(decoder_);
    decoder_ = nullptr;
  }
  // The fields are cleared even when no decoder is open, so closing twice does no harm.
  channels_ = 0;
  rate_ = 0;
  sampleCount_ = 0;
  endFlag_ = false;
  totalBytes_ = 0;
  bytesRemaining_ = 0;
}

size_t XACMStream::Read(void* buffer, size_t bytes) {
  // A request below one sample returns here, because the 0 bytes it would decode would otherwise
  // set the end flag below.
  if (decoder_ == nullptr || endFlag_ || bytes < 2) {
    return 0;
  }
  const size_t wanted = std::min<size_t>(bytes, bytesRemaining_);
  const size_t written = AcmDecoderRead(decoder_, buffer, wanted);
  // Compared before the subtraction, so the call that delivers the last byte already marks the
  // end. Getting nothing also ends the stream, as after a failed block.
  if (written == 0 || written == bytesRemaining_) {
    endFlag_ = true;
  }
  bytesRemaining_ -= static_cast<uint32_t>(written);
  return written;
}

XBufferedACMStream::XBufferedACMStream(AcmReadCallback reader, size_t ringSize, size_t lowWaterMark)
    : XACMStream(nullptr, nullptr), lowWaterMark_(std::min(ringSize, lowWaterMark)) {
  // The base constructor turns a null reader into ReadFileCallback. Setting the field again keeps
  // a null one null, and Open then answers kAcmStreamNoReader.
  reader_ = reader;
  try {
    ring_.resize(ringSize);
  } catch (const std::bad_alloc&) {
    ring_.clear();
  }
}

// Closes the decoder while the ring and file it reads through still exist; the base destructor
// runs after both are gone.
XBufferedACMStream::~XBufferedACMStream() { Close(); }

int XBufferedACMStream::Open(const std::string& fileName) {
  if (IsOpen()) {
    return kAcmStreamAlreadyOpen;
  }
  if (reader_ == nullptr) {
    return kAcmStreamNoReader;
  }
  if (fileName.empty()) {
    return kAcmStreamNoSource;
  }
  if (ring_.empty()) {
    return kAcmStreamNoRing;
  }
  if (!file_.Open(os::NativePath(fileName), "rb")) {
    return kAcmStreamNoFile;
  }
  readPosition_ = 0;
  held_ = 0;
  fileEnded_ = false;
  // The decoder reads its header through the ring, so positions are reset and the ring is filled
  // before it opens.
  FillRing(false);
  if (OpenDecoder(ReadRingCallback, this) != kAcmStreamOk) {
    Close();
    return kAcmStreamRefused;
  }
  return kAcmStreamOk;
}

void XBufferedACMStream::Close() {
  CloseDecoder();
  file_.Close();
  readPosition_ = 0;
  held_ = 0;
  fileEnded_ = false;
  // The loop count is lost here too, so it has to be set again after a Close.
  loopCount_ = 0;
}

size_t XBufferedACMStream::Read(void* buffer, size_t bytes) {
  if (!IsOpen() || ring_.empty()) {
    return 0;
  }
  // Filling before decoding lets most of the file reading happen here rather than in the callback,
  // in the middle of a block.
  FillRing(false);
  // The stream ends on the header's sample count, not when the ring runs dry: the decoder may
  // still hold input and part of a block when the file's last bytes have left the ring.
  return XACMStream::Read(buffer, bytes);
}

int XBufferedACMStream::SetLoopCount(int count) {
  loopCount_ = count;
  return count;
}

int XBufferedACMStream::FillRing(bool force) {
  // Once set, this stays until Open or Close clears it, so the reader isn't called again after the
  // end.
  if (fileEnded_) {
    return kAcmStreamAtEnd;
  }
  const size_t size = ring_.size();
  const size_t free = size - held_;
  // With a ring of 1000 and a mark of 300, an unforced call reads only when fewer than 700 bytes
  // are held.
  if (free <= lowWaterMark_ && !(force && free != 0)) {
    return kAcmStreamOk;
  }
  // The free space may wrap round the ring's end. With size 1000, read position 300 and 500 held,
  // writing starts at 800: 200 bytes go there and 300 at the start.
  const size_t writePosition = (readPosition_ + held_) % size;
  const size_t first = std::min(size - writePosition, free);
  const struct {
    size_t at;
    size_t length;
  } parts[2] = {{writePosition, first}, {0, free - first}};
  for (const auto& part : parts) {
    if (part.length == 0) {
      continue;
    }
    // The clamp keeps held_ within the ring whatever count the reader answers. A count below the
    // length asked for is taken as the end of the file.
    const size_t got = std::min(reader_(&file_, ring_.data() + part.at, part.length), part.length);
    held_ += got;
    if (got < part.length) {
      fileEnded_ = true;
      break;
    }
  }
  return kAcmStreamOk;
}

size_t XBufferedACMStream::ReadRingCallback(void* stream, void* destination, size_t size) {
  auto* self = static_cast<XBufferedACMStream*>(stream);
  if (self->held_ == 0) {
    // One read of decoded sound can need more compressed bytes than the ring holds (a track that
    // packs poorly, a long first fill): top it up rather than hand the decoder a gap.
    self->FillRing(true);
  }
  const size_t ringSize = self->ring_.size();
  // May be less than asked. It is 0 only if `size` is 0 or the ring is still empty after the
  // forced fill, which the decoder takes as the end of the data.
  const size_t n = std::min(size, self->held_);
  // The copy wraps as the fill does: 500 bytes from position 800 of 1000 are 200 from the end and
  // 300 from the start, leaving the read position at 300.
  const size_t first = std::min(n, ringSize - self->readPosition_);
  auto* out = static_cast<uint8_t*>(destination);
  std::memcpy(out, self->ring_.data() + self->readPosition_, first);
  std::memcpy(out + first, self->ring_.data(), n - first);
  self->held_ -= n;
  self->readPosition_ = (self->readPosition_ + n) % ringSize;
  return n;
}

}  // namespace sound
