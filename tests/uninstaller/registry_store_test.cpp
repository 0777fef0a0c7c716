// The registry on disk: round trips, changes that never lose one another, and files that are
// never left half-written or overwritten when damaged.
#include "uninstaller/registry/registry_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "os/locked_file.h"
#include "os/ticks.h"
#include "tests/support/temp_dir.h"

namespace uninstaller {
namespace {

constexpr const char* kKey = "HKEY_LOCAL_MACHINE\\Software\\Velquist\\retirexs\\1.0.0.3";

class RegistryStoreTest : public ::testing::Test {
 protected:
  testing_support::TempDir dir_;
  // Built from dir_, so it must stay declared after it: members are initialised in order of
  // declaration.
  RegistryStore store_{dir_.Path("registry")};
};

TEST_F(RegistryStoreTest, AMissingFileIsAnEmptyRegistryAndChangesComeBack) {
  RegistryTree tree;
  // No file yet counts as success with an empty tree, which keeps a first run apart from a damaged
  // file, where Load answers false.
  ASSERT_TRUE(store_.Load(&tree));
  EXPECT_FALSE(tree.KeyExists("HKEY_LOCAL_MACHINE"));
  ASSERT_TRUE(store_.Change([](RegistryTree& t) {
    return t.CreateKey(kKey) && t.WriteString(kKey, "AppPath", "/opt/ação") &&
           t.WriteInteger(kKey, "AppsServed", 2);
  }));
  // A fresh tree, so the values below can only have come from the disk.
  RegistryTree read;
  ASSERT_TRUE(store_.Load(&read));
  EXPECT_EQ(read.ReadString(kKey, "AppPath"), "/opt/ação");
  EXPECT_EQ(read.ReadInteger(kKey, "AppsServed"), 2);
  // The lock is a file of its own beside registry.ini and stays there after the change.
  EXPECT_TRUE(std::filesystem::exists(dir_.path() / "registry/registry.lock"));
}

TEST_F(RegistryStoreTest, AnEditThatAnswersFalseWritesNothing) {
  ASSERT_TRUE(store_.Change([](RegistryTree& t) { return t.CreateKey(kKey); }));
  std::string before = dir_.Read("registry/registry.ini");
  EXPECT_FALSE(store_.Change([](RegistryTree& t) {
    // The edit really alters the tree before refusing, so the unchanged bytes below show that its
    // work was dropped.
    t.DeleteKey(kKey);
    return false;
  }));
  EXPECT_EQ(dir_.Read("registry/registry.ini"), before);
}

TEST_F(RegistryStoreTest, ALeftOverTemporaryFileFromACrashLeavesTheOldContent) {
  ASSERT_TRUE(store_.Change([](RegistryTree& t) { return t.CreateKey(kKey); }));
  // A header without its closing bracket would be refused if it were read, so the successful Load
  // shows that the temporary file is ignored.
  dir_.Write("registry/registry.ini.tmp", "[HKEY_LOCAL_MACHINE\\Soft");  // a writer died here
  RegistryTree tree;
  ASSERT_TRUE(store_.Load(&tree));
  EXPECT_TRUE(tree.KeyExists(kKey));
  ASSERT_TRUE(store_.Change([](RegistryTree& t) { return t.WriteInteger(kKey, "AppsServed", 1); }));
  ASSERT_TRUE(store_.Load(&tree));
  EXPECT_EQ(tree.ReadInteger(kKey, "AppsServed"), 1);
  // The next successful change leaves no temporary file behind, not even the old one.
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "registry/registry.ini.tmp"));
}

TEST_F(RegistryStoreTest, ADamagedFileIsNeverOverwritten) {
  dir_.Write("registry/registry.ini", "garbage\n");
  RegistryTree tree;
  EXPECT_FALSE(store_.Load(&tree));
  // The edit itself would succeed. The change fails because the present content cannot be read,
  // and writing would replace it with a tree that lacks whatever the file held.
  EXPECT_FALSE(store_.Change([](RegistryTree& t) { return t.CreateKey(kKey); }));
  EXPECT_EQ(dir_.Read("registry/registry.ini"), "garbage\n");
}

TEST_F(RegistryStoreTest, AChangeGivesUpOnARegistryHeldTooLongAndSaysItWasBusy) {
  ASSERT_TRUE(store_.Change([](RegistryTree& t) { return t.CreateKey(kKey); }));
  std::string before = dir_.Read("registry/registry.ini");
  bool busy = false;
  {
    // With the virtual clock the full waiting time passes without a real delay. The block ends
    // both the clock and the lock, so the changes after it find the registry free.
    os::ScopedVirtualClock clock;
    os::FileLock otherProgram;
    ASSERT_EQ(otherProgram.Lock(dir_.Path("registry/registry.lock"), 0), os::LockResult::Taken);
    bool edited = false;
    EXPECT_FALSE(store_.Change(
        [&](RegistryTree& t) {
          edited = true;
          return t.DeleteKey(kKey);
        },
        &busy));
    EXPECT_TRUE(busy);
    // The edit function is not called without the lock, so its side effects cannot happen on a
    // busy registry.
    EXPECT_FALSE(edited);
    EXPECT_EQ(clock.clock().NowMs(), RegistryStore::kLockWaitMs);
  }
  EXPECT_EQ(dir_.Read("registry/registry.ini"), before);
  // busy is still true from the failed attempt, so this also shows that Change resets it.
  EXPECT_FALSE(store_.Change([](RegistryTree&) { return false; }, &busy));
  EXPECT_FALSE(busy) << "a refused edit is no busy registry";
  EXPECT_TRUE(store_.Change([](RegistryTree& t) { return t.DeleteKey(kKey); }, &busy));
}

TEST_F(RegistryStoreTest, ConcurrentChangesNeverLoseOneAnother) {
  ASSERT_TRUE(store_.Change(
      [](RegistryTree& t) { return t.CreateKey(kKey) && t.WriteInteger(kKey, "AppsServed", 0); }));
  auto countUp = [this] {
    for (int i = 0; i < 50; ++i) {
      // Each round opens its own store on the same folder, so what keeps the threads apart has to
      // be the lock on disk and not something inside a shared object.
      RegistryStore own(store_.folder());
      own.Change([](RegistryTree& t) {
        // Reading and writing happen inside one change. If two threads read the same number, one
        // increment would vanish and the sum would stay below 2 x 50 = 100.
        return t.WriteInteger(kKey, "AppsServed", *t.ReadInteger(kKey, "AppsServed") + 1);
      });
    }
  };
  std::thread a(countUp);
  std::thread b(countUp);
  a.join();
  b.join();
  RegistryTree tree;
  ASSERT_TRUE(store_.Load(&tree));
  EXPECT_EQ(tree.ReadInteger(kKey, "AppsServed"), 100);
}

TEST(RegistryStoreFolder, TheEnvironmentChoosesTheFolder) {
  const char* names[] = {"QOR2_REGISTRY_DIR", "XDG_CONFIG_HOME", "HOME"};
  std::string saved[3];
  // Remembers whether a variable was set at all, since an empty value and an unset one must be
  // restored differently.
  bool had[3];
  for (int i = 0; i < 3; ++i) {
    const char* value = std::getenv(names[i]);
    had[i] = value != nullptr;
    saved[i] = had[i] ? value : "";
  }
  // The variables are set from the weakest to the strongest: HOME gets .config/qor2-registry
  // appended, XDG_CONFIG_HOME gets qor2-registry, and QOR2_REGISTRY_DIR is taken as it stands.
  setenv("HOME", "/home/u", 1);
  unsetenv("XDG_CONFIG_HOME");
  unsetenv("QOR2_REGISTRY_DIR");
  EXPECT_EQ(RegistryStore::DefaultFolder(), "/home/u/.config/qor2-registry");
  setenv("XDG_CONFIG_HOME", "/cfg", 1);
  EXPECT_EQ(RegistryStore::DefaultFolder(), "/cfg/qor2-registry");
  setenv("QOR2_REGISTRY_DIR", "/reg", 1);
  EXPECT_EQ(RegistryStore::DefaultFolder(), "/reg");
  // The environment belongs to the whole process, so later tests would otherwise see these
  // folders.
  for (int i = 0; i < 3; ++i) {
    had[i] ? setenv(names[i], saved[i].c_str(), 1) : unsetenv(names[i]);
  }
}

}  // namespace
}  // namespace uninstaller
