// The opcode byte that begins every library packet. Peers know these values: never renumber.
#pragma once

#include <cstdint>

namespace net {

enum tOpcode : uint8_t {
  kOpServerEntry = 1,
  kOpChannelRequest = 16,
  kOpChannelAnswer = 17,
  kOpData = 20,
  kOpGuaranteed = 21,
  kOpGuaranteedAck = 22,
  kOpSequenced = 23,
  kOpSequencedAck = 24,
  kOpLobbyText = 25,
  kOpText = 26,
  kOpServerCommand = 27,
  kOpPingRequest = 32,
  kOpPingAnswer = 33,
  kOpEnumerateSessions = 64,
  kOpSessionDescription = 65,
  kOpCreateSession = 66,
  kOpJoinSession = 67,
  kOpJoinAnswer = 68,
  kOpLeaveSession = 69,
  kOpLeaveAnswer = 70,
  kOpMigrateRequest = 71,
  kOpMigrateResponse = 72,
  kOpEnumeratePlayers = 80,
  kOpPlayerEntry = 81,
};

}  // namespace net
