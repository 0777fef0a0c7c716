// Decoded sound streams: XACMStream puts the compressed sound decoder behind a read of PCM bytes,
// pulling the compressed bytes through a reader callback (an os::File by default);
// XBufferedACMStream owns a file opened by name and keeps a ring of compressed bytes between the
// file and the decoder, so that a 50 ms refill of streamed music seldom touches the disk.
// Neither has a lock: a stream is read by one thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "os/file.h"
#include "sound/acm_decoder.h"

namespace sound {

// Results of opening a stream, and of filling a buffered stream's ring.
constexpr int kAcmStreamOk = 0;
constexpr int kAcmStreamAlreadyOpen = 1;
constexpr int kAcmStreamNoReader = 2;
constexpr int kAcmStreamRefused = 3;  // the decoder refused the header
constexpr int kAcmStreamNoFile = 5;
constexpr int kAcmStreamNoRing = 6;
constexpr int kAcmStreamNoSource = 7;  // no source, or an empty file name
constexpr int kAcmStreamAtEnd = 8;     // the ring fill found the file read to its end

// The default reader: `file` is an os::File open for reading.
size_t ReadFileCallback(void* file, void* buffer, size_t size);

class XACMStream {
 public:
  // A null reader keeps ReadFileCallback. Given both a source and a reader, the stream opens at
  // once; IsOpen tells whether it did.
  explicit XACMStream(void* source = nullptr, AcmReadCallback reader = nullptr);
  virtual ~XACMStream();
  XACMStream(const XACMStream&) = delete;
  XACMStream& operator=(const XACMStream&) = delete;

  // Opens the decoder over `source` through the reader: 0, 1, 2, 3 or 7.
  int Open(void* source);
  virtual void Close();
  // Decodes at most the bytes remaining, in whole samples. The call that delivers the last bytes
  // (or gets none) sets the end flag; from then on reads answer 0.
  virtual size_t Read(void* buffer, size_t bytes);

  bool IsOpen() const { return decoder_ != nullptr; }
  bool Ended() const { return endFlag_; }
  int32_t Channels() const { return channels_; }
  int32_t Rate() const { return rate_; }
  int32_t SampleCount() const { return sampleCount_; }
  uint32_t TotalBytes() const { return totalBytes_; }
  uint32_t BytesRemaining() const { return bytesRemaining_; }

 protected:
  // Opens the decoder over `user` through `reader`; 0, or 3 with nothing open.
  int OpenDecoder(AcmReadCallback reader, void* user);
  void CloseDecoder();

  AcmReadCallback reader_;

 private:
  AcmDecoder* decoder_ = nullptr;
  void* source_ = nullptr;
  int32_t channels_ = 0;
  int32_t rate_ = 0;
  int32_t sampleCount_ = 0;
  bool endFlag_ = false;
  uint32_t totalBytes_ = 0;
  uint32_t bytesRemaining_ = 0;
};

class XBufferedACMStream : public XACMStream {
 public:
  // A ring of `ringSize` bytes (none when 0 or out of memory: Open then answers 6), topped up
  // whenever more than `lowWaterMark` bytes of it are free.
  XBufferedACMStream(AcmReadCallback reader, size_t ringSize, size_t lowWaterMark);
  ~XBufferedACMStream() override;

  // Opens the file (its name in the library's form, any letter case) read-only, fills the ring
  // and opens the decoder over it: 0, 1, 2, 3, 5, 6 or 7.
  int Open(const std::string& fileName);
  // Closes decoder and file and empties the ring; the ring's memory stays for the next Open.
  void Close() override;
  size_t Read(void* buffer, size_t bytes) override;

  // Records the loop count and answers it. A streamed track plays once: what follows it is the
  // music logic's choice, so the count arms no replay.
  int SetLoopCount(int count);
  int LoopCount() const { return loopCount_; }

  // Tops the ring up from the file when more than the low-water mark is free (with `force`,
  // whenever anything is free): 0, or 8 once the file has been read to its end.
  int FillRing(bool force);

  // The decoder's reader: takes up to `size` bytes from the ring in stream order.
  static size_t ReadRingCallback(void* stream, void* destination, size_t size);

 private:
  std::vector<uint8_t> ring_;
  size_t readPosition_ = 0;
  size_t lowWaterMark_ = 0;
  size_t held_ = 0;
  bool fileEnded_ = false;
  int loopCount_ = 0;
  os::File file_;
};

}  // namespace sound
