// The file handle over the C library's streams, with the old run-time's text mode laid on top.
#include "os/file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

namespace os {
namespace {

// Wraps a C stream and does the text mode itself: CR LF reads as one newline, a newline is written
// as CR LF, and ^Z ends the input. Characters given to Ungetc wait on a stack in the object, so
// reads empty that first and Tell subtracts its size. lastOp_ remembers whether the stream was
// last read or written, and the Prepare methods use it to flush or seek when the direction
// changes.
constexpr int kCtrlZ = 0x1A;

struct OpenMode {
  const char* streamMode = nullptr;
  bool text = true;
  bool readable = false;
  bool writable = false;
};

// The letters after the first may come in either order ("rb+" or "r+b"), but a repeated one, or b
// together with t, is refused. `out` is written only on success.
bool ParseMode(std::string_view mode, OpenMode* out) {
  if (mode.empty()) {
    return false;
  }
  char first = mode[0];
  if (first != 'r' && first != 'w' && first != 'a') {
    return false;
  }
  bool plus = false;
  bool binary = false;
  bool text = false;
  for (char c : mode.substr(1)) {
    if (c == '+' && !plus) {
      plus = true;
    } else if (c == 'b' && !binary && !text) {
      binary = true;
    } else if (c == 't' && !binary && !text) {
      text = true;
    } else {
      return false;
    }
  }
  static const char* const kModes[3][2] = {{"r", "r+"}, {"w", "w+"}, {"a", "a+"}};
  int row = first == 'r' ? 0 : first == 'w' ? 1 : 2;
  out->streamMode = kModes[row][plus ? 1 : 0];
  out->text = !binary;
  out->readable = first == 'r' || plus;
  out->writable = first != 'r' || plus;
  return true;
}

}  // namespace

File::~File() { Close(); }

bool File::Open(const std::string& path, std::string_view mode) {
  OpenMode parsed;
  // An open file is not replaced: Open answers false and the current stream stays as it was.
  if (stream_ != nullptr || !ParseMode(mode, &parsed)) {
    return false;
  }
  stream_ = std::fopen(path.c_str(), parsed.streamMode);
  if (stream_ == nullptr) {
    return false;
  }
  text_ = parsed.text;
  readable_ = parsed.readable;
  writable_ = parsed.writable;
  eof_ = false;
  atCtrlZ_ = false;
  lastOp_ = LastOp::None;
  pushback_.clear();
  return true;
}

int File::Close() {
  if (stream_ == nullptr) {
    return -1;
  }
  int result = std::fclose(stream_) == 0 ? 0 : -1;
  stream_ = nullptr;
  pushback_.clear();
  return result;
}

// The C library needs a flush or a seek between writing and reading the same stream; the old
// run-time did that by itself, and so do we.
void File::PrepareRead() {
  if (lastOp_ == LastOp::Write) {
    std::fflush(stream_);
  }
  lastOp_ = LastOp::Read;
}

bool File::PrepareWrite() {
  if (stream_ == nullptr || !writable_) {
    return false;
  }
  if (lastOp_ == LastOp::Read) {
    // Tell must come before the stack is cleared, since it counts the pushed-back characters as
    // unread. With the stream at 10 and two pushed back, the write starts at 8.
    int64_t at = Tell();
    pushback_.clear();
    atCtrlZ_ = false;
    if (fseeko(stream_, at, SEEK_SET) != 0) {
      return false;
    }
  }
  lastOp_ = LastOp::Write;
  return true;
}

int File::RawGetc() {
  int c = std::getc(stream_);
  if (c == EOF) {
    eof_ = true;
    return -1;
  }
  return c;
}

int File::Getc() {
  if (stream_ == nullptr || !readable_) {
    return -1;
  }
  if (!pushback_.empty()) {
    // Without the cast, a byte of 0xFF could come out as -1 and look like the end.
    int c = static_cast<unsigned char>(pushback_.back());
    pushback_.pop_back();
    return c;
  }
  PrepareRead();
  // Once met, ^Z keeps ending the input until a Seek or a write clears the mark.
  if (atCtrlZ_) {
    eof_ = true;
    return -1;
  }
  int c = RawGetc();
  if (!text_ || c < 0) {
    return c;
  }
  if (c == kCtrlZ) {
    std::ungetc(c, stream_);  // the position stays on the ^Z, as the old run-time left it
    atCtrlZ_ = true;
    eof_ = true;
    return -1;
  }
  if (c == '\r') {
    // Only CR LF becomes a newline; a lone CR is returned as it is. The byte after it goes back to
    // the stream, so that the next Getc still translates it.
    int next = std::getc(stream_);
    if (next == '\n') {
      return '\n';
    }
    if (next != EOF) {
      std::ungetc(next, stream_);
    }
  }
  return c;
}

int File::Ungetc(int c) {
  if (stream_ == nullptr || c < 0) {
    return -1;
  }
  // Last in, first out: after pushing 'b' and then 'a', reads give 'a', 'b'.
  pushback_.push_back(static_cast<char>(c));
  eof_ = false;
  return c & 0xFF;
}

size_t File::Read(void* buffer, size_t size, size_t count) {
  // The division catches a size times count that would overflow before it is multiplied.
  if (stream_ == nullptr || !readable_ || buffer == nullptr || size == 0 || count == 0 ||
      count > std::numeric_limits<size_t>::max() / size) {
    return 0;
  }
  auto* out = static_cast<unsigned char*>(buffer);
  size_t total = size * count;
  size_t done = 0;
  if (text_) {
    for (int c; done < total && (c = Getc()) >= 0;) {
      out[done++] = static_cast<unsigned char>(c);
    }
    // Only whole items count: 10 bytes of size 4 answer 2, though all 10 were consumed.
    return done / size;
  }
  while (done < total && !pushback_.empty()) {
    out[done++] = static_cast<unsigned char>(pushback_.back());
    pushback_.pop_back();
  }
  if (done < total) {
    PrepareRead();
    size_t got = std::fread(out + done, 1, total - done, stream_);
    if (got < total - done) {
      eof_ = true;
    }
    done += got;
  }
  return done / size;
}

char* File::Gets(char* buffer, int length) {
  if (buffer == nullptr || length < 1) {
    return nullptr;
  }
  // Lines come through Getc, so translation, ^Z and pushed-back characters apply here too.
  return ReadLine(buffer, length, [this] { return Getc(); });
}

bool File::WriteRaw(const char* bytes, size_t length) {
  return std::fwrite(bytes, 1, length, stream_) == length;
}

size_t File::Write(const void* buffer, size_t size, size_t count) {
  // PrepareWrite comes last, so that a refused request does not move the stream or drop
  // pushed-back characters.
  if (buffer == nullptr || size == 0 || count == 0 ||
      count > std::numeric_limits<size_t>::max() / size || !PrepareWrite()) {
    return 0;
  }
  const auto* in = static_cast<const char*>(buffer);
  size_t total = size * count;
  if (!text_) {
    return std::fwrite(in, 1, total, stream_) / size;
  }
  // Translated in pieces; `written` counts the caller's bytes whose translation is out.
  char piece[1024];
  size_t used = 0;
  size_t written = 0;
  size_t pending = 0;
  for (size_t i = 0; i < total; ++i) {
    if (in[i] == '\n') {
      piece[used++] = '\r';
    }
    piece[used++] = in[i];
    ++pending;
    // A newline takes two bytes, so the piece goes out once fewer than two are free.
    if (used >= sizeof piece - 1 || i + 1 == total) {
      if (!WriteRaw(piece, used)) {
        // The failed piece is not counted, even if part of it was written.
        return written / size;
      }
      written += pending;
      used = 0;
      pending = 0;
    }
  }
  return written / size;
}

int File::Printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  int result = VPrintf(format, args);
  va_end(args);
  return result;
}

int File::VPrintf(const char* format, va_list args) {
  va_list copy;
  // Measuring the length uses up an argument list, so it works on a copy and leaves `args` for the
  // real formatting.
  va_copy(copy, args);
  int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (length < 0) {
    return -1;
  }
  // The extra byte holds the terminator vsnprintf writes; it is removed before writing.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, args);
  text.pop_back();
  // Writing the text as one item makes a partial write a failure. Empty text skips Write, which
  // answers 0 for a size of 0.
  if (length > 0 && Write(text.data(), text.size(), 1) != 1) {
    return -1;
  }
  return length;
}

int File::Seek(int64_t offset, SeekFrom origin) {
  if (stream_ == nullptr) {
    return -1;
  }
  int64_t base = 0;
  if (origin == SeekFrom::Current) {
    base = Tell();
  } else if (origin == SeekFrom::End) {
    base = Length();
  }
  // A base of -1 from a failed Tell or Length ends here, as does a target before the start, such
  // as -5 from position 3.
  if (base < 0 || (offset < 0 && -offset > base) ||
      (offset > 0 && base > std::numeric_limits<int64_t>::max() - offset)) {
    return -1;
  }
  if (lastOp_ == LastOp::Write) {
    std::fflush(stream_);
  }
  if (fseeko(stream_, base + offset, SEEK_SET) != 0) {
    return -1;
  }
  // Cleared only after the seek worked, so a failed one keeps the pushed-back characters.
  pushback_.clear();
  eof_ = false;
  atCtrlZ_ = false;
  lastOp_ = LastOp::None;
  return 0;
}

int64_t File::Tell() {
  if (stream_ == nullptr) {
    return -1;
  }
  int64_t at = ftello(stream_);
  if (at < 0) {
    return -1;
  }
  int64_t back = static_cast<int64_t>(pushback_.size());
  // More characters can be pushed back than were read, so the position is held at 0.
  return at > back ? at - back : 0;
}

size_t File::ReadAt(int64_t offset, void* buffer, size_t size) const {
  if (stream_ == nullptr || offset < 0) {
    return 0;
  }
  auto* out = static_cast<char*>(buffer);
  size_t done = 0;
  while (done < size) {
    // pread takes its own offset and leaves the file position alone, so ReadAt does not disturb
    // sequential reading. It delivers raw bytes, without text translation.
    const ssize_t got = pread(fileno(stream_), out + done, size - done,
                              static_cast<off_t>(offset + static_cast<int64_t>(done)));
    if (got < 0 && errno == EINTR) {
      continue;
    }
    // End of file and errors both stop the loop, and the caller gets the count read so far.
    if (got <= 0) {
      break;
    }
    done += static_cast<size_t>(got);
  }
  return done;
}

int64_t File::Length() {
  if (stream_ == nullptr) {
    return -1;
  }
  if (lastOp_ == LastOp::Write) {
    // fstat sees only what has reached the file, so buffered output must go out first. The length
    // counts stored bytes, with CR LF as two.
    std::fflush(stream_);
  }
  struct stat info {};
  if (fstat(fileno(stream_), &info) != 0) {
    return -1;
  }
  return static_cast<int64_t>(info.st_size);
}

}  // namespace os
