// The real session and ending behind the front end.
#include "menus/front_end_session.h"

#include "game/fatal_exit.h"
#include "game/session/play_game_session.h"

namespace menus {

void FrontEndSession::PlayGameSession(int startKind) { game::PlayGameSession(startKind); }

void FrontEndSession::FatalExit(int index) { game::FatalExit(index); }

}  // namespace menus
