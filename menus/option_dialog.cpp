// The option dialog engine: set-up, the item codes, dragging, fields, Done and Cancel.
#include "menus/option_dialog.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "core/settings.h"
#include "menus/net_front_end.h"
#include "menus/victory_text.h"
#include "os/process.h"
#include "os/ticks.h"
#include "platform/button.h"
#include "platform/input.h"
#include "platform/keyboard.h"
#include "platform/mouse_cursor.h"
#include "platform/text.h"
#include "platform/window_manager.h"
#include "screen/messages/dialog_menu.h"
#include "screen/mouse_cursors.h"
#include "screen/mouse_queue.h"
#include "screen/rle_image.h"
#include "screen/screen_color.h"
#include "screen/shadowed_text.h"
#include "screen/sprite.h"
#include "screen/team_pause.h"
#include "screen/wrapped_text.h"
#include "sound/sound_kind.h"
#include "sound/sound_manager.h"
#include "world/game_flow_state.h"
#include "world/game_timer.h"

namespace menus {
namespace {

using core::SettingKey;

// Runs a dialog of sliders, toggles, arrows, edit fields and info lines described by a table of
// items. SetupOptionDialog must come first: it opens the window, reads the settings into state_
// (one entry per item, same index) and creates the buttons. RunOptionDialog then feeds input to
// OptionDialogKey, which drags, edits or toggles until Done or Cancel sets closed_. Volumes, sound
// switches, game speed and enhanced graphics reach the settings as they change, the other items on
// Done. editing_ names the item being dragged or edited, and dragging_ tells the two apart.
constexpr int kKnobPicture = 1199;  // "SLRSLIDE"
constexpr int kToggleClick = 3155;
constexpr int kDoneClick = 3164;
constexpr int kCancelClick = 3162;
constexpr int kTrackMargin = 10;  // the track reaches this far beyond the slider on each side
constexpr int kLabelFont = 5;
constexpr int kTitleFont = 1;
constexpr uint32_t kIdleMs = 10;
constexpr uint64_t kMegabyte = 1048576;

core::Settings& Settings() { return core::GlobalSettings(); }
OptionDialogServices& Outside() { return world::Services<OptionDialogServices>(); }

bool IsVolume(SettingKey key) {
  return key == SettingKey::music_level || key == SettingKey::fx_sound_level ||
         key == SettingKey::voice_level;
}

// Keys other than music and voice give the interface kind, so callers test IsVolume first.
int VolumeKind(SettingKey key) {
  return key == SettingKey::music_level   ? sound::kSoundMusic
         : key == SettingKey::voice_level ? sound::kSoundVoice
                                          : sound::kSoundInterface;
}

bool IsSoundSwitch(SettingKey key) {
  return key == SettingKey::disable_music || key == SettingKey::disable_fx ||
         key == SettingKey::disable_voice;
}

// Takes the last branch for each key that is not music or effects; callers check IsSoundSwitch
// before.
void ApplySoundSwitch(SettingKey key, bool off) {
  if (key == SettingKey::disable_music) {
    Outside().SetMusicDisabled(off);
  } else if (key == SettingKey::disable_fx) {
    Outside().SetEffectsDisabled(off);
  } else {
    Outside().SetVoiceDisabled(off);
  }
}

// The toggles whose change acts at once; the others only click and are read on Done.
bool AnswersAtOnce(SettingKey key) {
  return IsSoundSwitch(key) || key == SettingKey::enhanced_graphics;
}

int Width(const OptionItem& item) { return item.right - item.left; }

}  // namespace

void OptionDialogServices::SetVolume(int kind, int percent) {
  sound::GlobalSoundManager().SetVolume(kind, percent);
}
void OptionDialogServices::SetMusicDisabled(bool off) {
  sound::GlobalSoundManager().SetMusicDisabled(off);
}
void OptionDialogServices::SetEffectsDisabled(bool off) {
  sound::GlobalSoundManager().SetEffectsDisabled(off);
}
void OptionDialogServices::SetVoiceDisabled(bool off) {
  sound::GlobalSoundManager().SetVoiceDisabled(off);
}
void OptionDialogServices::ShowMessage(const char* text) { screen::DialogMenu(text, true).Run(); }

// Returns the knob's left edge. The value moves the knob's centre between 10 pixels inside the
// left end and 10 inside the right. For left 100, right 320, range 0 to 100 and a 20-pixel knob,
// value 50 gives 100 + 50 * 200 / 100 - 10 + 10 = 200, so the centre is at 210.
int SliderKnobX(const OptionItem& item, int value, int knobWidth) {
  // Keeps the division valid when minimum and maximum are equal.
  const int range = std::max(1, item.maximum - item.minimum);
  return item.left + (value - item.minimum) * (Width(item) - 2 * kTrackMargin) / range -
         knobWidth / 2 + kTrackMargin;
}

// The reverse of SliderKnobX, taking the mouse as the knob's centre. For left 100, right 320 and
// range 0 to 100, x 210 gives 100 * 100 / 200 = 50, while x 400 gives 145 and is clamped to 100.
int SliderValueAt(const OptionItem& item, int mouseX) {
  const int span = std::max(1, Width(item) - 2 * kTrackMargin);
  const int value =
      item.minimum + (item.maximum - item.minimum) * (mouseX - item.left - kTrackMargin) / span;
  return std::clamp<int>(value, item.minimum, item.maximum);
}

// One arrow click moves the slider by about one knob width. A width of 220 and a 20-pixel knob
// make (220 - 20 + 1) / 20 = 10 steps, so a range of 100 moves by 10. A knob width of 0, or a
// slider narrower than its knob, gives 1.
int SliderStep(const OptionItem& item, int knobWidth) {
  const int knobs = knobWidth > 0 ? (Width(item) - knobWidth + 1) / knobWidth : 0;
  return knobs > 0 ? std::max(1, (item.maximum - item.minimum) / knobs) : 1;
}

// Reads the leading digits and stops at the first other character: "12a" gives 12. With no leading
// digit, as in "" or "-5", the result is the minimum. With a maximum of 100, "250" runs 2, 25,
// 100.
int ParseOptionNumber(const std::string& text, int minimum, int maximum) {
  int64_t value = 0;
  bool any = false;
  for (char c : text) {
    if (std::isdigit(static_cast<unsigned char>(c)) == 0) {
      break;
    }
    any = true;
    value = std::min<int64_t>(value * 10 + (c - '0'), maximum);  // no overflow however long
  }
  return any ? std::clamp<int>(static_cast<int>(value), minimum, maximum) : minimum;
}

std::string EnhancedGraphicsWarning(uint64_t memoryBytes) {
  char text[160];
  std::snprintf(text, sizeof text,
                "Warning: You have only %iMB XMS.  Enabling enhanced graphics will likely result "
                "in the game crashing.",
                static_cast<int>(memoryBytes / kMegabyte));
  return text;
}

// items_ is a span over the caller's table, which must outlive the dialog. state_ gets its full
// size here, so item indices stay valid for both.
OptionDialog::OptionDialog(std::span<const OptionItem> items, int windowPicture, int team)
    : items_(items), windowPicture_(windowPicture), team_(team), state_(items.size()) {}

OptionDialog::~OptionDialog() {
  // The field and the buttons work on the window, so they go before it, whatever the order of the
  // members.
  field_.reset();
  state_.clear();
  done_.reset();
  cancel_.reset();
  window_.reset();
}

// For teams 0 to 5 a text item stands for that team's name, found by adding the team to
// red_team_name; this needs the six name keys to be consecutive in the enum. Other items, and a
// dialog without a team, use the item's own key.
core::SettingKey OptionDialog::NameKey(int index) const {
  if (team_ >= 0 && team_ < 6 && items_[index].type == kOptionText) {
    return static_cast<SettingKey>(static_cast<int>(SettingKey::red_team_name) + team_);
  }
  return items_[index].key;
}

void OptionDialog::SetupOptionDialog() {
  screen::SetMouseCursor(1);
  window_ = std::make_unique<screen::Window>(windowPicture_);
  if (!window_->Open(false)) {
    return;
  }
  window_->GetContext(&area_);
  // Loaded just to measure the knob. The size must be known before the items are set up, since
  // drawing a slider places the knob by it.
  if (auto knob = screen::ImageBuffer::FromSprite(kKnobPicture, 0, 0)) {
    knobWidth_ = knob->width();
    knobHeight_ = knob->height();
  }
  // Drawn before the items save their background patches, so label pixels inside a patch come back
  // when it is restored.
  DrawLabels();
  // A negative team means the set-up dialog, which has its own pictures and places for Cancel and
  // Done.
  const bool setup = team_ < 0;
  struct Face {
    int picture;
    int x;
    int y;
  };
  const Face cancel = setup ? Face{1122, 172, 424} : Face{1076, 458, 451};
  const Face done = setup ? Face{1120, 345, 425} : Face{1078, 551, 451};
  platform::TextSetFont(kTitleFont);
  auto make = [this](const Face& face, const char* caption, int code, int sound) {
    auto button = std::make_unique<screen::Button>(
        screen::SpriteFaces{face.picture, face.picture + 1}, face.x, face.y);
    button->SetCaption(caption, 0, 0, screen::DefaultCaptionStyles());
    // OptionDialogKey subtracts 0x7000 from the press code to find whose click to play; the plain
    // code on release does the closing.
    button->SetCodes(0x7000 + code, code);
    button->SetPressSound(sound);
    button->Register(area_.window);
    return button;
  };
  cancel_ = make(cancel, "Cancel", kOptionCancelCode, kCancelClick);
  done_ = make(done, "Done", kOptionDoneCode, kDoneClick);
  for (size_t index = 0; index < items_.size(); ++index) {
    SetupItem(static_cast<int>(index));
  }
  platform::WindowDraw(area_.window);
  platform::MouseShow();
}

void OptionDialog::DrawLabels() {
  platform::TextSetFont(kTitleFont);
  const char* title = team_ < 0 ? "Setup" : "Preferences";
  screen::DrawShadowedText(area_, title, 0, 12, window_->width(), true,
                           {screen::ScreenColor(255, 210, 90), screen::ScreenColor(120, 100, 40),
                            screen::ScreenColor(60, 50, 20)});
  platform::TextSetFont(kLabelFont);
  const screen::ColourStyle colours{screen::ScreenColor(240, 220, 190),
                                    screen::ScreenColor(120, 110, 95),
                                    screen::ScreenColor(40, 35, 30)};
  for (const OptionItem& item : items_) {
    // Toggles carry their label as a button caption and info lines format their own text, so
    // neither is labelled here.
    const bool labelled = item.type == kOptionSlider || item.type == kOptionNumber ||
                          item.type == kOptionHex || item.type == kOptionText;
    if (labelled && item.label != nullptr) {
      const int height = platform::TextGetHeight() + 2;
      // The label sits above its item, two pixels clear of it, and gets at least 120 pixels of
      // width even over a narrow field.
      screen::DrawShadowedText(area_, item.label, item.left, item.top - height,
                               std::max(Width(item), 120), false, colours);
    }
  }
}

void OptionDialog::SetupItem(int index) {
  const OptionItem& item = items_[index];
  ItemState& state = state_[index];
  if (item.type == kOptionSection) {
    return;
  }
  // Arrows work on the slider that shares their key, and info lines hold no value, so neither
  // reads a setting.
  if (item.type != kOptionArrowDown && item.type != kOptionArrowUp && item.type != kOptionInfo) {
    state.value = Settings().GetSettingInt(item.key);
  }
  // Cancel compares against this to find what has changed since the dialog opened.
  state.entryValue = state.value;
  const int code = kOptionItemCode + index;
  switch (item.type) {
    case kOptionSlider: {
      // The patch is wider than the slider because a wide knob overhangs it: a 30-pixel knob at
      // the minimum starts 5 pixels left of the slider. For left 100 and width 220 it covers
      // columns 90 to 330.
      state.track = std::make_unique<screen::ImageBuffer>(item.left - kTrackMargin, item.top,
                                                          Width(item) + 2 * kTrackMargin + 1,
                                                          item.bottom - item.top);
      // Must be grabbed before the first knob is drawn, or each later restore would bring that
      // knob back.
      state.track->Grab(area_);
      state.button = std::make_unique<screen::Button>(item.left, item.top, Width(item),
                                                      item.bottom - item.top);
      state.button->SetCodes(code, -1);  // dragging starts on the press
      state.button->Register(area_.window);
      DrawSlider(index);
      break;
    }
    case kOptionToggle: {
      state.button = std::make_unique<screen::Button>(
          screen::SpriteFaces{item.picture, item.picture + 1}, item.left, item.top);
      platform::TextSetFont(kLabelFont);
      state.button->SetWrappedCaption(item.label, 0, 0, screen::DefaultCaptionStyles());
      state.button->SetFlags(platform::kButtonToggle);
      // Toggles that act at once report their release to ToggleChanged. The others send a code on
      // press and none on release; Done reads their state from the button.
      if (AnswersAtOnce(item.key)) {
        state.button->SetCodes(-1, code);
      } else {
        state.button->SetCodes(kOptionClickOnlyCode + index, -1);
      }
      state.button->Register(area_.window);
      state.button->SetToggle(state.value != 0);
      break;
    }
    case kOptionArrowDown:
    case kOptionArrowUp:
      state.button = std::make_unique<screen::Button>(
          screen::SpriteFaces{item.picture, item.picture + 1}, item.left, item.top);
      state.button->SetCodes(-1, code);
      state.button->Register(area_.window);
      break;
    case kOptionNumber:
    case kOptionHex:
    case kOptionText: {
      if (item.type == kOptionText) {
        char text[kOptionNameChars + 1] = {};
        // Reads through NameKey, so in a team's dialog the field starts with that team's name.
        Settings().GetSettingString(NameKey(index), text, sizeof text);
        state.text = text;
      } else {
        char text[16];
        std::snprintf(text, sizeof text, item.type == kOptionHex ? "%x" : "%d", state.value);
        state.text = text;
      }
      state.button = std::make_unique<screen::Button>(item.left, item.top, Width(item),
                                                      item.bottom - item.top);
      state.button->SetCodes(-1, code);
      state.button->Register(area_.window);
      state.track = std::make_unique<screen::ImageBuffer>(item.left, item.top, Width(item),
                                                          item.bottom - item.top);
      // Saves the empty field before its text is drawn; DrawField and OpenField use the patch to
      // wipe old text.
      state.track->Grab(area_);
      DrawField(index);
      break;
    }
    case kOptionInfo:
      DrawInfo(index);
      break;
    default:
      break;
  }
}

void OptionDialog::DrawSlider(int index) {
  const OptionItem& item = items_[index];
  ItemState& state = state_[index];
  if (state.track == nullptr) {
    return;
  }
  // Restoring the whole track removes the knob from its old place. This changes the window's
  // pixels; showing them is up to the caller.
  state.track->Draw(area_);
  const int x = SliderKnobX(item, state.value, knobWidth_);
  const int y = item.top + (item.bottom - item.top - knobHeight_) / 2;
  screen::DrawSpriteResource(kKnobPicture, x, y, true, &area_);
}

void OptionDialog::DrawField(int index) {
  const OptionItem& item = items_[index];
  ItemState& state = state_[index];
  if (state.track == nullptr) {
    return;
  }
  state.track->Draw(area_);
  platform::TextSetFont(kLabelFont);
  screen::DrawWrappedTextClipped(
      area_.pixels, area_.pitch, state.text.c_str(), {item.left, item.top, item.right, item.bottom},
      {0, 0, window_->width(), window_->height()}, screen::ScreenColor(255, 255, 255), true);
}

void OptionDialog::DrawInfo(int index) {
  const OptionItem& item = items_[index];
  const std::string text = FormatOptionInfo(item.label, item.key);
  platform::TextSetFont(kLabelFont);
  screen::DrawShadowedWrappedText(
      area_, text.c_str(), item.left, item.top, Width(item), item.bottom - item.top, false,
      {screen::ScreenColor(240, 220, 190), screen::ScreenColor(120, 110, 95),
       screen::ScreenColor(40, 35, 30)});
}

// The common path for dragging and arrows. Volumes go to the settings and the sound at once, so
// the player hears them while dragging; game speed goes to the settings; other sliders change just
// their state until Done.
void OptionDialog::SetSliderValue(int index, int value) {
  const OptionItem& item = items_[index];
  ItemState& state = state_[index];
  value = std::clamp<int>(value, item.minimum, item.maximum);
  // A held mouse button calls this again and again, so an unchanged value stops here before any
  // sound or drawing work.
  if (value == state.value) {
    return;
  }
  state.value = value;
  if (IsVolume(item.key)) {
    Settings().SetSettingInt(item.key, value);
    Outside().SetVolume(VolumeKind(item.key), value);
  } else if (item.key == SettingKey::game_speed) {
    Settings().SetSettingInt(item.key, value);
  }
  // Without pixels the value still changes, but nothing is drawn.
  if (area_.pixels != nullptr) {
    DrawSlider(index);
    // Widened by the track margin on both sides, so the traces of an overhanging knob are shown as
    // removed too.
    platform::WindowDrawRect(
        area_.window, {item.left - kTrackMargin, item.top, item.right + kTrackMargin, item.bottom});
  }
}

// Follows the mouse while the left button is down. Once it is up, both dragging_ and editing_ are
// cleared, which lets the same slider be picked up again.
void OptionDialog::Drag() {
  if ((platform::MouseGetButtons() & (platform::kMouseLeftPressed | platform::kMouseLeftHeld)) ==
      0) {
    dragging_ = false;
    editing_ = -1;
    return;
  }
  int x = 0;
  int y = 0;
  platform::MouseGetPosition(&x, &y);
  // Item positions are relative to the window, so the window's x is taken off the mouse position
  // first.
  SetSliderValue(editing_, SliderValueAt(items_[editing_], x - window_->x()));
}

// An arrow and its slider are tied together by the same setting key; -1 means that no slider has
// it.
int OptionDialog::PairedSlider(int arrow) const {
  for (size_t index = 0; index < items_.size(); ++index) {
    if (items_[index].type == kOptionSlider && items_[index].key == items_[arrow].key) {
      return static_cast<int>(index);
    }
  }
  return -1;
}

void OptionDialog::OpenField(int index) {
  const OptionItem& item = items_[index];
  sound::GlobalSoundManager().PlayInterfaceSound(kToggleClick);
  editing_ = index;
  fieldBuffer_.fill(0);
  // The buffer was zeroed and at most kOptionNameChars characters are copied, so a longer text is
  // cut and a zero remains after it.
  std::copy_n(state_[index].text.begin(),
              std::min<size_t>(state_[index].text.size(), kOptionNameChars), fieldBuffer_.begin());
  field_ = std::make_unique<screen::TextField>(area_, fieldBuffer_, kOptionNameChars + 1, item.left,
                                               item.top, Width(item), item.bottom - item.top,
                                               screen::ScreenColor(255, 255, 255), kLabelFont);
  field_->SetMode(item.type == kOptionNumber ? screen::TextField::kDecimalDigits
                  : item.type == kOptionHex  ? screen::TextField::kHexDigits
                                             : screen::TextField::kAnyText);
  if (state_[index].track != nullptr) {
    // Wipes the drawn text before the field saves its background; otherwise the old text would
    // show behind the new one.
    state_[index].track->Draw(area_);
  }
  field_->SaveBackground();
  field_->Draw(true);
  field_->Activate();
}

// Ends editing and moves the text into the item's state, not into the settings. Does nothing
// without an open field, so callers need not check.
void OptionDialog::CloseField() {
  if (field_ == nullptr) {
    return;
  }
  // Kept because editing_ is reset before the item's state is updated.
  const int index = editing_;
  const OptionItem& item = items_[index];
  ItemState& state = state_[index];
  std::string text = field_->text();
  field_.reset();
  editing_ = -1;
  if (item.type == kOptionNumber) {
    state.value = ParseOptionNumber(text, item.minimum, item.maximum);
    // The text is rebuilt from the clamped number, so "007" shows as 7 if the range allows it.
    text = std::to_string(state.value);
  } else if (item.type == kOptionHex) {
    const uint64_t value = text.empty() ? 0 : std::strtoull(text.c_str(), nullptr, 16);
    // "1f" gives 31 and "FFFF" is limited to 0x7FFF; an empty field gives 0.
    state.value = static_cast<int>(std::clamp<uint64_t>(value, 0, 0x7FFF));
  }
  state.text = text;
  if (area_.pixels != nullptr) {
    DrawField(index);
    platform::WindowDraw(area_.window);
  }
}

void OptionDialog::ToggleChanged(int index) {
  const OptionItem& item = items_[index];
  ItemState& state = state_[index];
  sound::GlobalSoundManager().PlayInterfaceSound(kToggleClick);
  // The new state is read from the button itself, since the release code says just that it was
  // clicked.
  state.value = platform::ButtonIsPressed(state.button->id());
  Settings().SetSettingInt(item.key, state.value);
  if (IsSoundSwitch(item.key)) {
    ApplySoundSwitch(item.key, state.value != 0);
  } else if (item.key == SettingKey::enhanced_graphics && state.value != 0) {
    const uint64_t memory = os::PhysicalMemoryBytes();
    if (memory <= kEnhancedGraphicsMemory) {
      Outside().ShowMessage(EnhancedGraphicsWarning(memory).c_str());
    }
  }
}

void OptionDialog::Done() {
  // Takes over a field still being edited, so its text is part of what is saved.
  CloseField();
  core::Settings& settings = Settings();
  for (size_t i = 0; i < items_.size(); ++i) {
    const OptionItem& item = items_[i];
    ItemState& state = state_[i];
    switch (item.type) {
      case kOptionSlider:
      case kOptionNumber:
        settings.SetSettingInt(item.key, state.value);
        break;
      case kOptionHex:
        settings.SetSettingInt(item.key, state.value);
        // A hex item is stored as a number and then as text with the prefix: "1f" is written as 31
        // and then as "0x1f".
        settings.SetSettingString(item.key, "0x" + state.text);
        break;
      case kOptionText:
        settings.SetSettingString(item.key, state.text);
        if (team_ >= 0) {
          // The name goes under the item's key and under the team's own key. Both are written
          // before the packet is sent, because the packet call is given just the team number.
          settings.SetSettingString(NameKey(static_cast<int>(i)), state.text);
          if (NetFront().NetworkGame()) {
            NetFront().SendTeamStatusPacket(team_);
          }
        }
        break;
      case kOptionToggle:
        // Click-only toggles do not update state.value, so the button is asked; the stored value
        // serves when there is no button.
        settings.SetSettingInt(item.key, state.button != nullptr
                                             ? platform::ButtonIsPressed(state.button->id())
                                             : state.value);
        break;
      default:
        break;
    }
  }
  // One save after the loop writes the changes of all items together.
  settings.Save();
  closed_ = true;
}

// Puts back volumes and sound switches that differ from their value on entry, both in the settings
// and in the sound itself.
void OptionDialog::Cancel() {
  CloseField();
  for (size_t i = 0; i < items_.size(); ++i) {
    const OptionItem& item = items_[i];
    const ItemState& state = state_[i];
    // Edited fields have changed nothing but their state, so there is nothing to put back for
    // them.
    if (item.type != kOptionSlider && item.type != kOptionToggle) {
      continue;
    }
    // Click-only toggles also stop here, since their state.value still equals the entry value.
    if (state.value == state.entryValue) {
      continue;
    }
    if (IsVolume(item.key)) {
      Settings().SetSettingInt(item.key, state.entryValue);
      Outside().SetVolume(VolumeKind(item.key), state.entryValue);
    } else if (IsSoundSwitch(item.key)) {
      Settings().SetSettingInt(item.key, state.entryValue);
      ApplySoundSwitch(item.key, state.entryValue != 0);
    }
  }
  closed_ = true;
}

// The order of the tests matters: a drag comes first, then Done, Cancel and pause, then item
// codes, then keys for the open field, and last the press clicks.
void OptionDialog::OptionDialogKey(int code) {
  if (dragging_) {
    Drag();
    // While the button is held, other codes are swallowed. If the drag has just ended, the code
    // goes on to the tests below.
    if (dragging_) {
      return;
    }
  }
  // Tested before the open field sees the key, so Enter while editing accepts the text and closes
  // the whole dialog.
  if (code == platform::kKeyEnter || code == kOptionDoneCode) {
    Done();
    return;
  }
  if (code == platform::kKeyEscape || code == kOptionCancelCode) {
    Cancel();
    return;
  }
  if (code == platform::kKeyAltP) {
    if (!screen::GamePaused()) {
      screen::PauseTeam(world::GameFlow().CurrentTeam);
    }
    return;
  }
  const int index = code - kOptionItemCode;
  // A click on the field already being edited is left out, so it does not close and reopen the
  // field.
  if (index >= 0 && index < static_cast<int>(items_.size()) && index != editing_) {
    pressed_ = false;
    // Stores the field edited before, if any, because editing_ and field_ serve one item at a
    // time.
    CloseField();
    const OptionItem& item = items_[index];
    switch (item.type) {
      case kOptionSlider:
        editing_ = index;
        dragging_ = true;
        // Called at once so that a click without movement already puts the knob under the mouse.
        Drag();
        break;
      case kOptionToggle:
        ToggleChanged(index);
        break;
      case kOptionArrowDown:
      case kOptionArrowUp:
        // At value 50 with a step of 10 the arrows give 60 or 40; SetSliderValue keeps the result
        // in range. An arrow without a slider does nothing.
        if (const int slider = PairedSlider(index); slider >= 0) {
          const int step = SliderStep(items_[slider], knobWidth_);
          SetSliderValue(slider,
                         state_[slider].value + (item.type == kOptionArrowUp ? step : -step));
        }
        break;
      case kOptionNumber:
      case kOptionHex:
      case kOptionText:
        OpenField(index);
        break;
      default:
        break;
    }
    return;
  }
  // Mouse activity is left out, so that it neither reaches the field nor clears the press note.
  if (code >= 0 && code < kOptionItemCode && code != platform::kInputMouseActivity) {
    pressed_ = false;
    // Closes the field when the key it took has ended the editing; other keys leave it open.
    if (field_ != nullptr && field_->ProcessKey(code) && !field_->active()) {
      CloseField();
    }
    return;
  }
  // Plays one click per press: pressed_ stays set while the press code repeats, until an item code
  // or a lower code clears it.
  if (code >= 0x7000 && !pressed_) {
    pressed_ = true;
    const int which = code - 0x7000;
    if (which == kOptionDoneCode) {
      done_->PlayPressSound();
    } else if (which == kOptionCancelCode) {
      cancel_->PlayPressSound();
    } else {
      sound::GlobalSoundManager().PlayInterfaceSound(kToggleClick);
    }
  }
}

void OptionDialog::RunOptionDialog() {
  world::GameTimer& clock = world::TheGameTimer();
  // True for a clock that runs in a local game outside real-time play. Remembering it means that
  // the clock is restarted below just if it was stopped here, so one already standing still stays
  // so.
  const bool stopClock = !NetFront().NetworkGame() &&
                         world::GameFlow().PlayMode != world::kPlayModeRealTime && clock.running();
  if (stopClock) {
    clock.Start(false);
  }
  while (!closed_) {
    const int code = platform::GetInput();
    // During a drag the dialog is called even without input, so the knob follows the mouse and the
    // release is noticed.
    if (code != platform::kInputNothing || dragging_) {
      OptionDialogKey(code);
    } else {
      os::SleepMs(kIdleMs);
    }
    // In a network game the clock keeps running, and a team's dialog is cancelled when time is up.
    // The last test keeps this from following a Done or Cancel of the same pass.
    if (team_ >= 0 && NetFront().NetworkGame() && clock.IsTimeUp() && !closed_) {
      Cancel();
    }
  }
  if (stopClock) {
    clock.Start(true);
  }
  // Empties the mouse queue before control goes back to the caller.
  screen::ClearMouseQueue();
}

}  // namespace menus
