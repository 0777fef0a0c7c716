// The shared registration: the count of products served, the removal of the registration at 0,
// the RunOnce note of the pending self-removal, and the exact match of the program's path.
#include "uninstaller/registry/shared_registration.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_dir.h"
#include "uninstaller/registry/file_version.h"

namespace uninstaller {
namespace {

namespace fs = std::filesystem;

// Drives the release of the shared uninstaller through a registry store that lives in a temporary
// folder. Register writes the registration; ReleaseSharedUninstaller compares its AppPath with the
// program's path and lowers AppsServed, and at zero the key goes, a note is made and the remover
// supplied by the test is called. The tests then load the registry afresh and look at removed_ and
// the disk, so they judge what was really stored. The version here equals the one
// GetOwnFileVersion reports.
constexpr const char* kVersion = "1.0.0.3";

class SharedRegistrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("bin/retirex", "program");
    dir_.Write("other/retirex", "another copy");
    program_ = dir_.Path("bin/retirex");
  }

  void Register(const std::string& appPath, int32_t served) {
    // A failed step makes the callback return false, which fails the assertion; ASSERT then leaves
    // this helper, not the calling test.
    ASSERT_TRUE(store_.Change([&](RegistryTree& t) {
      std::string key = SharedUninstallerKey(kVersion);
      return t.CreateKey(key) && t.CreateKey(std::string(kRunOnceKey)) &&
             t.WriteString(key, "AppPath", appPath) && t.WriteInteger(key, "AppsServed", served);
    }));
  }

  RegistryTree Registry() {
    RegistryTree tree;
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(store_.Load(&tree));
    return tree;
  }

  // Records the removal asked for; removes the file only when `really` is set.
  RemoveProgramFile Remover(bool really) {
    return [this, really](const std::string& path) {
      removed_.push_back(path);
      // With really unset the short circuit leaves the file on disk and reports failure, the
      // condition that keeps the RunOnce note.
      return really && fs::remove(path);
    };
  }

  // Must stay ahead of store_, whose initializer calls dir_.Path; members are built in the order
  // of their declaration.
  testing_support::TempDir dir_;
  RegistryStore store_{dir_.Path("registry")};
  std::string program_;
  std::vector<std::string> removed_;
};

TEST_F(SharedRegistrationTest, ACountOfTwoBecomesOneAndTheProgramStays) {
  Register(program_, 2);
  ReleaseSharedUninstaller(store_, program_, kVersion, Remover(true));
  EXPECT_EQ(Registry().ReadInteger(SharedUninstallerKey(kVersion), "AppsServed"), 1);
  EXPECT_TRUE(removed_.empty());
  EXPECT_TRUE(fs::exists(program_));
}

TEST_F(SharedRegistrationTest, AtZeroTheRegistrationGoesAndThePendingRemovalIsNoted) {
  Register(program_, 1);
  ReleaseSharedUninstaller(store_, program_, kVersion, Remover(false));
  RegistryTree tree = Registry();
  EXPECT_FALSE(tree.KeyExists(SharedUninstallerKey(kVersion)));
  EXPECT_FALSE(tree.KeyExists(kSharedUninstallerKey)) << "no other version is left in it";
  EXPECT_TRUE(tree.KeyExists("HKEY_LOCAL_MACHINE\\Software\\Velquist"));
  // The remover gets the resolved path, so the expectation is resolved too and holds even where
  // the temporary folder lies behind a link.
  EXPECT_EQ(removed_, std::vector<std::string>{fs::canonical(program_).string()});
  EXPECT_EQ(tree.ReadString(kRunOnceKey, "Delete"), fs::canonical(program_).string())
      << "the removal failed, so its note stays: the path alone, no command";
}

TEST_F(SharedRegistrationTest, OnceTheProgramFileIsGoneTheNoteIsTakenBack) {
  Register(program_, 1);
  ReleaseSharedUninstaller(store_, program_, kVersion, Remover(true));
  EXPECT_FALSE(fs::exists(program_));
  EXPECT_FALSE(Registry().ValueExists(kRunOnceKey, "Delete"));
}

TEST_F(SharedRegistrationTest, TheNoteTakesTheFirstFreeDeleteName) {
  struct Case {
    std::vector<const char*> taken;
    const char* free;
  };
  const Case cases[] = {
      {{"Delete"}, "Delete0"},
      {{"Delete", "Delete0"}, "Delete1"},
      {{"Delete0"}, "Delete"},
  };
  for (const Case& c : cases) {
    // Without a fresh store the third case would still find Delete taken by the first two.
    fs::remove_all(store_.folder());
    Register(program_, 1);
    ASSERT_TRUE(store_.Change([&](RegistryTree& t) {
      for (const char* name : c.taken) {
        if (!t.WriteString(kRunOnceKey, name, "taken")) {
          return false;
        }
      }
      return true;
    }));
    ReleaseSharedUninstaller(store_, program_, kVersion, Remover(false));
    RegistryTree tree = Registry();
    EXPECT_EQ(tree.ReadString(kRunOnceKey, c.free), fs::canonical(program_).string()) << c.free;
    for (const char* name : c.taken) {
      EXPECT_EQ(tree.ReadString(kRunOnceKey, name), "taken") << name;
    }
  }
}

TEST_F(SharedRegistrationTest, TheParentStaysWhileAnotherVersionIsRegistered) {
  Register(program_, 1);
  // The other version has a key without values: its presence alone keeps the parent.
  ASSERT_TRUE(
      store_.Change([](RegistryTree& t) { return t.CreateKey(SharedUninstallerKey("2.0.0.0")); }));
  ReleaseSharedUninstaller(store_, program_, kVersion, Remover(false));
  EXPECT_FALSE(Registry().KeyExists(SharedUninstallerKey(kVersion)));
  EXPECT_TRUE(Registry().KeyExists(SharedUninstallerKey("2.0.0.0")));
}

TEST_F(SharedRegistrationTest, AnotherCopyOrAPathOfAnotherCaseLeavesTheCountAlone) {
  dir_.Write("bin/RETIREX", "a file that differs in case only");
  for (std::string appPath :
       {dir_.Path("other/retirex"), dir_.Path("bin/RETIREX"), dir_.Path("bin/missing")}) {
    Register(appPath, 1);
    // From a count of 1 a wrong match would reach 0 and really delete the program, so both checks
    // would show it.
    ReleaseSharedUninstaller(store_, program_, kVersion, Remover(true));
    EXPECT_EQ(Registry().ReadInteger(SharedUninstallerKey(kVersion), "AppsServed"), 1) << appPath;
  }
  EXPECT_TRUE(removed_.empty());
}

TEST_F(SharedRegistrationTest, APathThroughALinkIsTheSameProgram) {
  fs::create_symlink(dir_.path() / "bin", dir_.path() / "link");
  // link/retirex resolves to bin/retirex, so the paths match and 2 becomes 1.
  Register(dir_.Path("link/retirex"), 2);
  ReleaseSharedUninstaller(store_, program_, kVersion, Remover(false));
  EXPECT_EQ(Registry().ReadInteger(SharedUninstallerKey(kVersion), "AppsServed"), 1);
}

TEST_F(SharedRegistrationTest, NothingHappensWithoutARegistration) {
  ReleaseSharedUninstaller(store_, program_, kVersion, Remover(true));
  EXPECT_TRUE(removed_.empty());
  // -1 stands for no registration, apart from 0, the count at which the registration is removed.
  EXPECT_EQ(DecrementAppsServed(store_, kVersion), -1);
  EXPECT_FALSE(DeleteSharedUninstallerKey(store_, kVersion));
}

TEST(FormatFileVersion, FourGroupsOfFourHexDigitsInDecimal) {
  // Both 32-bit halves give their high 16 bits first: 65536 is 0x00010000, hence 1.0, and 3 gives
  // 0.3.
  EXPECT_EQ(FormatFileVersion(65536, 3), "1.0.0.3");
  EXPECT_EQ(FormatFileVersion(0xFFFF0001, 0x000A0010), "65535.1.10.16");
  EXPECT_EQ(FormatFileVersion(0, 0), "0.0.0.0");
  FileVersion own = GetOwnFileVersion();
  EXPECT_EQ(FormatFileVersion(own.most, own.least), "1.0.0.3");
}

}  // namespace
}  // namespace uninstaller
