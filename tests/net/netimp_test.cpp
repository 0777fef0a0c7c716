// The library object: its GUID, start-up, the result codes of its basic operations, the choice
// of transport, connecting, and the one global instance.
#include "net/netimp.h"

#include <gtest/gtest.h>

#include "net/net_error.h"
#include "net/net_result.h"
#include "net/net_state.h"
#include "net/player_guid.h"
#include "tests/net/net_harness.h"
#include "tests/support/free_ports.h"

namespace net {
namespace {

// Exercises the library object from start-up through choosing a transport, connecting and
// disconnecting to the single global instance, judging the steps mainly by their result codes. The
// calls depend on order: mStartup comes first, a game name must be set before a transport can be
// selected, and pumping or connecting needs a selected transport. The fixture swaps in two
// transports on an in-memory switch and a virtual clock, so a test decides itself when time passes
// and what arrives.
TEST(PlayerGuid, TheGeneratorStepAndTheLoggedGuid) {
  const std::pair<uint32_t, uint32_t> steps[] = {
      {3, 0x48000001}, {2, 1}, {0x80000000, 0xC0000000}, {0x80000001, 0x88000000}, {0, 0}};
  // The rows agree with a shift to the right that keeps the top bit, followed by flipping the bits
  // of 0x48000000 when a one was shifted out: 3 becomes 1 and then 0x48000001. Zero stays zero.
  for (const auto& [seed, next] : steps) {
    uint32_t state = seed;
    EXPECT_EQ(GuidGeneratorStep(state), next) << std::hex << seed;
    EXPECT_EQ(state, next);
  }
  std::vector<std::string> lines;
  tNetLog log;
  log.SetSink([&lines](const char* line) { lines.emplace_back(line); });
  // One step turns the seed 3 into 0x48000001, which becomes the upper half, and the second
  // argument fills the lower half. Without that argument the GUID is 0 and no line is logged.
  EXPECT_EQ(MakePlayerGuid(3, 0x12345678, log), 0x4800000112345678ull);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "mGetPlayerGUID: Our GUID is 4800000112345678\n");
  EXPECT_EQ(MakePlayerGuid(3, std::nullopt, log), 0u);
  EXPECT_EQ(lines.size(), 1u);
}

TEST(PlayerGuid, LibrariesMadeInOneMillisecondDiffer) {
  // The clock stands still at 1234, so a seed made from the time alone would come out the same
  // twice.
  os::ScopedVirtualClock clock(1234);
  EXPECT_NE(DefaultGuidSeed(), DefaultGuidSeed());
}

class NetImpTest : public testing::Test {
 protected:
  NetImpTest() : network_() {
    NetConfig config;
    config.loopbackOnly = true;
    net_ =
        std::make_unique<tNetImp>(config, [this](const char* line) { lines_.emplace_back(line); });
    net_->SetTransportFactory([this](const NetConfig&, tNetLog&) {
      std::vector<std::unique_ptr<tNetTransport>> transports;
      transports.push_back(std::make_unique<SwitchTransport>(network_, 1000, "IP"));
      transports.push_back(std::make_unique<SwitchTransport>(network_, 1001, "IPX"));
      return transports;
    });
  }

  os::ScopedVirtualClock clock_;
  MemorySwitch network_;
  std::vector<std::string> lines_;
  // Declared last so that it is destroyed first, while the clock, the switch and the lines its log
  // sink writes to still exist.
  std::unique_ptr<tNetImp> net_;
};

TEST_F(NetImpTest, StartUpMakesTheOwnPlayerAndTheTransports) {
  ASSERT_EQ(net_->mStartup(), kNetOk);
  ASSERT_NE(net_->OwnPlayer(), nullptr);
  EXPECT_EQ(net_->OwnPlayer()->name, iString("fPlayer"));
  EXPECT_EQ(net_->OwnPlayer()->id, 1u);
  EXPECT_EQ(net_->OwnPlayer()->local, 1u);
  EXPECT_EQ(net_->OwnPlayer()->guid, net_->Guid());
  EXPECT_EQ(net_->Pool()->FreeCount(), kStreamPoolSize);
  // A second start-up begins again rather than doubling what the first made.
  ASSERT_EQ(net_->mStartup(), kNetOk);
  EXPECT_EQ(net_->Players().size(), 1u);
  EXPECT_EQ(net_->mSetGameName(iString("qor2"), 0), kNetOk);
  EXPECT_EQ(net_->SelectTransport(iString("IPX")), kNetOk);
  EXPECT_EQ(net_->CurrentTransport()->mGetName(), iString("IPX"));
}

TEST_F(NetImpTest, ResultCodesOfTheBasicOperations) {
  ASSERT_EQ(net_->mStartup(), kNetOk);
  EXPECT_EQ(net_->mPump(0), kNetNoTransport);
  EXPECT_EQ(net_->SelectTransport(iString("IP")), kNetNoApplicationName);
  EXPECT_EQ(net_->mConnect(iString("DIRECTIP"), iString("127.0.0.1")), kNetNoTransport);
  EXPECT_EQ(net_->mDisconnect(), kNetNoTransport);
  EXPECT_EQ(net_->ReleaseTransport(), kNetTransportSelection);
  net_->mSetGameName(iString("qor2"), 0);
  EXPECT_EQ(net_->SelectTransport(iString("ip")), kNetUnknownTransport);
  EXPECT_EQ(net_->SelectTransport(iString("IP")), kNetOk);
  // A selected transport must be released before another selection, even of the same name.
  EXPECT_EQ(net_->SelectTransport(iString("IP")), kNetTransportSelection);
  EXPECT_EQ(net_->mPump(0), kNetOk);

  // One datagram waiting: dispatched, even though nothing knows its opcode.
  network_.Send({{os::kIpv4Loopback, 2000}, {os::kIpv4Loopback, 1000}, {2}});
  EXPECT_EQ(net_->mPump(0), kNetDispatched);
  EXPECT_EQ(lines_.back(), "mHandlePacket: Unhandled packet opcode\n");

  EXPECT_EQ(net_->mLeaveServerMode(1), kNetNotAllowed);
  // DIRECTIP takes the address from the second argument instead of the server list, and succeeds
  // with nobody on the switch at that port.
  EXPECT_EQ(net_->mConnect(iString("DIRECTIP"), iString("127.0.0.1:5000")), kNetOk);
  EXPECT_EQ(net_->Mode(), 1);
  // The argument 1 is refused before and after connecting and leaves the mode at 1; only the call
  // with 0 brings it back to 0.
  EXPECT_EQ(net_->mLeaveServerMode(1), kNetNotAllowed);
  EXPECT_EQ(net_->Mode(), 1);
  EXPECT_EQ(net_->mLeaveServerMode(0), kNetOk);
  EXPECT_EQ(net_->Mode(), 0);
  EXPECT_EQ(net_->ReleaseTransport(), kNetOk);
  EXPECT_EQ(net_->ReleaseTransport(), kNetTransportSelection);
}

TEST_F(NetImpTest, APumpWithAWaitRunsUntilItsDeadline) {
  ASSERT_EQ(net_->mStartup(), kNetOk);
  net_->mSetGameName(iString("qor2"), 0);
  ASSERT_EQ(net_->SelectTransport(iString("IP")), kNetOk);
  int idles = 0;
  // The hook is what moves the virtual clock while the pump waits: ten calls of 10 ms reach the
  // 100 ms deadline exactly. With a hook that left the clock alone, the deadline would not come
  // nearer.
  net_->SetIdleHook([this, &idles] {
    ++idles;
    clock_.clock().Advance(10);
  });
  uint32_t start = os::TickMs();
  EXPECT_EQ(net_->mPump(100), kNetOk);
  EXPECT_EQ(os::TickMs() - start, 100u);
  EXPECT_EQ(idles, 10);
}

TEST_F(NetImpTest, ConnectingToAListedServerMakesTheServerPlayer) {
  ASSERT_EQ(net_->mStartup(), kNetOk);
  net_->mSetGameName(iString("qor2"), 0);
  ASSERT_EQ(net_->SelectTransport(iString("IP")), kNetOk);
  auto server = std::make_unique<tNetServer>();
  server->name = iString("Hall");
  server->guid = 0xABCD;
  server->address = UdpAddress({os::kIpv4Loopback, 27000});
  net_->Servers().push_back(std::move(server));
  auto broken = std::make_unique<tNetServer>();
  broken->name = iString("Broken");
  // An address of the local kind cannot be connected to, which gives kNetFailure, unlike a name
  // missing from the list.
  broken->address.kind = kAddressLocal;
  net_->Servers().push_back(std::move(broken));

  EXPECT_EQ(net_->mConnect(iString("Nowhere"), iString()), kNetUnknownServer);
  EXPECT_EQ(net_->mConnect(iString("Broken"), iString()), kNetFailure);
  EXPECT_EQ(net_->mConnect(iString("Hall"), iString()), kNetOk);
  ASSERT_NE(net_->ServerPlayer(), nullptr);
  EXPECT_EQ(net_->ServerPlayer()->name, iString("_server_"));
  EXPECT_EQ(net_->ServerPlayer()->guid, 0xABCDu);
  // The own player and the server make two, so the refused attempts above left no player behind.
  EXPECT_EQ(net_->Players().size(), 2u);
  EXPECT_EQ(net_->OwnPlayer()->id, 0u);
  EXPECT_EQ(net_->Mode(), 1);

  EXPECT_EQ(net_->mDisconnect(), kNetOk);
  EXPECT_EQ(net_->ServerPlayer(), nullptr);
  EXPECT_EQ(net_->Players().size(), 1u);
  EXPECT_EQ(net_->Mode(), 0);
}

TEST(NetImpGuard, ConnectingUnderTheLoopbackGuardLooksNoHostNameUp) {
  os::ScopedVirtualClock clock;
  NetConfig config;
  config.loopbackOnly = true;
  config.ipPort = testing_support::FreeUdpPortRun(2);
  int lookups = 0;
  // The answer lies outside the loopback network, and each call is counted. Under the guard a host
  // name ends as not found and an outside numeric address as not allowed, both without asking the
  // resolver.
  config.resolver = [&lookups](const std::string&) {
    ++lookups;
    return std::optional<uint32_t>(0x0A000001);
  };
  tNetImp net(config);
  ASSERT_EQ(net.mStartup(), kNetOk);
  net.mSetGameName(iString("qor2"), 0);
  ASSERT_EQ(net.SelectTransport(iString("IP")), kNetOk);
  EXPECT_EQ(net.mConnect(iString("DIRECTIP"), iString("example.org")), kNetHostNotFound);
  EXPECT_EQ(net.mConnect(iString("DIRECTIP"), iString("10.1.2.3:27000")), kNetNotAllowed);
  EXPECT_EQ(lookups, 0);
}

TEST(NetImpCallbacks, ListsCannotBeClearedFromInsideACallback) {
  NetHarness harness(2);
  harness.SetUpSession();
  struct Reentrant : RecordingCallback {
    tNetImp* net = nullptr;
    std::vector<int> answers;
    int mStatus(int) override { return 0; }
    void mPlayerEvent(int code, const tPlayer& player) override {
      RecordingCallback::mPlayerEvent(code, player);
      answers.push_back(net->mConnect(iString("DIRECTIP"), iString("127.0.0.1")));
      answers.push_back(net->mDisconnect());
      answers.push_back(net->mDestroyAll());
      answers.push_back(net->mStartup());
      answers.push_back(net->ReleaseTransport());
    }
  } callback;
  callback.net = &harness.peer(0);
  harness.peer(0).mSetCallback(&callback);
  const tNetPlayer* own = harness.peer(0).OwnPlayer();
  harness.peer(0).mRemovePlayerFromSession(&harness.session(0), harness.session(0).players[1],
                                           kPlayerLeft);
  // Five answers mean that the removal raised a single player event and that each call made inside
  // it was refused.
  EXPECT_EQ(callback.answers, std::vector<int>(5, kNetNotAllowed));
  // Leaving the session does not take the player out of the library's own list.
  EXPECT_EQ(harness.peer(0).Players().size(), 2u);
  EXPECT_EQ(harness.peer(0).OwnPlayer(), own);
  EXPECT_NE(harness.peer(0).CurrentTransport(), nullptr);
  // The callback object is destroyed before the harness, so the library must let go of it first.
  harness.peer(0).mSetCallback(nullptr);
}

TEST(GlobalNet, ASecondLibraryIsRefusedAndTheFirstKeepsWorking) {
  tNetImp& first = CreateGlobalNet();
  EXPECT_EQ(theNet(), &first);
  EXPECT_EQ(NetLibrary(), &first);
  EXPECT_THROW(CreateGlobalNet(), NetError);
  EXPECT_EQ(theNet(), &first);
  ASSERT_EQ(first.mStartup(), kNetOk);
  EXPECT_EQ(SelectNetTransport(iString("IP")), kNetNoApplicationName);
  EXPECT_EQ(ReleaseNetTransport(), kNetTransportSelection);
  // Clears both global pointers; while they were set, a second CreateGlobalNet threw.
  DestroyGlobalNet();
  EXPECT_EQ(theNet(), nullptr);
  EXPECT_EQ(NetLibrary(), nullptr);
}

}  // namespace
}  // namespace net
