// Reference-counted, copy-on-write strings.
#include "core/ref_string.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace core {

namespace {

// The one empty body, shared by every default string. Its count starts at 1 for the program's own
// hold, so no handle ever frees it or writes into it.
RefStringRep* EmptyRep() {
  static char text[1] = {0};
  static RefStringRep rep = {text, 0, 0, 1};
  return &rep;
}

// The length of a C text, counting no further than a string can hold.
int BoundedLength(const char* text) {
  int length = 0;
  if (text != nullptr) {
    while (length < RefString::kMaxLength && text[length] != 0) ++length;
  }
  return length;
}

}  // namespace

RefStringRep* RefString::NewRep(int16_t capacity) {
  capacity = std::max<int16_t>(capacity, 0);
  auto* rep = new RefStringRep{new char[capacity + 1], capacity, 0, 1};
  rep->text[0] = 0;
  return rep;
}

RefStringRep* RefString::CopyRep(const char* text, int length, int16_t capacity) {
  RefStringRep* rep = NewRep(capacity);
  std::memcpy(rep->text, text, static_cast<size_t>(length));
  rep->text[length] = 0;
  rep->length = static_cast<int16_t>(length);
  return rep;
}

void RefString::Release(RefStringRep* rep) {
  if (--rep->refs == 0) {
    delete[] rep->text;
    delete rep;
  }
}

RefString::RefString() : rep_(EmptyRep()) { ++rep_->refs; }

RefString::RefString(int16_t capacity) : rep_(NewRep(capacity)) {}

RefString::RefString(const char* text) {
  int length = BoundedLength(text);
  rep_ = CopyRep(text, length, static_cast<int16_t>(length));
}

RefString::RefString(const RefString& other) : rep_(other.rep_) { ++rep_->refs; }

RefString::~RefString() { Release(rep_); }

RefString& RefString::operator=(const char* text) {
  RefStringRep* old = rep_;
  int length = BoundedLength(text);
  rep_ = CopyRep(text, length, static_cast<int16_t>(length));
  Release(old);
  return *this;
}

RefString& RefString::operator=(const RefString& other) {
  ++other.rep_->refs;
  Release(rep_);
  rep_ = other.rep_;
  return *this;
}

void RefString::MakeUnique() {
  if (rep_->refs == 1) return;
  RefStringRep* copy = CopyRep(rep_->text, rep_->length, rep_->capacity);
  --rep_->refs;
  rep_ = copy;
}

void RefString::AppendBytes(const char* text, int count) {
  count = std::min(count, kMaxLength - rep_->length);
  if (count <= 0) return;
  MakeUnique();
  int need = rep_->length + count;
  if (need > rep_->capacity) {
    // The next multiple of 64 strictly above the need, within the 16-bit range.
    auto capacity = static_cast<int16_t>(std::min<int>(64 * (need / 64 + 1), kMaxLength));
    char* buffer = new char[capacity + 1];
    std::memcpy(buffer, rep_->text, static_cast<size_t>(rep_->length) + 1);
    delete[] rep_->text;
    rep_->text = buffer;
    rep_->capacity = capacity;
  }
  std::memcpy(rep_->text + rep_->length, text, static_cast<size_t>(count));
  rep_->length = static_cast<int16_t>(need);
  rep_->text[need] = 0;
}

void RefString::Append(const RefString& other) {
  // Holding the other body keeps its text alive (and makes this string copy before it writes),
  // even when it is this very string.
  RefString keep(other);
  AppendBytes(keep.Text(), keep.Length());
}

void RefString::Append(const char* text) {
  if (text == nullptr) return;
  // The text may lie inside this string's own buffer, which growing frees.
  std::string copy(text, static_cast<size_t>(BoundedLength(text)));
  AppendBytes(copy.data(), static_cast<int>(copy.size()));
}

void RefString::Append(char c) { AppendBytes(&c, 1); }

void RefString::Clear() {
  MakeUnique();
  rep_->length = 0;
  rep_->text[0] = 0;
}

RefString RefString::Substring(int16_t first, int16_t last) const {
  first = std::max<int16_t>(first, 0);
  last = std::min<int16_t>(last, static_cast<int16_t>(rep_->length - 1));
  if (last < first) return RefString();
  int length = last - first + 1;
  return RefString(CopyRep(rep_->text + first, length, static_cast<int16_t>(length + 1)));
}

void RefString::Format(int16_t bufferSize, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  FormatV(bufferSize, format, arguments);
  va_end(arguments);
}

void RefString::FormatV(int16_t bufferSize, const char* format, va_list arguments) {
  std::vector<char> buffer(static_cast<size_t>(std::max<int16_t>(bufferSize, 1)));
  int written = std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
  int length = written < 0 ? 0 : std::min<int>(written, static_cast<int>(buffer.size()) - 1);
  RefStringRep* old = rep_;
  rep_ = CopyRep(buffer.data(), length, static_cast<int16_t>(length));
  Release(old);
}

int RefString::Compare(const char* text, bool caseSensitive) const {
  const auto* a = reinterpret_cast<const unsigned char*>(rep_->text);
  const auto* b = reinterpret_cast<const unsigned char*>(text != nullptr ? text : "");
  for (;; ++a, ++b) {
    int ca = caseSensitive ? *a : std::tolower(*a);
    int cb = caseSensitive ? *b : std::tolower(*b);
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
  }
}

}  // namespace core
