// The network library's owned text: names, passwords and chat lines as they travel on the wire.
// A wire string keeps every byte it carried, NUL included; an empty string means "no text".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace net {

class iString {
 public:
  iString() = default;
  iString(const char* text);  // NOLINT: implicit like the C text it copies; null gives empty
  iString(const char* bytes, size_t length);

  // Null or "" leaves the string empty.
  void Assign(const char* text);

  int Length() const { return static_cast<int>(text_.size()); }
  bool IsEmpty() const { return text_.empty(); }
  // Zero-terminated; "" when empty. Embedded zeros end the C view early.
  const char* c_str() const { return text_.c_str(); }
  const std::string& Text() const { return text_; }
  // The text for menus and logs, each byte below 0x20 shown as '?', so that a peer's name can
  // never move the cursor or end a log line.
  std::string DisplaySafe() const;

  // Equal when the bytes are the same (case-sensitive), or both are empty.
  friend bool operator==(const iString& a, const iString& b) { return a.text_ == b.text_; }

 private:
  std::string text_;
};

}  // namespace net
