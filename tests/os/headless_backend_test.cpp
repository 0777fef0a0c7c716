// Message boxes of the headless backend: recorded with their preselected button, and answered from
// a preset or, in order, from a script that ends the run when it runs out.
#include "os/headless_backend.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace os {
namespace {

using A = MessageAnswer;

TEST(ParseMessageAnswers, ReadsTheFourWordsAndRefusesOthers) {
  struct Case {
    const char* text;
    bool ok;
    std::vector<A> answers;
  };
  // Case and the spaces around a word do not matter. Text without words is a valid empty script,
  // but an empty place between commas or after the last one is refused, and then the good words
  // before it are dropped as well.
  const Case cases[] = {
      {"yes,ok,ok", true, {A::Yes, A::Ok, A::Ok}},
      {" No , CANCEL", true, {A::No, A::Cancel}},
      {"", true, {}},
      {"  ", true, {}},
      {"yes,,ok", false, {}},
      {"yes,maybe", false, {}},
      {"yes,", false, {}},
  };
  for (const Case& c : cases) {
    // The list starts out filled, so the test also shows that old answers are cleared on success
    // and on refusal.
    std::vector<A> answers{A::Ok};
    EXPECT_EQ(ParseMessageAnswers(c.text, &answers), c.ok) << c.text;
    EXPECT_EQ(answers, c.answers) << c.text;
  }
}

TEST(FitAnswerToButtons, AffirmativeWordsPressTheFirstButton) {
  struct Case {
    A given;
    MessageButtons buttons;
    A expected;
  };
  // Yes and Ok stand for the first button, No and Cancel for the last. A box with a single button
  // has the same first and last, so No on an Ok box comes out as Ok.
  const Case cases[] = {
      {A::No, MessageButtons::Ok, A::Ok},           {A::Yes, MessageButtons::YesNo, A::Yes},
      {A::Ok, MessageButtons::YesNo, A::Yes},       {A::Cancel, MessageButtons::YesNo, A::No},
      {A::No, MessageButtons::OkCancel, A::Cancel}, {A::Yes, MessageButtons::OkCancel, A::Ok},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitAnswerToButtons(c.given, c.buttons), c.expected);
  }
}

TEST(MessageBoxButtonsOf, WordsAnswersAndTheKeysThatPressThem) {
  // Four different words in the order Ok, Cancel, Yes, No. The Ok and Yes words differ, so a
  // mix-up between the two affirmative buttons would show.
  const MessageButtonWords words{"Ja", "Abbrechen", "Jawohl", "Nein"};
  struct Case {
    MessageButtons buttons;
    MessageDefault defaultButton;
    std::vector<std::string> texts;
    std::vector<A> answers;
    size_t enter;
  };
  // Asking for the second button of an Ok box falls back to the only one there is, index 0.
  const Case cases[] = {
      {MessageButtons::Ok, MessageDefault::Second, {"Ja"}, {A::Ok}, 0},
      {MessageButtons::OkCancel, MessageDefault::First, {"Ja", "Abbrechen"}, {A::Ok, A::Cancel}, 0},
      {MessageButtons::YesNo, MessageDefault::First, {"Jawohl", "Nein"}, {A::Yes, A::No}, 0},
      {MessageButtons::YesNo, MessageDefault::Second, {"Jawohl", "Nein"}, {A::Yes, A::No}, 1},
  };
  for (const Case& c : cases) {
    std::vector<MessageBoxButton> shown = MessageBoxButtonsOf(c.buttons, c.defaultButton, words);
    ASSERT_EQ(shown.size(), c.texts.size());
    for (size_t i = 0; i < shown.size(); ++i) {
      EXPECT_EQ(shown[i].text, c.texts[i]);
      EXPECT_EQ(shown[i].answer, c.answers[i]);
      EXPECT_EQ(shown[i].enterPresses, i == c.enter) << i;
      // With one button this is also the Enter button, so both keys press it. With two, Escape
      // gives the negative answer even when Enter presses the first.
      EXPECT_EQ(shown[i].escapePresses, i + 1 == shown.size()) << "Escape presses the last button";
    }
    // The answer taken without a user has to agree with the button that Enter would press in a
    // shown box.
    EXPECT_EQ(PreselectedAnswer(c.buttons, c.defaultButton), c.answers[c.enter]);
  }
  EXPECT_EQ(MessageBoxButtonsOf(MessageButtons::YesNo, MessageDefault::First, {})[1].text, "No")
      << "the game's own words are English";
}

TEST(HeadlessMessages, WithoutAScriptOrAPresetTheyTakeThePreselectedButton) {
  HeadlessBackend backend(kPixelFormat565);
  EXPECT_EQ(backend.ShowMessageBox("Q", "Go?", MessageIcon::Question, MessageButtons::YesNo,
                                   MessageDefault::Second),
            A::No);
  // Leaving out the last argument preselects the first button, so this answer is Yes where the
  // call above gave No.
  EXPECT_EQ(backend.ShowMessageBox("Q", "Go?", MessageIcon::Question, MessageButtons::YesNo),
            A::Yes);
  EXPECT_EQ(backend.ShowMessageBox("Q", "Go?", MessageIcon::Question, MessageButtons::OkCancel),
            A::Ok);
}

TEST(HeadlessMessages, RecordTheBoxAndAnswerFromThePresetWithoutAScript) {
  HeadlessBackend backend(kPixelFormat565);
  // The preset applies to each box in turn and is fitted to its buttons: No stays No on the Yes/No
  // box but becomes Ok on the box that has only Ok. It also wins over the preselected button.
  backend.SetMessageAnswer(A::No);
  EXPECT_EQ(backend.ShowMessageBox("Q", "Go?", MessageIcon::Question, MessageButtons::YesNo,
                                   MessageDefault::Second),
            A::No);
  EXPECT_EQ(backend.ShowMessageBox("I", "Done", MessageIcon::Information, MessageButtons::Ok),
            A::Ok);
  ASSERT_EQ(backend.messages().size(), 2u);
  EXPECT_EQ(backend.messages()[0].caption, "Q");
  EXPECT_EQ(backend.messages()[0].text, "Go?");
  EXPECT_EQ(backend.messages()[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(backend.messages()[0].defaultButton, MessageDefault::Second);
  EXPECT_EQ(backend.messages()[1].defaultButton, MessageDefault::First);
  // Even an empty wait callback tells the backend that a test will act for the user.
  // ScriptedAnswer then returns false, whereas without a callback or a script it ends the process,
  // as the death test below shows.
  backend.OnWait([] {});
  A answer;
  EXPECT_FALSE(backend.ScriptedAnswer(&answer)) << "without a script the test plays the user";
}

TEST(HeadlessMessages, AreAlsoWrittenToStderr) {
  HeadlessBackend backend(kPixelFormat565);
  ::testing::internal::CaptureStderr();
  backend.ShowMessageBox("Error", "\nQOR2.INI not found. \n\n", MessageIcon::Error,
                         MessageButtons::Ok);
  backend.ShowMessageBox("Error", "Two\nlines", MessageIcon::Error, MessageButtons::Ok);
  // Blank space and line breaks around the text are trimmed, those inside it are kept, and each
  // message ends with exactly one line break.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Error: QOR2.INI not found.\nError: Two\nlines\n");
}

TEST(HeadlessMessages, BoxesAndWaitingWindowsTakeTheScriptInOrder) {
  HeadlessBackend backend(kPixelFormat565);
  // Message boxes and waiting windows draw on one queue. The box takes No, the window takes Ok,
  // and the last Yes is fitted to the Ok box and comes out as Ok.
  backend.SetScriptedAnswers({A::No, A::Ok, A::Yes});
  EXPECT_EQ(backend.ShowMessageBox("Q", "Go?", MessageIcon::Question, MessageButtons::YesNo),
            A::No);
  A answer;
  ASSERT_TRUE(backend.ScriptedAnswer(&answer));
  EXPECT_EQ(answer, A::Ok);
  EXPECT_EQ(backend.ShowMessageBox("I", "Done", MessageIcon::Information, MessageButtons::Ok),
            A::Ok);
  EXPECT_EQ(backend.scriptedAnswersLeft(), 0u);
}

TEST(HeadlessMessagesDeathTest, ARunOutOfAnswersEndsInsteadOfWaiting) {
  // In this style the child process runs the test program afresh up to the death statement,
  // instead of going on from a plain fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The first box uses up the only answer. The second finds none, so the process exits with its
  // own status and names the caption of the box that was left waiting.
  EXPECT_EXIT(
      {
        HeadlessBackend backend(kPixelFormat565);
        backend.SetScriptedAnswers({A::Yes});
        backend.ShowMessageBox("Q", "Go?", MessageIcon::Question, MessageButtons::YesNo);
        backend.ShowMessageBox("Termino", "Done", MessageIcon::Information, MessageButtons::Ok);
      },
      ::testing::ExitedWithCode(kNoScriptedAnswerStatus),
      "no scripted answer is left for the message \"Termino\"");
  // An empty script is still a script: the very first request already finds it used up.
  EXPECT_EXIT(
      {
        HeadlessBackend backend(kPixelFormat565);
        backend.SetScriptedAnswers({});
        A answer;
        backend.ScriptedAnswer(&answer);
      },
      ::testing::ExitedWithCode(kNoScriptedAnswerStatus), "a waiting window");
  EXPECT_EXIT(
      {
        HeadlessBackend backend(kPixelFormat565);
        A answer;
        backend.ScriptedAnswer(&answer);
      },
      ::testing::ExitedWithCode(kNoScriptedAnswerStatus), "a waiting window")
      << "with neither a script nor a test to answer, waiting would never end";
}

TEST(HeadlessMessagesDeathTest, TheScriptComesFromTheEnvironment) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("QOR2_MESSAGE_ANSWERS", "no,ok", 1);
        HeadlessBackend backend;
        bool asScripted = backend.ShowMessageBox("Q", "Go?", MessageIcon::Question,
                                                 MessageButtons::YesNo) == A::No &&
                          backend.scriptedAnswersLeft() == 1;
        std::exit(asScripted ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  // An unknown word ends the process during construction already, before any box is shown, and the
  // message repeats the whole value.
  EXPECT_EXIT(
      {
        setenv("QOR2_MESSAGE_ANSWERS", "yes,perhaps", 1);
        HeadlessBackend backend;
      },
      ::testing::ExitedWithCode(kNoScriptedAnswerStatus), "QOR2_MESSAGE_ANSWERS=yes,perhaps");
}

}  // namespace
}  // namespace os
