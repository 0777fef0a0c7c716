// Creating, joining and leaving a session: the request to the session's server, the bounded
// wait for its answer and the player list, and on leaving the hand-over of a hosted game.
//
// 66 (create): u64 GUID, str name, str record, u32 games begun, u32 games ended, str application
//     name, u32 application value, str session name, u32 flags, str password, u16 maximum
//     players, u32 data length, the data.
// 67 (join): u64 GUID, str name, u32 requested player id, str record, u32 games begun, u32 games
//     ended, str application name, u32 application value, str session name, u32 server id, str
//     password.
// 69 (leave): u32 server id, u64 the leaving player's GUID, u32 its id.
#include <algorithm>

#include "net/net_error.h"
#include "net/net_result.h"
#include "net/netimp.h"
#include "net/opcodes.h"
#include "net/session_password.h"
#include "os/ticks.h"

namespace net {
namespace {

constexpr int kHandOverWaitMs = 1000;

// Sets a flag for the life of the object.
class Outstanding {
 public:
  explicit Outstanding(bool& flag) : flag_(flag) { flag_ = true; }
  ~Outstanding() { flag_ = false; }
  Outstanding(const Outstanding&) = delete;
  Outstanding& operator=(const Outstanding&) = delete;

 private:
  bool& flag_;
};

}  // namespace

int tNetImp::mCreateLocation(const iString& name, uint32_t flags, const iString& password,
                             int maxPlayers) {
  return mCreateSession(name, kSessionLocation | (flags & kSessionApplicationBits), password,
                        maxPlayers, nullptr, 0);
}

int tNetImp::mCreateGame(const iString& name, uint32_t flags, const iString& password,
                         int maxPlayers, const uint8_t* data, int length) {
  return mCreateSession(name, kSessionGame | (flags & kSessionApplicationBits), password,
                        maxPlayers, data, length);
}

int tNetImp::mJoinLocation(uint32_t sessionId, uint32_t playerId, const iString& password) {
  return mJoinSession(sessionId, playerId, password);
}

int tNetImp::mJoinGame(uint32_t sessionId, uint32_t playerId, const iString& password) {
  return mJoinSession(sessionId, playerId, password);
}

int tNetImp::mLeaveLocation(uint32_t playerId) { return mLeaveSession(kSessionLocation, playerId); }

int tNetImp::mLeaveGame(uint32_t playerId) { return mLeaveSession(kSessionGame, playerId); }

int tNetImp::mCreateSession(const iString& name, uint32_t flags, const iString& password,
                            int maxPlayers, const uint8_t* data, int length) {
  if (transport_ == nullptr) {
    return kNetNoTransport;
  }
  if (mode_ == 0 && applicationName_.IsEmpty()) {
    return kNetNoApplicationName;
  }
  if (length < 0 || length > kSessionDataCapacity || (length > 0 && data == nullptr)) {
    return kNetTooLong;
  }
  // Its waits pump, which a pump or callback further up would refuse.
  if (Busy()) {
    return kNetNotAllowed;
  }
  Outstanding outstanding(requestOutstanding_);
  replyReceived_ = false;
  iString digest = SessionPasswordDigest(applicationName_, name, password);
  uint16_t max = static_cast<uint16_t>(maxPlayers);

  // Through a server the answer has to find a record here: one with server id 0 until then.
  uint32_t recordId = 0;
  if (mode_ == 1) {
    try {
      auto record = std::make_unique<tNetSession>();
      record->name = name;
      record->address.kind = kAddressServer;
      record->maxPlayers = max;
      record->applicationName = applicationName_;
      record->applicationValue = applicationValue_;
      record->hostGuid = ownPlayer_->guid;
      if (length > 0) {
        std::copy(data, data + length, record->data.begin());
      }
      record->dataLength = static_cast<uint16_t>(length);
      record->flags = flags;
      record->password = digest;
      recordId = AddFoundSession(std::move(record))->localId;
    } catch (const NetError&) {
      return kNetTooLong;
    }
  }
  // A failed create leaves no record that a later answer could be taken for.
  auto fail = [this, recordId](int answer) {
    tNetSession* record = recordId != 0 ? mFindSessionById(recordId) : nullptr;
    if (record != nullptr && record->serverId == 0) {
      mDeleteSession(record);
    }
    return answer;
  };

  try {
    int sent = SendPacket(kDeliverSequenced, serverAddress_, 0, 0, [&](tNetStream& stream) {
      stream.mWrite8(kOpCreateSession)
          .mWrite64(ownPlayer_->guid)
          .mWriteString(ownPlayer_->name)
          .mWriteString(ownPlayer_->record)
          .mWrite32(ownPlayer_->gamesBegun)
          .mWrite32(ownPlayer_->gamesEnded)
          .mWriteString(applicationName_)
          .mWrite32(applicationValue_)
          .mWriteString(name)
          .mWrite32(flags)
          .mWriteString(digest)
          .mWrite16(max)
          .mWrite32(static_cast<uint32_t>(length))
          .mWriteBytes(data, length);
    });
    if (sent != kNetOk) {
      return fail(kNetTooLong);
    }
  } catch (const NetError&) {
    return fail(kNetTooLong);
  }

  if (!PumpUntil([this] { return replyReceived_; })) {
    return fail(kNetNoCreateOrJoinReply);
  }
  if (replyResult_ != kNetOk) {
    return fail(replyResult_);
  }
  uint32_t sessionId = replySessionId_;
  tNetSession* session = mFindSessionById(sessionId);
  if (session == nullptr) {
    return fail(kNetFailure);
  }
  session->startTime = os::TickMs();
  if (!PumpUntil([this, sessionId] {
        tNetSession* created = mFindSessionById(sessionId);
        return created == nullptr || created->listReceived != 0;
      })) {
    return fail(kNetNoCreateOrJoinReply);
  }
  return mActivateSession(sessionId);
}

int tNetImp::mJoinSession(uint32_t sessionId, uint32_t playerId, const iString& password) {
  if (transport_ == nullptr) {
    return kNetNoTransport;
  }
  if (Busy()) {
    return kNetNotAllowed;
  }
  tNetSession* session = mFindSessionById(sessionId);
  if (session == nullptr) {
    return kNetNoSuchSession;
  }
  Outstanding outstanding(requestOutstanding_);
  try {
    mMakeServerPlayer(session->hostGuid, session->address);
    replyReceived_ = false;
    iString digest = SessionPasswordDigest(session->applicationName, session->name, password);
    int sent = SendPacket(kDeliverSequenced, session->address, 0, 0, [&](tNetStream& stream) {
      stream.mWrite8(kOpJoinSession)
          .mWrite64(ownPlayer_->guid)
          .mWriteString(ownPlayer_->name)
          .mWrite32(playerId)
          .mWriteString(ownPlayer_->record)
          .mWrite32(ownPlayer_->gamesBegun)
          .mWrite32(ownPlayer_->gamesEnded)
          .mWriteString(applicationName_)
          .mWrite32(applicationValue_)
          .mWriteString(session->name)
          .mWrite32(session->serverId)
          .mWriteString(digest);
    });
    if (sent != kNetOk) {
      return sent;
    }
  } catch (const NetError&) {
    return kNetTooLong;
  }

  if (!PumpUntil([this] { return replyReceived_; })) {
    return kNetNoCreateOrJoinReply;
  }
  if (replyResult_ != kNetOk) {
    return replyResult_;
  }
  uint32_t joinedId = replySessionId_;
  if (!PumpUntil([this, joinedId] {
        tNetSession* joined = mFindSessionById(joinedId);
        return joined == nullptr || joined->listReceived != 0;
      })) {
    return kNetNoCreateOrJoinReply;
  }
  return mActivateSession(joinedId);
}

void tNetImp::ForgetChannelsOfLeftSession(const tNetSession& session) {
  // The server that answered and every member that removes the leaver free their channel to
  // it; this end's channels to them must go too. Kept, the next request here (a new join)
  // would go out numbered on from the old exchange and wait unanswered at a channel that the
  // other end has started afresh. Both ends now begin the next exchange with a handshake.
  for (tNetPlayer* player : session.players) {
    if (player->local == 0) {
      mFreeChannel(player);
    }
  }
  if (!IsLocal(session.address) && serverPlayer_ != nullptr) {
    mFreeChannel(serverPlayer_);
  }
}

int tNetImp::mLeaveSession(uint32_t kind, uint32_t playerId) {
  if (kind != kSessionLocation && kind != kSessionGame) {
    return kNetFailure;
  }
  if (Busy()) {
    return kNetNotAllowed;
  }
  tNetSession* session = kind == kSessionLocation ? currentLocation_ : currentGame_;
  if (session == nullptr) {
    return kNetNoSession;
  }
  tNetPlayer* player = mFindPlayerInSession(session, playerId);
  if (player == nullptr) {
    return kNetNoSuchPlayer;
  }
  const uint32_t sessionId = session->localId;
  const uint64_t guid = player->guid;

  // A host that leaves its game hands it over (or closes it) first, while it still can.
  if (mode_ == 0 && (session->flags & kSessionGame) != 0 && player->host != 0 &&
      session->players.size() > 1) {
    tNetPlayer* successor =
        (session->flags & kSessionCloseWithHost) != 0 ? nullptr : mHostSuccessor(session);
    mHandOverHost(session, player);
    if (successor != nullptr && successor != player) {
      PumpUntil([this, sessionId, playerId] {
        const tNetPlayer* leaving = mFindPlayerInSession(mFindSessionById(sessionId), playerId);
        return leaving == nullptr || leaving->host == 0;
      });
    } else {
      mPump(kHandOverWaitMs);
    }
    session = mFindSessionById(sessionId);
    if (session == nullptr) {
      return kNetOk;  // closed meanwhile: nothing left to leave
    }
  }

  Outstanding outstanding(leaveOutstanding_);
  leaveReplyReceived_ = false;
  try {
    int sent = SendPacket(kDeliverSequenced, session->address, 0, 0, [&](tNetStream& stream) {
      stream.mWrite8(kOpLeaveSession).mWrite32(session->serverId).mWrite64(guid).mWrite32(playerId);
    });
    if (sent != kNetOk) {
      return kNetNoLeaveReply;
    }
  } catch (const NetError&) {
    return kNetNoLeaveReply;
  }
  if (!PumpUntil([this] { return leaveReplyReceived_; })) {
    return kNetNoLeaveReply;
  }
  if (tNetSession* left = mFindSessionById(sessionId)) {
    if (leaveReplyResult_ == kNetOk && guid == ownPlayer_->guid) {
      ForgetChannelsOfLeftSession(*left);
    }
    mDeleteSession(left);
  }
  return leaveReplyResult_;
}

}  // namespace net
