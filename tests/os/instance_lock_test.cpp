// Instance locks: one holder per name, names that cannot leave the lock folder, and lock folders
// that are passed over when they cannot serve.
#include "os/instance_lock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/temp_dir.h"

namespace os {
namespace {

// The locks work between objects of one process too, so no second process is needed here. The
// refused object holds nothing and can try again with the same name, while a different name is
// independent.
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
  // Slashes turn into underscores and dots stay, so the result is one plain file name in which
  // ".." no longer climbs to a parent folder.
  EXPECT_EQ(InstanceLockFileName("../../etc/passwd"), "qor2-.._.._etc_passwd.lock");
}

// Sets an environment variable (null: unsets it) for the life of the object.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) {
      // The old value is copied because the pointer from getenv may not survive the setenv below.
      // An empty optional means the variable was unset, and the destructor then unsets it again.
      old_ = old;
    }
    Set(value);
  }
  ~ScopedVariable() { Set(old_ ? old_->c_str() : nullptr); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  void Set(const char* value) {
    if (value != nullptr) {
      setenv(name_, value, 1);
    } else {
      unsetenv(name_);
    }
  }
  // Only the pointer is kept, so the name must outlive the object. String literals, as used here,
  // do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(InstanceLock, AFolderThatCannotServeIsPassedOver) {
  testing_support::TempDir dir;
  dir.Write("a file", "");
  const std::string missing = dir.Path("missing");
  const std::string notAFolder = dir.Path("a file");
  // In the block below only the XDG_RUNTIME_DIR folder can serve: QOR2_LOCK_DIR names a folder
  // that does not exist, and TMPDIR names a file.
  ScopedVariable lockDir("QOR2_LOCK_DIR", missing.c_str());
  ScopedVariable runtimeDir("XDG_RUNTIME_DIR", dir.path().c_str());
  {
    ScopedVariable tempDir("TMPDIR", notAFolder.c_str());
    InstanceLock lock;
    ASSERT_EQ(lock.Acquire("fallback"), InstanceLock::Result::Acquired) << lock.error();
    EXPECT_TRUE(std::filesystem::exists(dir.Path(InstanceLockFileName("fallback"))));
    // A lock folder that is missing is passed over, not created.
    EXPECT_FALSE(std::filesystem::exists(missing));
    InstanceLock second;
    EXPECT_EQ(second.Acquire("fallback"), InstanceLock::Result::AlreadyHeld)
        << "a copy that falls back the same way meets the first";
  }
  // This hides the value set by runtimeDir above. Destruction runs in reverse order, so that value
  // comes back first and the original one after it.
  ScopedVariable noRuntimeDir("XDG_RUNTIME_DIR", nullptr);
  ScopedVariable tempDir("TMPDIR", notAFolder.c_str());
  InstanceLock lock;
  EXPECT_EQ(lock.Acquire("nowhere"), InstanceLock::Result::Error);
  EXPECT_FALSE(lock.Held());
  // With no folder left, the result is Error and not AlreadyHeld, and the message names the
  // folders that were tried.
  EXPECT_NE(lock.error().find(missing), std::string::npos) << lock.error();
  EXPECT_NE(lock.error().find(notAFolder), std::string::npos) << lock.error();
}

}  // namespace
}  // namespace os
