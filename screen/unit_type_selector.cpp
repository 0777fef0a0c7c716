// UnitTypeSelector and its build-menu forms.
#include "screen/unit_type_selector.h"

#include <algorithm>
#include <cstddef>

#include "os/ticks.h"
#include "platform/font.h"
#include "platform/rect_list.h"
#include "platform/text.h"
#include "platform/window_manager.h"
#include "screen/rle_image.h"
#include "screen/screen_color.h"
#include "screen/selection_frame.h"
#include "screen/shadowed_text.h"
#include "screen/unit_type_icon.h"
#include "screen/wrapped_text.h"
#include "sound/sound_manager.h"
#include "world/build_rules.h"
#include "world/screen_state.h"
#include "world/team_info.h"
#include "world/unit_values.h"

namespace screen {
namespace {

// Keeps a scrolling list of unit types drawn directly in the owner window's pixels, over a
// background saved at construction. Keys, scroll buttons and row buttons change the current row or
// the first visible row, redraw everything, and report a changed or repeated choice to the owner
// through one event. Changes to the list itself also pass through a step that brings the visible
// range back in line with the new length. One derived list paints a column of build turns over the
// finished rows; the other edits a full plan and rebuilds its filtered rows from it after each
// change.
constexpr int kKeyUp = 328;
constexpr int kKeyDown = 336;
constexpr int kKeyPageUp = 329;
constexpr int kKeyPageDown = 337;
constexpr int kRowFont = 5;
constexpr int kLargeNameFont = 3;
constexpr int kLargeNameHeight = 30;  // the name fills the bottom of a large row
constexpr int kSmallNameMargin = 10;  // small rows leave this much of the area's width free
constexpr int16_t kTypeListStep = 5;

int AreaWidth(const WindowRect& area) { return area.right - area.left; }
int AreaHeight(const WindowRect& area) { return area.bottom - area.top; }

// A drawing target over part of the area: `height` rows from row `y`, the area's width.
WindowRect Part(const WindowRect& area, int x, int y, int width, int height) {
  // Unlike the selector's own area, the result has right and bottom inside. The pitch stays the
  // area's, because the part lies in the same pixel buffer.
  return {
      area.left + x,
      area.top + y,
      area.left + x + width - 1,
      area.top + y + height - 1,
      area.pitch,
      area.window,
      area.pixels != nullptr ? area.pixels + static_cast<ptrdiff_t>(y) * area.pitch + x : nullptr};
}

}  // namespace

const int16_t EventUnitSelect::typeId = NextEventTypeId();

// Keeps the order given; BuildPlanSelector::Filter needs that so shown row n matches
// planIndex_[n].
core::SmartArray MakeTypeList(const std::vector<int32_t>& types) {
  core::SmartArray list(kTypeListStep, sizeof(int32_t));
  for (const int32_t type : types) {
    list->Insert(&type, core::ObjectArray::kMaxLength);
  }
  return list;
}

// Sets up the buttons and saves the background, but neither draws the list nor tells the owner;
// the first Draw is left to the caller.
UnitTypeSelector::UnitTypeSelector(Window* owner, const WindowRect& area,
                                   const core::SmartArray& types, int team, Button* upButton,
                                   Button* downButton, bool small)
    : types_(types),
      owner_(owner),
      area_(area),
      team_(team),
      small_(small || (owner != nullptr && owner->background() == kIconListBackground)),
      iconsOnly_(owner != nullptr && owner->background() == kIconListBackground),
      background_(0, 0, 0, 0),
      upButton_(upButton),
      downButton_(downButton) {
  rowWidth_ = small_ ? kSmallRow : kLargeRowWidth;
  rowHeight_ = small_ ? kSmallRow : kLargeRowHeight;
  // Only whole rows count: an area 200 high holds 200 / 80 = 2 large rows, and the last 40 lines
  // stay without a row button.
  rows_ = std::max(AreaHeight(area_), 0) / rowHeight_;
  for (Button* button : {upButton_, downButton_}) {
    if (button != nullptr) {
      button->SetReleaseCallback(
          [this, up = button == upButton_](int, int) { up ? ScrollUp() : ScrollDown(); });
      button->SetPressSound(sound::kSoundList);
      button->Register(area_.window);
    }
  }
  for (int row = 0; row < rows_; ++row) {
    auto button = std::make_unique<Button>(area_.left, area_.top + row * rowHeight_,
                                           AreaWidth(area_), rowHeight_);
    // Captures the visible row, not a list index; PickRow adds top_ at the click, so scrolling
    // needs no new callbacks.
    button->SetReleaseCallback([this, row](int, int) { PickRow(row); });
    button->Register(area_.window);
    rowButtons_.push_back(std::move(button));
  }
  // One line more than the rows: the selection frame of the last row reaches it.
  background_ = ImageBuffer(0, 0, AreaWidth(area_), rows_ * rowHeight_ + 1);
  // Must come before any row is drawn, since Draw uses this copy to erase the old rows.
  background_.Grab(area_);
}

// The scroll buttons outlive the selector and their callbacks hold `this`, so they are cleared
// here. The row buttons are owned and go with it.
UnitTypeSelector::~UnitTypeSelector() {
  for (Button* button : {upButton_, downButton_}) {
    if (button != nullptr) {
      button->SetReleaseCallback(nullptr);
    }
  }
}

// Does no range check: the caller must pass an index from 0 to length() - 1.
int32_t UnitTypeSelector::TypeAt(int index) const {
  return *static_cast<const int32_t*>(types_->At(static_cast<int16_t>(index)));
}

// current_ is 0 on an empty list too, so the check against the length is what yields -1 there.
int32_t UnitTypeSelector::GetCurrentType() const {
  return current_ >= 0 && current_ < length() ? TypeAt(current_) : -1;
}

void UnitTypeSelector::Notify(uint8_t picked) {
  sound::GlobalSoundManager().PlayInterfaceSound(sound::kSoundList);
  if (owner_ != nullptr) {
    // The event lives on the stack, so the owner must not keep a pointer to it after its handler
    // returns.
    EventUnitSelect event(this, picked);
    owner_->EventHandler(&event);
  }
}

void UnitTypeSelector::AdjustTop() {
  if (current_ < top_) {
    top_ = current_;
  }
  if (current_ >= top_ + rows_) {
    top_ = current_ - rows_ + 1;
  }
  // After a removal leaves 4 types with 3 rows, top_ 3 and current_ 3, this pulls top_ back to 1
  // so that no row stays blank. A list shorter than the rows makes it negative, which is why the
  // clamp to 0 comes last.
  if (length() < top_ + rows_) {
    top_ = length() - rows_;
  }
  top_ = std::max(top_, 0);
}

void UnitTypeSelector::SetTypes(const core::SmartArray& types) {
  // Read before types_ is replaced, because afterwards current_ would index the new list.
  const int32_t before = GetCurrentType();
  const int16_t kept = before != -1 ? types->Find(&before) : core::ObjectArray::kNotFound;
  current_ = kept != core::ObjectArray::kNotFound ? kept : 0;
  types_ = types;
  AdjustTop();
  Draw();
  // Compares types, not rows: a type kept at another row is not reported, while an empty list is
  // reported even if the old one was empty.
  if (GetCurrentType() != before || length() == 0) {
    Notify(0);
  }
}

void UnitTypeSelector::Add(int32_t type, int at) {
  // The length itself is a valid position and appends; a negative `at` inserts at the front.
  current_ = std::clamp(at, 0, static_cast<int>(length()));
  types_->Insert(&type, static_cast<int16_t>(current_));
  // The owner is told before top_ is adjusted, so its handler may find the new current row outside
  // the visible ones.
  Notify(0);
  AdjustTop();
  Draw();
}

void UnitTypeSelector::RemoveCurrent() {
  if (length() == 0) {
    return;
  }
  types_->RemoveAt(static_cast<int16_t>(current_));
  // Removing row 2 of 3 gives min(2, 1) = 1; removing the only type gives -1, which is raised to
  // 0.
  current_ = std::max(std::min(current_, length() - 1), 0);
  Notify(0);
  AdjustTop();
  Draw();
}

bool UnitTypeSelector::ProcessKey(int code) {
  switch (code) {
    case kKeyUp:
      if (current_ > 0) {
        --current_;
        top_ = std::min(top_, current_);
        Draw();
        Notify(0);
      }
      // True even at the list's end, where nothing moves: the key still counts as handled.
      return true;
    case kKeyDown:
      if (current_ < length() - 1) {
        ++current_;
        if (current_ >= top_ + rows_) {
          top_ = current_ - rows_ + 1;
        }
        Draw();
        Notify(0);
      }
      return true;
    case kKeyPageUp:
      ScrollUp();
      return true;
    case kKeyPageDown:
      ScrollDown();
      return true;
    default:
      return false;
  }
}

// Moves only the view: the current row stays and the owner is not told. The caller is held up
// during the animation, about 60 ms for three rows.
void UnitTypeSelector::ScrollUp() {
  for (int step = std::min(top_, rows_); step > 0; --step) {
    --top_;
    Draw();
    os::SleepMs(kScrollStepMs);
  }
}

void UnitTypeSelector::ScrollDown() {
  // With 10 types, 4 rows and top_ 4, 10 < 12 gives 10 - 4 - 4 = 2 steps, ending on types 6 to 9.
  // A list shorter than the rows gives a negative count, and the loop does not run.
  const int steps = length() < top_ + 2 * rows_ ? length() - top_ - rows_ : rows_;
  for (int step = steps; step > 0; --step) {
    ++top_;
    Draw();
    os::SleepMs(kScrollStepMs);
  }
}

void UnitTypeSelector::PickRow(int row) {
  const int index = top_ + row;
  // Row buttons exist for blank rows below the list's end too; clicks there are ignored.
  if (index >= length()) {
    return;
  }
  if (index == current_) {
    Notify(1);
    return;
  }
  current_ = index;
  Draw();
  Notify(0);
}

void UnitTypeSelector::DrawRow(int row, int32_t type) {
  const int y = row * rowHeight_;
  if (iconsOnly_) {
    DrawUnitTypeIcon(area_, type, world::GameScreenState().ViewingTeam, kSmallRow / 2,
                     y + kSmallRow / 2);
  } else if (small_) {
    DrawUnitTypeRow(area_, type, 0, y, AreaWidth(area_) - kSmallNameMargin,
                    ScreenColours().listText);
  } else {
    const WindowRect box = Part(area_, 0, y, kLargeRowWidth, kLargeRowHeight);
    // An out-of-range type gets no portrait, as it would index past the type table, but its name
    // is still asked for.
    if (type >= 0 && type < world::kUnitTypeCount) {
      DrawResourceImage(world::UnitTypes[type].portraitResource, box, false, 0, 0);
    }
    platform::TextSetFont(kLargeNameFont);
    const TargetSize size = WritableSize(area_);
    // The box covers the lowest 30 lines of the row: for row 1, y is 80 and the box runs from 130
    // to 160.
    const Rect nameBox{0, y + kLargeRowHeight - kLargeNameHeight, kLargeRowWidth,
                       y + kLargeRowHeight};
    DrawWrappedTextClipped(area_.pixels, area_.pitch, world::UnitTypeName(type), nameBox,
                           {0, 0, size.width, size.height},
                           ScreenColours().green | platform::kTextShadow, true);
    platform::TextSetFont(kRowFont);
  }
}

// Repaints the whole list from the saved background. Being virtual, it also brings in a derived
// class's additions on each scroll step.
void UnitTypeSelector::Draw() {
  background_.Draw(area_);
  platform::TextSetFont(kRowFont);
  for (int row = 0; row < rows_ && top_ + row < length(); ++row) {
    DrawRow(row, TypeAt(top_ + row));
  }
  // Scrolling can move the current row out of sight, and then no frame is drawn. It comes after
  // the rows so that they don't cover it.
  if (current_ >= top_ && current_ < top_ + rows_ && current_ < length()) {
    const int y = (current_ - top_) * rowHeight_;
    DrawSelectionFrame(area_, {0, y, rowWidth_, y + rowHeight_}, ScreenColours().white);
  }
  if (upButton_ != nullptr) {
    upButton_->SetEnabled(top_ > 0, true);
  }
  if (downButton_ != nullptr) {
    downButton_->SetEnabled(top_ + rows_ < length(), true);
  }
  Refresh();
}

void UnitTypeSelector::Refresh() const {
  // Covers the background's height, not the area's, so the extra line under the last row is
  // included: two small rows give 65 lines.
  platform::WindowDrawRect(area_.window, platform::Rect{area_.left, area_.top, area_.right - 1,
                                                        area_.top + background_.height() - 1});
}

int UnitTypeSelector::IndexAtPoint(int x, int y) const {
  if (x < area_.left || x >= area_.right || y < area_.top || y >= area_.bottom || rowHeight_ <= 0 ||
      rows_ == 0) {
    return -1;
  }
  // Points in the leftover strip count as the last row: with 2 large rows in 200 lines, y 170
  // gives 2, cut to 1.
  const int row = std::min((y - area_.top) / rowHeight_, rows_ - 1);
  const int index = top_ + row;
  return index < length() ? index : -1;
}

int32_t UnitTypeSelector::TypeAtPoint(int x, int y) const {
  const int index = IndexAtPoint(x, y);
  return index != -1 ? TypeAt(index) : -1;
}

BuildUnitTypeSelector::BuildUnitTypeSelector(Window* owner, const WindowRect& area,
                                             const core::SmartArray& types, int team,
                                             Button* upButton, Button* downButton, bool small)
    : UnitTypeSelector(owner, area, types, team, upButton, downButton, small) {
  if (smallRows()) {
    // The base constructor has drawn nothing yet, so this grabs a clean column. Without it, for
    // large rows, Draw is just the base's.
    turnsColumn_ = std::make_unique<ImageBuffer>(kTurnsLeft, 0, kTurnsWidth, rows() * kSmallRow);
    turnsColumn_->Grab(this->area());
  }
}

void BuildUnitTypeSelector::Draw() {
  UnitTypeSelector::Draw();
  if (turnsColumn_ == nullptr) {
    return;
  }
  // Wipes whatever part of a long name reached into the column, so it must follow the base Draw
  // and precede the numbers.
  turnsColumn_->Draw(area());
  const int fontHeight = platform::TextGetHeight();
  for (int row = 0; row < rows() && top() + row < length(); ++row) {
    const int32_t type = TypeAt(top() + row);
    const world::UnitValues* values = team() >= 0 && team() < world::kTeamCount
                                          ? world::GetUnitValues(world::teams[team()], type)
                                          : nullptr;
    // A team out of range or a type without values leaves its row's number blank.
    if (values != nullptr) {
      DrawNumberRightAligned(area(), kTurnsLeft + kTurnsWidth,
                             row * kSmallRow + (kSmallRow - fontHeight) / 2, values->turns,
                             kTurnsWidth, ScreenColours().listText);
    }
  }
  const WindowRect& a = area();
  // The base Draw refreshed the window before the column was painted, so the column needs its own
  // refresh.
  platform::WindowDrawRect(
      a.window, platform::Rect{a.left + kTurnsLeft, a.top, a.left + kTurnsLeft + kTurnsWidth - 1,
                               a.top + turnsColumn_->height() - 1});
}

// The base starts with an empty list because plan_ is not yet constructed at that point; Filter
// then fills the rows.
BuildPlanSelector::BuildPlanSelector(Window* owner, const WindowRect& area,
                                     const core::SmartArray& plan, int team, Button* upButton,
                                     Button* downButton)
    : UnitTypeSelector(owner, area, MakeTypeList({}), team, upButton, downButton, true),
      plan_(plan) {
  Filter();
}

void BuildPlanSelector::Filter() {
  std::vector<int32_t> shown;
  planIndex_.clear();
  for (int16_t i = 0; i < plan_->length; ++i) {
    const int32_t type = *static_cast<const int32_t*>(plan_->At(i));
    // The range checks come first to guard the table lookup, so out-of-range types stay shown. For
    // a plan A, X, B with X forbidden, planIndex_ becomes 0, 2; it is always ascending, as the
    // search in Add requires.
    if (type < 0 || type >= world::kUnitTypeCount || world::UnitTypeDisabled[type] == 0) {
      shown.push_back(type);
      planIndex_.push_back(i);
    }
  }
  types_ = MakeTypeList(shown);
}

void BuildPlanSelector::Add(int32_t type, int at) {
  const int shownAt = std::clamp(at, 0, length());
  // In plan A, X, B with X hidden, adding at row 1 inserts at plan index 2, between X and B;
  // planIndex_ becomes 0, 2, 3 and row 1 is current. Adding at the end goes behind hidden entries
  // too.
  const int16_t planAt = shownAt < length() ? planIndex_[shownAt] : plan_->length;
  plan_->Insert(&type, planAt);
  Filter();
  // The new entry's shown row: the first row at or after its plan index. A type the game forbids
  // is not shown, so the row after it (or the last row) becomes current.
  const auto row = std::lower_bound(planIndex_.begin(), planIndex_.end(), planAt);
  current_ = std::max(std::min(static_cast<int>(row - planIndex_.begin()), length() - 1), 0);
  Notify(0);
  AdjustTop();
  Draw();
}

void BuildPlanSelector::RemoveCurrent() {
  // Also covers an empty shown list, where current_ is 0 but planIndex_ has no entry; hidden plan
  // entries then stay untouched.
  if (current_ < 0 || current_ >= static_cast<int>(planIndex_.size())) {
    return;
  }
  // Uses the index from before the removal; Filter must follow at once, as the later plan indices
  // have all moved down by one.
  plan_->RemoveAt(planIndex_[current_]);
  Filter();
  current_ = std::max(std::min(current_, length() - 1), 0);
  Notify(0);
  AdjustTop();
  Draw();
}

}  // namespace screen
