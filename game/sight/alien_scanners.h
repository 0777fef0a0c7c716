// The scanners of a team's three alien influence grids: spawn coverage (a Spawn's bonus grows
// with the count on its square, up to 6), psi-spawn coverage (Spawns under it are stealthy) and
// command coverage (the types that take the command bonus). They count without heights.
#pragma once

#include <cstdint>

#include "core/smart_list.h"
#include "core/smart_object.h"
#include "game/sight/line_of_sight.h"

namespace world {
class ByteGrid;
class UNITINFO;
}  // namespace world

namespace game {

constexpr int kSpawnRadius = 3;
constexpr int kPsiSpawnRadius = 5;
constexpr int kCommandRadius = 5;

// Spawn coverage taken off: a Spawn of the team on a square whose new count is 1 to 5 renews its
// bonus (status refresh).
class DecreaseSpawnClass : public LineOfSightClass {
 public:
  explicit DecreaseSpawnClass(world::UNITINFO& unit);
  void VisitSquare(uint32_t square, int32_t groundSlope, int32_t targetSlope) override;
  // Scans kSpawnRadius around the unit's square.
  void Run();

 protected:
  // Refreshes the team's Spawns on the square when `count` lies in first .. first + 4.
  void RefreshSpawns(uint32_t square, int count, int first);

  core::SmartPointer unit_;
  int team_;
  world::ByteGrid& grid_;
};

// Added: the same at new counts 2 to 6.
class IncreaseSpawnClass : public DecreaseSpawnClass {
 public:
  using DecreaseSpawnClass::DecreaseSpawnClass;
  void VisitSquare(uint32_t square, int32_t groundSlope, int32_t targetSlope) override;
};

// Psi-spawn coverage taken off: the team's Spawns on squares whose count falls to 0 are
// collected, to lose their stealth after the scan.
class DecreasePsiSpawnClass : public LineOfSightClass {
 public:
  explicit DecreasePsiSpawnClass(world::UNITINFO& unit);
  void VisitSquare(uint32_t square, int32_t groundSlope, int32_t targetSlope) override;
  // Scans kPsiSpawnRadius around the unit's square, then every collected Spawn's stealth is set
  // (adding) or cleared (removing).
  void Run();

 protected:
  void CollectSpawns(uint32_t square);
  virtual bool Adds() const { return false; }

  core::SmartList spawns_;
  core::SmartPointer unit_;
  int team_;
  world::ByteGrid& grid_;
};

// Added: the Spawns on squares whose count reaches 1 become stealthy.
class IncreasePsiSpawnClass : public DecreasePsiSpawnClass {
 public:
  using DecreasePsiSpawnClass::DecreasePsiSpawnClass;
  void VisitSquare(uint32_t square, int32_t groundSlope, int32_t targetSlope) override;

 protected:
  bool Adds() const override { return true; }
};

// Command coverage taken off: the team's units of the types that take the command bonus renew it
// on squares whose count falls to 0.
class DecreaseCommandClass : public LineOfSightClass {
 public:
  explicit DecreaseCommandClass(world::UNITINFO& unit);
  void VisitSquare(uint32_t square, int32_t groundSlope, int32_t targetSlope) override;
  // Scans kCommandRadius around the unit's square.
  void Run();

 protected:
  void RefreshCommanded(uint32_t square);

  core::SmartPointer unit_;
  int team_;
  world::ByteGrid& grid_;
};

// Added: the same where the count reaches 1.
class IncreaseCommandClass : public DecreaseCommandClass {
 public:
  using DecreaseCommandClass::DecreaseCommandClass;
  void VisitSquare(uint32_t square, int32_t groundSlope, int32_t targetSlope) override;
};

// The second type word's bit of the types that take the command bonus.
constexpr uint32_t kTakesCommandBonus = 0x4;

}  // namespace game
