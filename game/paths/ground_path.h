// The path of a ground or sea unit: one-square steps from the unit's square that the path finder
// built, taken one after another as the unit's movement points allow.
//
// Binary form, little-endian: u16 x_end, u16 y_end, u16 index, u16 step count n, then n steps of
// two signed bytes (dx, dy). Text form: "x_end", "y_end", "index", then a structure "step" with
// "x" and "y" for each step.
#pragma once

#include <cstdint>
#include <vector>

#include "core/object_array.h"
#include "world/point.h"
#include "world/unit_path.h"

namespace game {

class PathDrawing;

// One step: dx and dy, each -1, 0 or 1.
struct PathStep {
  int8_t dx;
  int8_t dy;
};

class GroundPath : public world::UnitPath {
 public:
  static inline int16_t typeIndex = 0;
  // An empty path for loading: the class registry's factory.
  static core::FileObject* CreateEmpty();

  GroundPath() = default;
  // No steps yet, leading to square (xEnd, yEnd).
  GroundPath(int xEnd, int yEnd);

  void AddStep(int dx, int dy);
  int16_t StepCount() const { return steps_->length; }
  PathStep& StepAt(int16_t i) const { return *static_cast<PathStep*>(steps_->At(i)); }

  int16_t GetTypeIndex() const override { return typeIndex; }
  // Bad data (more steps than the map has squares, a step outside -1 .. 1, an index past the
  // steps) leaves the path empty and fails the load.
  void FileLoad(core::SmartFileReader& reader) override;
  void FileSave(core::SmartFileWriter& writer) override;
  void TextLoad(core::TextStructure& structure) override;
  void TextSave(core::TextFileWriter& writer) override;

  uint32_t ReachableEnd(world::UNITINFO* unit) override;
  // The running sum of the steps from the current one, (0, 0) before the first, meets (dx, dy).
  bool PassesThrough(int dx, int dy) override;
  void OnBlocked(world::UNITINFO* unit) override;
  int16_t RemainingCost(world::UNITINFO* unit) override;
  bool MoveStep(world::UNITINFO* unit) override;
  void FaceNextStep(world::UNITINFO* unit) override;
  bool IsLastStep() override { return index + 1 == StepCount(); }
  // The unit crossed into the square of the current step: the step becomes (0, 0), the mark of
  // a step under way, its value kept in the cache. Each part only shrinks toward 0.
  void ReduceCurrentStep(int dx, int dy) override;
  int16_t StepsLeft() override { return static_cast<int16_t>(StepCount() - index); }
  std::vector<world::Point> Steps() const override;
  // Arrows from the unit along the steps still to take, and on through the following waypoint
  // legs (round the patrol, short of the leg under way).
  void Draw(world::UNITINFO* unit) override;

  int16_t dx = 0;  // the step under way, kept while its entry reads (0, 0)
  int16_t dy = 0;
  int16_t index = 0;  // the step now being taken

 private:
  // The end of the path: the next waypoint leg, or the end of the move.
  bool Complete(world::UNITINFO* unit);
  // The next square is blocked: wait, give up or plan again. Answers false.
  bool Blocked(world::UNITINFO* unit, int nextX, int nextY);
  // Turn-based play: pays the step's cost in movement points; false when the unit stops for the
  // turn instead.
  static bool PayForStep(world::UNITINFO* unit, int cost);
  // Takes the cache from the step at index, when there is one.
  void CacheCurrentStep();
  // Draws the steps from `first` on, from square (x, y), which follows them.
  void DrawSteps(PathDrawing& drawing, const world::UNITINFO& unit, int16_t first, int& x,
                 int& y) const;

  core::SmartArray steps_{5, static_cast<int16_t>(sizeof(PathStep))};
};

// A ground path of one step (dx, dy) from the unit's square.
core::SmartPointer MakeOneStepPath(world::UNITINFO& unit, int dx, int dy);

}  // namespace game
