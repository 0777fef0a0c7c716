// SHA-256 through OpenSSL's digest interface.
#include "core/sha256.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace core {

// Sha256 hashes a byte view in one OpenSSL call and throws on failure, and Sha256Hex spells that
// digest as text.
Sha256Digest Sha256(std::string_view bytes) {
  Sha256Digest digest{};
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1 ||
      length != digest.size()) {
    throw std::runtime_error("SHA-256 failed");
  }
  return digest;
}

std::string Sha256Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(64);
  for (uint8_t byte : Sha256(bytes)) {
    // The high four bits come first, so the byte 0x0A gives "0a".
    text.push_back(kDigits[byte >> 4]);
    text.push_back(kDigits[byte & 0x0F]);
  }
  return text;
}

}  // namespace core
