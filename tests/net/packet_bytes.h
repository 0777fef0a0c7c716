// Library packets written byte by byte for tests: big-endian numbers, strings as a 16-bit length
// and their bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/net_address.h"

namespace net {

class Bytes {
 public:
  Bytes& u8(uint64_t v) { return Put(v, 1); }
  Bytes& u16(uint64_t v) { return Put(v, 2); }
  Bytes& u32(uint64_t v) { return Put(v, 4); }
  Bytes& u64(uint64_t v) { return Put(v, 8); }
  Bytes& str(const std::string& text) {
    u16(text.size());
    bytes.insert(bytes.end(), text.begin(), text.end());
    return *this;
  }
  Bytes& address(const tNetAddress& a) {
    u8(a.kind).u8(a.len);
    bytes.insert(bytes.end(), a.bytes.begin(), a.bytes.end());
    return *this;
  }
  Bytes& append(const std::vector<uint8_t>& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
    return *this;
  }
  std::vector<uint8_t> bytes;

 private:
  Bytes& Put(uint64_t v, int width) {
    for (int i = width - 1; i >= 0; --i) {
      bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    return *this;
  }
};

}  // namespace net
