// SHA-256 digests, for values that must never be kept or sent as the user typed them (session
// passwords). The digest itself comes from the system's crypto library.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace core {

using Sha256Digest = std::array<uint8_t, 32>;

Sha256Digest Sha256(std::string_view bytes);
// The digest as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);

}  // namespace core
