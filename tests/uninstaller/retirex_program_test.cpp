// The program's flow, headless with scripted answers: what each answer and each kind of log
// leads to, with the messages shown in order and the exit status.
#include "uninstaller/program/retirex_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "os/file_system.h"
#include "os/headless_backend.h"
#include "os/locked_file.h"
#include "os/ticks.h"
#include "tests/support/temp_dir.h"
#include "tools/und_log_writer.h"

namespace uninstaller {
namespace {

namespace fs = std::filesystem;
using os::MessageAnswer;

// Calls RunRetirex inside the test process, with the outside world replaced through RetirexSetup
// and the headless backend. SetUp creates an installation and its description in content_, but
// each test writes the log itself, so it can alter the content first. Run queues the answers and
// starts the program; Captions then gives the message boxes in order. The summary of what stayed
// is no message box: it shows up only as one more answer used. Tests therefore combine the
// captions with the number of answers left.
class RetirexProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto backend = std::make_unique<os::HeadlessBackend>(os::kPixelFormat565);
    // The backend is handed over on the next line, so this pointer is for scripting and reading
    // it, not for owning it.
    backend_ = backend.get();
    os::SetBackend(std::move(backend));
    dir_.Write("install/prod.exe", "program");
    dir_.Write("install/DATA/mapa.map", "map");
    dir_.Write("retirex", "the uninstaller's file");
    log_ = dir_.Path("install/prod.und");
    content_.productName = "Produto Ação";
    content_.hostFolderLevels = 1;
    content_.folders = {{"", 0, {Entry("prod.exe")}}, {"DATA\\", 0, {Entry("DATA/mapa.map")}}};
  }

  // Destroys nothing through backend_, which must not be used after this.
  void TearDown() override { os::SetBackend(nullptr); }

  // Takes size and DOS date from the real file, which must exist, so that the log agrees with what
  // is on disk.
  tools::UndLogFile Entry(const std::string& relative) {
    std::string path = dir_.Path("install/" + relative);
    return {fs::path(relative).filename().string(), static_cast<int32_t>(fs::file_size(path)),
            static_cast<int32_t>(*os::DosFileAge(path))};
  }

  // Turns the present content_ into the log file. Changes made to content_ afterwards have no
  // effect until it is called again.
  void WriteLog() {
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(tools::BuildUndLog(content_, &bytes, &error)) << error;
    dir_.Write("install/prod.und", bytes);
  }

  // Keeps the run inside the temporary folder: program file, registry, home and shortcut folders
  // all lie below it. The callbacks capture the fixture, so the setup must not outlive the test.
  RetirexSetup TestSetup() {
    RetirexSetup setup;
    setup.programPath = dir_.Path("retirex");
    setup.registryFolder = dir_.Path("registry");
    // Notes which file the program asks to remove and leaves it on disk. The answer false reports
    // that it was not removed.
    setup.removeProgram = [this](const std::string& path) {
      removed_.push_back(path);
      return false;
    };
    setup.places = [this](const std::string& installFolder) {
      UninstallPlaces places;
      places.homeFolder = dir_.Path("");
      // Shortcuts are looked for in the installation alone, so the run does not reach the desktop
      // or menus of whoever runs the tests.
      places.shortcutRoots = {installFolder};
      return places;
    };
    return setup;
  }

  // The answers have to be queued before the start, because the program runs to its end within
  // this call.
  int Run(std::vector<std::string> arguments, std::vector<MessageAnswer> answers) {
    backend_->SetScriptedAnswers(std::move(answers));
    return RunRetirex(arguments, TestSetup());
  }

  // Joins caption and text, so that one comparison checks content, order and number of the boxes.
  std::vector<std::string> Captions() const {
    std::vector<std::string> captions;
    for (const auto& message : backend_->messages()) {
      captions.push_back(message.caption + ": " + message.text);
    }
    return captions;
  }

  testing_support::TempDir dir_;
  os::HeadlessBackend* backend_ = nullptr;
  std::string log_;
  tools::UndLogContent content_;
  std::vector<std::string> removed_;
};

TEST_F(RetirexProgramTest, NoKeepsEverythingAndTheLog) {
  WriteLog();
  // Declining is a normal end, hence status 0.
  EXPECT_EQ(Run({"/f:" + log_}, {MessageAnswer::No}), 0);
  EXPECT_EQ(Captions(),
            std::vector<std::string>{
                "Continuar?: Você está prestes a retirexalar \"Produto Ação\".\nContinuar?"});
  EXPECT_TRUE(fs::exists(log_));
  EXPECT_TRUE(fs::exists(dir_.path() / "install/prod.exe"));
  EXPECT_TRUE(fs::exists(dir_.path() / "install/DATA/mapa.map"));
}

TEST_F(RetirexProgramTest, YesDeletesTheLogFirstThenEverythingAndReportsTheEnd) {
  // The log names itself with another date: were it still there during the run, it would be
  // listed as a file that could not be removed, and the summary would take an answer.
  content_.folders[0].files.push_back({"prod.und", 10, 12345, 0});
  WriteLog();
  // Takes the write permission from the log itself. On POSIX systems deleting depends on the
  // folder's permission, so a read-only log must still go.
  fs::permissions(log_, fs::perms::owner_write, fs::perm_options::remove);
  EXPECT_EQ(Run({"/f:" + log_}, {MessageAnswer::Yes, MessageAnswer::Ok}), 0);
  EXPECT_EQ(Captions(),
            (std::vector<std::string>{
                "Continuar?: Você está prestes a retirexalar \"Produto Ação\".\nContinuar?",
                "Término: Processo terminado."}));
  EXPECT_FALSE(fs::exists(dir_.path() / "install")) << "files, folders and the host folder";
  EXPECT_EQ(backend_->title(), "Ravurovideved Velquist");
  // Two answers for two boxes: had a summary appeared, the list would have run out before the end
  // message.
  EXPECT_EQ(backend_->scriptedAnswersLeft(), 0u);
}

TEST_F(RetirexProgramTest, WhatStaysIsSummarisedAndAnAnswerClosesTheSummary) {
  WriteLog();
  // Not named in the log, so it stays, and so does the DATA folder that holds it.
  dir_.Write("install/DATA/meu.txt", "the user's own");
  // One answer each for the confirmation, the summary and the end message.
  EXPECT_EQ(Run({"/f:" + log_}, {MessageAnswer::Yes, MessageAnswer::Ok, MessageAnswer::Ok}), 0);
  EXPECT_EQ(backend_->scriptedAnswersLeft(), 0u) << "the summary took the second answer";
  EXPECT_EQ(Captions().back(), "Término: Processo terminado.");
  EXPECT_TRUE(fs::exists(dir_.path() / "install/DATA/meu.txt"));
  EXPECT_FALSE(fs::exists(dir_.path() / "install/prod.exe"));
}

TEST_F(RetirexProgramTest, ParametersAndLogsThatEndTheProgramAtOnce) {
  WriteLog();
  // The length is given because the text starts with a NUL byte, at which a plain C string would
  // already end.
  dir_.Write("damaged.und", std::string("\x00\x05Pro", 5));
  // The link leads to a valid log, so a refusal has to come from the link and not from the
  // content.
  fs::create_symlink(log_, dir_.path() / "link.und");
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  // No argument, /f: without a path and a path without /f: all count as a missing parameter. A
  // missing file gets its own message, different from one that exists but cannot be used.
  const std::vector<Case> cases = {
      {{}, "Problemas: Não há parâmetro de retirexalação (arquivo /f:?.und)"},
      {{"/f:"}, "Problemas: Não há parâmetro de retirexalação (arquivo /f:?.und)"},
      {{log_}, "Problemas: Não há parâmetro de retirexalação (arquivo /f:?.und)"},
      {{"/f:" + dir_.Path("missing.und")},
       "Problemas: O arquivo \"" + dir_.Path("missing.und") + "\"\nparece não existir."},
      {{"/f:" + dir_.Path("damaged.und")},
       "Problemas: O arquivo \"" + dir_.Path("damaged.und") + "\"\napresentou problemas."},
      {{"/f:" + dir_.Path("link.und")},
       "Problemas: O arquivo \"" + dir_.Path("link.und") + "\"\napresentou problemas."},
  };
  for (const Case& c : cases) {
    // A new backend for each case starts with an empty record, so Captions holds that case's
    // message alone. backend_ has to follow, as the old backend is replaced.
    auto backend = std::make_unique<os::HeadlessBackend>(os::kPixelFormat565);
    backend_ = backend.get();
    os::SetBackend(std::move(backend));
    // Even these failures end with status 0; the message is what tells them apart.
    EXPECT_EQ(Run(c.arguments, {MessageAnswer::Ok}), 0) << c.message;
    EXPECT_EQ(Captions(), std::vector<std::string>{c.message});
  }
  // The log behind the link and the product it describes are untouched.
  EXPECT_TRUE(fs::exists(log_));
  EXPECT_TRUE(fs::exists(dir_.path() / "install/prod.exe"));
}

TEST_F(RetirexProgramTest, ARelativeLogPathIsTakenFromTheCurrentFolder) {
  WriteLog();
  // Makes the relative name resolve inside the installation, the folder the run is about to clear.
  testing_support::ScopedCurrentDir inInstall(dir_.path() / "install");
  EXPECT_EQ(Run({"/f:prod.und"}, {MessageAnswer::Yes, MessageAnswer::Ok}), 0);
  EXPECT_FALSE(fs::exists(dir_.path() / "install/prod.exe"));
}

TEST_F(RetirexProgramTest, TheLastProductServedReleasesTheUninstaller) {
  WriteLog();
  RegistryStore store(dir_.Path("registry"));
  ASSERT_TRUE(store.Change([&](RegistryTree& tree) {
    std::string key = SharedUninstallerKey("1.0.0.3");
    // The registered path is this setup's program file and the count is 1, so finishing this
    // product leaves none to serve.
    return tree.CreateKey(key) && tree.WriteString(key, "AppPath", dir_.Path("retirex")) &&
           tree.WriteInteger(key, "AppsServed", 1);
  }));
  EXPECT_EQ(Run({"/f:" + log_}, {MessageAnswer::Yes, MessageAnswer::Ok}), 0);
  // The program passes on the resolved path, which can differ from dir_.Path if the temporary
  // folder is reached through a link. The list also shows that removal was asked for once.
  EXPECT_EQ(removed_, std::vector<std::string>{fs::canonical(dir_.path() / "retirex").string()});
  RegistryTree tree;
  ASSERT_TRUE(store.Load(&tree));
  EXPECT_FALSE(tree.KeyExists(kSharedUninstallerKey));
}

TEST_F(RetirexProgramTest, ABusyRegistryIsReportedItsKeysListedAndTheRunEnds) {
  content_.uninstallKeyName = "Prod";
  // The number in brackets is the index of the root: 2 is HKEY_LOCAL_MACHINE, which matches the
  // key created below.
  content_.keys = {{1, "[2]Software\\Velquist\\Prod"}};
  WriteLog();
  RegistryStore store(dir_.Path("registry"));
  ASSERT_TRUE(store.Change([](RegistryTree& tree) {
    return tree.CreateKey(std::string(kUninstallKeys) + "\\Prod") &&
           tree.CreateKey("HKEY_LOCAL_MACHINE\\Software\\Velquist\\Prod");
  }));
  // The program waits for the lock before giving up; under the virtual clock that costs no real
  // time.
  os::ScopedVirtualClock clock;
  os::FileLock otherProgram;
  // The lock is held until the test ends, so every change the program attempts finds the registry
  // busy.
  ASSERT_EQ(otherProgram.Lock(dir_.Path("registry/registry.lock"), 0), os::LockResult::Taken);
  EXPECT_EQ(Run({"/f:" + log_},
                {MessageAnswer::Yes, MessageAnswer::Ok, MessageAnswer::Ok, MessageAnswer::Ok}),
            0);
  EXPECT_EQ(Captions(),
            (std::vector<std::string>{
                "Continuar?: Você está prestes a retirexalar \"Produto Ação\".\nContinuar?",
                "Problemas: O arquivo \"" + dir_.Path("registry/registry.ini") +
                    "\" está sendo usado exclusivamente por outro programa.",
                "Término: Processo terminado."}));
  EXPECT_EQ(backend_->scriptedAnswersLeft(), 0u) << "the summary listing the keys took an answer";
  EXPECT_FALSE(fs::exists(dir_.path() / "install")) << "the files went before the registry";
  RegistryTree tree;
  // Reading works although the other lock is still held, so a busy registry blocks changes but not
  // this Load.
  ASSERT_TRUE(store.Load(&tree));
  EXPECT_TRUE(tree.KeyExists("HKEY_LOCAL_MACHINE\\Software\\Velquist\\Prod"));
}

}  // namespace
}  // namespace uninstaller
