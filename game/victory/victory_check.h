// The check after each game turn (and during real-time play) whether the game is over, and the
// mission report that ends it.
#pragma once

#include <cstdint>

namespace game {

// The milliseconds a decision waits before the report shows.
constexpr uint32_t kReportDelayMs = 3000;
// A demo ends after this many game turns.
constexpr int32_t kDemoTurns = 5;

// True when the game is over (GameState 3 then): a demo after kDemoTurns game turns, without a
// report; in hot seat as soon as no more than one local player is left in the game; otherwise
// once the status was decided more than kReportDelayMs ago, after the report. An undecided status
// is evaluated, and a decision stamps the time.
bool CheckVictory(int32_t turn, int32_t firstTurn, bool demoPlayback);

// Hot seat: each local human team is evaluated as CurrentTeam. With none of them left in the game
// the report shows a failure, with one a success (true both times); two or more go on.
bool CheckHotSeatVictory(int32_t turn);

}  // namespace game
