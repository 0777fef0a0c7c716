// Session descriptions: the answer to an enumeration request (64 in, 65 out), a description
// heard (65 in), and the host's changes to its game's description going out.
//
// 64: u64 the asker's GUID, str application name, u32 application value, u32 request flags.
// 65: u64 GUID of the player it is meant for, str application name, u32 application value,
//     str session name, u64 host GUID, u32 server id, u32 flags, u16 maximum players, u16 player
//     count, u16 data length (at most 340), the data.
#include <algorithm>
#include <vector>

#include "net/net_error.h"
#include "net/net_result.h"
#include "net/netimp.h"
#include "net/opcodes.h"
#include "net/session_password.h"

namespace net {

int tNetImp::SendSessionDescription(const tNetSession& session, uint64_t target,
                                    const tNetAddress& destination, uint32_t receiverId, int mode) {
  try {
    return SendPacket(mode, destination, session.localId, receiverId, [&](tNetStream& stream) {
      stream.mWrite8(kOpSessionDescription)
          .mWrite64(target)
          .mWriteString(session.applicationName)
          .mWrite32(session.applicationValue)
          .mWriteString(session.name)
          .mWrite64(session.hostGuid)
          .mWrite32(session.serverId)
          .mWrite32(session.flags)
          .mWrite16(session.maxPlayers)
          .mWrite16(session.playerCount)
          .mWrite16(session.dataLength)
          .mWriteBytes(session.data.data(), session.dataLength);
    });
  } catch (const NetError&) {
    return kNetLowOnResources;
  }
}

void tNetImp::SendDescriptionToMembers(const tNetSession& session) {
  std::vector<tNetPlayer*> players = session.players;
  for (const tNetPlayer* player : players) {
    if (player->local == 0) {
      SendSessionDescription(session, player->guid, player->address, 0, kDeliverGuaranteed);
    }
  }
}

void tNetImp::mHandleEnumerateSessionsRequestPacket(tNetStream& stream, const tNetAddress& sender) {
  uint64_t guid = 0;
  iString application;
  uint32_t value = 0, flags = 0;
  try {
    stream.mRead64(guid).mReadString(application).mRead32(value).mRead32(flags);
  } catch (const NetError&) {
    log_.Log("mHandleEnumerateSessionsRequestPacket: unpack failed!\n");
    return;
  }
  log_.Log("mUnpackEnumerateSessionsRequestPacket( \"%s\", 0x%08lx, 0x%08lx )\n",
           application.DisplaySafe().c_str(), static_cast<unsigned long>(value),
           static_cast<unsigned long>(flags));
  // One description per matching session hosted here. Sending may deliver here and change the
  // lists, so the matches are noted first.
  std::vector<uint32_t> answering;
  for (const auto& session : ownSessions_) {
    if (session->hosting != 0 &&
        (application.IsEmpty() || session->applicationName == application) &&
        (value == 0 || session->applicationValue == value) &&
        (session->flags & flags & kSessionKindBits) != 0 &&
        ((flags & kSessionApplicationBits) == 0 ||
         (session->flags & flags & kSessionApplicationBits) != 0)) {
      answering.push_back(session->localId);
    }
  }
  for (uint32_t localId : answering) {
    const tNetSession* session = mFindSessionById(localId);
    if (session == nullptr ||
        SendSessionDescription(*session, guid, sender, 0, kDeliverGuaranteed) != kNetOk) {
      log_.Log("mHandleEnumerateSessionsRequestPacket: Error sending response!\n");
    }
  }
}

void tNetImp::mHandleEnumerateSessionsResponsePacket(tNetStream& stream,
                                                     const tNetAddress& sender) {
  auto received = std::make_unique<tNetSession>();
  uint64_t target = 0;
  uint16_t dataLength = 0;
  try {
    stream.mRead64(target)
        .mReadString(received->applicationName)
        .mRead32(received->applicationValue)
        .mReadString(received->name)
        .mRead64(received->hostGuid)
        .mRead32(received->serverId)
        .mRead32(received->flags)
        .mRead16(received->maxPlayers)
        .mRead16(received->playerCount)
        .mRead16(dataLength);
    if (dataLength > kSessionDataCapacity) {
      throw NetError("session data too long");
    }
    stream.mReadBytes(received->data.data(), dataLength);
  } catch (const NetError&) {
    log_.Log("mHandleEnumerateSessionsResponsePacket: unpack Error!\n");
    return;
  }
  received->dataLength = dataLength;
  received->hosting = 0;
  received->address = sender;
  // A session already known takes descriptions only from those who speak for it.
  const tNetSession* known =
      mFindSessionByDescription(received->applicationName, received->applicationValue,
                                received->name, received->serverId, 0, nullptr);
  if (known != nullptr && !IsFromSessionAuthority(*known, sender)) {
    log_.Log("mHandleEnumerateSessionsResponsePacket: not from the session's server\n");
    return;
  }
  try {
    mMergeFoundSession(std::move(received));
  } catch (const NetError&) {
    log_.Log("mHandleEnumerateSessionsResponsePacket: alloc Error!\n");
  }
}

int tNetImp::mUpdateGameData(uint32_t flags, const iString& password, int maxPlayers,
                             const uint8_t* data, int length) {
  if (transport_ == nullptr) {
    return kNetNoTransport;
  }
  tNetSession* session = currentGame_;
  if (session == nullptr) {
    return kNetNoSession;
  }
  if (ownPlayer_->host == 0) {
    return kNetNotHost;
  }
  if (length < 0 || length > kSessionDataCapacity || (length > 0 && data == nullptr)) {
    return kNetTooLong;
  }
  bool changed = false;
  uint16_t max = static_cast<uint16_t>(maxPlayers);
  if (session->maxPlayers != max) {
    session->maxPlayers = max;
    changed = true;
  }
  if ((session->flags & kSessionApplicationBits) != (flags & kSessionApplicationBits)) {
    session->flags = (session->flags & kSessionKindBits) | (flags & kSessionApplicationBits);
    changed = true;
  }
  if (session->dataLength != length ||
      !std::equal(session->data.begin(), session->data.begin() + length, data)) {
    session->data.fill(0);
    if (length > 0) {
      std::copy(data, data + length, session->data.begin());
    }
    session->dataLength = static_cast<uint16_t>(length);
    changed = true;
  }
  // A new password is kept without counting as a change: descriptions do not carry it.
  session->password = SessionPasswordDigest(session->applicationName, session->name, password);
  if (!changed) {
    return kNetOk;
  }
  if (session->hosting != 0) {
    SendDescriptionToMembers(*session);
    return kNetOk;
  }
  if (serverPlayer_ == nullptr) {
    return kNetFailure;
  }
  return SendSessionDescription(*session, serverPlayer_->guid, session->address, 0,
                                kDeliverSequenced) == kNetOk
             ? kNetOk
             : kNetFailure;
}

}  // namespace net
