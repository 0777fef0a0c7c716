// The summary of what could not be removed: the failure list in a scrolling list where the user
// selects lines (Ctrl or Shift for more) and asks for the selected files and folder trees to be
// deleted again through the popup menu's "&Apagar" or the Delete key, or leaves everything as it
// is. Selected lines are drawn highlighted, so it shows what "&Apagar" would delete.
#pragma once

#include <string>

#include "uninstaller/engine/failure_list.h"
#include "uninstaller/ui/bevel.h"
#include "uninstaller/ui/button.h"
#include "uninstaller/ui/draw_list_box.h"
#include "uninstaller/ui/form.h"
#include "uninstaller/ui/popup_menu.h"
#include "uninstaller/ui/scroll_box.h"
#include "uninstaller/ui/text_controls.h"

namespace uninstaller {

class TfmSumary : public ui::Form {
 public:
  // Works on the failure list itself: deleted lines turn blank and lose their object.
  explicit TfmSumary(FailureList& failures);

  // Fills the list and sizes it so that the scroll box scrolls and the list never does.
  void FormShow();
  // Enables "&Apagar" only while a line is selected.
  void PopupMenuPopup();
  // Deletes the selected files and folder trees.
  void miApagarClick();
  // The Delete key with a line selected acts as "&Apagar".
  void DBoxKeyUp(int* key);

  // True when the file is not there (any more) or was deleted.
  static bool DeleteFileEntry(const std::string& path);
  // Deletes a folder with its contents, asking before each entry; true when everything, the
  // folder itself included, went. A link inside is offered and removed as a file, never
  // entered; below kMaxFolderDepth levels nothing more is entered.
  static bool DeleteFolderTree(const std::string& path, int depth = 0);
  static constexpr int kMaxFolderDepth = 64;

  ui::TDrawBox& DBox() { return dBox_; }
  ui::ScrollBox& scrollBox() { return scrollBox_; }
  ui::PopupMenu& popupMenu() { return popupMenu_; }
  ui::Button& btOK() { return btOK_; }
  const ui::MenuItem& miApagar() const { return popupMenu_.items.front(); }

 private:
  FailureList& failures_;
  ui::ScrollBox scrollBox_;
  ui::TDrawBox dBox_;
  ui::Bevel bevel1_;
  ui::Label label1_;
  ui::Label label2_;
  ui::Button btOK_;
  ui::PopupMenu popupMenu_;
};

}  // namespace uninstaller
