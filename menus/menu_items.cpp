// The menu item loop.
#include "menus/menu_items.h"

#include <cctype>

#include "menus/menu_buttons.h"
#include "menus/net_front_end.h"
#include "os/ticks.h"
#include "platform/input.h"
#include "platform/text.h"

namespace menus {
namespace {

// Runs a menu of items: input codes come in through RunLoop, HandleCode sorts them into presses
// and choices, and a choice goes to the derived menu's ChooseItem. The buttons sit in a vector
// with the same indices as the item table, and an empty slot marks an item that is not offered.
// The loop ends once ChooseItem, or anything it calls, has used Finish to set done or cancelled.
constexpr int kCaptionFont = 1;
constexpr uint32_t kIdleMs = 10;
constexpr int kLastKeyCode = 0x6FFF;

}  // namespace

bool PressLatch::Take(int code) {
  // A code of 0 or below falls through to the next test and leaves the note as it is.
  if (code >= 1 && code <= kLastKeyCode) {
    noted_ = false;
    return false;
  }
  if (code < kMenuPressCode || noted_) {
    return false;
  }
  noted_ = true;
  return true;
}

// The item table is borrowed and must outlive the menu; the button slots start out null.
ItemMenu::ItemMenu(const MenuItem* items, int count)
    : items_(items), count_(count), buttons_(static_cast<size_t>(count)) {}

ItemMenu::~ItemMenu() = default;

void ItemMenu::CreateItem(int index, const screen::WindowRect& area, int32_t flags) {
  const MenuItem& entry = items_[index];
  std::unique_ptr<screen::Button> button;
  if (entry.picture < 0) {
    button = std::make_unique<screen::Button>(entry.left, entry.top, entry.right - entry.left,
                                              entry.bottom - entry.top);
  } else {
    button = std::make_unique<screen::Button>(screen::SpriteFaces{entry.picture, entry.picture + 1},
                                              entry.left, entry.top);
    if (entry.label != nullptr) {
      platform::TextSetFont(kCaptionFont);
      button->SetCaption(entry.label, 0, 0, screen::DefaultCaptionStyles());
    }
  }
  // Item 3 sends 0x7003 on press and 1003 on release; HandleCode subtracts the bases again to find
  // the index.
  button->SetCodes(kMenuPressCode + index, kMenuItemReleaseCode + index);
  button->SetPressSound(entry.clickSound);
  button->SetFlags(flags);
  button->Register(area.window);
  buttons_[index] = std::move(button);
}

void ItemMenu::DestroyItems() {
  for (std::unique_ptr<screen::Button>& button : buttons_) {
    button.reset();
  }
}

void ItemMenu::SetItemEnabled(int index, bool enable) {
  if (buttons_[index] != nullptr) {
    buttons_[index]->SetEnabled(enable, true);
  }
}

void ItemMenu::HandleCode(int code) {
  // A noted press that repeats makes Take return false, goes on to the search below and matches no
  // release code there.
  if (latch_.Take(code)) {
    const int index = code - kMenuPressCode;
    if (index < count_ && buttons_[index] != nullptr) {
      buttons_[index]->PlayPressSound();
    }
    return;
  }
  // Limited to character codes, because toupper is defined just for unsigned char values and EOF;
  // release codes from 1000 up pass unchanged.
  if (code > 0 && code < 256) {
    code = std::toupper(code);
  }
  for (int index = 0; index < count_ && !done_ && !cancelled_; ++index) {
    if (buttons_[index] == nullptr) {
      continue;
    }
    const bool hotKey = items_[index].hotKey != 0 && code == items_[index].hotKey;
    if (hotKey || code == kMenuItemReleaseCode + index) {
      if (!buttons_[index]->enabled()) {
        // A disabled item does not end the search, so a later enabled item with the same hot key
        // can still be chosen.
        continue;
      }
      ChooseItem(index);
      return;
    }
  }
}

void ItemMenu::RunLoop(bool pollRemote) {
  while (!done_ && !cancelled_) {
    if (pollRemote) {
      NetFront().PollRemoteSetupChanged();
    }
    const int code = platform::GetInput();
    if (code == platform::kInputNothing) {
      os::SleepMs(kIdleMs);
      continue;
    }
    HandleCode(code);
  }
}

bool IsPointInScreenRect(int x, int y, int left, int top, int width, int height) {
  if (left < 0 || top < 0 || width < 0 || height < 0 || left > 640 || width > 640 || top > 480 ||
      height > 480) {
    return false;
  }
  // Both edges count: left 10 with width 20 accepts x from 10 to 30, which is 21 columns.
  return left <= x && x <= left + width && top <= y && y <= top + height;
}

}  // namespace menus
