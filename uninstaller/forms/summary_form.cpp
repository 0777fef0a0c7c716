// The summary window.
#include "uninstaller/forms/summary_form.h"

#include <algorithm>

#include "os/file_system.h"
#include "uninstaller/environment/message_catalogue.h"
#include "uninstaller/ui/desktop.h"
#include "uninstaller/ui/font.h"
#include "uninstaller/ui/virtual_keys.h"

namespace uninstaller {
namespace {

// Shows the failure list and retries the deletion of selected lines. Row n of dBox_ is line n of
// failures_, and the methods rely on that match. The menu item and the Delete key both lead to
// miApagarClick, which deletes by the kind of each line's object, blanks the lines that went and
// calls FormShow to rebuild the list. DeleteFolderTree works depth first, asking before each entry
// and removing a folder after its contents.
constexpr int kClientWidth = 554;
constexpr int kClientHeight = 308;
constexpr int kBevelHeight = 42;
constexpr int kModalOk = 1;

}  // namespace

TfmSumary::TfmSumary(FailureList& failures)
    : ui::Form("Sumário de impossibilidades", kClientWidth, kClientHeight),
      failures_(failures),
      scrollBox_(this, {0, 0, kClientWidth, kClientHeight - kBevelHeight}),
      dBox_(&scrollBox_),
      bevel1_(this, kBevelHeight),
      label1_(this, {4, 272}),
      label2_(this, {4, 288}),
      btOK_(this, {426, 278, 115, 19}, "&Deixar como está") {
  label1_.SetCaption("Clique com o botão esquerdo sobre os itens de interesse para tomar alguma atitude.");
  label2_.SetCaption("Pode-se selecionar múltiplos itens utilizando Ctrl ou Shift mais cliques.");
  btOK_.onClick = [this] { SetModalResult(kModalOk); };
  dBox_.SetItemHeight(13);
  dBox_.multiSelect = true;
  dBox_.TotalCtrlOverDraw = false;
  dBox_.highlightSelection = true;
  dBox_.popupMenu = &popupMenu_;
  dBox_.OnKeyUp = [this](ui::TCustomDrawListBox&, int* key, ui::ShiftState) { DBoxKeyUp(key); };
  popupMenu_.items.push_back({"&Apagar", true, [this] { miApagarClick(); }});
  popupMenu_.onPopup = [this] { PopupMenuPopup(); };
  SetFocus(&dBox_);
  FormShow();
}

void TfmSumary::FormShow() {
  dBox_.Clear();
  int widest = 0;
  for (const FailureLine& line : failures_.lines()) {
    dBox_.Add(line.text);
    widest = std::max(widest, ui::TextWidth(line.text));
  }
  // The scroll box's client area without its scroll bars.
  int clientWidth = scrollBox_.bounds().width - 4;
  int clientHeight = scrollBox_.bounds().height - 4;
  int lineHeight = ui::kFontHeight;  // the height of "ÁÇ"
  // The list takes the larger of its contents and the client area: a widest text of 600 gives 650
  // against a client width of 550, so the scroll box scrolls sideways.
  dBox_.SetBounds({0, 0, std::max(widest + 50, clientWidth),
                   std::max(lineHeight * static_cast<int>(failures_.lines().size()), clientHeight)});
  scrollBox_.ScrollTo(scrollBox_.ScrollOffset());
}

void TfmSumary::PopupMenuPopup() { popupMenu_.items.front().enabled = dBox_.SelCount() > 0; }

void TfmSumary::miApagarClick() {
  if (ui::Desktop* shown = desktop()) {
    shown->Flush();  // the menu is gone before the first question
  }
  std::vector<FailureLine>& lines = failures_.lines();
  std::vector<size_t> deleted;
  for (int index = 0; index < dBox_.count() && static_cast<size_t>(index) < lines.size(); ++index) {
    const std::optional<TFailData>& object = lines[index].object;
    // Lines without an object, such as those blanked by an earlier deletion, have nothing to
    // delete.
    if (!dBox_.Selected(index) || !object) {
      continue;
    }
    bool gone = object->kind == kFailFile ? DeleteFileEntry(object->path) : DeleteFolderTree(object->path);
    if (gone) {
      deleted.push_back(static_cast<size_t>(index));
    }
  }
  // Lines are blanked, not erased: erasing would shift the later ones and make the collected
  // indexes point at the wrong lines.
  for (size_t index : deleted) {
    lines[index].object.reset();
    lines[index].text.clear();
  }
  FormShow();
}

void TfmSumary::DBoxKeyUp(int* key) {
  if (*key == ui::kVkDelete && dBox_.SelCount() > 0) {
    miApagarClick();
  }
}

bool TfmSumary::DeleteFileEntry(const std::string& path) {
  if (!os::PathExists(path)) {
    return true;
  }
  return os::AddOwnerWrite(path) && os::RemoveFile(path);
}

bool TfmSumary::DeleteFolderTree(const std::string& path, int depth) {
  std::string folder = path;
  // A path ending in a slash can name a link's target instead of the link, so the slashes go
  // before the kind is asked; "/" itself stays.
  while (folder.size() > 1 && folder.back() == '/') {
    folder.pop_back();
  }
  os::PathKind kind = os::KindOfPath(folder);
  if (kind == os::PathKind::Missing) {
    return true;
  }
  if (kind != os::PathKind::Folder) {
    return false;  // replaced by something else meanwhile: never followed
  }
  bool complete = true;
  std::vector<std::string> names;
  os::ListFolder(folder, &names);
  for (const std::string& name : names) {
    std::string entry = folder + "/" + name;
    if (os::KindOfPath(entry) == os::PathKind::Folder) {
      // The starting folder has depth 0, so a folder at depth 63 is the deepest one entered; its
      // own subfolders are left and the result turns false.
      if (depth + 1 >= kMaxFolderDepth) {
        complete = false;
      } else if (ShowNumberedMessage(kMessageDeleteFolder, entry) == kAnswerYes) {
        // The call stands before `complete`, so an earlier failure does not skip this subfolder.
        complete = DeleteFolderTree(entry, depth + 1) && complete;
      }
    } else if (ShowNumberedMessage(kMessageDeleteFile, entry) == kAnswerYes) {
      complete = DeleteFileEntry(entry) && complete;
    }
  }
  // A declined entry leaves `complete` true, but it keeps the folder from being empty, so the
  // result is false all the same.
  return os::RemoveEmptyFolder(folder) && complete;
}

}  // namespace uninstaller
