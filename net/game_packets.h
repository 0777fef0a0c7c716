// Game packets: the wire form in which one player's changes to the shared game reach the others
// (sent in the game session, sequenced), the send with its queue of packets the library could not
// take yet, the receive, and the payloads of the reaction-turn token and of a finished entering.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace net {

// The wire form, little-endian: 0 type (8-bit), 1 id (signed 16-bit: a unit, team, slot or
// player, as the type says), 3 payload length (signed 16-bit, 0-480), 5 the payload.
constexpr int kGamePacketHeaderSize = 5;
constexpr int kGamePacketPayloadMax = 480;
constexpr int kGamePacketMax = kGamePacketHeaderSize + kGamePacketPayloadMax;

// Packet types; sent to peers, never renumbered.
constexpr uint8_t kPacketTurnToken = 46;
constexpr uint8_t kPacketUnitEntered = 75;

// Target codes of SendGamePacket: every other player, or every player with the sender.
constexpr int16_t kTargetOthers = -10;
constexpr int16_t kTargetEveryone = -9;

struct RemotePacket {
  uint8_t type = 0;
  int16_t id = 0;
  int16_t length = 0;
  std::array<uint8_t, kGamePacketPayloadMax> payload{};
};

// The packet's bytes on the wire.
std::vector<uint8_t> EncodeGamePacket(const RemotePacket& packet);
// Reads a packet from received bytes; false (and `packet` untouched) when the bytes are shorter
// than the header says or the length is outside 0-480.
bool DecodeGamePacket(const uint8_t* data, int size, RemotePacket& packet);

// Sends the packet through the network library (data kind 0, sequenced) from this machine's
// player in the game session. A packet the library cannot take yet (its sequenced channel busy)
// is kept and offered again, in order, before every later send and receive; any other refusal
// drops it. Answers the library's result code (0 sent).
int SendGamePacket(const RemotePacket& packet, int16_t target);
// Offers the kept packets again, oldest first, until the library refuses one.
void ResendDeferredPackets();
// Takes the next waiting game packet; false when none waits. A damaged packet is dropped and the
// next one taken.
bool ReceiveGamePacket(RemotePacket& packet);

// Packet 46: the reaction turn passes to `team` (the id); payload 0: the fired flag (8-bit),
// 1: the token counter (32-bit, unaligned).
RemotePacket TurnTokenPacket(int team, bool fired, int32_t counter);
struct TurnToken {
  int team = 0;
  bool fired = false;
  int32_t counter = 0;
};
// False when the packet is not a token or too short.
bool ReadTurnToken(const RemotePacket& packet, TurnToken& token);

// Packet 75: an entering finished as the unit's owner decided (the id is the unit's); payload
// 0: the unit's pixel x and y (16-bit each), 4: the holder's id (16-bit, 0 for none), 6: the
// kind (32-bit: 0 removed, 1 refused, 2 held).
RemotePacket UnitEnteredPacket(int16_t unitId, int16_t x, int16_t y, int16_t holderId,
                               int32_t kind);
struct UnitEntered {
  int16_t unitId = 0;
  int16_t x = 0;
  int16_t y = 0;
  int16_t holderId = 0;
  int32_t kind = 0;
};
bool ReadUnitEntered(const RemotePacket& packet, UnitEntered& entered);

}  // namespace net
