// The one path manager: it queues the units' path requests and serves them one at a time within
// the frame's time budget, answering the simple ones at once and searching for the others over
// as many frames as the search needs.
#pragma once

#include <memory>

#include "core/smart_list.h"
#include "core/smart_object.h"
#include "world/point.h"

namespace world {
class ByteGrid;
class UNITINFO;
}  // namespace world

namespace game {

class BudgetGate;
class ByteMap;
class PathRequest;
class TwoWaySearch;

class PathManager {
 public:
  PathManager();
  ~PathManager();

  // At the tail of the queue.
  void Add(PathRequest* request);
  // First in the queue: a search under way starts again from the beginning after it. In a
  // network game no request starts in the next three calls of Process.
  void PushFront(PathRequest* request);
  // One frame's work, until the gate says the budget is spent.
  void Process(BudgetGate& gate);
  // The request's search ends, it leaves the queue and hears that it was cancelled; nothing for
  // a request the manager no longer holds.
  void Cancel(PathRequest* request);
  // Cancel for each request of the unit, those of the queue first, then the one being served;
  // the requests are taken before any of them is told, so that what they do then (new requests
  // among it) does not change which are cancelled.
  void CancelForUnit(const world::UNITINFO& unit);
  bool HasRequestFor(const world::UNITINFO& unit) const;
  // Drops every request without telling any, and frees the search grids and the cost map.
  void Clear();

  PathRequest* Current() const;
  const core::SmartList& Queue() const { return queue_; }
  bool Searching() const { return searching_; }
  // The cost map and the searches of the request served last (or now); null before any.
  const world::ByteGrid* CostMap() const;
  const TwoWaySearch* Search() const { return search_.get(); }

  int networkHold = 0;

 private:
  enum class Loop { kFinished, kSuspended };
  // Expands both searches until the forward one ends, then answers the request.
  Loop SearchLoop(BudgetGate& gate);
  // Takes the queue's head and answers it, or sets its search up (true).
  bool StartNextRequest();
  // The grids for the map of the moment.
  world::ByteGrid& MapForSearch();
  // Clears the current request, then tells it the answer.
  void Answer(core::SmartPointer path);

  core::SmartPointer current_;
  core::SmartList queue_;
  bool searching_ = false;
  std::unique_ptr<ByteMap> costMap_;
  std::unique_ptr<TwoWaySearch> search_;
};

PathManager& ThePathManager();

void AddPathRequest(PathRequest* request);
void ProcessPathRequests(BudgetGate& gate);
void CancelPathRequest(PathRequest* request);
// Called whenever a unit stops waiting for a path: its state 39 ends, its path is dropped, it
// leaves the game.
void CancelPathRequestsForUnit(const world::UNITINFO& unit);
bool IsPathRequestQueued(const world::UNITINFO& unit);
// A game starts or is loaded: no request survives from before.
void ClearPathRequests();
// A unit that a factory of the viewing team releases asks for its way out to `goal`, first; its
// status shows that it waits (kStatusAwaitingExitPath) until the answer or a cancel.
void RequestFactoryExitPath(world::UNITINFO& unit, world::Point goal);

}  // namespace game
