// A network library that does nothing but count its pumps, for code that must keep the library
// served while it works.
#pragma once

#include "net/net.h"

namespace testing_support {

// Implements net::tNet without any network: apart from mPump, the calls return fixed answers and
// keep nothing of their arguments. mPump counts its calls and remembers the last wait it was
// given, which a test reads from the public fields. Lists passed in to be filled are left as they
// were. PacketNet builds on this class and replaces only sending and receiving.
class PumpCountingNet : public net::tNet {
 public:
  int mConnect(const net::iString&, const net::iString&) override { return 0; }
  int mDisconnect() override { return 0; }
  int mEnumerateLocations(uint32_t, std::vector<net::tSession>*, int) override { return 0; }
  int mEnumerateGames(uint32_t, std::vector<net::tSession>*, int) override { return 0; }
  int mCreateLocation(const net::iString&, uint32_t, const net::iString&, int) override {
    return 0;
  }
  int mCreateGame(const net::iString&, uint32_t, const net::iString&, int, const uint8_t*,
                  int) override {
    return 0;
  }
  int mJoinLocation(uint32_t, uint32_t, const net::iString&) override { return 0; }
  int mJoinGame(uint32_t, uint32_t, const net::iString&) override { return 0; }
  int mLeaveLocation(uint32_t) override { return 0; }
  int mLeaveGame(uint32_t) override { return 0; }
  int mUpdateGameData(uint32_t, const net::iString&, int, const uint8_t*, int) override {
    return 0;
  }
  int mTimeSinceSessionHeard(uint32_t, uint32_t& ms) override {
    ms = 0;
    return 0;
  }
  int mGetCurrentSession(uint32_t, uint32_t& sessionId) override {
    sessionId = 0;
    return 0;
  }
  int mEnumeratePlayers(uint32_t, int, std::vector<net::tPlayer>*, int) override { return 0; }
  // The one fixed answer here that is not 0; the name is ignored, so every lookup gives the same
  // result.
  int mFindPlayer(uint32_t, const net::iString&) override { return -2; }
  int mPump(int waitMs) override {
    lastWaitMs = waitMs;
    // Answers the count including this call: the first pump returns 1, the second 2.
    return ++pumps;
  }
  int mReceive(uint32_t&, uint32_t&, uint32_t&, uint32_t&, uint8_t*, int, int& length) override {
    // Only length is written. The four references before the buffer keep the caller's values, so
    // they mean nothing after this call.
    length = 0;
    return 0;
  }
  int mSend(int, int, uint32_t, int32_t, uint32_t, const uint8_t*, int) override { return 0; }
  int mSetCallback(net::tNetCallback*) override { return 0; }
  int mSetGameName(const net::iString&, uint32_t) override { return 0; }
  int mSetPlayerName(const net::iString&, const net::iString&) override { return 0; }
  int mLeaveServerMode(int) override { return 0; }
  int mDestroyAll() override { return 0; }
  int mStartup() override { return 0; }

  int pumps = 0;
  // Stays -1 until the first pump, which tells no pump at all from a pump with a wait of 0.
  int lastWaitMs = -1;
};

}  // namespace testing_support
