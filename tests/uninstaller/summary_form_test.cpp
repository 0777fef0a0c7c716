// The summary window: the list as the failure list gives it, "&Apagar" only with a selection,
// deletion of files and folder trees with a question before each entry, and lines that turn
// blank only when their path is really gone.
#include "uninstaller/forms/summary_form.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "os/headless_backend.h"
#include "os/process.h"
#include "tests/support/temp_dir.h"
#include "uninstaller/ui/desktop.h"
#include "uninstaller/ui/font.h"
#include "uninstaller/ui/virtual_keys.h"

namespace uninstaller {
namespace {

namespace fs = std::filesystem;
using os::MessageAnswer;

// Sets up a failure list of six lines over real files, and a headless screen that answers
// questions from a script. The lines have fixed places the tests rely on: headers at 0, 2 and 4,
// the file at 1, the folder at 3 and the registry key at 5. A test selects lines in the summary's
// box, triggers the deletion and compares the disk, the recorded questions and the list. The
// summary works on failures_ itself, so a successful deletion shows there as well as in the box.
// The backend is global to the process, so TearDown has to clear it.
class SummaryFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto backend = std::make_unique<os::HeadlessBackend>(os::kPixelFormat565);
    // Taken before the move, since the backend is handed over to os there; it must not be used
    // after TearDown.
    backend_ = backend.get();
    os::SetBackend(std::move(backend));
    backend_->SetScriptedAnswers({});
    dir_.Write("install/leia-me.txt", "user's notes");
    dir_.Write("install/SAVES/a.sav", "a");
    dir_.Write("install/SAVES/b.sav", "b");
    dir_.Write("install/SAVES/old/c.sav", "c");
    // Lies outside install, as the target of a link that a folder deletion must not follow.
    dir_.Write("elsewhere/sentinel/kept.txt", "keep me");
    failures_.AddHeader(FailureSection::Files);
    failures_.AddItem(dir_.Path("install/leia-me.txt"), kFailFile);
    failures_.AddHeader(FailureSection::Folders);
    failures_.AddItem(dir_.Path("install/SAVES"), kFailFolder);
    failures_.AddHeader(FailureSection::Registry);
    failures_.AddRegistryItem("HKEY_LOCAL_MACHINE\\Software\\Velquist");
  }

  void TearDown() override { os::SetBackend(nullptr); }

  void Select(TfmSumary& summary, std::initializer_list<int> lines) {
    for (int line : lines) {
      summary.DBox().SetSelected(line, true);
    }
  }

  std::vector<std::string> Questions() const {
    std::vector<std::string> texts;
    for (const auto& message : backend_->messages()) {
      texts.push_back(message.text);
    }
    return texts;
  }

  testing_support::TempDir dir_;
  os::HeadlessBackend* backend_ = nullptr;
  FailureList failures_;
};

TEST_F(SummaryFormTest, TheListShowsTheFailureLinesAndIsSizedToScroll) {
  // Each name is three characters longer than the one before, up to 87, which makes the last line
  // the widest, and 36 lines are enough to overflow the scroll box.
  for (int i = 0; i < 30; ++i) {
    failures_.AddItem(dir_.Path("install/" + std::string(static_cast<size_t>(i) * 3, 'x')), kFailFile);
  }
  TfmSumary summary(failures_);
  ui::TDrawBox& box = summary.DBox();
  ASSERT_EQ(box.count(), static_cast<int>(failures_.lines().size()));
  EXPECT_EQ(box.ItemText(0), "Arquivos que não puderam ser apagados:");
  EXPECT_EQ(box.ItemText(5), " HKEY_LOCAL_MACHINE\\Software\\Velquist");
  EXPECT_EQ(box.bounds().height, ui::kFontHeight * box.count());
  EXPECT_EQ(box.bounds().width, ui::TextWidth(failures_.lines().back().text) + 50);
  EXPECT_LT(summary.scrollBox().ClientArea().height, box.bounds().height) << "the box scrolls";
  EXPECT_EQ(box.itemHeight(), 13);
  EXPECT_TRUE(box.multiSelect);
}

TEST_F(SummaryFormTest, ApagarIsEnabledOnlyWithASelection) {
  TfmSumary summary(failures_);
  summary.PopupMenuPopup();
  EXPECT_FALSE(summary.miApagar().enabled);
  // A header is enough: the menu item follows the selection, not whether the selected lines can be
  // deleted. Its state is worked out in PopupMenuPopup, so that has to run again after a change.
  Select(summary, {0});
  summary.PopupMenuPopup();
  EXPECT_TRUE(summary.miApagar().enabled);
}

TEST_F(SummaryFormTest, HeadersAndRegistryLinesDeleteNothing) {
  TfmSumary summary(failures_);
  Select(summary, {0, 2, 4, 5});
  summary.miApagarClick();
  EXPECT_TRUE(Questions().empty());
  EXPECT_EQ(summary.DBox().ItemText(5), " HKEY_LOCAL_MACHINE\\Software\\Velquist");
  EXPECT_EQ(failures_.lines()[0].text, "Arquivos que não puderam ser apagados:");
}

TEST_F(SummaryFormTest, AFileDeletedMeanwhileTurnsItsLineBlank) {
  fs::remove(dir_.path() / "install/leia-me.txt");
  TfmSumary summary(failures_);
  Select(summary, {1});
  // The file is already gone, and a missing file counts as deleted, so the line is cleared.
  summary.miApagarClick();
  EXPECT_EQ(summary.DBox().ItemText(1), "");
  EXPECT_FALSE(failures_.lines()[1].object.has_value());
  EXPECT_EQ(summary.DBox().count(), 6) << "the line stays, blank";
}

TEST_F(SummaryFormTest, TheDeleteKeyDeletesTheSelectedFile) {
  fs::permissions(dir_.path() / "install/leia-me.txt", fs::perms::owner_write, fs::perm_options::remove);
  TfmSumary summary(failures_);
  int key = ui::kVkDelete;
  summary.DBoxKeyUp(&key);
  EXPECT_TRUE(fs::exists(dir_.path() / "install/leia-me.txt")) << "nothing selected";
  Select(summary, {1});
  summary.DBoxKeyUp(&key);
  EXPECT_FALSE(fs::exists(dir_.path() / "install/leia-me.txt"));
  EXPECT_EQ(summary.DBox().ItemText(1), "");
}

TEST_F(SummaryFormTest, AFolderTreeAsksBeforeEachEntryAndKeepsWhatTheUserKeeps) {
  std::string saves = dir_.Path("install/SAVES");
  // The answers are used in the order of the questions: Yes for a.sav, No for b.sav, Yes for the
  // folder old and Yes for c.sav in it. Files come before subfolders, a subfolder is asked about
  // before its contents, and SAVES itself is not asked about.
  backend_->SetScriptedAnswers({MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::Yes, MessageAnswer::Yes});
  TfmSumary summary(failures_);
  Select(summary, {3});
  summary.miApagarClick();
  EXPECT_EQ(Questions(), (std::vector<std::string>{
                             "Apagar o arquivo \"" + saves + "/a.sav\"?",
                             "Apagar o arquivo \"" + saves + "/b.sav\"?",
                             "Apagar a pasta \"" + saves + "/old\"?",
                             "Apagar o arquivo \"" + saves + "/old/c.sav\"?",
                         }));
  EXPECT_FALSE(fs::exists(saves + "/a.sav"));
  EXPECT_TRUE(fs::exists(saves + "/b.sav")) << "answered No";
  EXPECT_FALSE(fs::exists(saves + "/old"));
  EXPECT_TRUE(fs::exists(saves)) << "a kept file keeps its folder";
  EXPECT_EQ(summary.DBox().ItemText(3), "    " + saves) << "and the folder's line";
  EXPECT_TRUE(failures_.lines()[3].object.has_value());

  EXPECT_EQ(summary.DBox().SelCount(), 0) << "the list is filled again";
  // One answer is enough now: b.sav is the single file left, and the emptied SAVES goes without a
  // question.
  backend_->SetScriptedAnswers({MessageAnswer::Yes});
  Select(summary, {3});
  summary.miApagarClick();
  EXPECT_FALSE(fs::exists(saves));
  EXPECT_EQ(summary.DBox().ItemText(3), "");
}

TEST_F(SummaryFormTest, ALinkedFolderInsideIsRemovedAsALinkAndNeverEntered) {
  std::string saves = dir_.Path("install/SAVES");
  fs::create_directory_symlink(dir_.path() / "elsewhere/sentinel", saves + "/link");
  // Five questions: a.sav, b.sav, link, the folder old and old/c.sav.
  backend_->SetScriptedAnswers(std::vector<MessageAnswer>(5, MessageAnswer::Yes));
  EXPECT_TRUE(TfmSumary::DeleteFolderTree(saves));
  EXPECT_EQ(dir_.Read("elsewhere/sentinel/kept.txt"), "keep me");
  EXPECT_EQ(Questions().at(2), "Apagar o arquivo \"" + saves + "/link\"?") << "offered as a file";
  EXPECT_FALSE(fs::exists(saves));
}

TEST_F(SummaryFormTest, AFolderTreeIsEnteredNoDeeperThanItsLimit) {
  std::string deepest = dir_.Path("deep");
  // Two levels more than the limit, so the descent has to stop before it reaches the bottom.
  for (int level = 0; level < TfmSumary::kMaxFolderDepth + 2; ++level) {
    deepest += "/d";
  }
  fs::create_directories(deepest);
  backend_->SetScriptedAnswers(std::vector<MessageAnswer>(100, MessageAnswer::Yes));
  EXPECT_FALSE(TfmSumary::DeleteFolderTree(dir_.Path("deep")));
  // The top folder is entered without a question, so the questions are one fewer than the levels.
  EXPECT_EQ(backend_->messages().size(), static_cast<size_t>(TfmSumary::kMaxFolderDepth - 1));
  EXPECT_TRUE(fs::exists(deepest));
}

TEST_F(SummaryFormTest, AMissingFolderCountsAsDeletedAndAFileInItsPlaceDoesNot) {
  // What counts is that the path is absent afterwards, so a missing one succeeds, while an entry
  // of the wrong kind is left in place and reported as a failure.
  EXPECT_TRUE(TfmSumary::DeleteFolderTree(dir_.Path("nowhere")));
  EXPECT_FALSE(TfmSumary::DeleteFolderTree(dir_.Path("install/leia-me.txt")));
  EXPECT_TRUE(fs::exists(dir_.path() / "install/leia-me.txt"));
  EXPECT_TRUE(TfmSumary::DeleteFileEntry(dir_.Path("nowhere.txt")));
  EXPECT_FALSE(TfmSumary::DeleteFileEntry(dir_.Path("install/SAVES")));
}

TEST_F(SummaryFormTest, TheWindowAsItShows) {
  ui::Desktop desktop(*backend_);
  ASSERT_TRUE(desktop.Open("Ravurovideved Velquist"));
  TfmSumary summary(failures_);
  Select(summary, {3});
  desktop.Show(summary);
  // For a person to look at, beside the test program: the summary with its accented texts and a
  // selected line.
  std::string program = os::ModuleFileName();
  backend_->WritePpm(program.substr(0, program.find_last_of('/')) + "/uninstaller_summary.ppm");
  ui::Point origin = summary.ScreenOrigin();
  // With rows 13 pixels high, row 3 starts 3 * 13 = 39 pixels below the first, and 6 more lands in
  // its middle. The point is 405 across and 69 down from the window's origin.
  ui::Point selectedRow = origin + ui::Point{3 + 2 + 400, 22 + 2 + 3 * 13 + 6};
  EXPECT_EQ(backend_->Pixel(selectedRow.x, selectedRow.y), 0x0010) << "the selection shows";
  EXPECT_EQ(backend_->Pixel(origin.x + 10, origin.y + 10), 0x0010) << "the caption bar";
  EXPECT_EQ(summary.modalResult(), 0);
  // summary is destroyed before desktop, being declared later, so it is taken off the desktop
  // first.
  desktop.Hide(summary);
}

}  // namespace
}  // namespace uninstaller
