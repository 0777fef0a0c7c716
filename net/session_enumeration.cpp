// Finding sessions: ask for descriptions (opcode 64), listen, forget found sessions that fell
// silent, and list the sessions the game may show.
//
// 64: u64 the asker's GUID, str application name, u32 application value, u32 request flags
//     (kind bits high, application bits low).
#include "net/net_error.h"
#include "net/net_result.h"
#include "net/net_time.h"
#include "net/netimp.h"
#include "net/opcodes.h"
#include "os/ticks.h"

namespace net {
namespace {

constexpr int kEnumerationWaitMs = 1000;
constexpr uint32_t kFoundSessionSilenceMs = 1500;
constexpr uint32_t kSessionKindByte = 0xFF000000;

}  // namespace

int tNetImp::mEnumerateLocations(uint32_t flags, std::vector<tSession>* list, int wait) {
  return mEnumerateSessions(kSessionLocation, flags, list, wait);
}

int tNetImp::mEnumerateGames(uint32_t flags, std::vector<tSession>* list, int wait) {
  return mEnumerateSessions(kSessionGame, flags, list, wait);
}

int tNetImp::mEnumerateSessions(uint32_t kind, uint32_t flags, std::vector<tSession>* list,
                                int wait) {
  if (transport_ == nullptr) {
    return kNetNoTransport;
  }
  if (mode_ == 0 && applicationName_.IsEmpty()) {
    return kNetNoApplicationName;
  }
  // It deletes found sessions, which a handler further up may be holding.
  if (Busy()) {
    return kNetNotAllowed;
  }
  uint32_t request = kind | (flags & kSessionApplicationBits);
  // Mode 0 asks everyone on the network, mode 1 the server.
  tNetAddress to = serverAddress_;
  int delivery = kDeliverGuaranteed;
  if (mode_ == 0) {
    to = tNetAddress();
    to.kind = kAddressBroadcast;
    delivery = kDeliverPlain;
  }
  try {
    SendPacket(delivery, to, 0, 0, [&](tNetStream& stream) {
      stream.mWrite8(kOpEnumerateSessions)
          .mWrite64(ownPlayer_->guid)
          .mWriteString(applicationName_)
          .mWrite32(applicationValue_)
          .mWrite32(request);
    });
  } catch (const NetError&) {
    return kNetLowOnResources;
  }
  mPump(wait != 0 ? kEnumerationWaitMs : 0);

  log_.Log("mEnumerateLocation: Start\n");
  uint32_t now = os::TickMs();
  for (auto found = foundSessions_.begin(); found != foundSessions_.end();) {
    tNetSession& session = **found;
    if ((session.flags & kSessionKindByte) == (request & kSessionKindByte) &&
        Elapsed(now, session.lastHeard) > kFoundSessionSilenceMs) {
      log_.Log("mEnumerateLocation: Delete\n");
      found = foundSessions_.erase(found);
    } else {
      ++found;
    }
  }
  log_.Log("mEnumerateLocation: Finish\n");

  if (list != nullptr) {
    list->clear();
    auto listed = [&](const tNetSession& session) {
      return (applicationName_.IsEmpty() || session.applicationName == applicationName_) &&
             (applicationValue_ == 0 || session.applicationValue == applicationValue_) &&
             (session.flags & request & kSessionKindBits) != 0 &&
             ((request & kSessionApplicationBits) == 0 ||
              (session.flags & request & kSessionApplicationBits) != 0);
    };
    for (auto* sessions : {&ownSessions_, &foundSessions_}) {
      for (const auto& session : *sessions) {
        if (listed(*session)) {
          list->push_back(session->Description());
        }
      }
    }
  }
  return kNetOk;
}

}  // namespace net
