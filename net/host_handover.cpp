// Handing a session over when its host leaves or falls silent: close it, take it over, or
// nominate the successor, and tell the others (opcodes 71 and 72).
//
// 71: u64 host GUID, u32 server id, u32 nominating player's id.
// 72: i16 code (5103 new host, 5101 closed), u64 host GUID, u32 server id, u32 sender's id.
#include <algorithm>
#include <vector>

#include "net/net_error.h"
#include "net/net_result.h"
#include "net/netimp.h"

namespace net {
namespace {

constexpr uint8_t kOpcodeMigrateRequest = 71;
constexpr uint8_t kOpcodeMigrateResponse = 72;

}  // namespace

tNetPlayer* tNetImp::mHostSuccessor(const tNetSession* session) const {
  const std::vector<tNetPlayer*>& players = session->players;
  if (players.empty()) {
    return nullptr;
  }
  auto host = std::find_if(players.begin(), players.end(),
                           [](const tNetPlayer* player) { return player->host != 0; });
  if (host == players.end() || std::next(host) == players.end()) {
    return players.front();
  }
  return *std::next(host);
}

void tNetImp::mHandOverHost(tNetSession* session, tNetPlayer* host) {
  if ((session->flags & kSessionCloseWithHost) != 0) {
    mCloseSession(session);
    return;
  }
  tNetPlayer* successor = mHostSuccessor(session);
  if (successor == nullptr || successor == host) {
    return;
  }
  if (successor == ownPlayer_) {
    mBecomeHost(session, ownPlayer_->id);
  } else {
    mMigrateNominateHost(session, successor);
  }
}

void tNetImp::mCloseSession(tNetSession* session) {
  NotifySession(kSessionClosed, *session);
  if (ownPlayer_ != nullptr && ownPlayer_->host != 0) {
    std::vector<tNetPlayer*> players = session->players;
    for (tNetPlayer* player : players) {
      if (player->local == 0) {
        mMigrateSendResponse(kSessionClosed, session, ownPlayer_->id, player->id);
      }
    }
  }
}

void tNetImp::mBecomeHost(tNetSession* session, uint32_t nominatorId) {
  if (session->hosting != 0) {
    mMigrateSendResponse(kSessionHostChanged, session, ownPlayer_->id, nominatorId);
    return;
  }
  session->address = tNetAddress();
  session->address.kind = kAddressLocal;
  session->hosting = 1;
  ownPlayer_->host = 1;
  NotifySession(kSessionHostChanged, *session);
  std::vector<tNetPlayer*> players = session->players;
  for (tNetPlayer* player : players) {
    if (player->local == 0) {
      player->host = 0;
      mMigrateSendResponse(kSessionHostChanged, session, ownPlayer_->id, player->id);
    }
  }
}

void tNetImp::mMigrateNominateHost(tNetSession* session, tNetPlayer* successor) {
  try {
    tNetStream* stream = PopStream();
    stream->mWrite8(kOpcodeMigrateRequest)
        .mWrite64(session->hostGuid)
        .mWrite32(session->serverId)
        .mWrite32(ownPlayer_->id);
    stream->routing.localSessionId = session->localId;
    stream->routing.receiverId = successor->id;
    if (mTransmit(kDeliverSequenced, stream) == kNetOk) {
      return;
    }
  } catch (const NetError&) {
  }
  log_.Log("mMigrateNominateHost: Error sending!\n");
}

void tNetImp::mMigrateSendResponse(int code, tNetSession* session, uint32_t senderId,
                                   uint32_t receiverId) {
  if (ownPlayer_ != nullptr && receiverId == ownPlayer_->id) {
    return;
  }
  try {
    tNetStream* stream = PopStream();
    stream->mWrite8(kOpcodeMigrateResponse)
        .mWrite16(static_cast<int16_t>(code))
        .mWrite64(session->hostGuid)
        .mWrite32(session->serverId)
        .mWrite32(senderId);
    stream->routing.localSessionId = session->localId;
    stream->routing.receiverId = receiverId;
    if (mTransmit(kDeliverSequenced, stream) == kNetOk) {
      return;
    }
  } catch (const NetError&) {
  }
  log_.Log("mMigrateSendResponse: Error sending!\n");
}

}  // namespace net
