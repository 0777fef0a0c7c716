// The network library's result codes: every operation answers one, 0 for success. The values
// are those the game and peers know; never renumber them.
#pragma once

namespace net {

enum NetResult : int {
  kNetOk = 0,
  kNetNotConnectedToServer = 1,
  kNetFailure = 2,
  kNetException = 3,
  kNetSocketLibrary = 4,         // cannot happen on POSIX; kept for the table
  kNetSocketLibraryVersion = 5,  // likewise
  kNetNoWorker = 7,
  kNetTransportSelection = 8,  // one is already selected (select), or none is (release)
  kNetNoTransport = 9,
  kNetUnknownTransport = 11,
  kNetUnknownServer = 12,
  kNetConnectFailed = 13,
  kNetBadLineSettings = 14,
  kNetNotCharacterDevice = 15,
  kNetNoApplicationName = 16,
  kNetTooLong = 17,
  kNetTelephonyNotStarted = 18,
  kNetNoLineDevices = 19,
  kNetNoAnswer = 20,
  kNetNotAllowed = 22,
  kNetHostNotFound = 23,
  kNetNotSupported = 24,
  kNetBadPassword = 25,
  kNetLogOnFailed = 26,
  kNetNoAccount = 27,
  kNetDispatched = 28,
  kNetNoSocket = 1020,
  kNetNotBound = 1021,
  kNetBroadcastRefused = 1023,
  kNetBufferTooSmall = 1025,
  kNetNoSession = 1131,
  kNetSessionExists = 1132,
  kNetNoSuchSession = 1133,
  kNetSessionClosed = 1134,
  kNetSessionFull = 1135,
  kNetWrongPassword = 1136,
  kNetNotHost = 1137,
  kNetNameInUse = 1138,  // a join under the name of a seated player with another GUID
  kNetNoReplyYet = 1240,
  kNetNoCreateOrJoinReply = 1242,
  kNetNoLeaveReply = 1245,
  kNetNoSuchPlayer = 2110,
  kNetInvalidDataKind = 2111,
  kNetLowOnResources = 3000,
  kNetChannelBusy = 3001,
  kNetAccountUnknown = 6001,
};

// Codes told to the game through its callback.
enum NetEvent : int {
  kPlayerJoined = 5000,
  kPlayerLeft = 5001,
  kPlayerRemoved = 5002,
  kPlayerTimedOut = 5003,
  kSessionCreated = 5100,
  kSessionClosed = 5101,
  kSessionChanged = 5102,
  kSessionHostChanged = 5103,
  kCreateAccount = 6100,
  kDoNotCreateAccount = 6101,
};

// What the modem transport tells the game of its line, through the same callback. An AT
// dialogue gives no new-line, dial-tone, proceeding or idle news, so those four never come from
// it; they keep their places in the table.
enum ModemStatus : int {
  kModemConnected = 5200,     // the port carries data from now on
  kModemDisconnected = 5201,  // the call or the line ended or failed
  kModemNewLine = 5202,
  kModemDialTone = 5303,
  kModemDialing = 5304,
  kModemProceeding = 5305,
  kModemRingBack = 5306,
  kModemBusy = 5307,  // the call is stopped
  kModemIdle = 5308,
  kModemOffering = 5309,  // an incoming call, answered at once
  kModemAccepted = 5310,
  kModemRinging = 5311,
};

}  // namespace net
