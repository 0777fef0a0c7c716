// The server's side of creating and joining a session (66, 67) and the requester's side of the
// answer (68).
//
// 66 and 67 are laid out in session_membership.cpp.
// 68: i16 result, u32 the player id given, u64 the requester's GUID; only with result 0: u64 the
//     session's host GUID, u32 its server id.
#include <vector>

#include "net/net_error.h"
#include "net/net_result.h"
#include "net/netimp.h"
#include "net/opcodes.h"

namespace net {

void tNetImp::mHandleCreateSessionRequestPacket(tNetStream& stream, const tNetAddress& sender) {
  uint64_t guid = 0;
  iString playerName, record, application, name, password;
  uint32_t gamesBegun = 0, gamesEnded = 0, value = 0, flags = 0, length = 0;
  uint16_t maxPlayers = 0;
  std::vector<uint8_t> data;
  try {
    stream.mRead64(guid)
        .mReadString(playerName)
        .mReadString(record)
        .mRead32(gamesBegun)
        .mRead32(gamesEnded)
        .mReadString(application)
        .mRead32(value)
        .mReadString(name)
        .mRead32(flags)
        .mReadString(password)
        .mRead16(maxPlayers)
        .mRead32(length);
    // Longer data is taken as none, and the rest of the packet is not read.
    if (length > kSessionDataCapacity) {
      length = 0;
    }
    data.resize(length);
    stream.mReadBytes(data.data(), static_cast<int32_t>(length));
  } catch (const NetError&) {
    log_.Log("mHandleCreateSessionRequestPacket: Error unpacking packet!\n");
    return;
  }

  auto answer = [&](int result, uint32_t playerId, const tNetSession* session) {
    return SendPacket(kDeliverGuaranteed, sender, 0, 0, [&](tNetStream& out) {
      out.mWrite8(kOpJoinAnswer)
          .mWrite16(static_cast<int16_t>(result))
          .mWrite32(playerId)
          .mWrite64(guid);
      if (session != nullptr) {
        out.mWrite64(session->hostGuid).mWrite32(session->serverId);
      }
    });
  };

  // A session of that description from the creator's kind of address exists; or one hosted
  // here, which a create must never take over (with its password and its host).
  int result = kNetSessionExists;
  const tNetSession* existing = mFindSessionByDescription(application, value, name, 0, 0, nullptr);
  if (mFindSessionByDescription(application, value, name, 0, 0, &sender) == nullptr &&
      (existing == nullptr || existing->hosting == 0)) {
    try {
      auto created = std::make_unique<tNetSession>();
      created->hosting = 1;
      created->address.kind = kAddressLocal;
      created->name = name;
      created->maxPlayers = maxPlayers;
      created->applicationName = application;
      created->applicationValue = value;
      created->flags = flags;
      created->password = password;
      std::copy(data.begin(), data.end(), created->data.begin());
      created->dataLength = static_cast<uint16_t>(length);
      created->hostGuid = ownPlayer_->guid;
      tNetSession* session = AddFoundSession(std::move(created));
      session->serverId = session->localId;
      // Only this machine's own create changes what is current here; a peer's only makes a
      // session this machine serves.
      if (IsLocal(sender)) {
        mActivateSession(session->localId);
        currentGame_ = session;
      } else {
        MoveToOwnSessions(session);
      }
      NotifySession(kSessionCreated, *session);
      tNetPlayer* creator = mAddPlayerToSession(
          session, mBuildNetPlayer(0, guid, playerName, record, gamesBegun, gamesEnded, sender));
      creator->host = 1;
      if (answer(kNetOk, creator->id, session) != kNetOk) {
        log_.Log("mHandleCreateSessionRequestPacket: Error transmitting successful response\n");
      }
      SendPlayerList(*session, sender);
      return;
    } catch (const NetError&) {
      log_.Log("mHandleCreateSessionRequestPacket: Caught an exception\n");
      result = kNetException;
    }
  }
  try {
    if (answer(result, 0, nullptr) != kNetOk) {
      log_.Log("mHandleCreateSessionRequestPacket: Error transmitting error response\n");
    }
  } catch (const NetError&) {
    log_.Log("mHandleCreateSessionRequestPacket: Error packing error response\n");
  }
}

void tNetImp::mHandleJoinSessionRequestPacket(tNetStream& stream, const tNetAddress& sender) {
  uint64_t guid = 0;
  iString playerName, record, application, name, password;
  uint32_t requestedId = 0, gamesBegun = 0, gamesEnded = 0, value = 0, serverId = 0;
  try {
    stream.mRead64(guid)
        .mReadString(playerName)
        .mRead32(requestedId)
        .mReadString(record)
        .mRead32(gamesBegun)
        .mRead32(gamesEnded)
        .mReadString(application)
        .mRead32(value)
        .mReadString(name)
        .mRead32(serverId)
        .mReadString(password);
  } catch (const NetError&) {
    log_.Log("mHandleJoinSessionRequestPacket: Error unpacking packet!\n");
    return;
  }
  log_.Log("mHandleJoinSessionRequestPacket: '%s' - '%s' %d %d\n", playerName.DisplaySafe().c_str(),
           record.DisplaySafe().c_str(), static_cast<int>(gamesBegun),
           static_cast<int>(gamesEnded));

  tNetSession* session = mFindSessionByDescription(application, value, name, serverId, 0, nullptr);
  int result = kNetOk;
  uint32_t playerId = 0;
  tNetPlayer* newcomer = nullptr;
  if (session == nullptr || session->hosting == 0) {
    result = kNetNoSuchSession;
  } else {
    const tNetPlayer* namesake = nullptr;
    for (const tNetPlayer* player : session->players) {
      if (player->name == playerName) {
        namesake = player;
        break;
      }
    }
    // A seated name is the same player asking again only with the same GUID; anyone else
    // would take over that player's seat without passing the checks below.
    if (namesake != nullptr) {
      if (namesake->guid == guid) {
        playerId = namesake->id;
      } else {
        result = kNetNameInUse;
      }
    } else if ((session->flags & kSessionClosedToNew) != 0) {
      result = kNetSessionClosed;
    } else if (session->playerCount >= session->maxPlayers) {
      result = kNetSessionFull;
    } else if (!session->password.IsEmpty() && !(session->password == password)) {
      result = kNetWrongPassword;
    } else {
      try {
        newcomer = mAddPlayerToSession(
            session, mBuildNetPlayer(0, guid, playerName, record, gamesBegun, gamesEnded, sender));
        playerId = newcomer->id;
      } catch (const NetError&) {
        result = kNetException;
      }
    }
  }

  try {
    if (result == kNetOk) {
      SendPlayerList(*session, sender);
      // The other members hear of the newcomer from the host, so that data, pings and a later
      // hand-over reach it from every seat.
      if (newcomer != nullptr) {
        std::vector<tNetPlayer*> members = session->players;
        for (const tNetPlayer* member : members) {
          if (member != newcomer && member->local == 0) {
            mSendPlayerEntry(kNetOk, session->hostGuid, session->serverId, newcomer,
                             member->address);
          }
        }
      }
    }
    int sent = SendPacket(kDeliverGuaranteed, sender, 0, 0, [&](tNetStream& out) {
      out.mWrite8(kOpJoinAnswer)
          .mWrite16(static_cast<int16_t>(result))
          .mWrite32(playerId)
          .mWrite64(guid);
      if (result == kNetOk) {
        out.mWrite64(session->hostGuid).mWrite32(session->serverId);
      }
    });
    if (sent != kNetOk) {
      log_.Log("mHandleJoinSessionRequestPacket: Error sending response!\n");
    }
  } catch (const NetError&) {
    log_.Log("mHandleJoinSessionRequestPacket: Error sending response!\n");
  }
}

void tNetImp::mHandleJoinSessionResponsePacket(tNetStream& stream) {
  int16_t result = 0;
  uint32_t playerId = 0, serverId = 0;
  uint64_t requester = 0, hostGuid = 0;
  try {
    stream.mRead16(result).mRead32(playerId).mRead64(requester);
    if (result == 0) {
      stream.mRead64(hostGuid).mRead32(serverId);
    }
  } catch (const NetError&) {
    log_.Log("mHandleJoinSessionResponsePacket: Error unpacking packet!\n");
    return;
  }
  if (!requestOutstanding_ || replyReceived_ || ownPlayer_ == nullptr ||
      requester != ownPlayer_->guid) {
    log_.Log("mHandleJoinSessionResponsePacket: no request waits for this answer\n");
    return;
  }
  replyResult_ = result;
  replyReceived_ = true;
  if (result != 0) {
    return;
  }
  // Through a server, a create's answer is for the record made before the request, which has
  // no server id yet. Otherwise the session is named by its server id and its host's GUID:
  // server ids are each host's own numbers, so another machine's session, or one hosted here,
  // may carry the same id.
  tNetSession* session = mode_ == 1 ? mFindSessionByServerId(0) : nullptr;
  if (session == nullptr) {
    session = mFindSessionByHost(serverId, hostGuid);
  }
  if (session == nullptr) {
    replyResult_ = kNetFailure;
    return;
  }
  session->hostGuid = hostGuid;
  session->serverId = serverId;
  tNetAddress local;
  local.kind = kAddressLocal;
  try {
    auto own = mBuildNetPlayer(playerId, ownPlayer_->guid, ownPlayer_->name, ownPlayer_->record,
                               ownPlayer_->gamesBegun, ownPlayer_->gamesEnded, local);
    own->session = session->localId;
    tNetPlayer* seated = mAddPlayerToSession(session, std::move(own));
    seated->id = playerId;
    session->SortPlayers();
  } catch (const NetError&) {
    replyResult_ = kNetFailure;
    return;
  }
  replySessionId_ = session->localId;
}

}  // namespace net
