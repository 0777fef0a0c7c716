// RunSaveLoadMenu: the menu's set-up, its input loop and what each code does.
#include "menus/save_load_menu.h"

#include <array>
#include <memory>
#include <vector>

#include "core/setting_keys.h"
#include "core/settings.h"
#include "game/save_slots.h"
#include "game/saved_game.h"
#include "menus/net_front_end.h"
#include "menus/save_slot.h"
#include "menus/save_slot_scan.h"
#include "os/ticks.h"
#include "platform/button.h"
#include "platform/input.h"
#include "platform/keyboard.h"
#include "platform/mouse_cursor.h"
#include "platform/text.h"
#include "platform/window_manager.h"
#include "screen/button.h"
#include "screen/frame_update.h"
#include "screen/messages/show_message.h"
#include "screen/mouse_queue.h"
#include "screen/rle_image.h"
#include "screen/screen_color.h"
#include "screen/screen_layout.h"
#include "screen/sprite.h"
#include "screen/team_pause.h"
#include "screen/wrapped_text.h"
#include "sound/sound_manager.h"
#include "world/game_flow_state.h"
#include "world/game_timer.h"
#include "world/team_info.h"
#include "world/team_names.h"

namespace menus {
namespace {

// Shows ten save slots at a time over the game window and runs its own input loop until the player
// leaves or picks a slot to load. Run builds the controls, then hands each input code to
// HandleCode, which offers it to the chosen slot's text field before acting on it as a press, a
// page turn, a save or a load. The chosen slot is an index within the page, so its save number is
// the page's first number plus that index. Saving happens here, while loading only ends the loop
// with the number as the result.
constexpr int kBackground = 3341;     // "SCRNMNUL"
constexpr int kSaveQuitPlate = 1037;  // "SCRNOVLL", behind Quit and Save
constexpr int kSaveQuitPlateX = 266;
constexpr int kSaveQuitPlateY = 446;

constexpr int kTitleFont = 1;
constexpr int kTitleX = 229;
constexpr int kTitleY = 5;
constexpr int kTitleWidth = 181;
constexpr int kTitleHeight = 21;
constexpr int kCaptionFont = 1;

// Interface sounds.
constexpr int kSlotSound = 3189;    // "KCARG0": a slot chosen, a page turned
constexpr int kCancelSound = 3214;  // "FCANC"
constexpr int kSaveSound = 3212;    // "FSAVE"
constexpr int kLoadSound = 3216;    // "FLOAD"
constexpr int kQuitSound = 3213;    // "FQUIT"

constexpr uint32_t kIdleMs = 10;

struct MenuButton {
  screen::SpriteFaces faces;
  int x;
  int y;
  int code;
  bool onlyWhenSaving;
};

// Captions are given by code: Return/Cancel depends on the mode.
constexpr MenuButton kMenuButtons[] = {
    {{1033, 1034}, 53, 456, kSaveLoadPageUpCode, false},    // "BNLUPGUP", "BNLDPGUP"
    {{1035, 1036}, 83, 456, kSaveLoadPageDownCode, false},  // "BNLUPGDN", "BNLDPGDN"
    {{1031, 1032}, 550, 450, kSaveLoadLoadCode, false},     // "BNLULOAD", "BNLDLOAD"
    {{1029, 1030}, 457, 450, kSaveLoadReturnCode, false},   // "BNLURTCN", "BNLDRTCN"
    {{1025, 1026}, 270, 450, kSaveLoadQuitCode, true},      // "BNLUQUIT", "BNLDQUIT"
    {{1021, 1022}, 364, 450, kSaveLoadSaveCode, true},      // "BNLUSAVE", "BNLDSAVE"
};

// A null caption leaves the button with its picture alone, as for the two page buttons.
const char* Caption(int code, bool allowSave) {
  switch (code) {
    case kSaveLoadLoadCode:
      return "Load";
    case kSaveLoadReturnCode:
      return allowSave ? "Return" : "Cancel";
    case kSaveLoadQuitCode:
      return "Quit";
    case kSaveLoadSaveCode:
      return "Save";
    default:
      return nullptr;
  }
}

void PlaySound(int id) { sound::GlobalSoundManager().PlayInterfaceSound(id); }

int GameFileType() {
  return core::GlobalSettings().GetSettingInt(core::SettingKey::game_file_type);
}

// Saves of these types stand for a mission: they start again at turn 1.
bool IsMissionSaveType(int type) {
  return type == game::kSaveTraining || type == game::kSaveCampaign ||
         type == game::kSaveScenario || type == game::kSaveMps;
}

class SaveLoadMenu {
 public:
  SaveLoadMenu(bool allowSave, bool textMode, const screen::WindowRect& area)
      // A scenario listing never saves: the save would write a binary game over the scenario's
      // text file.
      : allowSave_(allowSave && !textMode),
        textMode_(textMode),
        saveType_(game::GetSaveGameType()),
        area_(area) {}

  int Run();

 private:
  void SetupSaveLoadSlots(bool drawBackground);
  void DeleteControls();
  void HandleCode(int code);
  void ChooseSlot(int index);
  void PressSlot(int index);
  void ReleaseSlot(int index);
  void TurnPage(bool down);
  void Save();
  void Load();

  const bool allowSave_;
  const bool textMode_;
  const int saveType_;
  const screen::WindowRect area_;  // screen element 0: the game window
  std::array<std::unique_ptr<SaveSlot>, kSaveSlotsShown> slots_;
  std::vector<std::unique_ptr<screen::Button>> buttons_;
  int current_ = -1;  // the chosen slot's index, -1 for none
  bool done_ = false;
  int result_ = 0;
};

int SaveLoadMenu::Run() {
  world::GameTimer& clock = world::TheGameTimer();
  // Remembers whether this menu stopped the clock, so one that already stood still is not started
  // on leaving.
  const bool stopClock = !NetFront().NetworkGame() &&
                         world::GameFlow().PlayMode != world::kPlayModeRealTime && clock.running();
  if (stopClock) {
    clock.Start(false);
  }
  SetupSaveLoadSlots(true);
  while (!done_) {
    if (NetFront().NetworkSetup()) {
      NetFront().PollRemoteSetupChanged();
    }
    const int code = platform::GetInput();
    HandleCode(code);
    // The clock is not stopped in a network game, so the game has to be ticked from inside this
    // loop.
    if (NetFront().NetworkGame()) {
      screen::GameTickInDialog();
    }
    // Sleeps only when no input was waiting, so queued input is worked off without delay.
    if (code == platform::kInputNothing) {
      os::SleepMs(kIdleMs);
    }
  }
  buttons_.clear();
  screen::ClearMouseQueue();
  if (stopClock) {
    clock.Start(true);
  }
  DeleteControls();
  return result_;
}

// Builds one page from SaveLoadFirstSlot(). A page turn passes false and draws the new slots over
// the background already there; DeleteControls has to run first so that the old buttons are gone.
void SaveLoadMenu::SetupSaveLoadSlots(bool drawBackground) {
  platform::MouseHide();
  if (drawBackground) {
    screen::DrawResourceImage(kBackground, area_, false, -1, -1);
  }
  platform::TextSetFont(kTitleFont);
  screen::DrawWrappedText(area_.pixels, area_.pitch, allowSave_ ? "Save/Load Menu" : "Load Menu",
                          kTitleX, kTitleY, kTitleWidth, kTitleHeight,
                          screen::ScreenColours().listText, true, true);
  const int first = SaveLoadFirstSlot();
  std::vector<int> slotButtons;
  for (int i = 0; i < kSaveSlotsShown; ++i) {
    // With the page at 11, index 3 shows save 14.
    slots_[i] = std::make_unique<SaveSlot>(area_.window, i, first + i,
                                           ScanSaveSlot(first + i, saveType_, textMode_));
    // A slot whose pictures are missing has button 0, which must stay out of the radio group.
    if (slots_[i]->button() > 0) {
      slotButtons.push_back(slots_[i]->button());
    }
  }
  platform::ButtonCreateRadioGroup(static_cast<int>(slotButtons.size()), slotButtons.data());
  if (allowSave_) {
    screen::DrawSpriteResource(kSaveQuitPlate, kSaveQuitPlateX, kSaveQuitPlateY, true, &area_);
  }
  platform::TextSetFont(kCaptionFont);
  for (const MenuButton& entry : kMenuButtons) {
    if (entry.onlyWhenSaving && !allowSave_) {
      continue;
    }
    auto button = std::make_unique<screen::Button>(entry.faces, entry.x, entry.y);
    if (const char* caption = Caption(entry.code, allowSave_)) {
      button->SetCaption(caption, 0, 0, screen::DefaultCaptionStyles());
    }
    button->SetCodes(-1, entry.code);
    button->Register(area_.window);
    buttons_.push_back(std::move(button));
  }
  platform::WindowDraw(area_.window);
  platform::MouseShow();
}

// Also resets current_, since HandleCode looks into slots_[current_] whenever it is not -1 and the
// slots are now null.
void SaveLoadMenu::DeleteControls() {
  buttons_.clear();
  for (std::unique_ptr<SaveSlot>& slot : slots_) {
    slot.reset();
  }
  current_ = -1;
}

// A code the chosen slot's field accepts normally stops here, so typing does not set off menu
// commands. Page codes are the exception: the field gets Escape in their place and the code goes
// on to turn the page. Codes the field declines are handled as if no field were open.
void SaveLoadMenu::HandleCode(int code) {
  if (current_ != -1) {
    if (screen::TextField* field = slots_[current_]->field()) {
      if (code == kSaveLoadPageUpCode || code == kSaveLoadPageDownCode) {
        field->ProcessKey(platform::kKeyEscape);
      } else if (field->ProcessKey(code)) {
        // Enter in the description means Save when saving is allowed, so it is swapped for the
        // Save code and falls through to the switch.
        if (code != platform::kKeyEnter || !allowSave_) {
          return;
        }
        code = kSaveLoadSaveCode;
      }
    }
  }
  // Presses take 1001 to 1010 and releases 1011 to 1020, directly below Save at 1021, so more than
  // ten slots would run into the next range. Code 1013 is the release of index 2.
  if (code >= kSlotPressCode && code < kSlotPressCode + kSaveSlotsShown) {
    PressSlot(code - kSlotPressCode);
    return;
  }
  if (code >= kSlotReleaseCode && code < kSlotReleaseCode + kSaveSlotsShown) {
    ReleaseSlot(code - kSlotReleaseCode);
    return;
  }
  switch (code) {
    case platform::kKeyEscape:
      done_ = true;
      break;
    case platform::kKeyAltP:
      if (!screen::GamePaused()) {
        screen::PauseTeam(world::GameFlow().CurrentTeam);
      }
      break;
    case kSaveLoadPageUpCode:
    case kSaveLoadPageDownCode:
      TurnPage(code == kSaveLoadPageDownCode);
      break;
    case kSaveLoadReturnCode:
      PlaySound(kCancelSound);
      done_ = true;
      break;
    case kSaveLoadSaveCode:
      if (allowSave_) {
        Save();
      }
      break;
    case kSaveLoadLoadCode:
      Load();
      break;
    case kSaveLoadQuitCode:
      PlaySound(kQuitSound);
      // Quit and Cancel both return 0; the changed game state is what tells them apart.
      world::GameFlow().GameState = world::kGameStateMenus;
      done_ = true;
      break;
    default:
      break;
  }
}

void SaveLoadMenu::ChooseSlot(int index) {
  // The old slot's field closes before the new one opens. Choosing the same slot again skips this,
  // so its field is not closed.
  if (current_ != -1 && current_ != index) {
    slots_[current_]->Leave();
  }
  current_ = index;
  slots_[index]->Choose(allowSave_);
}

void SaveLoadMenu::PressSlot(int index) {
  PlaySound(kSlotSound);
  ChooseSlot(index);
}

// Only the chosen slot's pressed button can be released: when loading, that loads it; when
// saving, the slot stays chosen and its description open.
void SaveLoadMenu::ReleaseSlot(int index) {
  if (!allowSave_) {
    // Chosen first because Load works on current_. If the slot holds no valid save, Load does
    // nothing more and the menu stays open.
    ChooseSlot(index);
    Load();
    return;
  }
  PlaySound(kSlotSound);
  // The release let the button up, so it is pressed again to show the down picture, where Choose
  // puts the field.
  slots_[index]->PressButton();
  ChooseSlot(index);
}

void SaveLoadMenu::TurnPage(bool down) {
  PlaySound(kSlotSound);
  // A reference to the lasting page number, so the change is seen by SetupSaveLoadSlots and by the
  // next opening.
  int& first = SaveLoadFirstSlot();
  // The pages start at 1, 11 and so on up to 91; down from 91 and up from 1 are refused before any
  // control is deleted.
  if (down ? first >= kLastFirstSlot : first <= 1) {
    return;
  }
  DeleteControls();
  if (down) {
    first += kSaveSlotsShown;
  } else if (first > kSaveSlotsShown) {
    first -= kSaveSlotsShown;
  }
  SetupSaveLoadSlots(false);
}

void SaveLoadMenu::Save() {
  PlaySound(kSaveSound);
  if (current_ == -1) {
    return;
  }
  SaveSlot& slot = *slots_[current_];
  // The description reaches the slot only once the field commits it; without this the save would
  // carry the old text.
  if (screen::TextField* field = slot.field()) {
    field->ProcessKey(platform::kKeyEnter);
    field->Commit();
  }
  const char* fileName = slot.file().fileName.c_str();
  // Sent before the local save runs, and so whether or not that save succeeds.
  if (NetFront().NetworkGame() && !textMode_) {
    NetFront().SendSaveGamePacket(fileName, slot.description());
  }
  const int number = SaveLoadFirstSlot() + current_;
  const int type = GameFileType();
  // The game keeps its victory type: a mission's number is not a victory type.
  if (IsMissionSaveType(type)) {
    world::GameFlow().TurnNumber = 1;
  }
  if (type == game::kSaveMps) {
    for (int team = 0; team < world::kPlayerTeams; ++team) {
      if (world::teams[team].kind != world::kTeamNone) {
        // The key is found by counting on from red_team_name, so the team name keys must follow
        // one another in team order. Teams not in play keep their setting.
        core::GlobalSettings().SetSettingString(
            static_cast<core::SettingKey>(static_cast<int>(core::SettingKey::red_team_name) + team),
            world::StandardTeamName(team));
      }
    }
  }
  // A save that failed leaves the slot showing what it held.
  if (!game::SaveGame(fileName, slot.description(), true)) {
    return;
  }
  // Marks the slot valid, so Load accepts it at once without a new scan. The last save slot is
  // likewise updated only after a save that worked.
  slot.MarkSaved(type);
  platform::WindowDraw(area_.window);
  game::LastSaveSlot() = number;
}

void SaveLoadMenu::Load() {
  PlaySound(kLoadSound);
  // Applies to a menu opened with saving allowed; a load-only menu goes on to the check below. The
  // game state is switched just for the message and then put back.
  if (allowSave_ && NetFront().NetworkGame()) {
    world::GameFlowState& flow = world::GameFlow();
    const int32_t state = flow.GameState;
    flow.GameState = world::kGameStateLoading;
    screen::ShowMessage(kRemoteLoadRefusal, true, false, false);
    flow.GameState = state;
    return;
  }
  // With no slot chosen, or one without a valid save, the menu stays open. On the page starting at
  // 21, index 4 answers 25.
  if (current_ != -1 && slots_[current_]->file().valid) {
    result_ = SaveLoadFirstSlot() + current_;
    done_ = true;
  }
}

}  // namespace

int& SaveLoadFirstSlot() {
  static int first = 1;
  return first;
}

int RunSaveLoadMenu(bool allowSave, bool textMode) {
  const screen::WindowRect* area = screen::GetLayoutRect(0);
  // Without a window to draw in the answer is 0, the same as leaving without a choice.
  if (area == nullptr || area->pixels == nullptr) {
    return 0;
  }
  return SaveLoadMenu(allowSave, textMode, *area).Run();
}

}  // namespace menus
