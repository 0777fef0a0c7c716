// The computer player's side of the world's questions.
#include "ai/world_ai_services.h"

#include "ai/team_relations.h"

namespace ai {

int WorldAiServices::GetTeamRelation(int team, int other) {
  return ai::GetTeamRelation(team, other);
}

}  // namespace ai
