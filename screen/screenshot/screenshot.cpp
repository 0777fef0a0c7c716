// SaveScreenshot.
#include "screen/screenshot/screenshot.h"

#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "os/find_files.h"
#include "os/path.h"
#include "os/trace.h"
#include "os/whole_file.h"
#include "platform/debug_output.h"
#include "platform/screen.h"
#include "screen/screenshot/pcx_encoder.h"
#include "world/game_flow_services.h"

namespace screen {
namespace {

// Saves the screen under the lowest free number. SaveScreenshot encodes the picture once, reads
// the folder once to learn which numbers are taken, then tries the others in rising order. The
// listing only spares useless attempts; creating the file decides who owns a number.
constexpr size_t kNumberAt = 3;  // "QOR" then four digits
constexpr size_t kDigits = 4;

// The number is padded to four digits, so 7 gives QOR0007.PCX, which fits the buffer with its
// closing null. Nothing is put between folder and name, so a folder that is not empty must bring
// its own separator.
std::string ScreenshotName(const std::string& folder, int number) {
  char name[16];
  std::snprintf(name, sizeof name, "QOR%4.4i.PCX", number);
  return folder + name;
}

// The numbers of the screenshots in the folder, their names in any letter case: this file
// system tells "qor0001.pcx" from "QOR0001.PCX", the players' names do not.
std::unordered_set<int> TakenNumbers(const std::string& folder) {
  std::vector<os::DirEntry> entries;
  os::FindFiles(folder.empty() ? std::string() : os::NativePath(folder), "QOR????.PCX", &entries);
  std::unordered_set<int> taken;
  for (const os::DirEntry& entry : entries) {
    const std::string_view digits = std::string_view(entry.name).substr(kNumberAt, kDigits);
    int number = 0;
    bool allDigits = true;
    // The pattern also lets through names such as QOR12A4.PCX. Their number comes out meaningless,
    // but allDigits drops it before it reaches the set.
    for (char c : digits) {
      allDigits = allDigits && std::isdigit(static_cast<unsigned char>(c)) != 0;
      number = number * 10 + (c - '0');
    }
    if (allDigits) {
      taken.insert(number);
    }
  }
  return taken;
}

}  // namespace

int SaveScreenshot(int width, int height, const uint16_t* pixels, const uint8_t* palette) {
  if (width <= 0 || height <= 0 || pixels == nullptr || palette == nullptr) {
    return 0;
  }
  core::PixelMasks masks{};
  platform::ScreenGetPixelMasks(&masks.red, &masks.green, &masks.blue);
  // Encoded before the search, so that a retry under another number writes the same bytes.
  const std::vector<uint8_t> picture = EncodePcx(width, height, pixels, palette, masks);
  const std::string_view bytes(reinterpret_cast<const char*>(picture.data()), picture.size());
  const std::string folder = world::Services<world::GameFlowServices>().ProgramFolder();
  const std::unordered_set<int> taken = TakenNumbers(folder);
  for (int number = 0; number < kScreenshotNumbers; ++number) {
    // The set ignores letter case, which creating the file on a case-sensitive system would not.
    if (taken.contains(number)) {
      continue;
    }
    const std::string name = ScreenshotName(folder, number);
    const std::string path = os::NativePath(name);
    const os::NewFileResult result = os::CreateNewFile(path, bytes);
    if (result == os::NewFileResult::kCreated) {
      os::Trace("saved " + name + " " + os::TraceQuoted(""));
      return 0;
    }
    // Any failure other than a name already in use ends the search, so a folder that cannot be
    // written is not tried up to 10000 times.
    if (result == os::NewFileResult::kFailed) {
      platform::DebugPrintf("Screenshot not saved: %s cannot be written.\n", path.c_str());
      return 0;
    }
    // Made by someone else since the folder was read: the next number.
  }
  platform::DebugPrintf("Screenshot not saved: QOR0000.PCX to QOR9999.PCX are all taken.\n");
  return 0;
}

}  // namespace screen
