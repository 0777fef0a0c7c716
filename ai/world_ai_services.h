// The computer player's answers to the world model and game flow (world::AiServices). What the
// computer player does not yet do keeps the null services' answers.
#pragma once

#include "world/ai_services.h"

namespace ai {

class WorldAiServices : public world::AiServices {
 public:
  int GetTeamRelation(int team, int other) override;
  void ClearUnitCounts(int team) override;
  void AddUnitCount(int team, int type) override;
  void RemoveUnitCount(int team, int type) override;
  int UnitCount(int team, int type) override;
};

}  // namespace ai
