// Leaving a session: the request at the host, which passes it on to the other members (69), and
// the answer at the leaver (70).
//
// 69: u32 server id, u64 the leaving player's GUID, u32 its id.
// 70: i16 result, u64 the leaving player's GUID (not read).
#include <vector>

#include "net/net_error.h"
#include "net/net_result.h"
#include "net/netimp.h"
#include "net/opcodes.h"

namespace net {

void tNetImp::mHandleLeaveSessionRequestPacket(tNetStream& stream, const tNetAddress& sender) {
  uint32_t serverId = 0, playerId = 0;
  uint64_t guid = 0;
  try {
    stream.mRead32(serverId).mRead64(guid).mRead32(playerId);
  } catch (const NetError&) {
    log_.Log("mHandleLeaveSessionRequestPacket: Error unpacking packet!\n");
    return;
  }
  int result = kNetOk;
  tNetSession* session = mFindSessionByServerId(serverId);
  tNetPlayer* leaving = mFindPlayerInSession(session, playerId);
  if (session == nullptr) {
    log_.Log("mHandleLeaveSessionRequestPacket: Unknown session ID %d\n",
             static_cast<int>(serverId));
    result = kNetNoSuchSession;
  } else if (leaving == nullptr) {
    log_.Log("mHandleLeaveSessionRequestPacket: Unknown player ID %d!\n",
             static_cast<int>(playerId));
    result = kNetNoSuchPlayer;
  } else {
    // The leaver itself, or whoever speaks for the session. When the host leaves, its successor
    // passes the request on and may be heard before its own announcement as the new host.
    const tNetPlayer* successor = leaving->host != 0 ? mHostSuccessor(session) : nullptr;
    bool allowed =
        leaving->guid == guid &&
        (SameAddress(leaving->address, sender) || IsFromSessionAuthority(*session, sender) ||
         (successor != nullptr && SameAddress(successor->address, sender)));
    if (!allowed) {
      log_.Log("mHandleLeaveSessionRequestPacket: sender may not remove player %d\n",
               static_cast<int>(playerId));
      return;
    }
    if (session->hosting == 0) {
      mRemovePlayerFromSession(session, leaving, kPlayerLeft);
      return;
    }
    std::vector<tNetPlayer*> others = session->players;
    for (const tNetPlayer* other : others) {
      if (other != leaving && other->local == 0) {
        try {
          SendPacket(kDeliverGuaranteed, other->address, 0, 0, [&](tNetStream& out) {
            out.mWrite8(kOpLeaveSession).mWrite32(serverId).mWrite64(guid).mWrite32(playerId);
          });
        } catch (const NetError&) {
          log_.Log("mHandleLeaveSessionRequestPacket: Error sending!\n");
        }
      }
    }
    mRemovePlayerFromSession(session, leaving, kPlayerLeft);
  }
  try {
    SendPacket(kDeliverGuaranteed, sender, 0, 0, [&](tNetStream& out) {
      out.mWrite8(kOpLeaveAnswer).mWrite16(static_cast<int16_t>(result)).mWrite64(guid);
    });
  } catch (const NetError&) {
    log_.Log("mHandleLeaveSessionRequestPacket: Error sending response!\n");
  }
}

void tNetImp::mHandleLeaveSessionResponsePacket(tNetStream& stream) {
  int16_t result = 0;
  uint64_t guid = 0;
  try {
    stream.mRead16(result).mRead64(guid);
  } catch (const NetError&) {
    log_.Log("mHandleLeaveSessionResponsePacket: Error unpacking packet!\n");
    return;
  }
  if (!leaveOutstanding_ || leaveReplyReceived_) {
    log_.Log("mHandleLeaveSessionResponsePacket: no leave waits for this answer\n");
    return;
  }
  leaveReplyResult_ = result;
  leaveReplyReceived_ = true;
}

}  // namespace net
