// The least of the game-end reports: no game is hosted or played online yet.
#include "net/game_end_reports.h"

namespace net {

void UpdateHostedSessionData(bool /*running*/) {}

void RecordOnlineWin() {}

void RecordOnlineLoss() {}

void ReportOnlineGameEnd() {}

}  // namespace net
