// The network library object: sessions and players, the three ways of delivery, the transports
// and the pump that drives them. All of its state lives in the object, so several libraries can
// run side by side (tests step several peers on one thread); the game uses one global instance
// (CreateGlobalNet). Used from one thread only; the transports' workers meet it in their queues.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "net/net.h"
#include "net/net_config.h"
#include "net/net_log.h"
#include "net/net_records.h"
#include "net/sequenced_channel.h"
#include "net/stream.h"
#include "net/transport.h"

namespace net {

constexpr int kStreamPoolSize = 1000;
constexpr int kMinimumFreeStreams =
    300;  // below this mSend refuses, so acknowledgements still go out

// The longest a create, join or leave waits for its answer (and for the player list after it).
constexpr uint32_t kRequestWaitMs = 20000;
// A session's player not heard for longer than this has timed out.
constexpr uint32_t kPlayerTimeOutMs = 15000;

class tNetImp : public tNet {
 public:
  // Makes the transports a start-up registers, in order.
  using TransportFactory = std::function<std::vector<std::unique_ptr<tNetTransport>>(
      const NetConfig& config, tNetLog& log)>;

  explicit tNetImp(NetConfig config = NetConfigFromEnvironment(), NetLogSink logSink = nullptr);
  ~tNetImp() override;
  tNetImp(const tNetImp&) = delete;
  tNetImp& operator=(const tNetImp&) = delete;

  // tNet.
  int mConnect(const iString& kindOrServer, const iString& address) override;
  int mDisconnect() override;
  int mEnumerateLocations(uint32_t flags, std::vector<tSession>* list, int wait) override;
  int mEnumerateGames(uint32_t flags, std::vector<tSession>* list, int wait) override;
  int mCreateLocation(const iString& name, uint32_t flags, const iString& password,
                      int maxPlayers) override;
  int mCreateGame(const iString& name, uint32_t flags, const iString& password, int maxPlayers,
                  const uint8_t* data, int length) override;
  int mJoinLocation(uint32_t sessionId, uint32_t playerId, const iString& password) override;
  int mJoinGame(uint32_t sessionId, uint32_t playerId, const iString& password) override;
  int mLeaveLocation(uint32_t playerId) override;
  int mLeaveGame(uint32_t playerId) override;
  int mUpdateGameData(uint32_t flags, const iString& password, int maxPlayers, const uint8_t* data,
                      int length) override;
  int mTimeSinceSessionHeard(uint32_t sessionId, uint32_t& ms) override;
  int mGetCurrentSession(uint32_t kind, uint32_t& sessionId) override;
  int mEnumeratePlayers(uint32_t sessionId, int unused, std::vector<tPlayer>* list,
                        int unused2) override;
  int mFindPlayer(uint32_t sessionId, const iString& name) override;
  int mPump(int waitMs) override;
  int mReceive(uint32_t& kind, uint32_t& sessionId, uint32_t& receiver, uint32_t& sender,
               uint8_t* buffer, int size, int& length) override;
  int mSend(int kind, int mode, uint32_t sessionId, int32_t receiver, uint32_t sender,
            const uint8_t* data, int length) override;
  int mSetCallback(tNetCallback* callback) override;
  int mSetGameName(const iString& name, uint32_t value) override;
  int mSetPlayerName(const iString& name, const iString& password) override;
  int mLeaveServerMode(int flag) override;
  int mDestroyAll() override;
  int mStartup() override;

  // The transport choice behind SelectNetTransport and ReleaseNetTransport.
  int SelectTransport(const iString& name);
  int ReleaseTransport();

  // Hooks for tests and embedding. The idle hook runs between the passes of every wait (by
  // default it sleeps a millisecond, which a virtual clock turns into an advance).
  void SetTransportFactory(TransportFactory factory) { transportFactory_ = std::move(factory); }
  void SetIdleHook(std::function<void()> idle) { idle_ = std::move(idle); }
  tNetLog& Log() { return log_; }

  // State read by the rest of the library, the game's front end and tests.
  uint64_t Guid() const { return guid_; }
  int Mode() const { return mode_; }
  tNetTransport* CurrentTransport() const { return transport_; }
  tNetPlayer* OwnPlayer() const { return ownPlayer_; }
  tNetPlayer* ServerPlayer() const { return serverPlayer_; }
  StreamPool* Pool() const { return pool_.get(); }
  // Streams on the free stack plus every stream the queues and channels hold: the pool's size
  // whenever no operation is running.
  int CountStreams() const;
  std::deque<std::unique_ptr<tNetSession>>& OwnSessions() { return ownSessions_; }
  std::deque<std::unique_ptr<tNetPlayer>>& Players() { return players_; }
  std::deque<std::unique_ptr<tNetSession>>& FoundSessions() { return foundSessions_; }
  std::deque<std::unique_ptr<tNetServer>>& Servers() { return servers_; }
  const std::deque<tNetStream*>& ResendQueue() const { return resend_; }
  const std::deque<tNetStream*>& DeliveryQueue() const { return delivery_; }
  tSequencedData* Channel(uint16_t index) const;
  tNetSession* CurrentGameSession() const { return currentGame_; }
  void SetCurrentGameSession(tNetSession* session) { currentGame_ = session; }
  tNetSession* CurrentLocation() const { return currentLocation_; }

  // Sessions: finding, creating, joining and leaving them (`kind` is kSessionLocation or
  // kSessionGame), and the records behind them.
  int mEnumerateSessions(uint32_t kind, uint32_t flags, std::vector<tSession>* list, int wait);
  int mCreateSession(const iString& name, uint32_t flags, const iString& password, int maxPlayers,
                     const uint8_t* data, int length);
  int mJoinSession(uint32_t sessionId, uint32_t playerId, const iString& password);
  int mLeaveSession(uint32_t kind, uint32_t playerId);
  // A description heard from the network: refreshes the known session of that description, or
  // becomes a new found session. Answers the record that stays.
  tNetSession* mMergeFoundSession(std::unique_ptr<tNetSession> session);
  int mActivateSession(uint32_t localId);
  tNetSession* mFindSessionByHost(uint32_t serverId, uint64_t hostGuid) const;
  // Every criterion given must match; an empty name, a value or id of 0 or no address matches
  // anything. Addresses compare by kind only.
  tNetSession* mFindSessionByDescription(const iString& applicationName, uint32_t applicationValue,
                                         const iString& name, uint32_t serverId, uint32_t localId,
                                         const tNetAddress* address) const;

  // Players and sessions.
  std::unique_ptr<tNetPlayer> mBuildNetPlayer(uint32_t id, uint64_t guid, const iString& name,
                                              const iString& record, uint32_t gamesBegun,
                                              uint32_t gamesEnded, const tNetAddress& address);
  tNetPlayer* mRegisterPlayer(std::unique_ptr<tNetPlayer> player);
  // Null session: the current game session.
  tNetPlayer* mAddPlayerToSession(tNetSession* session, std::unique_ptr<tNetPlayer> player);
  int mRemovePlayerFromSession(tNetSession* session, tNetPlayer* player, int eventCode);
  void mDeleteSession(tNetSession* session);
  // Frees the player's channel, takes it out of every session and forgets it.
  void mDeletePlayer(tNetPlayer* player);
  void mFreeChannel(tNetPlayer* player);
  tNetSession* mFindSessionById(uint32_t localId) const;
  tNetSession* mFindSessionByServerId(uint32_t serverId) const;
  tNetPlayer* mFindPlayerInSession(const tNetSession* session, uint32_t playerId) const;
  tNetPlayer* mFindPlayerByGuid(uint64_t guid) const;
  uint32_t mNextFreePlayerId();
  uint32_t mNextFreeSessionId();
  tNetPlayer* mMakeServerPlayer(uint64_t guid, const tNetAddress& address);

  // Host hand-over.
  tNetPlayer* mHostSuccessor(const tNetSession* session) const;
  // Hands the session of a host that left or went silent to its successor, or closes it.
  void mHandOverHost(tNetSession* session, tNetPlayer* host);
  void mCloseSession(tNetSession* session);
  void mBecomeHost(tNetSession* session, uint32_t nominatorId);
  void mMigrateNominateHost(tNetSession* session, tNetPlayer* successor);
  void mMigrateSendResponse(int code, tNetSession* session, uint32_t senderId, uint32_t receiverId);

  // Delivery.
  // Sends a packet in a delivery mode; always takes the stream over.
  int mTransmit(int mode, tNetStream* stream);
  int mServeResendQueue(std::deque<tNetStream*>& queue);
  int mSeqSend(tNetStream* stream);
  int mSeqSendPacket(tSequencedData& channel, tNetStream* stream);
  uint16_t mOpenSequencedChannel();
  // A stream from the pool; throws NetError when it is empty.
  tNetStream* PopStream();
  // Takes a stream, lets `write` fill it and transmits it to `destination`, or with destination
  // kind 0 to the player `receiverId` of the session `sessionId` (receiver 0: the server player).
  // Throws NetError when no stream is free or the packet does not fit, the stream given back
  // first; otherwise answers mTransmit's answer.
  int SendPacket(int mode, const tNetAddress& destination, uint32_t sessionId, uint32_t receiverId,
                 const std::function<void(tNetStream&)>& write);

  // Receiving: every datagram, local delivery and unwrapped packet passes here. `depth` counts
  // the wrappers it came out of.
  void mHandlePacket(const tNetAddress& sender, const uint8_t* bytes, int length, int depth = 1);

 private:
  void mHandleData(uint32_t kind, tNetStream& stream, const tNetAddress& sender);
  void mHandleGuaranteedData(tNetStream& stream, const tNetAddress& sender, int depth);
  void mHandleGuaranteedDataAck(tNetStream& stream);
  void mHandleConnectSequenceRequest(tNetStream& stream, const tNetAddress& sender);
  void mHandleConnectSequenceResponse(tNetStream& stream);
  void mHandleSequencedData(tNetStream& stream, const tNetAddress& sender, int depth);
  void mHandleSequencedDataAck(tNetStream& stream);
  void mHandlePingRequest(tNetStream& stream, const tNetAddress& sender);
  void mHandlePingResponse(tNetStream& stream);
  void mHandleEnumerateServerPacket(tNetStream& stream);
  void mHandleEnumerateSessionsRequestPacket(tNetStream& stream, const tNetAddress& sender);
  void mHandleEnumerateSessionsResponsePacket(tNetStream& stream, const tNetAddress& sender);
  void mHandleCreateSessionRequestPacket(tNetStream& stream, const tNetAddress& sender);
  void mHandleJoinSessionRequestPacket(tNetStream& stream, const tNetAddress& sender);
  void mHandleJoinSessionResponsePacket(tNetStream& stream);
  void mHandleLeaveSessionRequestPacket(tNetStream& stream, const tNetAddress& sender);
  void mHandleLeaveSessionResponsePacket(tNetStream& stream);
  void mHandleMigrateRequest(tNetStream& stream, const tNetAddress& sender);
  void mHandleMigrateResponse(tNetStream& stream, const tNetAddress& sender);
  void mHandleEnumeratePlayersRequest(tNetStream& stream, const tNetAddress& sender);
  void mHandleEnumeratePlayersResponse(tNetStream& stream, const tNetAddress& sender);
  // One player entry (opcode 81), guaranteed; no player: the end entry. Throws NetError when
  // the player's address cannot be told to a peer.
  void mSendPlayerEntry(int result, uint64_t hostGuid, uint32_t sessionId, const tNetPlayer* player,
                        const tNetAddress& destination);
  // The session's players, then the end entry.
  void SendPlayerList(const tNetSession& session, const tNetAddress& destination);
  // Opcode 65 for `target`, to `destination` (or, with destination kind 0, to the routing's
  // player) in a delivery mode.
  int SendSessionDescription(const tNetSession& session, uint64_t target,
                             const tNetAddress& destination, uint32_t receiverId, int mode);
  // Sends the session's description guaranteed to each of its players on other machines.
  void SendDescriptionToMembers(const tNetSession& session);
  tNetSession* AddFoundSession(std::unique_ptr<tNetSession> session);
  // After this machine's player left a session: frees the channels to its members and to the
  // server that carried the request.
  void ForgetChannelsOfLeftSession(const tNetSession& session);
  void MoveToOwnSessions(tNetSession* session);
  // Pumps until `done` answers true (true) or kRequestWaitMs have passed (false).
  bool PumpUntil(const std::function<bool()>& done);
  // Who may change a session: its server (the machine holding its record), its host player,
  // its members; this machine's own deliveries always may.
  bool IsFromSessionServer(const tNetSession& session, const tNetAddress& source) const;
  bool IsFromSessionAuthority(const tNetSession& session, const tNetAddress& source) const;
  bool IsFromMember(const tNetSession& session, const tNetAddress& source) const;
  void SendSequencedAck(const tSequencedData& channel, uint8_t sequence, const tNetAddress& to,
                        uint16_t index);
  // True when a sequenced send to this player would be taken now.
  bool CanSeqSend(const tNetPlayer& player) const;
  bool IsLocal(const tNetAddress& address) const;
  void RemoveResendStream(uint32_t guaranteedId);
  // Sends the packet that waited for the channel's handshake.
  void SendPending(tSequencedData& channel);
  void PingPass(uint32_t now);
  void StaleCheck(uint32_t now);
  void DrainTransport(int& answer);
  void ClearSessionsAndPlayers();
  void NotifyPlayer(int code, const tNetPlayer& player);
  void NotifySession(int code, const tNetSession& session);
  int NotifyStatus(int code);
  // True while the pump or a callback runs: the lists must not be cleared under their walks.
  bool Busy() const { return busy_ > 0; }
  void CheckStreams() const;

  NetConfig config_;
  tNetLog log_;
  TransportFactory transportFactory_;
  std::function<void()> idle_;
  int busy_ = 0;
  bool pumping_ = false;

  tNetCallback* callback_ = nullptr;
  uint64_t guid_ = 0;
  tNetPlayer* ownPlayer_ = nullptr;
  tNetAddress serverAddress_;
  iString password_;
  tNetSession* currentGame_ = nullptr;
  tNetSession* currentLocation_ = nullptr;
  tNetPlayer* serverPlayer_ = nullptr;
  // The last create or join request's answer, and the last leave request's; answers are taken
  // only while their request waits.
  bool requestOutstanding_ = false;
  bool leaveOutstanding_ = false;
  bool replyReceived_ = true;
  int replyResult_ = 0;
  uint32_t replySessionId_ = 0;
  bool leaveReplyReceived_ = true;
  int leaveReplyResult_ = 0;
  std::deque<tNetStream*> delivery_;
  std::deque<tNetStream*> resend_;
  uint32_t nextGuaranteedId_ = 0;
  uint32_t nextPlayerId_ = 0;
  uint32_t nextSessionId_ = 0;
  std::unique_ptr<StreamPool> pool_;
  int minimumFreeStreams_ = kMinimumFreeStreams;
  std::vector<std::unique_ptr<tSequencedData>> channels_;
  std::deque<std::unique_ptr<tNetServer>> servers_;
  std::deque<std::unique_ptr<tNetSession>> ownSessions_;
  std::deque<std::unique_ptr<tNetPlayer>> players_;
  std::deque<std::unique_ptr<tNetSession>> foundSessions_;
  std::unique_ptr<tNetPlayer> nullPlayer_;

  // State the original kept beside the object, one set per library here.
  TransportRegistry transports_;
  tNetTransport* transport_ = nullptr;
  bool ipFlag_ = false;
  int mode_ = 0;  // 0 local (this machine answers requests to the server), 1 through a server
  iString applicationName_;
  uint32_t applicationValue_ = 0;
  iString setPlayerName_;
  uint32_t nextPingTime_ = 0;
  uint32_t nextStaleCheck_ = 0;
};

// The one library of the game. A second creation throws NetError and leaves the first as it was.
tNetImp& CreateGlobalNet();
void DestroyGlobalNet();
tNetImp* theNet();

// The game's choice of transport, on the global library: 8 when one is already chosen, 16 with
// no application name (mode 0), 11 for an unknown name (names are case-sensitive), else the
// transport's start-up answer. Release answers 8 when none is chosen, and 22 inside the pump or
// a callback, which go on using the transport.
int SelectNetTransport(const iString& name);
int ReleaseNetTransport();

}  // namespace net
