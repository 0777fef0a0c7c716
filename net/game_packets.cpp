// Game packets on the wire, their send with the deferred queue, and their receive.
#include "net/game_packets.h"

#include <algorithm>
#include <utility>

#include "net/net.h"
#include "net/net_result.h"
#include "net/net_state.h"

namespace net {
namespace {

// Turns game packets into little-endian bytes and back, and moves them through the network library
// as raw data. A send encodes its packet, retries the waiting queue, then offers the new bytes and
// queues them only when the library answers that its channel is busy. A receive retries the same
// queue before every read, so polling for packets also drives delayed sends. The queue, session
// id, own player id and last sender live in the shared NetState. The payload builders and readers
// at the end work in pairs, and their offsets must stay equal on both sides.
constexpr int kDataKindRaw = 0;

// Splits the unsigned bits, so negative values need no special case: -2 is 0xFFFE and is written
// FE FF.
void Put16(uint8_t* at, int16_t value) {
  const auto bits = static_cast<uint16_t>(value);
  at[0] = static_cast<uint8_t>(bits & 0xFF);
  at[1] = static_cast<uint8_t>(bits >> 8);
}

void Put32(uint8_t* at, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) {
    at[i] = static_cast<uint8_t>((bits >> (8 * i)) & 0xFF);
  }
}

int16_t Get16(const uint8_t* at) { return static_cast<int16_t>(at[0] | (at[1] << 8)); }

// Starts at the top byte because every step shifts the earlier ones up by eight. Reading byte by
// byte also allows unaligned positions, which the token counter at payload offset 1 needs.
int32_t Get32(const uint8_t* at) {
  uint32_t bits = 0;
  for (int i = 3; i >= 0; --i) {
    bits = (bits << 8) | at[i];
  }
  return static_cast<int32_t>(bits);
}

// The library's receiver code for a target code.
int32_t ReceiverCode(int16_t target) {
  if (target == kTargetOthers) {
    return -1;
  }
  if (target == kTargetEveryone) {
    return 0;
  }
  return target;
}

// The session id is read at each offer, while receiver, sender and bytes were fixed when the
// packet was first sent.
int Offer(tNet& library, const DeferredPacket& packet) {
  return library.mSend(kDataKindRaw, kDeliverSequenced, GetNetState().gameSessionId,
                       packet.receiver, packet.sender, packet.bytes.data(),
                       static_cast<int>(packet.bytes.size()));
}

}  // namespace

std::vector<uint8_t> EncodeGamePacket(const RemotePacket& packet) {
  // The clamped length both limits the copy and goes into the header: 600 becomes 480, and a
  // negative length gives a bare header.
  const int length = std::clamp<int>(packet.length, 0, kGamePacketPayloadMax);
  std::vector<uint8_t> bytes(static_cast<size_t>(kGamePacketHeaderSize + length));
  bytes[0] = packet.type;
  Put16(&bytes[1], packet.id);
  Put16(&bytes[3], static_cast<int16_t>(length));
  std::copy_n(packet.payload.begin(), length, bytes.begin() + kGamePacketHeaderSize);
  return bytes;
}

bool DecodeGamePacket(const uint8_t* data, int size, RemotePacket& packet) {
  if (data == nullptr || size < kGamePacketHeaderSize) {
    return false;
  }
  const int16_t length = Get16(&data[3]);
  // The length is checked before anything is copied: a claimed 10 bytes needs a size of at least
  // 15. Bytes beyond that are ignored.
  if (length < 0 || length > kGamePacketPayloadMax || size < kGamePacketHeaderSize + length) {
    return false;
  }
  packet.type = data[0];
  packet.id = Get16(&data[1]);
  packet.length = length;
  std::copy_n(data + kGamePacketHeaderSize, length, packet.payload.begin());
  return true;
}

void ResendDeferredPackets() {
  tNet* library = NetLibrary();
  std::deque<DeferredPacket>& queue = GetNetState().deferredPackets;
  // A packet leaves the queue only after the library has accepted it, so a refused one stays at
  // the head for the next try.
  while (library != nullptr && !queue.empty() && Offer(*library, queue.front()) == kNetOk) {
    queue.pop_front();
  }
}

int SendGamePacket(const RemotePacket& packet, int16_t target) {
  tNet* library = NetLibrary();
  if (library == nullptr) {
    return kNetNoTransport;
  }
  NetState& state = GetNetState();
  DeferredPacket outgoing{ReceiverCode(target), static_cast<uint32_t>(state.ownPlayerId),
                          EncodeGamePacket(packet)};
  ResendDeferredPackets();
  const int answer = Offer(*library, outgoing);
  // The caller still gets the busy code although the packet is now queued; sending it again on
  // that answer would deliver it twice.
  if (answer == kNetChannelBusy) {
    state.deferredPackets.push_back(std::move(outgoing));
  }
  return answer;
}

bool ReceiveGamePacket(RemotePacket& packet) {
  tNet* library = NetLibrary();
  if (library == nullptr) {
    return false;
  }
  NetState& state = GetNetState();
  std::array<uint8_t, kGamePacketMax> buffer{};
  for (;;) {
    ResendDeferredPackets();
    // Set anew on each pass, so that a dropped packet's values do not carry over into the next
    // read.
    uint32_t kind = kDataKindRaw;
    uint32_t session = state.gameSessionId;
    uint32_t receiver = 0;
    uint32_t sender = state.lastSender;
    int length = 0;
    library->mReceive(kind, session, receiver, sender, buffer.data(),
                      static_cast<int>(buffer.size()), length);
    if (length <= 0) {
      return false;
    }
    if (kind == kDataKindRaw && DecodeGamePacket(buffer.data(), length, packet)) {
      state.lastSender = sender;
      return true;
    }
  }
}

RemotePacket TurnTokenPacket(int team, bool fired, int32_t counter) {
  RemotePacket packet;
  packet.type = kPacketTurnToken;
  packet.id = static_cast<int16_t>(team);
  // One flag byte and four counter bytes.
  packet.length = 5;
  packet.payload[0] = fired ? 1 : 0;
  Put32(&packet.payload[1], counter);
  return packet;
}

bool ReadTurnToken(const RemotePacket& packet, TurnToken& token) {
  // Decoding copies only the stated length, so bytes past it may be left from an earlier packet
  // and must not be read. Longer payloads are accepted.
  if (packet.type != kPacketTurnToken || packet.length < 5) {
    return false;
  }
  token.team = packet.id;
  token.fired = packet.payload[0] != 0;
  token.counter = Get32(&packet.payload[1]);
  return true;
}

RemotePacket UnitEnteredPacket(int16_t unitId, int16_t x, int16_t y, int16_t holderId,
                               int32_t kind) {
  RemotePacket packet;
  packet.type = kPacketUnitEntered;
  packet.id = unitId;
  // Three 16-bit values take 6 bytes and the 32-bit kind 4, which puts the kind at offset 6.
  packet.length = 10;
  Put16(&packet.payload[0], x);
  Put16(&packet.payload[2], y);
  Put16(&packet.payload[4], holderId);
  Put32(&packet.payload[6], kind);
  return packet;
}

bool ReadUnitEntered(const RemotePacket& packet, UnitEntered& entered) {
  if (packet.type != kPacketUnitEntered || packet.length < 10) {
    return false;
  }
  entered.unitId = packet.id;
  entered.x = Get16(&packet.payload[0]);
  entered.y = Get16(&packet.payload[2]);
  entered.holderId = Get16(&packet.payload[4]);
  entered.kind = Get32(&packet.payload[6]);
  return true;
}

}  // namespace net
