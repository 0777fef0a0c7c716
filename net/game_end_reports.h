// What the network side hears as a network game ends: the hosted game's published data and the
// online server's record of the result. Hosting a game and the online server come with the
// multiplayer front end; until then no game is hosted or played online and these do nothing.
#pragma once

namespace net {

// When hosting: the session's running flag set or cleared, and its data published again.
void UpdateHostedSessionData(bool running);
// In online play: the local result and the game's end told to the server.
void RecordOnlineWin();
void RecordOnlineLoss();
void ReportOnlineGameEnd();

}  // namespace net
