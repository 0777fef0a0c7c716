// A file handle with the open modes and text-mode behaviour of the old C run-time the game was
// written against: without "b" a file is text, read with CR LF as LF and ^Z as its end, and
// written with each LF as CR LF. Paths are native; NativePath (os/path.h) turns the library's
// names into them.
#pragma once

#include <cstddef>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace os {

// The values are those of the run-time's seek origins, which callers pass through unchanged.
enum class SeekFrom { Start = 0, Current = 1, End = 2 };

class File {
 public:
  File() = default;
  ~File();
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // mode: "r", "w" or "a", then any of "+" and one of "b" or "t", each at most once. "r" needs
  // the file, "w" empties or creates it, "a" writes at the end whatever the position. Fails on
  // any other mode, and when a handle is already open.
  bool Open(const std::string& path, std::string_view mode);
  bool IsOpen() const { return stream_ != nullptr; }
  bool IsText() const { return text_; }
  // 0, or -1 when nothing was open or buffered output could not be written.
  int Close();

  // Whole items of `size` bytes, as the run-time's block read and write answer them.
  size_t Read(void* buffer, size_t size, size_t count);
  // Up to `size` raw bytes from `offset`, past the buffering and without moving the position, so
  // that another thread may read a file open for reading this way while the position is in use.
  // Answers the bytes read.
  size_t ReadAt(int64_t offset, void* buffer, size_t size) const;
  size_t Write(const void* buffer, size_t size, size_t count);
  int Getc();  // the next byte (0 to 255), or -1 at the end
  // Puts one byte back for the next read; answers it, or -1 for -1.
  int Ungetc(int c);
  // Up to length - 1 bytes, stopping after a line feed, NUL-terminated; null when nothing was read.
  char* Gets(char* buffer, int length);
  // Formatted output; answers the characters formatted, or -1.
  int Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  int VPrintf(const char* format, va_list args) __attribute__((format(printf, 2, 0)));

  // Positions are raw byte offsets in the file, in text mode as well.
  int Seek(int64_t offset, SeekFrom origin);
  int64_t Tell();
  // True once a read has met the end (or ^Z in text mode); a seek clears it.
  bool Eof() const { return eof_; }
  int64_t Length();

 private:
  enum class LastOp { None, Read, Write };
  void PrepareRead();
  bool PrepareWrite();
  int RawGetc();
  bool WriteRaw(const char* bytes, size_t length);

  std::FILE* stream_ = nullptr;
  bool text_ = false;
  bool readable_ = false;
  bool writable_ = false;
  bool eof_ = false;
  bool atCtrlZ_ = false;  // text mode: the stream stands on a ^Z, so reading is over until a seek
  LastOp lastOp_ = LastOp::None;
  std::string pushback_;  // bytes put back, the next one to read last
};

// Reads one line the way fgets does, through any character source answering -1 at the end:
// up to length - 1 characters, the line feed kept, always terminated. Null when nothing was read.
template <typename GetChar>
char* ReadLine(char* buffer, int length, GetChar getChar) {
  int used = 0;
  while (used < length - 1) {
    int c = getChar();
    if (c < 0) {
      break;
    }
    buffer[used++] = static_cast<char>(c);
    if (c == '\n') {
      break;
    }
  }
  buffer[used] = '\0';
  return used > 0 ? buffer : nullptr;
}

}  // namespace os
