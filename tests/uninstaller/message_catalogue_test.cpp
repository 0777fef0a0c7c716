// The numbered messages: their texts with the argument inserted as text, their buttons and the
// preselected answer, and the answer numbers the callers compare with.
#include "uninstaller/environment/message_catalogue.h"

#include <gtest/gtest.h>

#include <memory>

#include "os/headless_backend.h"

namespace uninstaller {
namespace {

// Pins the numbered messages at two levels. NumberedMessage builds a box (caption, text, buttons,
// icon, preselected button) from a number and an argument and needs no backend, while
// ShowNumberedMessage puts such a box through the installed os backend and turns the answer into a
// number. The two ShowNumberedMessage tests therefore install a headless backend and read back
// what it recorded. That backend is global state, so both tests put null back at their end. The
// mapping from an index to a registry root name is checked last.
TEST(NumberedMessage, TheConfirmationQuotesTheProductAndPreselectsNo) {
  NumberedMessageBox box = NumberedMessage(kMessageConfirmUninstall, "Prod");
  EXPECT_EQ(box.caption, "Continuar?");
  EXPECT_EQ(box.text, "Você está prestes a retirexalar \"Prod\".\nContinuar?");
  EXPECT_EQ(box.buttons, os::MessageButtons::YesNo);
  EXPECT_EQ(box.icon, os::MessageIcon::Question);
  // In a Yes/No box the second button is No, so a hasty Enter keeps the product.
  EXPECT_EQ(box.defaultButton, os::MessageDefault::Second);
}

TEST(NumberedMessage, TextsOfTheMessagesTheUninstallerShows) {
  struct Case {
    int number;
    const char* caption;
    const char* text;
    os::MessageButtons buttons;
    os::MessageIcon icon;
  };
  const Case cases[] = {
      {0, "Problemas", "Não há parâmetro de retirexalação (arquivo /f:?.und)",
       os::MessageButtons::Ok, os::MessageIcon::Error},
      {3, "Problemas", "O arquivo \"/a/b.und\"\nparece não existir.", os::MessageButtons::Ok,
       os::MessageIcon::Error},
      {6, "Problemas", "O arquivo \"/a/b.und\"\napresentou problemas.", os::MessageButtons::Ok,
       os::MessageIcon::Error},
      {41, "Término", "Processo terminado.", os::MessageButtons::Ok, os::MessageIcon::Information},
      {42, "Atenção", "Apagar a pasta \"/a/b.und\"?", os::MessageButtons::YesNo,
       os::MessageIcon::Warning},
      {43, "Atenção", "Apagar o arquivo \"/a/b.und\"?", os::MessageButtons::YesNo,
       os::MessageIcon::Warning},
      {5, "Atenção", "A pasta \"/a/b.und\"já existe.\nContinuar?", os::MessageButtons::YesNo,
       os::MessageIcon::Warning},
      {38, "Falha",
       "Não foi possível definir um temporário coerente para copiar o programa de "
       "retirexalação.\nClique OK para indicar um a seguir.",
       os::MessageButtons::OkCancel, os::MessageIcon::Error},
  };
  for (const Case& c : cases) {
    // Every case gets the same argument: 3, 5, 6, 42 and 43 quote it, while 0, 38 and 41 have no
    // place for it and must come out unchanged.
    NumberedMessageBox box = NumberedMessage(c.number, "/a/b.und");
    EXPECT_EQ(box.caption, c.caption) << c.number;
    EXPECT_EQ(box.text, c.text) << c.number;
    EXPECT_EQ(box.buttons, c.buttons) << c.number;
    EXPECT_EQ(box.icon, c.icon) << c.number;
    // Unlike the uninstall confirmation, these preselect the first button, which is Yes even for
    // the delete questions 42 and 43.
    EXPECT_EQ(box.defaultButton, os::MessageDefault::First) << c.number;
  }
}

// A file name may hold percent signs or braces. Passed through a formatter, the %s and %n here
// would consume arguments that do not exist, so the text has to come out character for character.
TEST(NumberedMessage, TheArgumentIsNeverReadAsAFormat) {
  EXPECT_EQ(NumberedMessage(3, "%s%n%d {arg}").text,
            "O arquivo \"%s%n%d {arg}\"\nparece não existir.");
}

TEST(NumberedMessage, AnUnknownNumberIsAnEmptyBoxWithOk) {
  // Besides a negative and a far too large number, 1 and 8 are gaps between used numbers and 44
  // follows 43, the highest one used here. The box still has an Ok button, so it could be closed.
  for (int number : {-1, 1, 8, 44, 1000}) {
    NumberedMessageBox box = NumberedMessage(number, "x");
    EXPECT_EQ(box.caption, "") << number;
    EXPECT_EQ(box.text, "") << number;
    EXPECT_EQ(box.buttons, os::MessageButtons::Ok) << number;
  }
}

TEST(ShowNumberedMessage, AnswersWithTheOldButtonNumbers) {
  auto owned = std::make_unique<os::HeadlessBackend>(os::kPixelFormat565);
  // The reference is taken before the move, because afterwards owned can no longer be
  // dereferenced. It is good until another backend is set.
  os::HeadlessBackend& backend = *owned;
  os::SetBackend(std::move(owned));
  // One answer is used up per box, in this order, so the four calls below must stay in step with
  // the list.
  backend.SetScriptedAnswers({os::MessageAnswer::Yes, os::MessageAnswer::No, os::MessageAnswer::Ok,
                              os::MessageAnswer::Cancel});
  EXPECT_EQ(ShowNumberedMessage(kMessageConfirmUninstall, "Prod"), kAnswerYes);
  EXPECT_EQ(ShowNumberedMessage(kMessageDeleteFile, "f"), kAnswerNo);
  EXPECT_EQ(ShowNumberedMessage(kMessageFinished), kAnswerOk);
  // Number 38 is the one with OK and Cancel buttons, which makes Cancel a possible answer.
  EXPECT_EQ(ShowNumberedMessage(38), kAnswerCancel);
  // A fatal check, since the lines below index into the list.
  ASSERT_EQ(backend.messages().size(), 4u);
  EXPECT_EQ(backend.messages()[0].text, "Você está prestes a retirexalar \"Prod\".\nContinuar?");
  EXPECT_EQ(backend.messages()[0].defaultButton, os::MessageDefault::Second);
  os::SetBackend(nullptr);
}

TEST(ShowNumberedMessage, TheButtonsSpeakTheProgramsLanguage) {
  auto owned = std::make_unique<os::HeadlessBackend>(os::kPixelFormat565);
  os::HeadlessBackend& backend = *owned;
  os::SetBackend(std::move(owned));
  // The answers do not matter here. Each call is made for the button labels it leaves in the
  // backend's record, one call for each of the three button sets.
  ShowNumberedMessage(kMessageConfirmUninstall, "Prod");
  ShowNumberedMessage(38);
  ShowNumberedMessage(kMessageFinished);
  ASSERT_EQ(backend.messages().size(), 3u);
  EXPECT_EQ(backend.messages()[0].buttonTexts, (std::vector<std::string>{"Sim", "Não"}));
  EXPECT_EQ(backend.messages()[1].buttonTexts, (std::vector<std::string>{"OK", "Cancelar"}));
  EXPECT_EQ(backend.messages()[2].buttonTexts, (std::vector<std::string>{"OK"}));
  os::SetBackend(nullptr);
}

// Indexes 0 to 6 are valid. The neighbours on both sides, -1 and 7, give an empty name.
TEST(RootKeyName, NamesTheSevenRoots) {
  EXPECT_EQ(RootKeyName(0), "HKEY_CLASSES_ROOT");
  EXPECT_EQ(RootKeyName(2), "HKEY_LOCAL_MACHINE");
  EXPECT_EQ(RootKeyName(6), "HKEY_DYN_DATA");
  EXPECT_EQ(RootKeyName(7), "");
  EXPECT_EQ(RootKeyName(-1), "");
}

}  // namespace
}  // namespace uninstaller
