// The message catalogue. "{arg}" in a text marks where the call's argument goes; it is replaced
// once, so an argument that itself holds "{arg}" or a '%' stays exactly as given.
#include "uninstaller/environment/message_catalogue.h"

#include <array>

namespace uninstaller {
namespace {

using os::MessageButtons;
using os::MessageDefault;
using os::MessageIcon;

// One box of the catalogue. The texts are pointers to literals, which lets the whole table be a
// compile-time constant. The field order matters, since the rows are filled by position.
struct CatalogueEntry {
  int number;
  const char* caption;
  const char* text;
  MessageIcon icon;
  MessageButtons buttons;
  // Rows that leave this out preselect the first button.
  MessageDefault defaultButton = MessageDefault::First;
};

// Short names for the rows below; kStop stands for the Error icon and kExclamation for Warning.
constexpr MessageIcon kStop = MessageIcon::Error;
constexpr MessageIcon kExclamation = MessageIcon::Warning;
constexpr MessageIcon kQuestion = MessageIcon::Question;
constexpr MessageIcon kInformation = MessageIcon::Information;
constexpr MessageButtons kOk = MessageButtons::Ok;
constexpr MessageButtons kYesNo = MessageButtons::YesNo;
// Given to rows with kYesNo buttons, such as the question before uninstalling (36), so that
// accepting the preselected button does not start anything. Questions without it, such as 42 and
// 43, preselect the first button.
constexpr MessageDefault kNoPreselected = MessageDefault::Second;

// NumberedMessage searches for this marker and uses its length to skip it, so it must match the
// spelling in the texts exactly.
constexpr std::string_view kArgument = "{arg}";

// The uninstaller shows only some of these; the rest belong to the same catalogue and are kept
// whole with it.
constexpr CatalogueEntry kCatalogue[] = {
    {0, "Problemas", "Não há parâmetro de retirexalação (arquivo /f:?.und)", kStop, kOk},
    {2, "Problemas",
     "São necessários \"{arg} Kbytes\" livres de HD para descomprimir o programa.\n"
     "Procure escolher outro dispositivo ou conseguir mais espaço.",
     kStop, kOk},
    {3, "Problemas", "O arquivo \"{arg}\"\nparece não existir.", kStop, kOk},
    {4, "Problemas", "A seleção não é permitida.\nVerifique se há caracteres ilegais.", kStop, kOk},
    {5, "Atenção", "A pasta \"{arg}\"já existe.\nContinuar?", kExclamation, kYesNo},
    {6, "Problemas", "O arquivo \"{arg}\"\napresentou problemas.", kStop, kOk},
    {7, "Atenção!", "A pasta \"{arg}\"\né somente de leitura.", kStop, kOk},
    {11, "Cuidado", "Há um arquivo com o mesmo nome escolhido. Continuar mesmo assim?", kQuestion,
     kYesNo},
    {12, "Atenção!", "A(s) pasta(s) \"{arg}\"\nnão existe(m) ainda.\nPode-se criá-la(s)?",
     kExclamation, kYesNo},
    {13, "Problemas", "A pasta \"{arg}\"\nnão pode ser criada.", kStop, kOk},
    {14, "Problemas", "Ocorreu algum problema durante a cópia.", kStop, kOk},
    {15, "Problemas", "Ocorreu algum problema durante a cópia de\n\"{arg}\"", kStop, kOk},
    {17, "Atenção", "O nome do arquivo contém mais de 255 caracteres, o que não é permitido.",
     kStop, kOk},
    {18, "Problemas",
     "Não há recursos suficientes para executar o \"{arg}\"\n"
     "Tente fechar outros programas em andamento.",
     kStop, kOk},
    {19, "Problemas",
     "Não encontrou-se o arquivo \"{arg}\"\nCertifique-se de que o CD é o correto.", kStop, kOk},
    {20, "Problemas", "O arquivo \"{arg}\" parece estar corrompido.", kStop, kOk},
    {21, "Problemas", "O arquivo \"{arg}\" está sendo usado exclusivamente por outro programa.",
     kStop, kOk},
    {23, "Continuar?",
     "A extensão do arquivo \"{arg}\"\nnão foi reconhecida.\nContinuar mesmo assim?", kQuestion,
     kYesNo, kNoPreselected},
    {28, "Problemas",
     "Não encontrou-se o arquivo \"{arg}\"\nCertifique-se de que o caminho está correto.", kStop,
     kOk},
    {33, "Sucesso", "Descompressão bem sucedida de \n\"{arg}\".", kInformation, kOk},
    {34, "Continuar?",
     "O encerramento deste programa agora, impedirá completamente a destruição automática dos "
     "arquivos temporários recém-descomprimidos.\nContinuar com o encerramento?",
     kQuestion, kYesNo, kNoPreselected},
    {36, "Continuar?", "Você está prestes a retirexalar \"{arg}\".\nContinuar?", kQuestion, kYesNo,
     kNoPreselected},
    {37, "Continuar?", "Você está prestes a retirexalar \"{arg}\".\nContinuar?", kQuestion, kYesNo,
     kNoPreselected},
    {38, "Falha",
     "Não foi possível definir um temporário coerente para copiar o programa de retirexalação.\n"
     "Clique OK para indicar um a seguir.",
     kStop, MessageButtons::OkCancel},
    {39, "Término", "Há falta de informações e por isso não é possível prosseguir.", kInformation,
     kOk},
    {40, "Continuar?",
     "Escolheu-se a seguinte pasta temporária \"{arg}\"\n"
     "para nela copiar o programa de retirexalação.\nVocê quer escolher outra?",
     kQuestion, kYesNo, kNoPreselected},
    {41, "Término", "Processo terminado.", kInformation, kOk},
    {42, "Atenção", "Apagar a pasta \"{arg}\"?", kExclamation, kYesNo},
    {43, "Atenção", "Apagar o arquivo \"{arg}\"?", kExclamation, kYesNo},
};

// The position is the root's number: the digit in a logged key spec indexes this table through
// RootKeyName, and the removal run builds the key path from the name found. Changing the order
// would send logged keys to another root.
constexpr std::array<std::string_view, 7> kRootKeyNames = {
    "HKEY_CLASSES_ROOT",     "HKEY_CURRENT_USER",   "HKEY_LOCAL_MACHINE", "HKEY_USERS",
    "HKEY_PERFORMANCE_DATA", "HKEY_CURRENT_CONFIG", "HKEY_DYN_DATA",
};

// Turns the backend's answer into the numbers the callers compare, so they do not depend on the
// values of the backend's enumeration.
int AnswerNumber(os::MessageAnswer answer) {
  switch (answer) {
    case os::MessageAnswer::Ok:
      return kAnswerOk;
    case os::MessageAnswer::Cancel:
      return kAnswerCancel;
    case os::MessageAnswer::Yes:
      return kAnswerYes;
    case os::MessageAnswer::No:
      return kAnswerNo;
  }
  // Reached only by a value outside the four answers, which then counts as OK.
  return kAnswerOk;
}

}  // namespace

// The table is searched from the top because the numbers have gaps (1 and 8 to 10 are unused) and
// cannot serve as indexes. The result holds its own copies of the strings, so the argument need
// not outlive the call.
NumberedMessageBox NumberedMessage(int number, std::string_view argument) {
  for (const CatalogueEntry& entry : kCatalogue) {
    if (entry.number != number) {
      continue;
    }
    std::string_view text = entry.text;
    // The text starts empty and is put together below; the other fields come straight from the
    // row.
    NumberedMessageBox box{entry.caption, {}, entry.icon, entry.buttons, entry.defaultButton};
    size_t marker = text.find(kArgument);
    // A text without the marker, such as 41, is used whole and the argument is dropped.
    if (marker == std::string_view::npos) {
      box.text = text;
    } else {
      // The text is joined from three pieces: for 42 and the argument "docs" these are 'Apagar a
      // pasta "', 'docs' and '"?'. Only the first marker is replaced, so a text with two would
      // show the second as it stands.
      box.text.append(text.substr(0, marker));
      box.text.append(argument);
      box.text.append(text.substr(marker + kArgument.size()));
    }
    return box;
  }
  // The box's default values supply the Information icon and the single OK button.
  return {};
}

// Looks up the box, shows it through the current backend and translates the answer. An unknown
// number is not filtered out: its empty box is shown as well.
int ShowNumberedMessage(int number, std::string_view argument) {
  // The boxes speak the uninstaller's language down to their buttons.
  static const os::MessageButtonWords kWords{"OK", "Cancelar", "Sim", "Não"};
  // The box is a local that lives until ShowMessageBox has returned, so its strings stay valid for
  // the whole call.
  NumberedMessageBox box = NumberedMessage(number, argument);
  return AnswerNumber(os::GetBackend().ShowMessageBox(box.caption, box.text, box.icon, box.buttons,
                                                      box.defaultButton, kWords));
}

std::string_view RootKeyName(int index) {
  // The range is tested before indexing, so a number such as -1 gives an empty view. The views
  // refer to literals and stay valid for the whole program.
  return index >= 0 && index < static_cast<int>(kRootKeyNames.size()) ? kRootKeyNames[index]
                                                                      : std::string_view();
}

}  // namespace uninstaller
