// The retirex program run as a script runs it: headless, with its answers in
// QOR2_MESSAGE_ANSWERS, from a copy registered as the last product's uninstaller.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "os/file_system.h"
#include "os/headless_backend.h"
#include "tests/support/temp_dir.h"
#include "tools/und_log_writer.h"
#include "uninstaller/registry/shared_registration.h"

namespace uninstaller {
namespace {

namespace fs = std::filesystem;

// Runs the built program as a separate process against a temporary home and registry folder. SetUp
// lays out an installation, writes a log that describes it, copies the program into bin and
// registers that copy as serving one product. Run then passes folders, backend and answers through
// the environment and gives back the exit status. The tests judge the run by that status, by the
// files left on disk and by the registry read afterwards. A file named sentinel lies beside the
// installation and has to survive.
class RetirexMainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("home/games/Prod/prod.exe", "program");
    dir_.Write("home/games/Prod/DATA/mapa.map", "map");
    dir_.Write("home/games/sentinel", "keep me");
    fs::create_directories(dir_.path() / "bin");
    // The run deletes its own program file, so it works on a copy and the built program stays
    // usable for the next test.
    fs::copy_file(RETIREX_PROGRAM, dir_.path() / "bin/retirex");
    content_.productName = "Produto";
    content_.hostFolderLevels = 1;
    // Entry reads size and date from the disk, so the files have to be written before this line,
    // and the log after it.
    content_.folders = {{"", 0, {Entry("prod.exe")}}, {"DATA\\", 0, {Entry("DATA/mapa.map")}}};
    WriteLog();
    RegistryStore store(dir_.Path("registry"));
    ASSERT_TRUE(store.Change([&](RegistryTree& tree) {
      // With one product served, this uninstallation is the last, which makes the program remove
      // itself too. The run-once key exists from the start, so that a pending removal has a place
      // to be noted.
      std::string key = SharedUninstallerKey("1.0.0.3");
      return tree.CreateKey(key) && tree.CreateKey(std::string(kRunOnceKey)) &&
             tree.WriteString(key, "AppPath", dir_.Path("bin/retirex")) &&
             tree.WriteInteger(key, "AppsServed", 1);
    }));
  }

  // Describes a file as the log does: bare name, size and DOS date. The file must exist, since
  // both are read from it and the date is used unchecked.
  tools::UndLogFile Entry(const std::string& relative) {
    std::string path = dir_.Path("home/games/Prod/" + relative);
    return {fs::path(relative).filename().string(), static_cast<int32_t>(fs::file_size(path)),
            static_cast<int32_t>(*os::DosFileAge(path))};
  }

  // Has to be called again after any change to content_, because the program sees just the file.
  void WriteLog() {
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(tools::BuildUndLog(content_, &bytes, &error)) << error;
    dir_.Write("home/games/Prod/prod.und", bytes);
  }

  // The program's exit status (the shell's wait status holds it above the low byte).
  int Run(const std::string& answers) {
    // The assignments in front of the command hold for this one process and leave the test's own
    // environment alone. The quotes keep spaces in a path from splitting it.
    std::string command = "HOME='" + dir_.Path("home") + "' QOR2_REGISTRY_DIR='" +
                          dir_.Path("registry") +
                          "' QOR2_BACKEND=headless QOR2_MESSAGE_ANSWERS=" + answers + " '" +
                          dir_.Path("bin/retirex") +
                          "' '/f:" + dir_.Path("home/games/Prod/prod.und") + "' 2>/dev/null";
    int status = std::system(command.c_str());
    // For example, an exit status of 3 arrives as 768, and 768 >> 8 is 3.
    return (status >> 8) & 0xFF;
  }

  testing_support::TempDir dir_;
  tools::UndLogContent content_;
};

TEST_F(RetirexMainTest, AScriptedRunRemovesTheInstallationAndTheLastCopyOfItself) {
  EXPECT_EQ(Run("yes,ok,ok"), 0);
  EXPECT_FALSE(fs::exists(dir_.path() / "home/games/Prod"));
  // Removal ends at the installation's own folder; the one above it stays.
  EXPECT_TRUE(fs::exists(dir_.path() / "home/games"));
  EXPECT_FALSE(fs::exists(dir_.path() / "bin/retirex")) << "no product is left for it to serve";
  RegistryTree tree;
  ASSERT_TRUE(RegistryStore(dir_.Path("registry")).Load(&tree));
  // The key above the version key must be gone as well, not just the version that was registered.
  EXPECT_FALSE(tree.KeyExists(kSharedUninstallerKey));
  EXPECT_TRUE(tree.EnumValues(kRunOnceKey).empty()) << "the pending removal is done";
}

TEST_F(RetirexMainTest, AScriptThatRunsOutWhileTheSummaryWaitsEndsTheRun) {
  // A file the log does not know cannot be removed, so the run has something to summarise. The
  // single answer is spent on the confirmation and none is left for the summary.
  dir_.Write("home/games/Prod/DATA/meu.txt", "the user's own");
  EXPECT_EQ(Run("yes"), os::kNoScriptedAnswerStatus);
  EXPECT_TRUE(fs::exists(dir_.path() / "home/games/Prod/DATA/meu.txt"));
  // The product's files are already gone when the answers run out: the run stops after the
  // removal, not before it.
  EXPECT_FALSE(fs::exists(dir_.path() / "home/games/Prod/prod.exe"));
}

TEST_F(RetirexMainTest, ALoggedNameLeadingOutOfTheInstallationIsListedAndTheRestRemoved) {
  std::string sentinel = dir_.Path("home/games/sentinel");
  // Size 7 and date match the real sentinel, so neither can be the reason it is spared; what is
  // left is the path leading out.
  content_.folders[0].files.push_back(
      {"..\\sentinel", 7, static_cast<int32_t>(*os::DosFileAge(sentinel))});
  // SetUp wrote the log without this entry.
  WriteLog();
  EXPECT_EQ(Run("yes,ok,ok"), 0) << "the confirmation, the summary and the end";
  EXPECT_FALSE(fs::exists(dir_.path() / "home/games/Prod/prod.exe"));
  EXPECT_FALSE(fs::exists(dir_.path() / "home/games/Prod"))
      << "and the emptied installation folder";
  EXPECT_EQ(dir_.Read("home/games/sentinel"), "keep me");
}

}  // namespace
}  // namespace uninstaller
