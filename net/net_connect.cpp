// Connecting the chosen transport to a peer, and disconnecting it.
#include <cstdio>

#include "net/net_result.h"
#include "net/netimp.h"

namespace net {

// Opens and closes the link to a peer through the selected transport. mConnect refuses while the
// library is busy or no transport is selected, then empties the session and player lists, hands
// the transport an address and, on IP, raises mode_ from 0 to 1. mDisconnect takes mode_ 1 back to
// 0, forgets the server player and hangs up. The clearing step spares one player, the own one.
void tNetImp::ClearSessionsAndPlayers() {
  ownSessions_.clear();
  foundSessions_.clear();
  currentGame_ = nullptr;
  currentLocation_ = nullptr;
  serverPlayer_ = nullptr;
  // mDeletePlayer erases from players_, which would break a loop over that list, so the pointers
  // are gathered first.
  std::vector<tNetPlayer*> others;
  for (auto& player : players_) {
    if (player.get() != ownPlayer_) {
      others.push_back(player.get());
    }
  }
  for (tNetPlayer* player : others) {
    mDeletePlayer(player);
  }
  if (ownPlayer_ != nullptr) {
    ownPlayer_->id = 0;  // given anew when it joins
  }
}

int tNetImp::mConnect(const iString& kindOrServer, const iString& address) {
  if (Busy()) {
    return kNetNotAllowed;
  }
  if (transport_ == nullptr) {
    return kNetNoTransport;
  }
  if (mode_ == 0 && applicationName_.IsEmpty()) {
    return kNetNoApplicationName;
  }
  // Each return below this step, kNetUnknownServer included, leaves the lists already emptied.
  ClearSessionsAndPlayers();
  int answer;
  if (ipFlag_) {
    if (kindOrServer == iString("DIRECTIP")) {
      answer = transport_->mSetAddress(address, iString());
    } else {
      tNetServer* server = nullptr;
      for (auto& entry : servers_) {
        if (entry->name == kindOrServer) {
          server = entry.get();
          break;
        }
      }
      if (server == nullptr) {
        return kNetUnknownServer;
      }
      std::optional<os::Ipv4Endpoint> endpoint = DecodeUdpAddress(server->address);
      if (!endpoint) {
        return kNetFailure;
      }
      char text[32];
      // The first octet sits in the top byte: 0x01020304 prints its octets as 1, 2, 3 and 4.
      std::snprintf(text, sizeof text, "%d.%d.%d.%d:%d", int(endpoint->address >> 24),
                    int(endpoint->address >> 16 & 0xFF), int(endpoint->address >> 8 & 0xFF),
                    int(endpoint->address & 0xFF), int(endpoint->port));
      answer = transport_->mSetAddress(iString(text), iString());
      mMakeServerPlayer(server->guid, server->address);
    }
  } else {
    answer = transport_->mSetAddress(kindOrServer, address);
  }
  if (mode_ == 0 && ipFlag_) {
    mode_ = 1;
  }
  return answer;
}

int tNetImp::mDisconnect() {
  if (Busy()) {
    return kNetNotAllowed;
  }
  if (transport_ == nullptr) {
    return kNetNoTransport;
  }
  if (mode_ == 1) {
    mode_ = 0;
  }
  if (serverPlayer_ != nullptr) {
    if (tNetPlayer* known = mFindPlayerByGuid(serverPlayer_->guid)) {
      mDeletePlayer(known);
    }
    serverPlayer_ = nullptr;
  }
  return transport_->mHangUp();
}

}  // namespace net
