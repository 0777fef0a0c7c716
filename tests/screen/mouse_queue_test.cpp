// The mouse button queue: changes of the sampled buttons become press and release events with the
// position of the sample, in order, across threads, and a clear forgets the last sample.
#include "screen/mouse_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <tuple>
#include <vector>

namespace screen {
namespace {

// Samples the buttons in turn, the position of sample i being (i, 100 + i); answers the events.
std::vector<std::tuple<int, int, int>> SampleAll(MouseButtonQueue& queue, std::initializer_list<int> samples) {
  int i = 0;
  for (int buttons : samples) {
    queue.Sample(buttons, [i](int* x, int* y) {
      *x = i;
      *y = 100 + i;
    });
    ++i;
  }
  std::vector<std::tuple<int, int, int>> events;
  MouseEvent e{};
  while (queue.Pop(&e)) {
    events.emplace_back(e.kind, e.x, e.y);
  }
  return events;
}

TEST(MouseButtonQueue, QueuesEachChangeOfEitherButtonWithThePositionOfItsSample) {
  using Events = std::vector<std::tuple<int, int, int>>;
  struct Case {
    std::initializer_list<int> samples;
    Events events;
  };
  const Case cases[] = {
      {{0, 1, 4, 4, 0x10, 0}, {{1, 1, 101}, {16, 4, 104}}},
      {{1, 4, 5, 4}, {{1, 0, 100}}},  // the press bit repeating while held adds nothing
      {{3}, {{1, 0, 100}, {2, 0, 100}}},
      {{2, 8, 0x20}, {{2, 0, 100}, {32, 2, 102}}},
  };
  for (const Case& c : cases) {
    MouseButtonQueue queue;
    EXPECT_EQ(SampleAll(queue, c.samples), c.events);
  }
}

TEST(MouseButtonQueue, AClearForgetsTheHeldButtonSoItIsPressedAgain) {
  MouseButtonQueue queue;
  SampleAll(queue, {4});
  queue.Sample(4, [](int* x, int* y) { *x = *y = 0; });
  MouseEvent e{};
  EXPECT_FALSE(queue.Pop(&e));
  queue.Clear();
  EXPECT_EQ(SampleAll(queue, {4}), (std::vector<std::tuple<int, int, int>>{{1, 0, 100}}));
}

TEST(MouseButtonQueue, AFullQueueDropsTheNewestAndCountsThem) {
  MouseButtonQueue queue;
  for (size_t i = 0; i < MouseButtonQueue::kCapacity / 2 + 5; ++i) {
    queue.Sample(1, [](int*, int*) {});
    queue.Sample(0, [](int*, int*) {});
  }
  EXPECT_EQ(queue.Dropped(), 10u);
  MouseEvent e{};
  size_t count = 0;
  while (queue.Pop(&e)) {
    ++count;
  }
  EXPECT_EQ(count, MouseButtonQueue::kCapacity);
}

TEST(MouseButtonQueue, EventsArriveInOrderWhileAnotherThreadSamples) {
  MouseButtonQueue queue;
  constexpr int kSamples = 100000;
  std::atomic<int> taken{0};
  std::thread sampler([&queue, &taken] {
    for (int i = 0; i < kSamples; ++i) {
      // Kept within the queue's capacity of the reader, so that nothing is dropped.
      while (i - taken.load() >= static_cast<int>(MouseButtonQueue::kCapacity) / 2) {
        std::this_thread::yield();
      }
      queue.Sample(i % 2 == 0 ? 1 : 0, [i](int* x, int* y) {
        *x = static_cast<int16_t>(i);
        *y = 0;
      });
    }
  });
  std::vector<MouseEvent> events;
  MouseEvent e{};
  while (static_cast<int>(events.size()) < kSamples) {
    if (queue.Pop(&e)) {
      events.push_back(e);
      taken.store(static_cast<int>(events.size()));
    } else {
      std::this_thread::yield();
    }
  }
  sampler.join();
  EXPECT_EQ(queue.Dropped(), 0u);
  for (int i = 0; i < kSamples; ++i) {
    ASSERT_EQ(events[i].kind, i % 2 == 0 ? kMouseLeftPress : kMouseLeftRelease) << i;
    ASSERT_EQ(events[i].x, static_cast<int16_t>(i)) << i;
  }
}

}  // namespace
}  // namespace screen
