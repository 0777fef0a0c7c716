// Rectangle subtraction: the exact order of the pieces, the area they cover, and running out of
// memory in the middle of a split.
#include "platform/rect_list.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/guarded_memory.h"

namespace platform {
namespace {

std::vector<Rect> ToVector(const RectNode* list) {
  std::vector<Rect> rects;
  for (; list != nullptr; list = list->next) {
    rects.push_back(list->rect);
  }
  return rects;
}

RectNode* MakeList(const std::vector<Rect>& rects) {
  RectNode* head = nullptr;
  RectNode** tail = &head;
  for (const Rect& r : rects) {
    RectNode* node = RectNodeAlloc();
    node->rect = r;
    node->next = nullptr;
    *tail = node;
    tail = &node->next;
  }
  return head;
}

class RectListTest : public ::testing::Test {
 protected:
  void TearDown() override {
    MemResetHooks();
    RectPoolFree();
  }
};

TEST_F(RectListTest, RectSubtract_GivesPiecesInTopLeftRightBottomOrder) {
  struct Case {
    Rect a, b;
    std::vector<Rect> expected;
  };
  const Case cases[] = {
      {{0, 0, 29, 29}, {0, 0, 29, 29}, {}},
      {{0, 0, 29, 29}, {10, 10, 19, 19}, {{0, 0, 29, 9}, {0, 10, 9, 19}, {20, 10, 29, 19}, {0, 20, 29, 29}}},
      {{0, 0, 29, 29}, {15, 0, 29, 29}, {{0, 0, 14, 29}}},
      {{0, 0, 29, 29}, {40, 40, 50, 50}, {{0, 0, 29, 29}}},
      {{0, 0, 9, 9}, {9, 9, 20, 20}, {{0, 0, 9, 8}, {0, 9, 8, 9}}},  // touching corners overlap
  };
  for (const Case& c : cases) {
    RectNode* result = RectSubtract(c.a, c.b);
    EXPECT_EQ(ToVector(result), c.expected);
    RectListFree(result);
  }
}

TEST_F(RectListTest, RectListSubtract_InsertsTopBottomLeftRightWhereTheNodeStood) {
  RectNode* list = MakeList({{100, 100, 110, 110}, {0, 0, 29, 29}, {200, 200, 210, 210}});
  RectListSubtract(&list, {10, 10, 19, 19});
  std::vector<Rect> expected = {{100, 100, 110, 110}, {0, 0, 29, 9},  {0, 20, 29, 29},
                                {0, 10, 9, 19},       {20, 10, 29, 19}, {200, 200, 210, 210}};
  EXPECT_EQ(ToVector(list), expected);
  RectListFree(list);

  RectNode* empty = nullptr;
  RectListSubtract(&empty, {0, 0, 5, 5});
  EXPECT_EQ(empty, nullptr);
}

TEST_F(RectListTest, RectIntersect_SharedEdgeColumnOverlaps) {
  Rect out;
  EXPECT_EQ(RectIntersect({0, 0, 10, 10}, {10, 5, 20, 20}, &out), 0);
  EXPECT_EQ(out, (Rect{10, 5, 10, 10}));
  EXPECT_EQ(RectIntersect({0, 0, 10, 10}, {11, 0, 20, 10}, &out), -1);
  EXPECT_EQ(out, (Rect{0, 0, 10, 10})) << "a disjoint pair leaves out = a";
}

// Random lists minus random rectangles, checked pixel by pixel on a 64x64 grid: the pieces never
// overlap each other or b, and together cover exactly the list's area outside b.
TEST_F(RectListTest, RectListSubtract_MatchesABitmapReference) {
  std::mt19937 random(1234);
  auto randomRect = [&random]() {
    std::uniform_int_distribution<int> coord(0, 63);
    int x1 = coord(random), x2 = coord(random), y1 = coord(random), y2 = coord(random);
    return Rect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
  };
  for (int round = 0; round < 300; ++round) {
    std::vector<Rect> start;
    std::vector<int> expected(64 * 64, 0);
    // Disjoint start list: carve each new rectangle out of nothing but empty cells.
    RectNode* list = nullptr;
    for (int n = 0; n < 4; ++n) {
      RectNode* pieces = RectSubtract(randomRect(), {-1, -1, -1, -1});
      for (const Rect& existing : ToVector(list)) {
        RectListSubtract(&pieces, existing);
      }
      RectNode** tail = &list;
      while (*tail != nullptr) {
        tail = &(*tail)->next;
      }
      *tail = pieces;
    }
    Rect b = randomRect();
    for (const Rect& r : ToVector(list)) {
      for (int y = r.top; y <= r.bottom; ++y) {
        for (int x = r.left; x <= r.right; ++x) {
          bool insideB = x >= b.left && x <= b.right && y >= b.top && y <= b.bottom;
          expected[y * 64 + x] = insideB ? 0 : 1;
        }
      }
    }
    RectListSubtract(&list, b);
    std::vector<int> covered(64 * 64, 0);
    for (const Rect& r : ToVector(list)) {
      ASSERT_FALSE(r.IsEmpty());
      for (int y = r.top; y <= r.bottom; ++y) {
        for (int x = r.left; x <= r.right; ++x) {
          ++covered[y * 64 + x];
        }
      }
    }
    ASSERT_EQ(covered, expected) << "round " << round;
    RectListFree(list);
  }
}

void* RefuseAll(size_t) { return nullptr; }

TEST_F(RectListTest, PoolExhausted_SubtractAnswersEmptyAndListSubtractStops) {
  RectPoolFree();
  // The pool grows ten nodes at a time: take all ten, then refuse memory and give two back.
  std::vector<RectNode*> held;
  for (int i = 0; i < 10; ++i) {
    held.push_back(RectNodeAlloc());
  }
  MemAllocHook = RefuseAll;
  EXPECT_EQ(RectNodeAlloc(), nullptr);
  RectNodeFree(held.back());
  held.pop_back();
  RectNodeFree(held.back());
  held.pop_back();

  EXPECT_EQ(RectSubtract({0, 0, 29, 29}, {10, 10, 19, 19}), nullptr)
      << "four pieces are needed, two can be had";

  RectNode* list = RectNodeAlloc();
  list->rect = {0, 0, 29, 29};
  list->next = nullptr;
  RectListSubtract(&list, {10, 10, 19, 19});
  // The split node went back to the pool, so two pieces fit: top and bottom; the rest is dropped.
  EXPECT_EQ(ToVector(list), (std::vector<Rect>{{0, 0, 29, 9}, {0, 20, 29, 29}}));
  MemResetHooks();
  RectListFree(list);
  for (RectNode* node : held) {
    RectNodeFree(node);
  }
}

}  // namespace
}  // namespace platform
