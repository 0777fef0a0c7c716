// The network library's debug log: printf-style lines, bounded in length and in rate, handed to
// a sink (by default the platform's debug output). A peer that floods us with bad packets fills
// at most kLinesPerSecond lines a second; the rest are counted and reported as one line.
#pragma once

#include <cstdint>
#include <functional>

namespace net {

using NetLogSink = std::function<void(const char* line)>;

class tNetLog {
 public:
  static constexpr int kLineCapacity = 512;  // longer lines are cut
  static constexpr int kLinesPerSecond = 100;

  void Log(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // Null goes back to the platform's debug output.
  void SetSink(NetLogSink sink) { sink_ = std::move(sink); }

 private:
  void Write(const char* line);

  NetLogSink sink_;
  uint32_t windowStart_ = 0;
  int linesInWindow_ = 0;
  int suppressed_ = 0;
};

}  // namespace net
