// The unit-type lists of the unit menus: a scrolling column of unit types with their pictures
// and names, a current row and two scroll buttons of the owner's. Changes are told to the owner
// window as EventUnitSelect; picking the current row again is told with `picked` 1.
//
// BuildUnitTypeSelector adds the build turns of each type; BuildPlanSelector shows a factory's
// build plan without the types the game forbids, and keeps the plan in step with what it shows.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/object_array.h"
#include "screen/button.h"
#include "screen/event.h"
#include "screen/image_buffer.h"
#include "screen/window.h"
#include "screen/window_rect.h"

namespace screen {

class UnitTypeSelector;

class EventUnitSelect : public Event {
 public:
  static const int16_t typeId;

  EventUnitSelect(UnitTypeSelector* from, uint8_t pickedAgain) : selector(from), picked(pickedAgain) {}
  const int16_t* GetType() const override { return &typeId; }

  UnitTypeSelector* selector;
  uint8_t picked;  // 1: the current row was chosen again; 0: the current row moved or the list changed
};

// A list of 32-bit unit types, as the menus hand them over.
core::SmartArray MakeTypeList(const std::vector<int32_t>& types);

class UnitTypeSelector {
 public:
  static constexpr int kSmallRow = 32;
  static constexpr int kLargeRowWidth = 100;
  static constexpr int kLargeRowHeight = 80;
  static constexpr int kScrollStepMs = 20;
  // The owner background whose lists show icons only, in small rows.
  static constexpr int kIconListBackground = 3273;  // "SCNBUILD"

  // A list over `area` of the owner's window (right and bottom one past the end): rows of 32 x 32
  // when `small` is set or the owner's background is SCNBUILD, else 100 x 80; as many rows as the
  // area's height holds. The scroll buttons get the scroll animations and press sound 3189 and
  // are registered with a button per row on the area's window; they stay the owner's, who
  // destroys the selector before them.
  UnitTypeSelector(Window* owner, const WindowRect& area, const core::SmartArray& types, int team,
                   Button* upButton, Button* downButton, bool small);
  virtual ~UnitTypeSelector();

  UnitTypeSelector(const UnitTypeSelector&) = delete;
  UnitTypeSelector& operator=(const UnitTypeSelector&) = delete;

  // The type at the current row, or -1 for an empty list.
  int32_t GetCurrentType() const;
  // Takes another list, keeping the current type when the new list holds it, and draws; tells
  // the owner when the current type changed or the list is empty.
  void SetTypes(const core::SmartArray& types);
  // Inserts the type at the smaller of `at` and the length and makes it current.
  virtual void Add(int32_t type, int at);
  void Append(int32_t type) { Add(type, length()); }
  // Removes the current type; the current row stays, or becomes the new last one. Nothing on an
  // empty list.
  virtual void RemoveCurrent();
  // Up and down arrows move the current row, page up and down scroll by a page; true when the
  // code is one of these.
  virtual bool ProcessKey(int code);
  virtual void Draw();

  // The type (or its index) under a point of the owner's window; -1 outside the area or below the
  // list's end.
  int32_t TypeAtPoint(int x, int y) const;
  int IndexAtPoint(int x, int y) const;

  // The scroll animations of page up and down and of the scroll buttons: a row at a time, drawn,
  // 20 ms apart.
  void ScrollUp();
  void ScrollDown();
  // Row `row` of the visible rows was clicked.
  void PickRow(int row);

  int top() const { return top_; }
  int current() const { return current_; }
  int rows() const { return rows_; }
  int length() const { return types_->length; }
  const core::SmartArray& types() const { return types_; }

 protected:
  int32_t TypeAt(int index) const;
  // Keeps the current row in sight and the list filling the rows where it can.
  void AdjustTop();
  // Plays the list sound and tells the owner.
  void Notify(uint8_t picked);
  void Refresh() const;
  // The list area as a drawing target.
  const WindowRect& area() const { return area_; }
  bool smallRows() const { return small_; }
  int team() const { return team_; }

  core::SmartArray types_;
  int current_ = 0;

 private:
  void DrawRow(int row, int32_t type);

  Window* owner_;
  WindowRect area_;
  int team_;
  int top_ = 0;
  int rowWidth_;
  int rowHeight_;
  int rows_;
  bool small_;
  bool iconsOnly_;
  ImageBuffer background_;
  Button* upButton_;
  Button* downButton_;
  std::vector<std::unique_ptr<Button>> rowButtons_;
};

// The list of what a builder can build, with the build turns of each type for the builder's team
// in a column 125 to 145 pixels from the area's left (small rows only).
class BuildUnitTypeSelector : public UnitTypeSelector {
 public:
  static constexpr int kTurnsLeft = 125;
  static constexpr int kTurnsWidth = 20;

  BuildUnitTypeSelector(Window* owner, const WindowRect& area, const core::SmartArray& types, int team,
                        Button* upButton, Button* downButton, bool small);
  void Draw() override;

 private:
  std::unique_ptr<ImageBuffer> turnsColumn_;  // null for large rows
};

// A factory's build plan, shown without the types the game forbids (UnitTypeDisabled). What it
// adds and removes goes into the plan at the plan's own index of the shown row.
class BuildPlanSelector : public UnitTypeSelector {
 public:
  BuildPlanSelector(Window* owner, const WindowRect& area, const core::SmartArray& plan, int team,
                    Button* upButton, Button* downButton);
  void Add(int32_t type, int at) override;
  void RemoveCurrent() override;

  const core::SmartArray& plan() const { return plan_; }

 private:
  // The shown list made anew from the plan, with the plan index of each shown row.
  void Filter();

  core::SmartArray plan_;
  std::vector<int16_t> planIndex_;
};

}  // namespace screen
