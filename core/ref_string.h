// Reference-counted, copy-on-write strings of the game's texts. Copies share one body; a string
// takes its own copy of the body just before it changes. Lengths are signed 16-bit: text beyond
// 32,767 characters is cut off.
#pragma once

#include <cstdarg>
#include <cstdint>

namespace core {

struct RefStringRep {
  char* text;        // NUL-terminated, capacity + 1 bytes
  int16_t capacity;  // characters that fit without growing
  int16_t length;
  int32_t refs;  // handles sharing the body
};

class RefString {
 public:
  static constexpr int16_t kMaxLength = 0x7FFF;

  // Shares the one empty body.
  RefString();
  explicit RefString(int16_t capacity);
  RefString(const char* text);  // NOLINT: implicit like the C text it copies
  RefString(const RefString& other);
  ~RefString();

  // Builds the new body before releasing the old one, so a string's own text may be assigned.
  RefString& operator=(const char* text);
  RefString& operator=(const RefString& other);

  void MakeUnique();
  // Appending a string to itself is safe.
  void Append(const RefString& other);
  void Append(const char* text);
  void Append(char c);
  void Clear();  // keeps the capacity
  // Characters first to last inclusive, last limited to the final character; the shared empty
  // body when nothing is left. A non-empty result has capacity length + 1.
  RefString Substring(int16_t first, int16_t last) const;
  // Formats into at most bufferSize - 1 characters; longer output is cut off. The string's own
  // text may be among the arguments.
  void Format(int16_t bufferSize, const char* format, ...) __attribute__((format(printf, 3, 4)));
  void FormatV(int16_t bufferSize, const char* format, va_list arguments) __attribute__((format(printf, 3, 0)));
  // -1, 0 or 1; without caseSensitive, letters are folded to lower case first.
  int Compare(const char* text, bool caseSensitive) const;

  const char* Text() const { return rep_->text; }
  int16_t Length() const { return rep_->length; }
  int16_t Capacity() const { return rep_->capacity; }

 private:
  explicit RefString(RefStringRep* rep) : rep_(rep) {}
  static RefStringRep* NewRep(int16_t capacity);
  static RefStringRep* CopyRep(const char* text, int length, int16_t capacity);
  static void Release(RefStringRep* rep);
  void AppendBytes(const char* text, int count);

  RefStringRep* rep_;
};

}  // namespace core
