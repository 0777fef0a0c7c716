// The removal run end to end on a temporary tree built from a written log: exactly the logged
// things go, and what stays is listed under its header; and whatever a crafted log names outside
// the installation, nothing there is touched.
#include "uninstaller/engine/uninstall_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "os/file_system.h"
#include "os/locked_file.h"
#include "os/ticks.h"
#include "tests/support/temp_dir.h"
#include "tools/und_log_writer.h"

namespace uninstaller {
namespace {

namespace fs = std::filesystem;

// Carries out whole removals on real files and a registry store below a temporary folder. A test
// describes a log, with Installed creating files and returning their entries; Log writes it to
// bytes, parses them and sets the installation folder; Run does the removal and returns the
// failure list. The outcome is compared as exact lists where it matters: the failure lines and the
// paths left by Tree, beside the keys left in the registry. This observer keeps the order of
// phases and objects but just the latest progress numbers, where -1 means that none was reported.
class RecordingObserver : public RunObserver {
 public:
  void ShowPhase(const std::string& text) override { phases.push_back(text); }
  void ShowProgress(const std::string& object, int64_t done, int64_t total) override {
    objects.push_back(object);
    lastDone = done;
    lastTotal = total;
  }
  std::vector<std::string> phases;
  std::vector<std::string> objects;
  int64_t lastDone = -1;
  int64_t lastTotal = -1;
};

// A home folder with the installation "games/Prod" in it and the desktop's applications folder.
class UninstallRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = dir_.Path("home");
    install_ = dir_.Path("home/games/Prod");
    applications_ = dir_.Path("home/.local/share/applications");
    // Stands beside the installation, one folder up, where an escaping path or a climb too far
    // would reach it.
    dir_.Write("home/games/sentinel", "keep me");
    fs::create_directories(install_);
    fs::create_directories(applications_);
  }

  // A file of the installation and its log entry with its present date (or another one).
  tools::UndLogFile Installed(const std::string& relative, const std::string& bytes,
                              bool sameDate = true) {
    dir_.Write("home/games/Prod/" + relative, bytes);
    // Read after the write, since the date must be that of the file on disk: the run keeps a file
    // whose date differs from the logged one. The altered date differs in a single bit.
    int32_t date = static_cast<int32_t>(*os::DosFileAge(install_ + "/" + relative));
    // The entry holds the last part of the path alone: DATA/mapa é.map is logged as mapa é.map,
    // and its folder comes from the folder entry it is placed in.
    return {fs::path(relative).filename().string(), static_cast<int32_t>(bytes.size()),
            sameDate ? date : date ^ 0x00200000};  // another year
  }

  UninstallLog Log(const tools::UndLogContent& content) {
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(tools::BuildUndLog(content, &bytes, &error)) << error;
    std::optional<UninstallLog> log = ParseUninstallLog(bytes, &error);
    EXPECT_TRUE(log.has_value()) << error;
    // Parsing leaves this empty and no log file is read here, so the folder is set by hand.
    log->record.installFolder = install_;
    return *log;
  }

  FailureList Run(const UninstallLog& log) {
    UninstallPlaces places;
    // Bounds the climb through parent folders: even with 255 levels logged the run ends at this
    // folder.
    places.homeFolder = home_;
    // Shortcuts are removed below these roots; a path elsewhere is listed as a failure.
    places.shortcutRoots = {applications_, install_};
    FailureList failures;
    UninstallRun(log, registry_, places, observer_).Run(&failures);
    return failures;
  }

  std::vector<std::string> Lines(const FailureList& failures) {
    std::vector<std::string> lines;
    for (const FailureLine& line : failures.lines()) {
      lines.push_back(line.text);
    }
    return lines;
  }

  // Every path below the temporary folder, relative to it.
  std::set<std::string> Tree() {
    std::set<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(dir_.path())) {
      paths.insert(fs::relative(entry.path(), dir_.path()).string());
    }
    return paths;
  }

  void CreateKeys(std::initializer_list<const char*> keys) {
    ASSERT_TRUE(registry_.Change([&](RegistryTree& tree) {
      for (const char* key : keys) {
        if (!tree.CreateKey(key)) {
          return false;
        }
      }
      return true;
    }));
  }

  bool KeyExists(const char* key) {
    RegistryTree tree;
    return registry_.Load(&tree) && tree.KeyExists(key);
  }

  // Ahead of registry_, whose initializer needs its path.
  testing_support::TempDir dir_;
  RegistryStore registry_{dir_.Path("registry")};
  RecordingObserver observer_;
  std::string home_;
  std::string install_;
  std::string applications_;
};

TEST_F(UninstallRunTest, RemovesExactlyWhatTheLogNamesAndListsWhatStays) {
  tools::UndLogContent content;
  content.productName = "Prod";
  // One level is the installation folder itself, so home/games is not tried.
  content.hostFolderLevels = 1;
  content.folders = {{"", 0, {}}, {"DATA\\", 0, {}}, {"SAVES\\", 0, {}}};
  // Four outcomes: a file with the logged date is removed, one with another date is kept and
  // listed, a read-only one is removed, and a missing one is no failure.
  content.folders[0].files = {Installed("prod.exe", "program"),
                              Installed("leia-me.txt", "changed by the user", false),
                              Installed("readonly.dat", "ro"),
                              {"missing.dat", 100, 0, 0}};
  content.folders[1].files = {Installed("DATA/mapa é.map", "map")};
  content.folders[2].files = {Installed("SAVES/jogo.sav", "save")};
  // Not in the log, so it stays and keeps SAVES, and with it the installation folder, from being
  // removed.
  dir_.Write("home/games/Prod/SAVES/meu.sav", "the user's own");
  fs::permissions(install_ + "/readonly.dat", fs::perms::owner_write, fs::perm_options::remove);
  // 135 in all. The kept and the missing file count as well, since the run must end with done
  // equal to the total.
  content.totalBytes = 7 + 19 + 2 + 100 + 3 + 4;

  std::string base = applications_ + "/Velquist";
  dir_.Write("home/.local/share/applications/Velquist/Prod/Jogar.desktop", "[Desktop Entry]");
  dir_.Write("home/.local/share/applications/Velquist/Leia.desktop", "[Desktop Entry]");
  content.shortcutBaseFolder = base;
  // One level covers Velquist, with the emptied Prod folder in it, and leaves the applications
  // folder.
  content.shortcutFolderLevels = 1;
  content.shortcuts = {base + "/Prod/Jogar.desktop", base + "/Leia.desktop",
                       base + "/Gone.desktop"};
  // The log stores paths with backslashes, so the separators are turned once the paths are built.
  for (char& c : content.shortcutBaseFolder) {
    c = c == '/' ? '\\' : c;
  }
  for (std::string& shortcut : content.shortcuts) {
    for (char& c : shortcut) {
      c = c == '/' ? '\\' : c;
    }
  }

  CreateKeys({"HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Prod",
              "HKEY_LOCAL_MACHINE\\Software\\Velquist\\Prod\\Settings",
              "HKEY_LOCAL_MACHINE\\Software\\Velquist\\Other",
              "HKEY_CURRENT_USER\\Software\\Velquist\\Cfg\\Child"});
  content.uninstallKeyName = "Prod";
  // The number is how many keys to remove on the way up: Settings, Prod, then Velquist, which
  // stays because Other is in it. The prefix picks the root, [2] for HKEY_LOCAL_MACHINE and [1]
  // for HKEY_CURRENT_USER. The second spec has a backslash at both ends, and the run drops them.
  content.keys = {{3, "[2]Software\\Velquist\\Prod\\Settings"},
                  {1, "[1]\\Software\\Velquist\\Cfg\\"}};

  FailureList failures = Run(Log(content));

  // Folders are tried after the files, and subfolders before the installation folder. DATA is
  // absent because it was emptied and removed.
  EXPECT_EQ(Lines(failures), (std::vector<std::string>{
                                 "Arquivos que não puderam ser apagados:",
                                 "    " + install_ + "/leia-me.txt",
                                 "Pastas que não puderam ser apagadas:",
                                 "    " + install_ + "/SAVES",
                                 "    " + install_,
                             }));
  const std::vector<FailureLine>& lines = failures.lines();
  ASSERT_TRUE(lines[1].object.has_value());
  EXPECT_EQ(lines[1].object->kind, kFailFile);
  EXPECT_EQ(lines[1].object->path, install_ + "/leia-me.txt");
  ASSERT_TRUE(lines[3].object.has_value());
  EXPECT_EQ(lines[3].object->kind, kFailFolder);
  EXPECT_FALSE(lines[0].object.has_value());

  // Comparing the whole tree shows both a thing left behind and a thing wrongly removed.
  EXPECT_EQ(Tree(),
            (std::set<std::string>{"home", "home/games", "home/games/sentinel", "home/games/Prod",
                                   "home/games/Prod/leia-me.txt", "home/games/Prod/SAVES",
                                   "home/games/Prod/SAVES/meu.sav", "home/.local",
                                   "home/.local/share", "home/.local/share/applications",
                                   "registry", "registry/registry.ini", "registry/registry.lock"}));

  EXPECT_FALSE(KeyExists(
      "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Prod"));
  EXPECT_FALSE(KeyExists("HKEY_LOCAL_MACHINE\\Software\\Velquist\\Prod"));
  EXPECT_TRUE(KeyExists("HKEY_LOCAL_MACHINE\\Software\\Velquist\\Other"))
      << "the climb stops at a key with subkeys, unlisted";
  EXPECT_TRUE(KeyExists("HKEY_CURRENT_USER\\Software\\Velquist\\Cfg\\Child"));

  EXPECT_EQ(observer_.phases,
            (std::vector<std::string>{kPhaseFiles, kPhaseFolders, kPhaseHostFolders,
                                      kPhaseShortcuts, kPhaseShortcutFolders, kPhaseRegistry}));
  EXPECT_EQ(observer_.lastDone, content.totalBytes);
  EXPECT_EQ(observer_.lastTotal, content.totalBytes);
  EXPECT_EQ(observer_.objects.back(), "HKEY_CURRENT_USER\\Software\\Velquist\\Cfg");
}

TEST_F(UninstallRunTest, NothingFailedLeavesAnEmptyListAndHostLevelZeroKeepsTheFolder) {
  tools::UndLogContent content;
  // With zero levels the installation folder is not tried, so it stays though empty and is no
  // failure.
  content.hostFolderLevels = 0;
  content.folders = {{"", 0, {Installed("a.txt", "a")}}};
  FailureList failures = Run(Log(content));
  EXPECT_TRUE(failures.empty());
  EXPECT_TRUE(fs::is_directory(install_));
  EXPECT_FALSE(fs::exists(install_ + "/a.txt"));
}

TEST_F(UninstallRunTest, WithoutShortcutsTheBaseFolderFailuresGoUnderTheShortcutHeader) {
  dir_.Write("home/.local/share/applications/Velquist/user.desktop", "the user's own");
  tools::UndLogContent content;
  content.hostFolderLevels = 0;
  content.shortcutFolderLevels = 1;
  content.shortcutBaseFolder = applications_ + "/Velquist";
  FailureList failures = Run(Log(content));
  // When the log does name shortcuts, a base folder that stays is listed under the separate header
  // for shortcut folders.
  EXPECT_EQ(Lines(failures), (std::vector<std::string>{"Atalhos que não puderam ser apagados:",
                                                       "    " + applications_ + "/Velquist"}));
}

TEST_F(UninstallRunTest, ABusyRegistryIsWaitedForOnceAndEveryKeyLeftIsListed) {
  CreateKeys({"HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Prod",
              "HKEY_LOCAL_MACHINE\\Software\\Velquist\\Prod\\Settings",
              "HKEY_CURRENT_USER\\Software\\Velquist\\Cfg"});
  tools::UndLogContent content;
  content.hostFolderLevels = 0;
  content.folders = {{"", 0, {Installed("a.txt", "a")}}};
  content.uninstallKeyName = "Prod";
  content.keys = {{3, "[2]Software\\Velquist\\Prod\\Settings"}, {2, "[1]Software\\Velquist\\Cfg"}};
  // Waiting moves this clock instead of taking real time, so the length of the wait can be
  // measured exactly.
  os::ScopedVirtualClock clock;
  os::FileLock otherProgram;
  // Taken after CreateKeys, which has to change the registry itself, and held until the test ends.
  ASSERT_EQ(otherProgram.Lock(dir_.Path("registry/registry.lock"), 0), os::LockResult::Taken);
  UninstallPlaces places;
  places.homeFolder = home_;
  UninstallLog log = Log(content);
  // Named here, unlike in the Run helper, because registryBusy is asked after the run.
  UninstallRun run(log, registry_, places, observer_);
  FailureList failures;
  run.Run(&failures);

  EXPECT_TRUE(run.registryBusy());
  // Three keys are due; once the first wait runs out, the others are listed without another.
  EXPECT_EQ(clock.clock().NowMs(), RegistryStore::kLockWaitMs) << "one wait, not one a key";
  EXPECT_FALSE(fs::exists(install_ + "/a.txt"));
  EXPECT_EQ(
      Lines(failures),
      (std::vector<std::string>{
          "Registros que não puderam ser eliminados:",
          " HKEY_LOCAL_MACHINE\\\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Prod",
          " HKEY_LOCAL_MACHINE\\Software\\Velquist\\Prod\\Settings",
          " HKEY_CURRENT_USER\\Software\\Velquist\\Cfg",
      }));
  // Reads the registry while the lock is still held, so loading does not depend on it.
  EXPECT_TRUE(KeyExists("HKEY_LOCAL_MACHINE\\Software\\Velquist\\Prod\\Settings"));
}

TEST_F(UninstallRunTest, AFileNameThatIsNoSingleNameIsListedAndTheRestIsRemoved) {
  std::string sentinel = dir_.Path("home/games/sentinel");
  // The sentinel's true date, so the date check would let the removal through and the name alone
  // must stop it.
  int32_t sentinelDate = static_cast<int32_t>(*os::DosFileAge(sentinel));
  tools::UndLogContent content;
  content.hostFolderLevels = 0;
  content.folders = {{"", 0, {}}, {"DATA\\", 0, {}}};
  content.folders[0].files = {Installed("prod.exe", "program"),
                              {"..\\sentinel", 7, sentinelDate},
                              Installed("DATA/other.dat", "logged under another folder"),
                              Installed("leia-me.txt", "read me")};
  // Turns a single name into a path of two parts. The file exists under DATA, yet it is kept, and
  // so DATA cannot be removed.
  content.folders[0].files[2].name = "DATA\\other.dat";
  content.folders[1].files = {{"C:\\Windows\\win.ini", 1, sentinelDate},
                              Installed("DATA/mapa.map", "map"),
                              {"\\etc\\passwd", 1, sentinelDate}};

  FailureList failures = Run(Log(content));

  EXPECT_EQ(Lines(failures), (std::vector<std::string>{
                                 "Arquivos que não puderam ser apagados:",
                                 "    " + install_ + "/..\\sentinel",
                                 "    " + install_ + "/DATA\\other.dat",
                                 "    " + install_ + "/DATA/C:\\Windows\\win.ini",
                                 "    " + install_ + "/DATA/\\etc\\passwd",
                                 "Pastas que não puderam ser apagadas:",
                                 "    " + install_ + "/DATA",
                             }));
  for (size_t i = 1; i <= 4; ++i) {
    EXPECT_FALSE(failures.lines()[i].object.has_value()) << "a refused name is never retried";
  }
  EXPECT_EQ(dir_.Read("home/games/sentinel"), "keep me");
  // No registry folder appears, as the log names no keys and nothing was written to the store.
  EXPECT_EQ(Tree(), (std::set<std::string>{"home", "home/games", "home/games/sentinel",
                                           "home/games/Prod", "home/games/Prod/DATA",
                                           "home/games/Prod/DATA/other.dat", "home/.local",
                                           "home/.local/share", "home/.local/share/applications"}));
}

TEST_F(UninstallRunTest, ACraftedLogTouchesNothingOutsideTheInstallation) {
  std::string sentinel = dir_.Path("home/games/sentinel");
  int32_t sentinelDate = static_cast<int32_t>(*os::DosFileAge(sentinel));
  fs::create_symlink(sentinel, install_ + "/link.dat");
  // Asked for the link's path, so the entry passes the date check and the link goes, while its
  // target stays.
  int32_t linkDate = static_cast<int32_t>(*os::DosFileAge(install_ + "/link.dat"));
  // A file logged as sentinel under DATA would lead through this link to the real sentinel.
  fs::create_directory_symlink(dir_.path() / "home/games", install_ + "/DATA");
  std::string games = dir_.Path("home/games");
  std::string gamesInLog = games;
  for (char& c : gamesInLog) {
    c = c == '/' ? '\\' : c;
  }
  tools::UndLogContent content;
  // Far more levels than there are folders: the climb lists the installation folder, games and
  // home, and ends there.
  content.hostFolderLevels = 255;
  content.shortcutFolderLevels = 255;
  content.shortcutBaseFolder = gamesInLog;  // not below any allowed root
  content.shortcuts = {gamesInLog + "\\sentinel"};
  // Ways to reach beyond the installation: a link and .. as file names, then a parent folder, an
  // absolute folder, a drive and a linked folder. The sentinel entries carry its true date, so the
  // date cannot be what stops them.
  content.folders = {{"", 0, {{"link.dat", 0, linkDate}, {"..", 0, sentinelDate}}},
                     {"..\\", 0, {{"sentinel", 0, sentinelDate}}},
                     {gamesInLog + "\\", 0, {{"sentinel", 0, sentinelDate}}},
                     {"C:\\Windows\\", 0, {{"sentinel", 0, sentinelDate}}},
                     {"DATA\\", 0, {{"sentinel", 0, sentinelDate}}}};
  CreateKeys({"HKEY_LOCAL_MACHINE\\Software\\Velquist\\Prod"});
  // 255 levels climb from Prod through Velquist to Software, which is empty by then but is kept
  // and listed. Root 9 is not accepted and [2] names no key, so both are listed as logged.
  content.keys = {{255, "[2]Software\\Velquist\\Prod"}, {1, "[9]Software\\Velquist"}, {1, "[2]"}};

  FailureList failures = Run(Log(content));

  EXPECT_EQ(dir_.Read("home/games/sentinel"), "keep me");
  EXPECT_TRUE(fs::is_symlink(install_ + "/DATA"));
  // symlink_status looks at the link itself, where exists on the path would follow it to the
  // sentinel.
  EXPECT_FALSE(fs::exists(fs::symlink_status(install_ + "/link.dat"))) << "only the link goes";
  EXPECT_TRUE(KeyExists("HKEY_LOCAL_MACHINE\\Software"));
  EXPECT_FALSE(KeyExists("HKEY_LOCAL_MACHINE\\Software\\Velquist"));
  // Folders are tried in the reverse of the logged order, so inner ones go before outer ones: DATA
  // first, the installation folder last. The lines for games and home after it come from the
  // climb.
  EXPECT_EQ(Lines(failures), (std::vector<std::string>{
                                 "Arquivos que não puderam ser apagados:",
                                 "    " + install_ + "/..",
                                 "    ../sentinel",
                                 "    " + games + "/sentinel",
                                 "    C:/Windows/sentinel",
                                 "    " + install_ + "/DATA/sentinel",
                                 "Pastas que não puderam ser apagadas:",
                                 "    " + install_ + "/DATA",
                                 "    C:/Windows/",
                                 "    " + games + "/",
                                 "    ../",
                                 "    " + install_,
                                 "    " + games,
                                 "    " + home_,
                                 "Atalhos que não puderam ser apagados:",
                                 "    " + games + "/sentinel",
                                 "Pastas de atalhos que não puderam ser apagadas:",
                                 "    " + games,
                                 "Registros que não puderam ser eliminados:",
                                 " HKEY_LOCAL_MACHINE\\Software",
                                 " [9]Software\\Velquist",
                                 " [2]",
                             }));
  for (const FailureLine& line : failures.lines()) {
    // The installation folder and games may keep an object for a retry; home, like the other
    // lines, must have none.
    EXPECT_FALSE(line.object.has_value() && line.text != "    " + install_ &&
                 line.text != "    " + games)
        << "a refused item can never be retried: " << line.text;
  }
}

}  // namespace
}  // namespace uninstaller
