// The game's handlers of the text reader's reports: a warning reaches the player in a message box
// and reading goes on; a fatal error ends the program with status 10, the background thread
// stopped first.
#include "game/text_report_handlers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/text_report.h"
#include "core/text_structure.h"
#include "game/background_thread.h"
#include "os/headless_backend.h"

namespace game {
namespace {

core::RefString ReadString(const char* text, const char* key) {
  core::TextFileReader reader;
  reader.OpenMemory(text, std::char_traits<char>::length(text));
  core::SmartPointer root = reader.GetRoot();
  // The root is cast without a check, so the text passed in must parse to a TextStructure, as key
  // = value lines do.
  return static_cast<core::TextStructure*>(root.Get())->GetString(key);
}

class TextReportHandlersTest : public ::testing::Test {
 protected:
  TextReportHandlersTest() {
    auto headless = std::make_unique<os::HeadlessBackend>();
    // The raw pointer is taken before the move, since SetBackend takes over ownership; the tests
    // may use it until the destructor sets the backend to null.
    backend = headless.get();
    os::SetBackend(std::move(headless));
    InstallTextReportHandlers();
  }
  ~TextReportHandlersTest() override {
    // The handlers go first, so that no report can arrive once the backend is gone.
    core::SetTextFatalHandler(nullptr);
    core::SetTextWarningHandler(nullptr);
    os::SetBackend(nullptr);
  }
  os::HeadlessBackend* backend;
};

TEST_F(TextReportHandlersTest, AWarningIsShownInAMessageBoxAndReadingGoesOn) {
  // The missing quote is noticed at the end of the first line: the opening quote is column 15, the
  // ten characters of the text fill 16 to 25, and the report names column 26.
  const core::RefString text = ReadString("description = \"Open ended\nsize = 3\n", "description");
  EXPECT_STREQ(text.Text(), "Open ended");
  ASSERT_EQ(backend->messages().size(), 1u);
  const std::string& shown = backend->messages()[0].text;
  EXPECT_NE(shown.find("Error in line 1, column 26:"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Expecting an end quote"), std::string::npos) << shown;
  EXPECT_EQ(backend->messages()[0].icon, os::MessageIcon::Error);
}

using TextReportHandlersDeathTest = TextReportHandlersTest;

TEST_F(TextReportHandlersDeathTest, AFatalErrorEndsTheProgramWithStatus10) {
  // This style runs the test program afresh for the child instead of going on from a bare fork,
  // which suits a statement that starts a thread.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        ASSERT_TRUE(StartBackgroundThread());
        ReadString("size = ?\n", "size");
      },
      ::testing::ExitedWithCode(10), "");
}

}  // namespace
}  // namespace game
