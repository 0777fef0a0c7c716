// The setup and preferences dialogs' engine: a table of option items (sliders with their
// arrows, toggle buttons, number, hexadecimal and text fields, and information texts) over a
// window picture, each item bound to a setting. Volumes and the sound switches take effect at
// once; Done writes every item's setting and saves the settings file, Cancel puts the volumes
// and sound switches back.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/setting_keys.h"
#include "screen/button.h"
#include "screen/image_buffer.h"
#include "screen/text_field.h"
#include "screen/window.h"
#include "world/services.h"

namespace menus {

enum OptionItemType : int32_t {
  kOptionSection = 0,
  kOptionSlider = 1,
  kOptionNumber = 2,
  kOptionHex = 3,
  kOptionText = 4,
  kOptionToggle = 5,
  kOptionInfo = 6,
  kOptionArrowDown = 7,
  kOptionArrowUp = 8,
};

struct OptionItem {
  OptionItemType type;
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
  int32_t picture;    // -1 none
  const char* label;  // label, caption or format
  int16_t font;
  core::SettingKey key;
  int16_t minimum;
  int16_t maximum;
};

// The dialogs' codes.
constexpr int kOptionDoneCode = 1000;
constexpr int kOptionCancelCode = 1001;
constexpr int kOptionItemCode = 1002;                // + the item's index
constexpr int kOptionClickOnlyCode = 0x7000 + 1002;  // + index: toggles that only click
constexpr int kOptionNameChars = 30;

// What the dialogs change outside the settings: the sound manager's volumes and switches, and
// the message box of the memory warning. Tests install a recording fake (world::InstallServices).
class OptionDialogServices {
 public:
  virtual ~OptionDialogServices() = default;
  virtual void SetVolume(int kind, int percent);
  virtual void SetMusicDisabled(bool off);
  virtual void SetEffectsDisabled(bool off);
  virtual void SetVoiceDisabled(bool off);
  virtual void ShowMessage(const char* text);
};

// The slider arithmetic: the knob's left edge for a value, the value at a mouse x (held to the
// range), and an arrow's step (at least 1). Positions in the dialog's window.
int SliderKnobX(const OptionItem& item, int value, int knobWidth);
int SliderValueAt(const OptionItem& item, int mouseX);
int SliderStep(const OptionItem& item, int knobWidth);

// A number typed into a field, limited to the range (digits only; empty reads as the minimum).
int ParseOptionNumber(const std::string& text, int minimum, int maximum);

// "Warning: You have only %iMB XMS. ..." for the memory in bytes.
std::string EnhancedGraphicsWarning(uint64_t memoryBytes);
// At or below this much memory, turning enhanced graphics on warns.
constexpr uint64_t kEnhancedGraphicsMemory = 13311999;

class OptionDialog {
 public:
  // `team` is the preferences dialog's team, -1 for the setup dialog.
  OptionDialog(std::span<const OptionItem> items, int windowPicture, int team);
  ~OptionDialog();
  OptionDialog(const OptionDialog&) = delete;
  OptionDialog& operator=(const OptionDialog&) = delete;

  // Opens the window with its labels, buttons and items, each item's value its setting's.
  void SetupOptionDialog();
  // Takes input until Done or Cancel; the turn clock stands still meanwhile outside network and
  // real-time play.
  void RunOptionDialog();
  // One input code.
  void OptionDialogKey(int code);

  bool closed() const { return closed_; }
  int value(int index) const { return state_[index].value; }
  const std::string& text(int index) const { return state_[index].text; }
  screen::Button* button(int index) const { return state_[index].button.get(); }
  screen::TextField* field() const { return field_.get(); }
  const screen::Window* window() const { return window_.get(); }
  int knobWidth() const { return knobWidth_; }

 private:
  struct ItemState {
    std::unique_ptr<screen::Button> button;
    std::unique_ptr<screen::ImageBuffer> track;
    std::string text;
    int value = 0;
    int entryValue = 0;
  };

  void DrawLabels();
  void SetupItem(int index);
  void DrawSlider(int index);
  void DrawField(int index);
  void DrawInfo(int index);
  void SetSliderValue(int index, int value);
  void Drag();
  void OpenField(int index);
  void CloseField();
  void ToggleChanged(int index);
  void Done();
  void Cancel();
  int PairedSlider(int arrow) const;
  core::SettingKey NameKey(int index) const;

  std::span<const OptionItem> items_;
  const int windowPicture_;
  const int team_;
  std::unique_ptr<screen::Window> window_;
  screen::WindowRect area_{};
  std::unique_ptr<screen::Button> done_;
  std::unique_ptr<screen::Button> cancel_;
  std::vector<ItemState> state_;
  std::unique_ptr<screen::TextField> field_;
  std::array<char, kOptionNameChars + 1> fieldBuffer_{};
  int editing_ = -1;  // the item whose field is open or whose slider is dragged
  bool dragging_ = false;
  bool pressed_ = false;
  bool closed_ = false;
  int knobWidth_ = 10;
  int knobHeight_ = 16;
};

// The setup dialog (from the main menu) and the preferences dialog (a team's, during a game).
std::span<const OptionItem> SetupItems();
std::span<const OptionItem> PreferencesItems();
void OpenSetupMenu();
void OpenPreferencesMenu(int team);

}  // namespace menus
