// Unit-type selectors: page scrolling on the virtual clock, row clicks and keys with their events,
// the list changes and their top row, points to types, the build turns column, and the plan
// selector that keeps a factory's plan in step with the shown rows.
#include "screen/unit_type_selector.h"

#include "screen/scrollbar.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/resource_names.h"
#include "os/ticks.h"
#include "platform/window_manager.h"
#include "sound/sound_manager.h"
#include "tests/screen/widget_fixture.h"
#include "tools/rle_frame_writer.h"
#include "world/build_rules.h"
#include "world/team_info.h"
#include "world/team_unit_values.h"
#include "world/unit_values.h"

namespace screen {
namespace {

constexpr int kBackground = 3301;  // "DIALGPIC"

// A parent window that takes selection events only and records them, so tests can check both how
// many were sent and what they carried.
class Owner : public Window {
 public:
  Owner() : Window(kBackground) {}
  bool EventHandler(Event* event) override {
    // The type id is compared before the cast below, which has no check of its own. Any other
    // event is refused.
    if (*event->GetType() != EventUnitSelect::typeId) {
      return false;
    }
    const auto* select = static_cast<EventUnitSelect*>(event);
    // The value is 1 when the row picked was already the current one and 0 when the pick moved to
    // another row.
    events.push_back(select->picked);
    return true;
  }
  std::vector<int> events;  // picked, one per event
};

std::vector<int32_t> Types(const UnitTypeSelector& selector) {
  std::vector<int32_t> types;
  for (int16_t i = 0; i < selector.length(); ++i) {
    types.push_back(*static_cast<const int32_t*>(selector.types()->At(i)));
  }
  return types;
}

// Runs selectors inside a real 200 x 200 parent window, with the unit types at their defaults and
// sound requests counted. The selector holds a plain pointer to its owner, so it must be destroyed
// first.
class UnitTypeSelectorTest : public test_support::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    saved_ = world::UnitTypes;
    world::UnitTypes = world::DefaultUnitTypes;
    tools::ResourceFileWriter file;
    file.Add("DIALGPIC", core::kResourceKindPalettePicture,
             test_support::PlainBackground(200, 200, 9));
    // Icons for the types the tests list: a 12 x 12 square of colour 20 with its hot spot in the
    // middle.
    for (int type : {36, 45, 46}) {
      tools::RleFramePicture frame{12, 12, 6, 6, std::vector<uint8_t>(144, 20)};
      file.Add(core::ResourceName(world::UnitTypes[type].iconResource), 2,
               tools::WriteRleFrameSet({frame}, 2));
    }
    OpenResources(std::move(file));
    owner_ = std::make_unique<Owner>();
    ASSERT_TRUE(owner_->Open(false));
    sound::GlobalSoundManager().SetRequestObserver(
        [this](const sound::SoundRequest&) { ++sounds_; });
  }
  void TearDown() override {
    // The observer captures this fixture, so it is removed before anything else is taken down.
    sound::GlobalSoundManager().SetRequestObserver(nullptr);
    sound::GlobalSoundManager().Update();
    selector_.reset();
    owner_.reset();
    world::UnitTypes = saved_;
    WidgetTest::TearDown();
  }

  // The area (10, 10) to (150, 106) of the owner: three rows of 32.
  WindowRect Area() const {
    // The rectangle is in the owner's coordinates, but its pixel pointer already stands at (10,
    // 10), hence the shift by ten lines and ten pixels. The height of 96 holds 96 / 32 = 3 rows.
    WindowRect context;
    owner_->GetContext(&context);
    return {
        10, 10, 150, 106, context.pitch, context.window, context.pixels + 10 * context.pitch + 10};
  }
  void Make(const std::vector<int32_t>& types) {
    selector_ = std::make_unique<UnitTypeSelector>(owner_.get(), Area(), MakeTypeList(types), 0,
                                                   nullptr, nullptr, true);
    selector_->Draw();
  }
  std::vector<uint16_t> OwnerPixels() const {
    const uint16_t* pixels = platform::WindowGetBuffer(owner_->id());
    return std::vector<uint16_t>(pixels, pixels + 200 * 200);
  }

  std::array<world::UnitTypeInfo, world::kUnitTypeCount> saved_;
  std::unique_ptr<Owner> owner_;
  std::unique_ptr<UnitTypeSelector> selector_;
  int sounds_ = 0;
};

TEST_F(UnitTypeSelectorTest, PagesScrollByTheRowsThatAreLeft) {
  // Scrolling is timed by the clock, so a virtual one lets the test measure the time exactly.
  os::ScopedVirtualClock clock(0);
  Make({36, 45, 46, 36, 45, 46, 36});
  ASSERT_EQ(selector_->rows(), 3);
  struct Step {
    int key;
    int top;
  };
  // Key 337 pages down and 329 pages up. Seven types in three rows allow a top row of at most 4,
  // so the pages go 0, 3, 4 and stay there, then return by 4 - 3 = 1 to 0. The steps take 60, 20,
  // 0, 60 and 20 ms.
  const Step steps[] = {{337, 3}, {337, 4}, {337, 4}, {329, 1}, {329, 0}};
  uint32_t before = clock.clock().NowMs();
  int previousTop = 0;
  for (const Step& s : steps) {
    EXPECT_TRUE(selector_->ProcessKey(s.key));
    EXPECT_EQ(selector_->top(), s.top);
    EXPECT_EQ(clock.clock().NowMs() - before,
              20u * static_cast<uint32_t>(std::abs(s.top - previousTop)))
        << "20 ms a row";
    before = clock.clock().NowMs();
    previousTop = s.top;
  }
  Make({36, 45});
  selector_->ProcessKey(337);
  EXPECT_EQ(selector_->top(), 0) << "a list shorter than the rows does not scroll";
}

TEST_F(UnitTypeSelectorTest, RowClicksPickRowsAndTellTheOwner) {
  Make({36, 45, 46});
  const std::vector<uint16_t> drawn = OwnerPixels();
  // The area starts at 10 and a row is 32 high, so (26, 26) is the middle of the first icon.
  // Colour 9 is the plain background.
  EXPECT_NE(drawn[(10 + 16) * 200 + 10 + 16], PixelOf(9)) << "the first row's icon";
  selector_->PickRow(0);
  EXPECT_EQ(owner_->events, std::vector<int>{1}) << "the current row again";
  EXPECT_EQ(OwnerPixels(), drawn) << "and nothing redrawn";
  selector_->PickRow(2);
  EXPECT_EQ(selector_->current(), 2);
  EXPECT_EQ(owner_->events, (std::vector<int>{1, 0}));
  selector_->PickRow(5);
  EXPECT_EQ(owner_->events.size(), 2u) << "a row past the list's end";
  // Two picks landed on rows and one fell past the end, against two sound requests counted.
  EXPECT_EQ(sounds_, 2);

  selector_->RemoveCurrent();
  EXPECT_EQ(selector_->current(), 1) << "the new last row";
  EXPECT_EQ(Types(*selector_), (std::vector<int32_t>{36, 45}));
  selector_->RemoveCurrent();
  selector_->RemoveCurrent();
  // The count is taken once the list is empty, so only the removal that follows is measured.
  const size_t events = owner_->events.size();
  selector_->RemoveCurrent();
  EXPECT_EQ(owner_->events.size(), events) << "nothing to remove: no event";
  EXPECT_EQ(selector_->GetCurrentType(), -1);
}

TEST_F(UnitTypeSelectorTest, KeysAndListChangesKeepTheCurrentRowInSight) {
  Make({36, 45, 46, 36, 45});
  for (int i = 0; i < 4; ++i) {
    // Key 336 moves down one row and 328 up one. Four moves down reach row 4, and the top follows
    // to 4 - 2 = 2 so that the row is the last one in sight.
    selector_->ProcessKey(336);
  }
  EXPECT_EQ(selector_->current(), 4);
  EXPECT_EQ(selector_->top(), 2);
  selector_->ProcessKey(336);
  EXPECT_EQ(selector_->current(), 4) << "the last row";
  // Three moves up go from row 4 to row 1. The list scrolls only when the current row would leave
  // the top, so the top ends at 1.
  for (int i = 0; i < 3; ++i) {
    selector_->ProcessKey(328);
  }
  EXPECT_EQ(selector_->top(), 1);
  EXPECT_FALSE(selector_->ProcessKey('x'));

  // An index past the end is held to the list's length, here 5. Row 5 is then the last of three in
  // sight, which puts the top at 3.
  selector_->Add(46, 99);
  EXPECT_EQ(selector_->current(), 5) << "appended at the end, and current";
  EXPECT_EQ(selector_->top(), 3);
  // Type 46 was current at row 5 and is found again at row 1 of the new list. Both rows fit, so
  // the top goes back to 0.
  selector_->SetTypes(MakeTypeList({45, 46}));
  EXPECT_EQ(selector_->GetCurrentType(), 46) << "the current type is kept";
  EXPECT_EQ(selector_->top(), 0);
}

TEST_F(UnitTypeSelectorTest, PointsFindTheirTypes) {
  Make({36, 45});
  EXPECT_EQ(selector_->TypeAtPoint(20, 20), 36);
  // The point (149, 42) is on the last column inside the area and the first line of the second
  // row, as 10 + 32 = 42. The right edge at 150 is already outside.
  EXPECT_EQ(selector_->TypeAtPoint(149, 42), 45);
  EXPECT_EQ(selector_->TypeAtPoint(20, 80), -1) << "below the list's end";
  EXPECT_EQ(selector_->TypeAtPoint(9, 20), -1) << "left of the area";
  EXPECT_EQ(selector_->IndexAtPoint(150, 20), -1) << "right of the area";
}

TEST_F(UnitTypeSelectorTest, ScrollButtonsAreEnabledExactlyWhenTheyCanScroll) {
  Button up(160, 10, 10, 10);
  Button down(160, 30, 10, 10);
  std::vector<uint16_t> face(100, 0x1111);
  up.CopyUpImage(face.data());
  down.CopyUpImage(face.data());
  // Four types in three rows leave just two top rows, 0 and 1, so one step down switches both
  // buttons over.
  selector_ = std::make_unique<UnitTypeSelector>(
      owner_.get(), Area(), MakeTypeList({36, 45, 46, 36}), 0, &up, &down, true);
  selector_->Draw();
  EXPECT_FALSE(up.enabled());
  EXPECT_TRUE(down.enabled());
  os::ScopedVirtualClock clock(0);
  // Releasing the button directly runs the action the selector gave it, without any mouse input.
  down.HandleRelease(-1);
  EXPECT_EQ(selector_->top(), 1);
  EXPECT_TRUE(up.enabled());
  EXPECT_FALSE(down.enabled());
  selector_.reset();  // before the buttons it was given go
}

TEST_F(UnitTypeSelectorTest, TheBuildListShowsEachTypesTurnsForTheTeam) {
  world::teams[0].values = &world::teamUnitValues[0];
  auto* values = new world::UnitValues();
  values->turns = 7;
  world::teamUnitValues[0].currentValues[45] = values;
  // The picture before the list is drawn serves as the background, so any pixel that differs
  // afterwards was drawn by the list.
  const std::vector<uint16_t> before = OwnerPixels();
  BuildUnitTypeSelector list(owner_.get(), Area(), MakeTypeList({36, 45}), 0, nullptr, nullptr,
                             true);
  list.Draw();
  const std::vector<uint16_t> after = OwnerPixels();
  auto inked = [&](int rowTop) {
    int count = 0;
    for (int y = rowTop; y < rowTop + 32; ++y) {
      // Only columns 135 to 154 are counted, to keep the icon and the name out of the result.
      for (int x = 10 + 125; x < 10 + 145; ++x) {
        count += after[y * 200 + x] != before[y * 200 + x] ? 1 : 0;
      }
    }
    return count;
  };
  EXPECT_EQ(inked(10), 0) << "no values for type 36";
  EXPECT_GT(inked(42), 0) << "7 turns for type 45";
  // The value tables are global, so the entries set here are cleared for the tests that follow.
  world::teamUnitValues[0].currentValues[45] = nullptr;
  world::teams[0].values = nullptr;
}

TEST_F(UnitTypeSelectorTest, ThePlanSelectorRemovesAndAddsAtThePlansOwnIndex) {
  constexpr int32_t A = 36, X = 40, B = 45, C = 46;
  // A disabled type stays in the plan but is not shown, so shown rows 0, 1 and 2 stand for plan
  // entries 0, 2 and 3.
  world::UnitTypeDisabled[X] = 1;
  core::SmartArray plan = MakeTypeList({A, X, B, C});
  BuildPlanSelector selector(owner_.get(), Area(), plan, 0, nullptr, nullptr);
  EXPECT_EQ(Types(selector), (std::vector<int32_t>{A, B, C}));
  selector.PickRow(2);
  // Shown row 2 is plan entry 3. Using the row number as the plan index would remove B.
  selector.RemoveCurrent();
  std::vector<int32_t> planNow;
  for (int16_t i = 0; i < plan->length; ++i) {
    planNow.push_back(*static_cast<const int32_t*>(plan->At(i)));
  }
  EXPECT_EQ(planNow, (std::vector<int32_t>{A, X, B})) << "C goes, not B";
  // Shown row 1 is B, which is plan entry 2, so C goes in there and X keeps its place after A.
  selector.Add(C, 1);
  planNow.clear();
  for (int16_t i = 0; i < plan->length; ++i) {
    planNow.push_back(*static_cast<const int32_t*>(plan->At(i)));
  }
  EXPECT_EQ(planNow, (std::vector<int32_t>{A, X, C, B})) << "inserted before B's plan entry";
  EXPECT_EQ(selector.GetCurrentType(), C);
  world::UnitTypeDisabled[X] = 0;
}

TEST_F(UnitTypeSelectorTest, AddingATypeTheGameForbidsKeepsTheCurrentRowOnTheList) {
  constexpr int32_t A = 36, X = 40, B = 45;
  world::UnitTypeDisabled[X] = 1;
  const auto planNow = [](const core::SmartArray& plan) {
    std::vector<int32_t> types;
    for (int16_t i = 0; i < plan->length; ++i) {
      types.push_back(*static_cast<const int32_t*>(plan->At(i)));
    }
    return types;
  };
  core::SmartArray plan = MakeTypeList({A, B});
  BuildPlanSelector selector(owner_.get(), Area(), plan, 0, nullptr, nullptr);
  // Index 2 is the end of the two shown rows, so X goes to the end of the plan. The shown list
  // does not grow, and the current row has to be held to its last row, 1.
  selector.Add(X, 2);
  EXPECT_EQ(planNow(plan), (std::vector<int32_t>{A, B, X})) << "the plan keeps it";
  EXPECT_EQ(Types(selector), (std::vector<int32_t>{A, B})) << "the list does not show it";
  EXPECT_EQ(selector.GetCurrentType(), B) << "the last shown row, not one past it";
  selector.RemoveCurrent();
  EXPECT_EQ(planNow(plan), (std::vector<int32_t>{A, X})) << "B goes";
  // Shown row 0 is A, so the hidden entry goes before it in the plan and the current row falls on
  // A.
  selector.Add(X, 0);
  EXPECT_EQ(selector.GetCurrentType(), A) << "the shown row after the hidden entry";

  // A plan with hidden entries alone shows no rows, so there is no current type and no row that a
  // removal could map to a plan entry.
  core::SmartArray hidden = MakeTypeList({X});
  BuildPlanSelector empty(owner_.get(), Area(), hidden, 0, nullptr, nullptr);
  empty.Add(X, 0);
  EXPECT_EQ(empty.GetCurrentType(), -1);
  empty.RemoveCurrent();
  EXPECT_EQ(planNow(hidden), (std::vector<int32_t>{X, X})) << "nothing shown, nothing removed";
  world::UnitTypeDisabled[X] = 0;
}

TEST_F(UnitTypeSelectorTest, EventsOfOneClassAreNotTakenForTheOther) {
  // Handlers cast an event by its type id alone, so two classes sharing an id would have one read
  // as the other.
  EXPECT_NE(EventUnitSelect::typeId, EventScrollbarChange::typeId);
  EventScrollbarChange change(nullptr, 3);
  EXPECT_FALSE(owner_->EventHandler(&change));
}

}  // namespace
}  // namespace screen
