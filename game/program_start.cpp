// Start-up of the game: the program folder, the machine checks, the screen and its one
// full-screen window, the resource files, the clan attributes, the cursors and the sound.
#include "game/program_start.h"

#include "core/clan_attributes.h"
#include "core/fatal_exit.h"
#include "core/resources.h"
#include "core/setting_keys.h"
#include "core/settings.h"
#include "game/background_thread.h"
#include "game/fatal_exit.h"
#include "game/menu_services.h"
#include "game/show_picture_screen.h"
#include "game/shutdown.h"
#include "game/sound_start.h"
#include "game/system_checks.h"
#include "game/text_report_handlers.h"
#include "game/unit_type_start.h"
#include "game/world_services.h"
#include "platform/input.h"
#include "platform/input_background.h"
#include "platform/keyboard.h"
#include "platform/mouse_cursor.h"
#include "platform/program_entry.h"
#include "platform/screen.h"
#include "platform/window_manager.h"
#include "screen/mouse_cursors.h"
#include "screen/screen_color.h"
#include "screen/screen_layout.h"
#include "screen/screenshot/screenshot.h"
#include "sound/sound_manager.h"
#include "world/unit_types.h"

namespace game {
namespace {

std::string& MutableProgramFolder() {
  static std::string folder;
  return folder;
}

std::string& MutableDataFolder() {
  static std::string folder;
  return folder;
}

int gameWindow = -1;

}  // namespace

std::string ProgramFolderFromArgument(const char* argument) {
  std::string path = argument != nullptr ? argument : "";
  if (path.size() < 2 || path[1] != ':') {
    return std::string();
  }
  size_t slash = path.rfind('\\');
  return slash == std::string::npos ? path.substr(0, 2) : path.substr(0, slash + 1);
}

int GameWindow() { return gameWindow; }

uint8_t& LowMemoryFlag() {
  static uint8_t flag = 0;
  return flag;
}

const std::string& ProgramFolder() { return MutableProgramFolder(); }
const std::string& DataFolder() { return MutableDataFolder(); }

int StartScreen() {
  platform::WindowSetTitle("Q.O.R.");
  platform::WindowSystemInit(platform::ScreenInit, platform::ScreenRelease, 0);
  platform::KeyboardEnableKeypad();
  gameWindow = platform::WindowCreate(0, 0, 640, 480, 0, platform::kWindowNeverRaise);
  if (gameWindow == -1) {
    return 3;
  }
  uint16_t* pixels = platform::WindowGetBuffer(gameWindow);
  if (pixels == nullptr) {
    return 4;
  }
  screen::BindScreenLayouts(gameWindow, pixels);
  screen::SetupHiColorFormat();
  StartBackgroundThread();  // start-up goes on without it; the cursor then moves with the polls
  // The main thread serves the sound manager too, whenever it polls input.
  platform::InputAddBackgroundProcess([] { sound::GlobalSoundManager().Update(); });
  return 0;
}

void StopScreen() {
  // The thread is joined first: it must not be inside the mouse code when the window system goes.
  StopBackgroundThread();
  platform::WindowSystemExit();
  platform::ScreenRelease();
  gameWindow = -1;
}

void StartSystems() {
  CheckPhysicalMemory();
  CheckDiskSpace();
  if (CheckDirectXVersion() != 0 || StartScreen() != 0) {
    FatalExit(5);
  }
  core::ResourceHooks hooks{};
  hooks.showPictureScreen = ShowPictureScreen;
  hooks.drawLoadingBanner = [] { world::Services<MenuServices>().DrawLoadingBanner(GameWindow()); };
  hooks.setMouseCursor = screen::SetMouseCursor;
  hooks.startUnitTypes = StartUnitTypes;
  hooks.dropUnitGraphics = DropUnitGraphics;
  core::SetResourceHooks(hooks);
  core::SetUnitTypeNameFunction(world::UnitTypeName);
  InstallWorldServices();
  if (int code = core::InitResources(ProgramFolder()); code != 0) {
    FatalExit(code);
  }
  core::OpenClanAttributes();
  screen::LoadMouseCursors();
  const bool lowMemory = GetPhysicalMemorySize() < kEnhancedGraphicsMemoryBytes;
  LowMemoryFlag() = lowMemory ? 1 : 0;
  core::GlobalSettings().SetSettingInt(core::SettingKey::enhanced_graphics, lowMemory ? 0 : 1);
  StartSound();
  platform::InputSetPauseHandler(-1, nullptr);
  platform::InputSetScreenshotHandler(screen::kScreenshotKey, screen::SaveScreenshot);
  RegisterShutdown();
  if (platform::MouseIsInitialized() == 0) {
    FatalExit(2);
  }
  platform::WindowShow(gameWindow);
  screen::SetMouseCursor(screen::HANDPTR);
  platform::MouseShow();
}

void StartProgram(int count, char** items) {
  core::SetFatalExitHandler(FatalExit);
  InstallTextReportHandlers();
  core::GlobalSettings().Load();
  // Written back once, the last of the quit routines, whichever way the program ends.
  platform::AddQuitRoutine([] { core::GlobalSettings().Save(); });
  MutableProgramFolder() = ProgramFolderFromArgument(count > 0 ? items[0] : nullptr);
  MutableDataFolder() = MutableProgramFolder();
  StartSystems();
}

}  // namespace game
