// The desktop: forms centred, input from the devices to the topmost form, popup menus, and the
// modal loop that a scripted answer or the window's close box ends.
#include "uninstaller/ui/desktop.h"

#include <gtest/gtest.h>

#include "os/headless_backend.h"
#include "uninstaller/ui/button.h"
#include "uninstaller/ui/draw_list_box.h"
#include "uninstaller/ui/form.h"
#include "uninstaller/ui/popup_menu.h"
#include "uninstaller/ui/virtual_keys.h"

namespace uninstaller::ui {
namespace {

// A form with a list, a button and a popup menu runs on a headless backend, so the tests play the
// user by injecting device input and letting the desktop process it. Input goes from the backend
// through ProcessMessages to the control under the mouse or the one with the focus, and the
// handlers count what reached them. The desktop has to be opened before a form is shown, which
// SetUp does. Modal tests queue their input or supply it from the wait callback, since ShowModal
// returns only when the form ends.
class DesktopTest : public ::testing::Test {
 protected:
  DesktopTest()
      : backend_(os::kPixelFormat565),
        desktop_(backend_),
        form_("Formulário", 300, 200),
        list_(&form_),
        button_(&form_, {200, 170, 80, 20}, "&OK") {
    list_.SetBounds({10, 10, 150, 65});
    list_.SetItemHeight(13);
    list_.multiSelect = true;
    for (const char* text : {"um", "dois", "três"}) {
      list_.Add(text);
    }
    list_.popupMenu = &menu_;
    form_.SetFocus(&list_);
    button_.onClick = [this] { ++clicks_; };
    menu_.items.push_back({"&Apagar", true, [this] { ++apagar_; }});
    // Runs as the menu opens, so the item's state follows the selection at that moment.
    menu_.onPopup = [this] { menu_.items[0].enabled = list_.SelCount() > 0; };
  }

  void SetUp() override { ASSERT_TRUE(desktop_.Open("teste")); }

  // The screen point of a point of a control.
  Point OnScreen(const Control& control, Point at) { return control.ScreenOrigin() + at; }

  void PointAt(Point at) {
    backend_.SetPointer(at.x, at.y);
    desktop_.ProcessMessages();
  }

  // Press and release are processed separately, so that the desktop sees the button held and then
  // let go. The mouse itself does not move.
  void Click(uint8_t button) {
    backend_.InjectMouse(0, 0, button);
    desktop_.ProcessMessages();
    backend_.InjectMouse(0, 0, 0);
    desktop_.ProcessMessages();
  }

  void Key(uint8_t code) {
    backend_.InjectKey(code, true);
    backend_.InjectKey(code, false);
    desktop_.ProcessMessages();
  }

  // Members are built in this order: the desktop needs the backend, and the list and button need
  // the form.
  os::HeadlessBackend backend_;
  Desktop desktop_;
  Form form_;
  TDrawBox list_;
  Button button_;
  PopupMenu menu_;
  int clicks_ = 0;
  int apagar_ = 0;
};

TEST_F(DesktopTest, FormsAreCentredOnTheScreen) {
  desktop_.Show(form_);
  // The bounds include the frame, which makes 300 by 200 into 306 by 225. On a 640 by 480 screen
  // that gives (640 - 306) / 2 = 167 and (480 - 225) / 2 = 127, rounded down.
  EXPECT_EQ(form_.bounds(), (Rect{167, 127, 306, 225}));
  EXPECT_EQ(form_.desktop(), &desktop_);
  desktop_.Hide(form_);
  EXPECT_EQ(form_.desktop(), nullptr);
}

TEST_F(DesktopTest, TheMouseFollowsThePointerToTheControlUnderIt) {
  desktop_.Show(form_);
  // With rows 13 pixels high, y 20 falls in row 1.
  PointAt(OnScreen(list_, {20, 20}));
  EXPECT_EQ(list_.itemIndex(), 1) << "hot tracking";
  Click(os::kMouseLeft);
  EXPECT_TRUE(list_.Selected(1));
  PointAt(OnScreen(button_, {10, 10}));
  Click(os::kMouseLeft);
  EXPECT_EQ(clicks_, 1);
  backend_.SetPointer(-1, -1);  // the pointer left: relative motion moves the mouse
  // From x 210 on the form this leads to x 10, off the button and below the list, so the next
  // click must not count.
  backend_.InjectMouse(-200, 0, 0);
  desktop_.ProcessMessages();
  Click(os::kMouseLeft);
  EXPECT_EQ(clicks_, 1);
}

TEST_F(DesktopTest, AButtonClicksOnlyWhenReleasedOverIt) {
  desktop_.Show(form_);
  PointAt(OnScreen(button_, {10, 10}));
  backend_.InjectMouse(0, 0, os::kMouseLeft);
  desktop_.ProcessMessages();
  // The button is 80 pixels wide, so x 100 lies outside it.
  PointAt(OnScreen(button_, {100, 10}));
  backend_.InjectMouse(0, 0, 0);
  desktop_.ProcessMessages();
  EXPECT_EQ(clicks_, 0);
}

TEST_F(DesktopTest, ThePopupMenuOpensOnARightClickAndTakesItsAccelerator) {
  desktop_.Show(form_);
  PointAt(OnScreen(list_, {20, 3}));
  Click(os::kMouseRight);
  ASSERT_TRUE(desktop_.popupOpen());
  EXPECT_FALSE(menu_.items[0].enabled) << "nothing selected";
  Key(0x1E);  // A: disabled, so nothing
  EXPECT_TRUE(desktop_.popupOpen());
  Key(0x01);  // Escape
  EXPECT_FALSE(desktop_.popupOpen());

  // The pointer is still on the first row, so this click selects it and the menu then opens with
  // its item enabled.
  Click(os::kMouseLeft);
  Click(os::kMouseRight);
  ASSERT_TRUE(menu_.items[0].enabled);
  Key(0x1E);
  EXPECT_FALSE(desktop_.popupOpen());
  EXPECT_EQ(apagar_, 1);
}

TEST_F(DesktopTest, AClickOutsideAPopupClosesItAndDoesNothingElse) {
  desktop_.Show(form_);
  PointAt(OnScreen(list_, {20, 3}));
  Click(os::kMouseLeft);
  Click(os::kMouseRight);
  ASSERT_TRUE(desktop_.popupOpen());
  PointAt(OnScreen(button_, {10, 10}));
  Click(os::kMouseLeft);
  EXPECT_FALSE(desktop_.popupOpen());
  EXPECT_EQ(clicks_, 0);
  EXPECT_EQ(apagar_, 0);
  PointAt(OnScreen(list_, {20, 3}));
  Click(os::kMouseRight);
  // The menu opens at the mouse, so a small offset from there lands on its first item.
  Point menu = desktop_.mousePosition();
  PointAt(menu + Point{10, 8});
  Click(os::kMouseLeft);
  EXPECT_EQ(apagar_, 1);
}

TEST_F(DesktopTest, KeysGoToTheFocusWithTheirModifiers) {
  int lastKey = 0;
  ShiftState lastShift;
  list_.OnKeyUp = [&](TCustomDrawListBox&, int* key, ShiftState shift) {
    lastKey = *key;
    lastShift = shift;
  };
  desktop_.Show(form_);
  // Ctrl is pressed without a release, so it stays held while Delete goes down and up.
  backend_.InjectKey(0x9D, true);  // right Ctrl
  Key(0xD3);
  EXPECT_EQ(lastKey, kVkDelete);
  EXPECT_TRUE(lastShift.control);
  EXPECT_FALSE(lastShift.shift);
  backend_.InjectKey(0x9D, false);
  Key(0xD3);
  EXPECT_FALSE(lastShift.control);
}

TEST_F(DesktopTest, AScriptedAnswerClosesAModalFormAsItsOkButton) {
  // The answer is Cancel, yet the result is kModalScripted: the form ends with that whichever
  // answer is taken from the script.
  backend_.SetScriptedAnswers({os::MessageAnswer::Cancel});
  EXPECT_EQ(desktop_.ShowModal(form_), kModalScripted);
  EXPECT_EQ(backend_.scriptedAnswersLeft(), 0u);
  EXPECT_EQ(form_.desktop(), nullptr);
}

TEST_F(DesktopTest, TheCloseBoxClosesAModalForm) {
  // Queued beforehand, so the modal loop finds it waiting.
  backend_.PushWindowEvent({os::WindowEventType::Quit, {}});
  EXPECT_EQ(desktop_.ShowModal(form_), kModalClosed);
}

TEST_F(DesktopTest, AModalFormEndsWhenItsResultIsSet) {
  button_.onClick = [this] { form_.SetModalResult(7); };
  int waits = 0;
  // The first wait presses the button and later ones release it; the release fires onClick, which
  // sets the result. The button's position is read in here because ShowModal has placed the form
  // by then.
  backend_.OnWait([&] {
    if (++waits == 1) {
      backend_.SetPointer(button_.ScreenOrigin().x + 5, button_.ScreenOrigin().y + 5);
      backend_.InjectMouse(0, 0, os::kMouseLeft);
    } else {
      backend_.InjectMouse(0, 0, 0);
    }
  });
  EXPECT_EQ(desktop_.ShowModal(form_), 7);
}

TEST_F(DesktopTest, WhileBusyTheHourglassTakesThePointersPlace) {
  desktop_.Show(form_);
  desktop_.SetBusyCursor(true);
  EXPECT_FALSE(backend_.systemCursorVisible());
  desktop_.SetBusyCursor(false);
  EXPECT_TRUE(backend_.systemCursorVisible());
}

}  // namespace
}  // namespace uninstaller::ui
