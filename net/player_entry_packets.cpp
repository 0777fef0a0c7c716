// A session's player list as it travels: one entry per player and an end entry (81), sent after
// a create or join, to the members when someone joins, and on request (80).
//
// 80: u64 the asker's GUID (not read), u32 server id, u32 not used.
// 81: i16 result (anything but 0 ends the packet), u64 host GUID, u32 server id, u32 player id
//     (0: the end entry), u64 GUID, str name, str record, u32 games begun, u32 games ended,
//     u8 host flag, the player's 34-byte address block.
#include <vector>

#include "net/net_error.h"
#include "net/net_result.h"
#include "net/netimp.h"
#include "net/opcodes.h"
#include "net/player_guid.h"

namespace net {

void tNetImp::mSendPlayerEntry(int result, uint64_t hostGuid, uint32_t sessionId,
                               const tNetPlayer* player, const tNetAddress& destination) {
  const tNetPlayer& entry = player != nullptr ? *player : *nullPlayer_;
  tNetAddress address = entry.address;
  if (result == kNetOk) {
    // Peers cannot reach "the server" or "this machine": they are told this machine's own
    // transport address instead.
    if (address.kind == kAddressServer || address.kind == kAddressLocal) {
      if (transport_ == nullptr) {
        throw NetError("no transport address to tell");
      }
      address = transport_->mGetLocalAddress();
    } else if (address.kind == kAddressBroadcast) {
      throw NetError("a broadcast address is no player's");
    }
  }
  int sent = SendPacket(kDeliverGuaranteed, destination, 0, 0, [&](tNetStream& out) {
    out.mWrite8(kOpPlayerEntry).mWrite16(static_cast<int16_t>(result));
    if (result == kNetOk) {
      out.mWrite64(hostGuid)
          .mWrite32(sessionId)
          .mWrite32(entry.id)
          .mWrite64(entry.guid)
          .mWriteString(entry.name)
          .mWriteString(entry.record)
          .mWrite32(entry.gamesBegun)
          .mWrite32(entry.gamesEnded)
          .mWrite8(static_cast<uint8_t>(entry.host))
          .mWriteAddress(address);
    }
  });
  if (sent != kNetOk) {
    throw NetError("player entry not sent");
  }
  if (player != nullptr) {
    log_.Log("\tSending enum %s %d '%s':%d %s\n", FormatGuid(hostGuid).c_str(),
             static_cast<int>(sessionId), player->name.DisplaySafe().c_str(),
             static_cast<int>(player->id), FormatGuid(player->guid).c_str());
  } else {
    log_.Log("\tSending enum null\n");
  }
}

void tNetImp::SendPlayerList(const tNetSession& session, const tNetAddress& destination) {
  // Sending may deliver here and change the session; walk a copy.
  std::vector<tNetPlayer*> players = session.players;
  const uint64_t hostGuid = session.hostGuid;
  const uint32_t serverId = session.serverId;
  for (const tNetPlayer* player : players) {
    mSendPlayerEntry(kNetOk, hostGuid, serverId, player, destination);
  }
  mSendPlayerEntry(kNetOk, hostGuid, serverId, nullptr, destination);
}

void tNetImp::mHandleEnumeratePlayersRequest(tNetStream& stream, const tNetAddress& sender) {
  uint64_t guid = 0;
  uint32_t serverId = 0, unused = 0;
  try {
    stream.mRead64(guid).mRead32(serverId).mRead32(unused);
  } catch (const NetError&) {
    log_.Log("mHandleEnumeratePlayersRequest: Error unpacking packet!\n");
    return;
  }
  const tNetSession* session =
      mFindSessionByDescription(iString(), 0, iString(), serverId, 0, nullptr);
  try {
    if (session == nullptr || session->hosting == 0) {
      mSendPlayerEntry(kNetNoSuchSession, 0, serverId, nullptr, sender);
    } else {
      SendPlayerList(*session, sender);
    }
  } catch (const NetError&) {
    log_.Log("mHandleEnumeratePlayersRequest: Error sending response!\n");
  }
}

void tNetImp::mHandleEnumeratePlayersResponse(tNetStream& stream, const tNetAddress& sender) {
  int16_t result = 0;
  uint64_t hostGuid = 0, guid = 0;
  uint32_t serverId = 0, playerId = 0, gamesBegun = 0, gamesEnded = 0;
  iString name, record;
  uint8_t host = 0;
  tNetAddress address;
  try {
    stream.mRead16(result);
    if (result == 0) {
      stream.mRead64(hostGuid)
          .mRead32(serverId)
          .mRead32(playerId)
          .mRead64(guid)
          .mReadString(name)
          .mReadString(record)
          .mRead32(gamesBegun)
          .mRead32(gamesEnded)
          .mRead8(host)
          .mReadAddress(address);
    }
  } catch (const NetError&) {
    log_.Log("mHandleEnumeratePlayersResponse: Error unpacking packet!\n");
    return;
  }
  log_.Log("mHandleEnumeratePlayersResponse: '%s':%d - '%s' %d %d\n", name.DisplaySafe().c_str(),
           static_cast<int>(playerId), record.DisplaySafe().c_str(), static_cast<int>(gamesBegun),
           static_cast<int>(gamesEnded));
  if (result != 0) {
    return;
  }
  tNetSession* session = mFindSessionByHost(serverId, hostGuid);
  if (session == nullptr) {
    log_.Log("mHandleEnumeratePlayersResponse: Unknown session %d %s %s\n",
             static_cast<int>(serverId),
             FormatGuid(ownPlayer_ != nullptr ? ownPlayer_->guid : 0).c_str(),
             FormatGuid(hostGuid).c_str());
    return;
  }
  if (!IsFromSessionServer(*session, sender)) {
    log_.Log("mHandleEnumeratePlayersResponse: not from the session's server\n");
    return;
  }
  if (playerId == 0) {
    session->listReceived = 1;
    return;
  }
  // Whatever kind it came with, it is a peer's transport address; one of another form, or one
  // the loopback guard would not send to, is no player's.
  address.kind = kAddressTransport;
  if (transport_ == nullptr || !transport_->mAcceptsAddress(address)) {
    log_.Log("mHandleEnumeratePlayersResponse: address not of this transport\n");
    return;
  }
  try {
    auto entry = mBuildNetPlayer(playerId, guid, name, record, gamesBegun, gamesEnded, address);
    entry->host = host;
    tNetPlayer* seated = mAddPlayerToSession(session, std::move(entry));
    seated->id = playerId;
    seated->host = host;
    session->SortPlayers();
  } catch (const NetError&) {
    log_.Log("mHandleEnumeratePlayersResponse: Caught an exception\n");
  }
}

}  // namespace net
