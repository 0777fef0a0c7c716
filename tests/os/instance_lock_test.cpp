// Instance locks: one holder per name, names that cannot leave the lock folder.
#include "os/instance_lock.h"

#include <gtest/gtest.h>

#include <string>

namespace os {
namespace {

TEST(InstanceLock, ASecondHolderOfTheSameNameIsRefusedUntilRelease) {
  InstanceLock first, second, other;
  ASSERT_EQ(first.Acquire("Q.O.R."), InstanceLock::Result::Acquired);
  EXPECT_EQ(second.Acquire("Q.O.R."), InstanceLock::Result::AlreadyHeld);
  EXPECT_FALSE(second.Held());
  EXPECT_EQ(other.Acquire("ZUT95MUTEX"), InstanceLock::Result::Acquired);
  first.Release();
  EXPECT_EQ(second.Acquire("Q.O.R."), InstanceLock::Result::Acquired);
}

TEST(InstanceLock, NamesCannotPointOutsideTheLockFolder) {
  std::string path = InstanceLockPath("../../etc/passwd");
  std::string file = path.substr(path.rfind('/') + 1);
  EXPECT_EQ(file, "qor2-.._.._etc_passwd.lock");
}

}  // namespace
}  // namespace os
