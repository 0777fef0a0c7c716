// Players and sessions: building and registering players, seating them in sessions and taking
// them out, forgetting them, and the look-ups of both.
#include <algorithm>

#include "net/net_error.h"
#include "net/net_result.h"
#include "net/netimp.h"
#include "os/ticks.h"

namespace net {
namespace {

// Keeps the library's players and sessions consistent as they come and go. players_ owns the
// player records and the two session lists own the sessions, while a session's seats,
// serverPlayer_ and the current game and location are plain pointers that must be cleared before a
// record is freed. A joining player is built, registered under its GUID, seated in id order and
// then announced. Leaving runs the other way: the event goes out first, then the seat and the
// channel are given up, and a hosted session left empty may be closed.
template <typename List, typename Match>
auto* FindIn(const List& list, Match match) {
  for (const auto& entry : list) {
    if (match(*entry)) {
      return entry.get();
    }
  }
  // The cast gives both returns the same pointer type, which auto* needs. front() stands inside
  // decltype and is not run, so an empty list is fine.
  return static_cast<decltype(list.front().get())>(nullptr);
}

// Counts on from the counter to the next id not in use, wrapping above 0x3FFF to 1; a second
// wrap means every id is taken.
template <typename InUse>
uint32_t NextFreeId(uint32_t& counter, InUse inUse) {
  bool wrapped = false;
  do {
    // Counting on before the test means a counter of 0 yields 1, so id 0, which stands for "not
    // yet assigned", is not handed out.
    if (++counter > kMaxRecordId) {
      if (wrapped) {
        throw NetError("no free id");
      }
      wrapped = true;
      counter = 1;
    }
  } while (inUse(counter));
  return counter;
}

// The lists hold unique_ptr entries, so erasing destroys the record and the caller's pointer
// dangles afterwards. A list without the item stays as it is.
template <typename List, typename Item>
void EraseFrom(List& list, const Item* item) {
  list.erase(std::remove_if(list.begin(), list.end(),
                            [item](const auto& entry) { return entry.get() == item; }),
             list.end());
}

}  // namespace

// The record is not in players_ yet; mRegisterPlayer puts it there. Channel, host, local and
// session keep their defaults for the caller to fill in.
std::unique_ptr<tNetPlayer> tNetImp::mBuildNetPlayer(uint32_t id, uint64_t guid,
                                                     const iString& name, const iString& record,
                                                     uint32_t gamesBegun, uint32_t gamesEnded,
                                                     const tNetAddress& address) {
  auto player = std::make_unique<tNetPlayer>();
  player->id = id;
  player->guid = guid;
  player->name = name;
  player->record = record;
  player->gamesBegun = gamesBegun;
  player->gamesEnded = gamesEnded;
  player->address = address;
  uint32_t now = os::TickMs();
  player->lastHeard = now;
  // Due at once. A next ping time of 0 would not be due for half the counter's range once the
  // tick counter passes 2^31.
  player->nextPing = now;
  return player;
}

// The GUID decides identity. A known player keeps its record, so pointers from sessions and
// channels stay valid; the new details are copied in and the passed record is destroyed. Its
// channel, session and ping state are left alone.
tNetPlayer* tNetImp::mRegisterPlayer(std::unique_ptr<tNetPlayer> player) {
  tNetPlayer* known = mFindPlayerByGuid(player->guid);
  if (known != nullptr) {
    if (player->id != 0) {
      known->id = player->id;
    } else if (known->id == 0) {
      // Connecting clears the own player's id; a game it then creates here gives it a new one,
      // since peers read a player entry of id 0 as the end of the list.
      known->id = mNextFreePlayerId();
    }
    known->name = player->name;
    known->record = player->record;
    known->gamesBegun = player->gamesBegun;
    known->gamesEnded = player->gamesEnded;
    known->host = player->host;
    // A record on this machine keeps its local address, even when the incoming details carry a
    // network one.
    if (known->address.kind != kAddressLocal) {
      known->address = player->address;
    }
  } else {
    if (player->id == 0) {
      player->id = mNextFreePlayerId();
    }
    // Moving the unique_ptr does not move the player, so this pointer stays good after the push.
    known = player.get();
    players_.push_back(std::move(player));
  }
  known->lastHeard = os::TickMs();
  return known;
}

// A null session means the current game. A GUID that is already seated only has its lastHeard
// refreshed: no second seat, no event, and the passed record is dropped.
tNetPlayer* tNetImp::mAddPlayerToSession(tNetSession* session, std::unique_ptr<tNetPlayer> player) {
  if (session == nullptr) {
    session = currentGame_;
  }
  if (session == nullptr) {
    throw NetError("no session to add a player to");
  }
  for (tNetPlayer* seated : session->players) {
    if (seated->guid == player->guid) {
      seated->lastHeard = os::TickMs();
      return seated;
    }
  }
  tNetPlayer* registered = mRegisterPlayer(std::move(player));
  registered->session = session->localId;
  // Inserting before the first larger id keeps the list ascending: with 2, 5 and 9 seated, a new 7
  // goes in front of 9.
  auto place =
      std::find_if(session->players.begin(), session->players.end(),
                   [registered](const tNetPlayer* seated) { return seated->id > registered->id; });
  session->players.insert(place, registered);
  ++session->playerCount;
  NotifyPlayer(kPlayerJoined, *registered);
  return registered;
}

// An eventCode of 0 removes the player silently. The player's record stays in players_; only the
// seat and the channel are given up. The session itself may be deleted here, so callers must not
// use it afterwards, which is why PingPass returns straight after this call.
int tNetImp::mRemovePlayerFromSession(tNetSession* session, tNetPlayer* player, int eventCode) {
  if (session->players.empty()) {
    log_.Log("mRemovePlayerFromSession: no players in session!\n");
    return kNetNoSuchPlayer;
  }
  auto seat = std::find(session->players.begin(), session->players.end(), player);
  if (seat == session->players.end()) {
    log_.Log("mRemovePlayerFromSession: player not in session '%s'!\n",
             session->name.DisplaySafe().c_str());
    return kNetNoSuchPlayer;
  }
  // The event goes out while the player is still seated, so the callback sees the session as it
  // was.
  if (eventCode != 0) {
    NotifyPlayer(eventCode, *player);
  }
  // The callback may have changed the list; look for the seat again.
  seat = std::find(session->players.begin(), session->players.end(), player);
  if (seat != session->players.end()) {
    session->players.erase(seat);
    --session->playerCount;
  }
  mFreeChannel(player);
  if (session->hosting != 0 && session->players.empty() &&
      (session->flags & kSessionKeepWhenEmpty) == 0) {
    // The event reads the session's name, flags and id, so it must come before the deletion.
    NotifySession(kSessionClosed, *session);
    mDeleteSession(session);
  }
  return kNetOk;
}

// The current pointers are cleared first because erasing frees the session. Its players live on in
// players_.
void tNetImp::mDeleteSession(tNetSession* session) {
  if (currentGame_ == session) {
    currentGame_ = nullptr;
  }
  if (currentLocation_ == session) {
    currentLocation_ = nullptr;
  }
  EraseFrom(ownSessions_, session);
  EraseFrom(foundSessions_, session);
}

// Does nothing to the channels when the player has none or its index is out of range, but the
// player ends with kNoChannel either way.
void tNetImp::mFreeChannel(tNetPlayer* player) {
  tSequencedData* channel = player->channel != kNoChannel ? Channel(player->channel) : nullptr;
  if (channel != nullptr) {
    // The channel's streams go back at once rather than when it is reused: nothing will send
    // them again, and the pool should not lend them out for a peer that is gone.
    channel->ReleaseStreams(*pool_);
    channel->state = kChannelFree;
    channel->freedTime = os::TickMs();
    channel->peerPlayer = nullptr;
    channel->peerIndex = kNoChannel;
  }
  player->channel = kNoChannel;
}

// Frees the record without any event. ownPlayer_ is not cleared here, so the own player must not
// be passed in.
void tNetImp::mDeletePlayer(tNetPlayer* player) {
  mFreeChannel(player);
  // A forgotten player must not stay seated anywhere, or the session would point at nothing.
  for (auto* sessions : {&ownSessions_, &foundSessions_}) {
    for (auto& session : *sessions) {
      auto seat = std::find(session->players.begin(), session->players.end(), player);
      if (seat != session->players.end()) {
        session->players.erase(seat);
        --session->playerCount;
      }
    }
  }
  if (serverPlayer_ == player) {
    serverPlayer_ = nullptr;
  }
  EraseFrom(players_, player);
}

// Own sessions are searched before found ones, so an own session wins when both lists match. The
// other session look-ups keep the same order.
tNetSession* tNetImp::mFindSessionById(uint32_t localId) const {
  auto match = [localId](const tNetSession& session) { return session.localId == localId; };
  tNetSession* session = FindIn(ownSessions_, match);
  return session != nullptr ? session : FindIn(foundSessions_, match);
}

tNetSession* tNetImp::mFindSessionByServerId(uint32_t serverId) const {
  auto match = [serverId](const tNetSession& session) { return session.serverId == serverId; };
  tNetSession* session = FindIn(ownSessions_, match);
  return session != nullptr ? session : FindIn(foundSessions_, match);
}

// A server id is given by the machine that holds the record, so two hosts may use the same one;
// the host's GUID tells them apart.
tNetSession* tNetImp::mFindSessionByHost(uint32_t serverId, uint64_t hostGuid) const {
  auto match = [serverId, hostGuid](const tNetSession& session) {
    return session.serverId == serverId && session.hostGuid == hostGuid;
  };
  tNetSession* session = FindIn(ownSessions_, match);
  return session != nullptr ? session : FindIn(foundSessions_, match);
}

// An empty string, a 0 or a null address leaves that criterion out. With only a name given, the
// first session of that name matches, whatever its ids.
tNetSession* tNetImp::mFindSessionByDescription(const iString& applicationName,
                                                uint32_t applicationValue, const iString& name,
                                                uint32_t serverId, uint32_t localId,
                                                const tNetAddress* address) const {
  auto match = [&](const tNetSession& session) {
    return (applicationName.IsEmpty() || session.applicationName == applicationName) &&
           (applicationValue == 0 || session.applicationValue == applicationValue) &&
           (name.IsEmpty() || session.name == name) &&
           (serverId == 0 || session.serverId == serverId) &&
           (localId == 0 || session.localId == localId) &&
           (address == nullptr || SameKind(session.address, *address));
  };
  tNetSession* session = FindIn(ownSessions_, match);
  return session != nullptr ? session : FindIn(foundSessions_, match);
}

tNetPlayer* tNetImp::mFindPlayerInSession(const tNetSession* session, uint32_t playerId) const {
  if (session == nullptr) {
    return nullptr;
  }
  for (tNetPlayer* player : session->players) {
    if (player->id == playerId) {
      return player;
    }
  }
  return nullptr;
}

tNetPlayer* tNetImp::mFindPlayerByGuid(uint64_t guid) const {
  return FindIn(players_, [guid](const tNetPlayer& player) { return player.guid == guid; });
}

uint32_t tNetImp::mNextFreePlayerId() {
  return NextFreeId(nextPlayerId_, [this](uint32_t id) {
    return FindIn(players_, [id](const tNetPlayer& player) { return player.id == id; }) != nullptr;
  });
}

// The test covers own and found sessions alike, so a local id is unique across both lists.
uint32_t tNetImp::mNextFreeSessionId() {
  return NextFreeId(nextSessionId_,
                    [this](uint32_t id) { return mFindSessionById(id) != nullptr; });
}

// Repeated calls with the same GUID return the same record and leave its address as it was.
// Otherwise the id of 0 makes mRegisterPlayer assign a free one, or keep the id of a player
// already known by that GUID.
tNetPlayer* tNetImp::mMakeServerPlayer(uint64_t guid, const tNetAddress& address) {
  if (serverPlayer_ != nullptr && serverPlayer_->guid == guid) {
    return serverPlayer_;
  }
  serverPlayer_ =
      mRegisterPlayer(mBuildNetPlayer(0, guid, iString("_server_"), iString(), 0, 0, address));
  return serverPlayer_;
}

}  // namespace net
