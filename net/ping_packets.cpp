// Pings: how the library hears that a session's players are still there, measures the round
// trip and keeps every member's idea of the session's age in step with its host's.
//
//   32 (request): u32 session's server id, u32 pinged player's id, u32 sender's time
//   33 (answer):  the three fields echoed, u32 the session's age at its host (0 elsewhere)
#include "net/net_error.h"
#include "net/net_result.h"
#include "net/netimp.h"
#include "net/opcodes.h"
#include "os/ticks.h"

namespace net {
namespace {

constexpr uint32_t kPingAfterAnswerMs = 5000;

}  // namespace

void tNetImp::mHandlePingRequest(tNetStream& stream, const tNetAddress& sender) {
  uint32_t serverId = 0, playerId = 0, time = 0;
  try {
    stream.mRead32(serverId).mRead32(playerId).mRead32(time);
  } catch (const NetError&) {
    log_.Log("mHandlePingRequest: Error unpacking packet!\n");
    return;
  }
  tNetSession* session = mFindSessionByServerId(serverId);
  tNetStream* answer = session != nullptr ? pool_->mPop() : nullptr;
  if (answer == nullptr) {
    return;
  }
  uint32_t age = session->hosting != 0 ? os::TickMs() - session->startTime : 0;
  answer->mWrite8(kOpPingAnswer).mWrite32(serverId).mWrite32(playerId).mWrite32(time).mWrite32(age);
  answer->destination = sender;
  mTransmit(kDeliverPlain, answer);
}

void tNetImp::mHandlePingResponse(tNetStream& stream) {
  uint32_t serverId = 0, playerId = 0, time = 0, age = 0;
  try {
    stream.mRead32(serverId).mRead32(playerId).mRead32(time).mRead32(age);
  } catch (const NetError&) {
    log_.Log("mHandlePingResponse: Error unpacking packet!\n");
    return;
  }
  uint32_t now = os::TickMs();
  tNetPlayer* player = mFindPlayerInSession(mFindSessionByServerId(serverId), playerId);
  if (player == nullptr) {
    return;
  }
  uint32_t roundTrip = now - time;
  player->roundTrip = static_cast<int32_t>(roundTrip);
  player->nextPing = now + kPingAfterAnswerMs;
  if (age != 0) {
    // The host's start of the session, seen from here: all in modulo 2^32 arithmetic.
    mFindSessionByServerId(serverId)->startTime = (now - age) + roundTrip / 2;
  }
  player->lastHeard = now;
}

}  // namespace net
