// Dirty-rectangle lists: what an added rectangle does to the entries, and that any sequence of
// additions leaves entries that never overlap and cover every pixel added.
#include "screen/map/dirty_rect_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "screen/map/map_view.h"

namespace screen {
namespace {

// A view of world pixels 0 to 2047 at 2 world pixels a screen pixel: merges span 256 world pixels.
class DirtyRectListTest : public ::testing::Test {
 protected:
  // Copies the whole global view first, so that TearDown can put back the fields a test changes.
  // The edits go through a reference to that global, and the view is made current only after they
  // are done.
  void SetUp() override {
    saved_ = MainMapView();
    MapView& view = MainMapView();
    // The view's right and bottom are its last pixels, while a dirty rectangle's lie one past its
    // last, so clipping to this view ends at 2048.
    view.worldRect = {0, 0, 2047, 2047};
    view.worldPerPixel = 0x20000;
    MakeMapViewCurrent(view);
  }
  void TearDown() override {
    MainMapView() = saved_;
    MakeMapViewCurrent(MainMapView());
  }

  // Puts entries in one order by their four edges, so that lists compare equal whatever order the
  // additions left them in. A duplicate entry still makes them differ.
  static std::vector<Rect> Sorted(std::vector<Rect> list) {
    std::sort(list.begin(), list.end(), [](const Rect& a, const Rect& b) {
      return std::tie(a.left, a.top, a.right, a.bottom) <
             std::tie(b.left, b.top, b.right, b.bottom);
    });
    return list;
  }

  MapView saved_;
};

struct AddCase {
  const char* name;
  std::vector<Rect> before;
  Rect added;
  std::vector<Rect> after;  // as a set
};

TEST_F(DirtyRectListTest, AddedRectangleLeavesTheEntriesTheTableGives) {
  // Merging depends on the joint extent. {0, 0, 100, 100} with {50, 50, 150, 150} spans 150,
  // within 256, and becomes one entry. {100, 100, 400, 400} with {50, 50, 150, 150} would span
  // 350, so the entry stays and the newcomer is cut into the strip above it and the strip to its
  // left. Covering an entry or sharing a whole edge joins them even at a width of 300.
  const std::vector<AddCase> cases = {
      {"inside an entry adds nothing", {{0, 0, 100, 100}}, {10, 10, 50, 50}, {{0, 0, 100, 100}}},
      {"covering an entry replaces it, clipped to the view",
       {{0, 0, 100, 100}},
       {-10, -10, 300, 300},
       {{0, 0, 300, 300}}},
      {"overlapping within 128 screen pixels merges",
       {{0, 0, 100, 100}},
       {50, 50, 150, 150},
       {{0, 0, 150, 150}}},
      {"a corner beyond the merge span is cut into pieces outside the entry",
       {{100, 100, 400, 400}},
       {50, 50, 150, 150},
       {{100, 100, 400, 400}, {50, 50, 150, 100}, {50, 100, 100, 150}}},
      {"a band across an entry cuts the entry; its upper piece is kept",
       {{100, 100, 200, 1000}},
       {0, 500, 1000, 600},
       {{100, 600, 200, 1000}, {100, 100, 200, 500}, {0, 500, 1000, 600}}},
      {"a piece sharing a whole edge joins its neighbour",
       {{0, 0, 300, 100}},
       {0, 100, 300, 200},
       {{0, 0, 300, 200}}},
      {"apart rectangles stay apart even within the merge span",
       {{0, 0, 40, 40}},
       {100, 0, 140, 40},
       {{0, 0, 40, 40}, {100, 0, 140, 40}}},
      {"right and bottom past the view end one past its last pixel",
       {},
       {2000, 2000, 3000, 2500},
       {{2000, 2000, 2048, 2048}}},
  };
  for (const AddCase& c : cases) {
    SCOPED_TRACE(c.name);
    // AddDirtyRect changes the list in place, so each case works on its own copy.
    DirtyRectList list = c.before;
    AddDirtyRect(c.added, list);
    EXPECT_EQ(Sorted(list), Sorted(c.after));
  }
}

TEST_F(DirtyRectListTest, WithoutZoomOrAreaNothingIsAdded) {
  DirtyRectList list = {{0, 0, 100, 100}};
  // The rectangle is apart from the entry and inside the view, so only the zero zoom can keep it
  // out.
  MainMapView().worldPerPixel = 0;
  AddDirtyRect({500, 500, 600, 600}, list);
  EXPECT_EQ(list.size(), 1u);
  // With the zoom back, the next two are turned away for their own shape or place.
  MainMapView().worldPerPixel = 0x20000;
  AddDirtyRect({500, 500, 500, 600}, list);      // no width
  AddDirtyRect({3000, 3000, 3100, 3100}, list);  // off the view
  EXPECT_EQ(list.size(), 1u);
}

TEST_F(DirtyRectListTest, RectOverlapsAnyTakesRightAndBottomAsOutside) {
  // Pixel 199 is the last one covered, so a rectangle starting at 200 only touches the entry.
  const DirtyRectList list = {{100, 100, 200, 200}};
  EXPECT_TRUE(RectOverlapsAny(list, {199, 199, 300, 300}));
  EXPECT_FALSE(RectOverlapsAny(list, {200, 100, 300, 200}));
  EXPECT_FALSE(RectOverlapsAny(list, {100, 200, 200, 300}));
  EXPECT_FALSE(RectOverlapsAny(list, {0, 0, 100, 100}));
}

// Rectangles of all sizes, many overlapping, some reaching past the view: after each addition the
// entries are disjoint and inside the view, and in the end every added pixel inside the view is
// covered.
TEST_F(DirtyRectListTest, SeededRectanglesStayDisjointAndCovered) {
  constexpr int kSide = 2048;
  for (int seed : {1, 2, 3}) {
    SCOPED_TRACE(seed);
    std::mt19937 random(static_cast<unsigned>(seed));
    // Corners run from -100 to 2098 and sizes from 1 to 400, so some rectangles cross an edge of
    // the view and some may miss it altogether.
    std::uniform_int_distribution<int> corner(-100, kSide + 50);
    std::uniform_int_distribution<int> size(1, 400);
    std::vector<bool> added(static_cast<size_t>(kSide) * kSide);
    DirtyRectList list;
    for (int i = 0; i < 500; ++i) {
      const Rect r{corner(random), corner(random), 0, 0};
      // Uses the corner drawn above twice, for the near edge and for the far one.
      const Rect rect{r.left, r.top, r.left + size(random), r.top + size(random)};
      AddDirtyRect(rect, list);
      for (int y = std::max(rect.top, 0); y < std::min(rect.bottom, kSide); ++y) {
        for (int x = std::max(rect.left, 0); x < std::min(rect.right, kSide); ++x) {
          added[static_cast<size_t>(y) * kSide + x] = true;
        }
      }
      for (size_t a = 0; a < list.size(); ++a) {
        const Rect& e = list[a];
        ASSERT_TRUE(e.left >= 0 && e.top >= 0 && e.right <= kSide && e.bottom <= kSide &&
                    e.left < e.right && e.top < e.bottom)
            << "entry " << a << " after rectangle " << i;
        for (size_t b = a + 1; b < list.size(); ++b) {
          const Rect& f = list[b];
          // Strict comparisons let entries share an edge, as cut pieces do.
          ASSERT_FALSE(e.left < f.right && f.left < e.right && e.top < f.bottom && f.top < e.bottom)
              << "entries " << a << " and " << b << " overlap after rectangle " << i;
        }
      }
    }
    std::vector<bool> covered(added.size());
    for (const Rect& e : list) {
      for (int y = e.top; y < e.bottom; ++y) {
        for (int x = e.left; x < e.right; ++x) {
          covered[static_cast<size_t>(y) * kSide + x] = true;
        }
      }
    }
    size_t missing = 0;
    for (size_t i = 0; i < added.size(); ++i) {
      // Counts only added pixels left uncovered. Extra cover is allowed, since a merge also fills
      // corners that nobody added.
      missing += added[i] && !covered[i] ? 1 : 0;
    }
    EXPECT_EQ(missing, 0u);
  }
}

}  // namespace
}  // namespace screen
