// The lists of stand-alone missions (game file type 8, "save%i.sce") and custom scenarios (type 9,
// "save%i.mps"): ten numbers a page with the chosen file's description, and once one is chosen
// the options menu, for scenarios the team set-up, and the game.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ref_string.h"
#include "game/save_file_header.h"
#include "menus/menu_items.h"
#include "screen/image_buffer.h"
#include "screen/window_rect.h"

namespace menus {

constexpr int kGameFileTypeMissions = 8;
constexpr int kGameFileTypeScenarios = 9;

constexpr int kGameFileRows = 10;
constexpr int kGameFileItemCount = 16;
constexpr int kGameFilePageBackItem = 10;
constexpr int kGameFilePageForwardItem = 11;
constexpr int kGameFileScrollUpItem = 12;
constexpr int kGameFileScrollDownItem = 13;
constexpr int kGameFileCancelItem = 14;
constexpr int kGameFileStartItem = 15;
// Stand-alone missions are numbered 1 to 24; the page's first number and the selected one are
// bytes, so no list reaches past 250 (its last page 241 to 250).
constexpr int kLastMissionFile = 24;
constexpr int kLastGameFile = 250;
constexpr size_t kGameFileNameLength = 40;

// The description of a file without a description text, from its header and the current
// settings: name, planet, active teams with their names and clans (or "no player"), victory
// condition, raw material and gold.
std::string DescribeGameFile(const game::SaveFileHeader& header);

class GameFileList : public ItemMenu {
 public:
  explicit GameFileList(int type);

  // Opens on the page of `game_file_number` with it selected, draws the list and its items.
  void Setup();
  // The arrows move the selection, page up and page down turn the page; the rest goes to the
  // items.
  void HandleListCode(int code);

  // The rows of the page: a row without a listed file is disabled.
  void FillGameFileList();
  void LoadGameFileDescription();
  void DrawGameFileDescription();
  // The row's number becomes the selected one; choosing the selected one again starts it.
  void SelectGameFile(int row);
  void MoveGameFileSelection(bool down);
  void PageGameFileList(bool forward);
  void ScrollGameFileDescription(bool down);
  void StartGameFile();

  int firstNumber() const { return firstNumber_; }
  int selected() const { return selected_; }
  int filesFound() const { return filesFound_; }
  const std::string& name(int row) const { return names_[row]; }
  const std::vector<core::RefString>& lines() const { return lines_; }
  int firstLine() const { return firstLine_; }
  int linesPerBox() const { return linesPerBox_; }

 protected:
  void ChooseItem(int index) override;

 private:
  // Whether number `number` is listed: its header reads, and a mission is numbered 24 at most.
  bool IsListed(int number, game::SaveFileHeader* header) const;
  bool PageHasFiles(int first) const;
  void DrawRow(int row, bool highlighted);
  void DrawRows();
  void Select(int number);

  const int type_;
  uint8_t firstNumber_ = 1;
  uint8_t selected_ = 1;
  int filesFound_ = 0;
  std::array<std::string, kGameFileRows> names_;
  std::array<bool, kGameFileRows> listed_{};
  std::vector<core::RefString> lines_;
  int firstLine_ = 0;
  int linesPerBox_ = 1;
  screen::WindowRect area_{};
  std::unique_ptr<screen::ImageBuffer> background_;
};

// 0 when the list was cancelled; 1 for type 9 when `returnAfterChoice` is clear and a file was
// chosen (the caller then starts it). Otherwise a chosen file is played and the list shown again.
// `teamSetup` is passed on to the team set-up menu.
int RunGameFileList(int type, bool returnAfterChoice, bool teamSetup);

}  // namespace menus
