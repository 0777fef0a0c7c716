// The game options menu: computer opponent, turn timers or pause time, play mode, line of sight,
// starting credit, resource levels, alien animals and the victory conditions, kept in the
// settings' OPTIONS section. Modes: 1 every option; 2 a mission or scenario (no credit,
// resources, animals or victory); 3 the host of a network game (no opponent); 4 a guest (no
// opponent, credit, resources, animals, victory or play mode).
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "core/setting_keys.h"
#include "menus/menu_items.h"
#include "screen/image_buffer.h"
#include "screen/window_rect.h"

namespace menus {

constexpr int kOptionsItemCount = 56;
constexpr int kOptionsCancelItem = 54;
constexpr int kOptionsDoneItem = 55;

enum OptionsMode { kOptionsAll = 1, kOptionsMission = 2, kOptionsHost = 3, kOptionsGuest = 4 };

// The item rectangles, pictures, hot keys and clicks.
const std::array<MenuItem, kOptionsItemCount>& OptionsMenuItems();

// One group of choices: the items first to first + count - 1 set `key` to their values. Item n
// of the group lies at (left, top + n * step) - (right, bottom + n * step).
struct OptionGroup {
  core::SettingKey key;
  int first;
  int count;
  const int* values;
  const char* const* labels;
  // Which choice a value frames: the one equal to it, the last one not above it (turn timers), or
  // the first one not below it (pause time).
  enum Framing { kExact, kLastNotAbove, kFirstNotBelow } framing;
  int16_t left;
  int16_t top;
  int16_t right;
  int16_t bottom;
  int16_t step;
};

// The group the item belongs to, or null (Cancel and Done).
const OptionGroup* OptionGroupOfItem(int item);
// The position in its group of the choice drawn framed for a setting value; -1 for none.
int FramedChoice(const OptionGroup& group, int value);

// Runs the menu: 1 after Done, 0 after Cancel.
int RunOptionsMenu(int mode);

// The options menu as a record a test can drive: Setup, codes, and the result.
class OptionsMenu : public ItemMenu {
 public:
  explicit OptionsMenu(int mode);
  ~OptionsMenu() override = default;

  // Remembers the settings Cancel puts back, draws the menu and creates its items.
  void Setup();
  int result() const { return done() ? 1 : 0; }

 protected:
  void ChooseItem(int index) override;

 private:
  bool Shown(const OptionGroup& group) const;
  bool Active(const OptionGroup& group) const;
  void DrawGroup(const OptionGroup& group);
  void DrawAll();
  void EnableTimers();
  void Done();
  void Cancel();

  const int mode_;
  std::array<int32_t, 11> kept_{};
  screen::WindowRect area_{};
  std::unique_ptr<screen::ImageBuffer> background_;
};

}  // namespace menus
