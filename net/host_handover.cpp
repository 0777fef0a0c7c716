// Handing a session over when its host leaves or falls silent: close it, take it over, or
// nominate the successor, and tell the others (opcodes 71 and 72); and both packets' handlers.
//
// 71: u64 host GUID, u32 server id, u32 nominating player's id.
// 72: i16 code (5103 new host, 5101 closed), u64 host GUID, u32 server id, u32 sender's id.
#include <algorithm>
#include <vector>

#include "net/net_error.h"
#include "net/net_result.h"
#include "net/net_time.h"
#include "net/netimp.h"
#include "net/opcodes.h"
#include "os/ticks.h"

namespace net {

// Closes a session or moves it to a new host, and tells the other members. mHandOverHost either
// closes, takes the session over here, or sends a request to the successor; the successor's
// request handler then runs mBecomeHost, whose responses make the other machines move their host
// marks. The successor is the player after the host in list order, or the first one when the host
// is last or unmarked, so the choice depends on that order. The session's hosting flag and the
// players' host flags carry the state between these steps.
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
  // When the host is the only player, the search wraps round to the host itself, and there is
  // nobody to hand the session to.
  if (successor == nullptr || successor == host) {
    return;
  }
  // The successor is not null here, so a match also proves that ownPlayer_ is set, which
  // mBecomeHost relies on.
  if (successor == ownPlayer_) {
    mBecomeHost(session, ownPlayer_->id);
  } else {
    mMigrateNominateHost(session, successor);
  }
}

void tNetImp::mCloseSession(tNetSession* session) {
  NotifySession(kSessionClosed, *session);
  // Only the host tells the others; on any other machine the close is just reported locally. The
  // session itself is not deleted here.
  if (ownPlayer_ != nullptr && ownPlayer_->host != 0) {
    // Loops over a copy, so that a change to the session's own list during the sends cannot
    // invalidate the iteration.
    std::vector<tNetPlayer*> players = session->players;
    for (tNetPlayer* player : players) {
      if (player->local == 0) {
        mMigrateSendResponse(kSessionClosed, session, ownPlayer_->id, player->id);
      }
    }
  }
}

void tNetImp::mBecomeHost(tNetSession* session, uint32_t nominatorId) {
  // A repeated nomination changes nothing and is not reported again; the nominator just gets the
  // answer once more.
  if (session->hosting != 0) {
    mMigrateSendResponse(kSessionHostChanged, session, ownPlayer_->id, nominatorId);
    return;
  }
  // The old host's address is wiped before the session is marked as local. This and both host
  // flags are set before the notification, so the callback already sees the session as hosted
  // here.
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

// A refused send and a thrown error both end at the log line. No local state has changed by then,
// so the session keeps its present host marks.
void tNetImp::mMigrateNominateHost(tNetSession* session, tNetPlayer* successor) {
  try {
    int sent = SendPacket(kDeliverSequenced, tNetAddress(), session->localId, successor->id,
                          [&](tNetStream& stream) {
                            // The order and widths must match the reads in mHandleMigrateRequest.
                            // The host GUID and server id name the session to the receiver, which
                            // looks it up by both.
                            stream.mWrite8(kOpMigrateRequest)
                                .mWrite64(session->hostGuid)
                                .mWrite32(session->serverId)
                                .mWrite32(ownPlayer_->id);
                          });
    if (sent == kNetOk) {
      return;
    }
  } catch (const NetError&) {
  }
  log_.Log("mMigrateNominateHost: Error sending!\n");
}

void tNetImp::mMigrateSendResponse(int code, tNetSession* session, uint32_t senderId,
                                   uint32_t receiverId) {
  // mBecomeHost may be answering a nomination made by this very player, and that needs no packet.
  if (ownPlayer_ != nullptr && receiverId == ownPlayer_->id) {
    return;
  }
  try {
    int sent = SendPacket(kDeliverSequenced, tNetAddress(), session->localId, receiverId,
                          [&](tNetStream& stream) {
                            // Read back in this order by mHandleMigrateResponse; the code is
                            // narrowed to 16 bits on the wire.
                            stream.mWrite8(kOpMigrateResponse)
                                .mWrite16(static_cast<int16_t>(code))
                                .mWrite64(session->hostGuid)
                                .mWrite32(session->serverId)
                                .mWrite32(senderId);
                          });
    if (sent == kNetOk) {
      return;
    }
  } catch (const NetError&) {
  }
  log_.Log("mMigrateSendResponse: Error sending!\n");
}

void tNetImp::mHandleMigrateRequest(tNetStream& stream, const tNetAddress& sender) {
  uint64_t hostGuid = 0;
  uint32_t serverId = 0, nominatorId = 0;
  try {
    stream.mRead64(hostGuid).mRead32(serverId).mRead32(nominatorId);
  } catch (const NetError&) {
    log_.Log("mHandleMigrateRequest: Error unpacking request!\n");
    return;
  }
  // Both values must match a known session, so a request that names another host GUID finds none.
  tNetSession* session = mFindSessionByHost(serverId, hostGuid);
  if (session == nullptr) {
    log_.Log("mHandleMigrateRequest: session == NULL!\n");
    return;
  }
  if (!IsFromMember(*session, sender)) {
    log_.Log("mHandleMigrateRequest: sender is not a member\n");
    return;
  }
  // The host hands its session on when it leaves; a member only when the host has gone
  // silent, which this machine must have seen too. Otherwise one nomination from any member
  // would take the session from a live host.
  if (session->hosting == 0 && !IsLocal(sender)) {
    const tNetPlayer* host = nullptr;
    for (const tNetPlayer* player : session->players) {
      if (player->host != 0) {
        host = player;
        break;
      }
    }
    bool fromHost = host != nullptr && SameAddress(host->address, sender);
    // A session with no player marked as host counts as silent, so any member may then nominate.
    bool hostSilent = host == nullptr || Elapsed(os::TickMs(), host->lastHeard) > kPlayerTimeOutMs;
    if (!fromHost && !hostSilent) {
      log_.Log("mHandleMigrateRequest: the host is still heard\n");
      return;
    }
  }
  mBecomeHost(session, nominatorId);
}

void tNetImp::mHandleMigrateResponse(tNetStream& stream, const tNetAddress& sender) {
  int16_t code = 0;
  uint64_t hostGuid = 0;
  uint32_t serverId = 0, senderId = 0;
  try {
    stream.mRead16(code).mRead64(hostGuid).mRead32(serverId).mRead32(senderId);
  } catch (const NetError&) {
    log_.Log("mHandleMigrateResponse: Error unpacking packet!\n");
    return;
  }
  tNetSession* session = mFindSessionByServerId(serverId);
  if (session == nullptr) {
    log_.Log("mHandleMigrateResponse: Unknown session ID %d!\n", static_cast<int>(serverId));
    return;
  }
  tNetPlayer* announcer = mFindPlayerInSession(session, senderId);
  // A remote announcement counts only when it comes from the address of the player it names. The
  // null test must come first, as the address is read through the pointer.
  if (!IsLocal(sender) && (announcer == nullptr || !SameAddress(announcer->address, sender))) {
    log_.Log("mHandleMigrateResponse: sender is not the member it names\n");
    return;
  }
  // The announcer is the host from now on, so this machine gives up hosting and keeps the sender's
  // address as the session's.
  session->hosting = 0;
  session->address = sender;
  // Taken before the callback, so that the later lookup does not have to read through the old
  // pointer.
  const uint32_t localId = session->localId;
  NotifySession(code, *session);
  if (code == kSessionClosed) {
    mDeleteSession(session);
    return;
  }
  // The callback cannot delete sessions (the library is busy), but look again all the same.
  session = mFindSessionById(localId);
  if (session == nullptr) {
    return;
  }
  for (tNetPlayer* player : session->players) {
    // Rewrites the mark of every player, this machine's own included, so a former host loses it
    // here.
    player->host = player->id == senderId ? 1 : 0;
  }
  serverPlayer_ = mFindPlayerInSession(session, senderId);
}

}  // namespace net
