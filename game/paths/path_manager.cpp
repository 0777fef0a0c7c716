// Serving path requests.
#include "game/paths/path_manager.h"

#include <algorithm>
#include <vector>

#include "game/frame_time_budget.h"
#include "game/grid/byte_map.h"
#include "game/paths/ground_path.h"
#include "game/paths/path_cost_map.h"
#include "game/paths/path_goals.h"
#include "game/paths/path_request.h"
#include "game/paths/path_search.h"
#include "game/threat/threat_filters.h"
#include "world/move_cost.h"
#include "world/screen_state.h"
#include "world/square_finders.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_screen_events.h"
#include "world/world_map.h"

namespace game {
namespace {

using world::UNITINFO;

// Calls of Process that start no request after one was put first in a network game.
constexpr int kNetworkHold = 3;
// The budget is asked at the start of every sixth pass of the search loop.
constexpr int kPassesPerBudgetCheck = 6;
// Requests whose carrier is one of these two types are searched with the carrier rule, which
// forbids steps between a square the carrier cannot enter and one that only the carrier enters.
constexpr int kAirTransport = 61;
constexpr int kAlienAirTransport = 106;

// The cast is unchecked, so the queue and current_ may hold nothing but path requests; an empty
// pointer gives null.
PathRequest* RequestOf(const core::SmartPointer& held) {
  return static_cast<PathRequest*>(held.Get());
}

bool IsFor(const PathRequest& request, const UNITINFO& unit) { return request.unit.Get() == &unit; }

}  // namespace

// Both are defined here because the header only declares ByteMap and TwoWaySearch, and the
// unique_ptr members need the complete types to destroy them.
PathManager::PathManager() = default;
PathManager::~PathManager() = default;

PathRequest* PathManager::Current() const { return RequestOf(current_); }

const world::ByteGrid* PathManager::CostMap() const { return costMap_.get(); }

void PathManager::Add(PathRequest* request) { queue_.PushBack(request); }

// The interrupted request goes in first and the new one before it: with C being served and A, B
// queued, adding N gives N, C, A, B. Clearing searching_ gives up C's search, which is set up anew
// when its turn comes.
void PathManager::PushFront(PathRequest* request) {
  const core::SmartPointer hold(request);
  if (current_.Get() != nullptr) {
    queue_.PushFront(current_.Get());
    current_ = nullptr;
    searching_ = false;
  }
  queue_.PushFront(request);
  if (world::IsNetworkGame()) {
    networkHold = kNetworkHold;
  }
}

// The cost map and the search grids are reused from request to request and remade together when
// the map's size changes, since both are indexed by the same width and height.
world::ByteGrid& PathManager::MapForSearch() {
  const int width = world::worldMap.mapWidth;
  const int height = world::worldMap.mapHeight;
  if (costMap_ == nullptr || costMap_->Width() != width || costMap_->Height() != height) {
    costMap_ = std::make_unique<ByteMap>(width, height);
    search_ = std::make_unique<TwoWaySearch>(width, height);
  }
  return *costMap_;
}

// The request stops being current before its handler runs, so the handler may add or cancel
// requests freely, and a Cancel of this one finds nothing to tell. The local pointer keeps the
// request alive through the call.
void PathManager::Answer(core::SmartPointer path) {
  const core::SmartPointer request = current_;
  current_ = nullptr;
  searching_ = false;
  RequestOf(request)->OnPathFound(path);
}

// The queue must not be empty. False means that the request is finished, whether answered,
// resolved by itself or dropped for want of a unit; true leaves it current with its search ready
// for SearchLoop.
bool PathManager::StartNextRequest() {
  current_ = queue_.Head()->payload;
  queue_.Unlink(queue_.Head());
  // TryResolve and the answer's handler may lead to a change of current_, so this second reference
  // keeps `request` valid until the return.
  const core::SmartPointer held = current_;
  PathRequest& request = *RequestOf(held);
  UNITINFO* unit = request.Unit();
  if (unit == nullptr) {
    current_ = nullptr;
    return false;
  }
  // A request that resolves itself has dealt with its own result: OnPathFound is not called for
  // it.
  if (request.TryResolve()) {
    current_ = nullptr;
    return false;
  }
  const world::Point start = request.start;
  const world::Point goal = request.goal;
  if (start == goal) {
    Answer(nullptr);
    return false;
  }
  const int dx = goal.x - start.x;
  const int dy = goal.y - start.y;
  // Squared distance 2 or less means one of the eight neighbours: (1, 1) gives 2, while (2, 0)
  // gives 4 and needs a search.
  if (dx * dx + dy * dy <= 2) {
    // Next door: one step, when the unit may go there.
    const bool carrier = request.mayEnterCarrier != 0 &&
                         world::FindCarrierAtSquare(*unit, goal.x, goal.y) != nullptr;
    const bool open =
        world::GetSquareMoveCost(unit->unit_type, unit->team, goal.x, goal.y, request.flags) != 0 &&
        !IsSquareThreatened(*unit, world::PackSquare(goal.x, goal.y), request.dangerLevel);
    core::SmartPointer path;
    // If neither holds, the path stays null and the unit is told there is none; no way around is
    // sought for a neighbouring square.
    if (carrier || open) {
      auto* step = new GroundPath(goal.x, goal.y);
      step->AddStep(dx, dy);
      path = step;
    }
    Answer(path);
    return false;
  }
  // The order matters: the goals are picked on the prepared costs, and the search then reads the
  // same map.
  world::ByteGrid& costs = MapForSearch();
  PreparePathCostMap(request, costs);
  const std::vector<world::Point> goals = FindPathGoals(request, costs);
  // A start that is itself a goal is answered like a missing goal, with null, because the path
  // would have no steps.
  if (goals.empty() || std::find(goals.begin(), goals.end(), start) != goals.end()) {
    Answer(nullptr);
    return false;
  }
  const auto* carrierUnit = static_cast<const UNITINFO*>(request.carrier.Get());
  const bool carrierRule = carrierUnit != nullptr && (carrierUnit->unit_type == kAirTransport ||
                                                      carrierUnit->unit_type == kAlienAirTransport);
  search_->Start(costs, start, goals, goal, carrierRule);
  searching_ = true;
  return true;
}

// The pass count starts at 1 in each call, so passes 1 to 5 run before the budget is first asked,
// and a suspended search gains ground in every call.
PathManager::Loop PathManager::SearchLoop(BudgetGate& gate) {
  const core::SmartPointer request = current_;
  for (int pass = 1;; ++pass) {
    if (pass % kPassesPerBudgetCheck == 0 && gate.Spent()) {
      return Loop::kSuspended;
    }
    // A request that was replaced or cancelled meanwhile ends the loop without an answer.
    if (current_.Get() != request.Get() || !searching_) {
      return Loop::kFinished;
    }
    if (!search_->Pass()) {
      break;
    }
  }
  // The forward search has ended, by reaching an end square or by running out of squares; in the
  // second case BuildPath finds no best end and the answer is null.
  Answer(search_->BuildPath(RequestOf(request)->largestCost));
  return Loop::kFinished;
}

void PathManager::Process(BudgetGate& gate) {
  // A current request without a running search has nothing to resume, so it returns to the head of
  // the queue and is started again.
  if (current_.Get() != nullptr && !searching_) {
    queue_.PushFront(current_.Get());
    current_ = nullptr;
  }
  const bool work = current_.Get() != nullptr || queue_.count > 0;
  if (work && gate.Spent()) {
    return;
  }
  // The suspended search goes on before the network hold is looked at: the hold delays only the
  // start of further requests.
  if (current_.Get() != nullptr && SearchLoop(gate) == Loop::kSuspended) {
    return;
  }
  for (;;) {
    // One unit of the hold is used up per call, because the call ends here.
    if (world::IsNetworkGame() && networkHold > 0) {
      --networkHold;
      return;
    }
    if (queue_.count == 0) {
      return;
    }
    const bool search = StartNextRequest();
    // If the budget ends just after a search was set up, the request stays current with searching_
    // set, and the next call continues it at line one of SearchLoop.
    if (gate.Spent()) {
      return;
    }
    if (search && SearchLoop(gate) == Loop::kSuspended) {
      return;
    }
  }
}

// The local reference is needed because current_ or the queue may hold the last one. The request
// is told only after the manager has let go of it, and once even if it was both current and
// queued.
void PathManager::Cancel(PathRequest* request) {
  const core::SmartPointer hold(request);
  const bool wasCurrent = current_.Get() == request;
  if (wasCurrent) {
    current_ = nullptr;
    searching_ = false;
  }
  const bool wasQueued = queue_.Remove(request);
  if (wasCurrent || wasQueued) {
    request->OnCancelled();
  }
}

void PathManager::CancelForUnit(const UNITINFO& unit) {
  std::vector<core::SmartPointer> taken;
  for (core::ListNode* node = queue_.Head(); node != nullptr; node = node->Next()) {
    if (IsFor(*RequestOf(node->payload), unit)) {
      taken.push_back(node->payload);
    }
  }
  if (current_.Get() != nullptr && IsFor(*RequestOf(current_), unit)) {
    taken.push_back(current_);
  }
  // A request that an earlier one's handler already cancelled is no longer held, so Cancel passes
  // over it.
  for (const core::SmartPointer& request : taken) {
    Cancel(RequestOf(request));
  }
}

bool PathManager::HasRequestFor(const UNITINFO& unit) const {
  if (current_.Get() != nullptr && IsFor(*RequestOf(current_), unit)) {
    return true;
  }
  for (core::ListNode* node = queue_.Head(); node != nullptr; node = node->Next()) {
    if (IsFor(*RequestOf(node->payload), unit)) {
      return true;
    }
  }
  return false;
}

// The grids are freed too; MapForSearch makes new ones when the next search needs them.
void PathManager::Clear() {
  current_ = nullptr;
  searching_ = false;
  queue_.Clear();
  networkHold = 0;
  costMap_.reset();
  search_.reset();
}

// The manager is built on the first call and lives until the program ends.
PathManager& ThePathManager() {
  static PathManager manager;
  return manager;
}

void AddPathRequest(PathRequest* request) { ThePathManager().Add(request); }

void ProcessPathRequests(BudgetGate& gate) { ThePathManager().Process(gate); }

void CancelPathRequest(PathRequest* request) { ThePathManager().Cancel(request); }

void CancelPathRequestsForUnit(const UNITINFO& unit) { ThePathManager().CancelForUnit(unit); }

bool IsPathRequestQueued(const UNITINFO& unit) { return ThePathManager().HasRequestFor(unit); }

void ClearPathRequests() { ThePathManager().Clear(); }

void RequestFactoryExitPath(UNITINFO& unit, world::Point goal) {
  if (unit.team != world::GameScreenState().ViewingTeam) {
    return;
  }
  // The old request's cancel clears the waiting bit, so it must come before the bit is set for the
  // new request below.
  if ((unit.status & world::kStatusAwaitingExitPath) != 0) {
    CancelPathRequestsForUnit(unit);
  }
  const core::SmartPointer request = new FactoryPathRequest(&unit, kPathEnemiesBlock, goal);
  unit.status |= world::kStatusAwaitingExitPath;
  ThePathManager().PushFront(RequestOf(request));
}

}  // namespace game
