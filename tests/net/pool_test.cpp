// The stream pool: a fixed number of streams, handed out reset.
#include "net/pool.h"

#include <gtest/gtest.h>

#include <vector>

#include "net/stream.h"

namespace net {
namespace {

TEST(tBuffer, RunsDryAfterItsSizeAndRefills) {
  auto pool = std::make_unique<tBuffer<tNetStream, 1000>>();
  std::vector<tNetStream*> taken;
  for (int i = 0; i < 1000; ++i) {
    tNetStream* stream = pool->mPop();
    // Stops at the first null, so that no null is kept in taken and pushed back below.
    ASSERT_NE(stream, nullptr) << i;
    taken.push_back(stream);
  }
  EXPECT_EQ(pool->mPop(), nullptr);
  EXPECT_EQ(pool->FreeCount(), 0);
  for (tNetStream* stream : taken) {
    pool->mPush(stream);
  }
  EXPECT_EQ(pool->FreeCount(), 1000);
}

TEST(tBuffer, HandsOutAResetStream) {
  tBuffer<tNetStream, 2> pool;
  tNetStream* stream = pool.mPop();
  const uint8_t data[] = {1, 2, 3};
  // Each value set from here on differs from the one expected after the reset, such as seq 200
  // against 0, so a field left stale would show.
  stream->mSetData(data, 3);
  stream->mSetPosition(2);
  stream->destination.kind = kAddressTransport;
  stream->routing.guaranteedId = 9;
  stream->queueKind = kQueueSequenced;
  stream->sendsLeft = 3;
  stream->seq = 200;
  pool.mPush(stream);
  tNetStream* again = pool.mPop();
  // The pool holds two streams; unless the one just pushed comes out next, the checks below would
  // look at a stream that was never changed.
  ASSERT_EQ(again, stream);
  EXPECT_EQ(again->mGetPosition(), 0);
  EXPECT_EQ(again->mRemaining(), kNetStreamCapacity);
  EXPECT_EQ(again->destination.kind, kAddressUnresolved);
  EXPECT_EQ(again->routing.guaranteedId, 0u);
  EXPECT_EQ(again->queueKind, kQueueNone);
  EXPECT_EQ(again->sendsLeft, 0);
  EXPECT_EQ(again->seq, 0);
}

#ifndef NDEBUG
TEST(tBufferDeathTest, ADoublePushIsCaught) {
  tBuffer<tNetStream, 2> pool;
  tNetStream* stream = pool.mPop();
  pool.mPush(stream);
  // The second push runs in a child process, which must die with this text on stderr; the pool
  // here sees only the first push.
  EXPECT_DEATH(pool.mPush(stream), "double push");
}
#endif

}  // namespace
}  // namespace net
