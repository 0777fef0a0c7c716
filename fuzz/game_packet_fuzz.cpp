// Feeds arbitrary bytes to the game packet reader as received data: a packet it accepts must fit
// the bytes, encode to the same bytes it was read from, and its payload readers must stay within
// the payload length.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "net/game_packets.h"

namespace {

void Check(bool condition) {
  if (!condition) {
    __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int length = static_cast<int>(size > 4096 ? 4096 : size);
  net::RemotePacket packet;
  if (!net::DecodeGamePacket(data, length, packet)) {
    return 0;
  }
  Check(packet.length >= 0 && packet.length <= net::kGamePacketPayloadMax);
  Check(net::kGamePacketHeaderSize + packet.length <= length);
  const std::vector<uint8_t> again = net::EncodeGamePacket(packet);
  Check(static_cast<int>(again.size()) == net::kGamePacketHeaderSize + packet.length);
  Check(std::memcmp(again.data(), data, again.size()) == 0);
  net::TurnToken token;
  if (net::ReadTurnToken(packet, token)) {
    Check(packet.type == net::kPacketTurnToken && packet.length >= 5);
  }
  net::UnitEntered entered;
  if (net::ReadUnitEntered(packet, entered)) {
    Check(packet.type == net::kPacketUnitEntered && packet.length >= 10);
  }
  return 0;
}
