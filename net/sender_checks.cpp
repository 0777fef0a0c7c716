// Who may change a session or its players. A packet that would change one is taken only from
// the machine that holds the session's record, its host player, a member it concerns, or this
// machine itself; the same packet forged from a third address changes nothing.
#include "net/netimp.h"

namespace net {

bool tNetImp::IsFromSessionServer(const tNetSession& session, const tNetAddress& source) const {
  switch (session.address.kind) {
    case kAddressTransport:
      return SameAddress(session.address, source);
    case kAddressServer: {
      // Kind 2 is this machine in mode 0, else the transport's chosen peer.
      if (mode_ == 0) {
        return IsLocal(source);
      }
      std::optional<tNetAddress> peer =
          transport_ != nullptr ? transport_->mGetPeerAddress() : std::nullopt;
      return peer && SameAddress(*peer, source);
    }
    case kAddressLocal:
      return IsLocal(source);
    default:
      return false;
  }
}

bool tNetImp::IsFromSessionAuthority(const tNetSession& session, const tNetAddress& source) const {
  if (IsLocal(source) || IsFromSessionServer(session, source)) {
    return true;
  }
  for (const tNetPlayer* player : session.players) {
    if (player->host != 0 && SameAddress(player->address, source)) {
      return true;
    }
  }
  return false;
}

bool tNetImp::IsFromMember(const tNetSession& session, const tNetAddress& source) const {
  if (IsLocal(source)) {
    return true;
  }
  for (const tNetPlayer* player : session.players) {
    if (SameAddress(player->address, source)) {
      return true;
    }
  }
  return false;
}

}  // namespace net
