// The computer player's side of the world's questions.
#include "ai/world_ai_services.h"

#include "ai/team_relations.h"
#include "ai/team_unit_counts.h"

namespace ai {

int WorldAiServices::GetTeamRelation(int team, int other) {
  // The ai:: prefix is needed. Inside this method the bare name finds the method itself, which
  // hides the free function of the same name, so the call would recurse without end.
  return ai::GetTeamRelation(team, other);
}

void WorldAiServices::ClearUnitCounts(int team) { TheTeamUnitCounts().Clear(team); }

void WorldAiServices::AddUnitCount(int team, int type) { TheTeamUnitCounts().AddUnit(team, type); }

void WorldAiServices::RemoveUnitCount(int team, int type) {
  TheTeamUnitCounts().RemoveUnit(team, type);
}

int WorldAiServices::UnitCount(int team, int type) { return TheTeamUnitCounts().Count(team, type); }

}  // namespace ai
