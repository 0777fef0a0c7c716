// The session records beyond their players: descriptions heard from the network merged into the
// found sessions, found sessions taken into the own ones, the current sessions, and what the game
// asks of a session (its age, its players, a player by name).
#include <algorithm>

#include "net/net_result.h"
#include "net/netimp.h"
#include "os/ticks.h"

namespace net {
namespace {

// Merges session descriptions into the found sessions and answers questions about sessions. A
// received description either refreshes the session it matches or joins foundSessions_ under a
// fresh local id; activation moves it to ownSessions_ and points currentLocation_ or currentGame_
// at it. Both lists own their sessions through unique_ptr, so a move between them leaves the
// object at its address and raw pointers to it stay good. Several lookups fall back on the current
// game when the given id finds nothing.
bool SameData(const tNetSession& a, const tNetSession& b) {
  return a.dataLength == b.dataLength &&
         std::equal(a.data.begin(), a.data.begin() + a.dataLength, b.data.begin());
}

}  // namespace

// Takes ownership and returns a borrowed pointer. That pointer is taken before the move, because
// the unique_ptr is null afterwards.
tNetSession* tNetImp::AddFoundSession(std::unique_ptr<tNetSession> session) {
  session->lastHeard = os::TickMs();
  session->localId = mNextFreeSessionId();
  tNetSession* added = session.get();
  foundSessions_.push_back(std::move(session));
  return added;
}

// Returns the session that now holds the description. When one was already known, the received
// object is destroyed on return, so callers must go on with the returned pointer.
tNetSession* tNetImp::mMergeFoundSession(std::unique_ptr<tNetSession> received) {
  tNetSession* known =
      mFindSessionByDescription(received->applicationName, received->applicationValue,
                                received->name, received->serverId, 0, nullptr);
  if (known == nullptr) {
    return AddFoundSession(std::move(received));
  }
  known->lastHeard = os::TickMs();
  // Compared before the fields are overwritten; afterwards both sides would be equal and no change
  // would be reported. A repeated identical description only renews lastHeard.
  bool changed = known->maxPlayers != received->maxPlayers || known->flags != received->flags ||
                 !SameData(*known, *received);
  known->maxPlayers = received->maxPlayers;
  known->flags = received->flags;
  known->data = received->data;
  known->dataLength = received->dataLength;
  // A description carries no password; taking its empty one over would open a session that
  // has one to everybody. The known password stays.
  if (changed) {
    NotifySession(kSessionChanged, *known);
    if (known->hosting != 0) {
      SendDescriptionToMembers(*known);
    }
  }
  return known;
}

// Does nothing for a session that is not in foundSessions_. The pointer is moved out first and the
// emptied entry erased after it, so the session itself survives the erase.
void tNetImp::MoveToOwnSessions(tNetSession* session) {
  auto found = std::find_if(
      foundSessions_.begin(), foundSessions_.end(),
      [session](const std::unique_ptr<tNetSession>& entry) { return entry.get() == session; });
  if (found != foundSessions_.end()) {
    ownSessions_.push_back(std::move(*found));
    foundSessions_.erase(found);
  }
}

// Own sessions are searched first, so activating one again moves nothing. A session with both the
// location and the game flag becomes the current location only.
int tNetImp::mActivateSession(uint32_t localId) {
  tNetSession* session = nullptr;
  for (auto& own : ownSessions_) {
    if (own->localId == localId) {
      session = own.get();
      break;
    }
  }
  if (session == nullptr) {
    session = mFindSessionById(localId);
    if (session != nullptr) {
      MoveToOwnSessions(session);
      // The count now follows the player list held here, whatever it said before.
      session->playerCount = static_cast<uint16_t>(session->players.size());
    }
  }
  if (session == nullptr) {
    log_.Log("mActivateSession: Error trying to activate unknown session - %d!\n",
             static_cast<int>(localId));
    return kNetFailure;
  }
  if ((session->flags & kSessionLocation) != 0) {
    currentLocation_ = session;
  } else if ((session->flags & kSessionGame) != 0) {
    currentGame_ = session;
  } else {
    return kNetFailure;
  }
  return kNetOk;
}

// The kind is compared as a whole value, so a combination of flags is not allowed. sessionId is
// written only on success.
int tNetImp::mGetCurrentSession(uint32_t kind, uint32_t& sessionId) {
  tNetSession* session;
  if (kind == kSessionLocation) {
    session = currentLocation_;
  } else if (kind == kSessionGame) {
    session = currentGame_;
  } else {
    return kNetNotAllowed;
  }
  if (session == nullptr) {
    return kNetNoSession;
  }
  sessionId = session->localId;
  return kNetOk;
}

int tNetImp::mTimeSinceSessionHeard(uint32_t sessionId, uint32_t& ms) {
  tNetSession* session = sessionId != 0 ? mFindSessionById(sessionId) : nullptr;
  if (session == nullptr) {
    session = currentGame_;
  }
  if (session == nullptr) {
    return kNetNoSession;
  }
  ms = os::TickMs() - session->startTime;
  return kNetOk;
}

// A null list still pumps and still tells whether the session exists. The list is cleared only
// once the session has been found again, so a failure leaves its old content.
int tNetImp::mEnumeratePlayers(uint32_t sessionId, int, std::vector<tPlayer>* list, int) {
  if (transport_ == nullptr) {
    return kNetNoTransport;
  }
  tNetSession* session =
      sessionId != 0 || currentGame_ == nullptr ? mFindSessionById(sessionId) : currentGame_;
  if (session == nullptr) {
    return kNetNoSuchSession;
  }
  // The pump may close the session; look it up again after it.
  uint32_t localId = session->localId;
  mPump(0);
  session = mFindSessionById(localId);
  if (session == nullptr) {
    return kNetNoSuchSession;
  }
  if (list != nullptr) {
    list->clear();
    for (const tNetPlayer* player : session->players) {
      log_.Log("mEnumeratePlayers'%s':%d - '%s' %d %d\n", player->name.DisplaySafe().c_str(),
               static_cast<int>(player->id), player->record.DisplaySafe().c_str(),
               static_cast<int>(player->gamesBegun), static_cast<int>(player->gamesEnded));
      list->push_back(player->Description());
    }
  }
  return kNetOk;
}

// Gives the id of the first player with this name. -2 stands both for no session and for no such
// player.
int tNetImp::mFindPlayer(uint32_t sessionId, const iString& name) {
  tNetSession* session = mFindSessionById(sessionId);
  if (session == nullptr) {
    session = currentGame_;
  }
  if (session != nullptr) {
    for (const tNetPlayer* player : session->players) {
      if (player->name == name) {
        return static_cast<int>(player->id);
      }
    }
  }
  return -2;
}

}  // namespace net
