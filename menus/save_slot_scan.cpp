// The slot scan of the Save/Load menu.
#include "menus/save_slot_scan.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/settings.h"
#include "core/text_structure.h"
#include "game/save_slots.h"
#include "os/file.h"
#include "platform/byte_order.h"

namespace menus {
namespace {

// Turns a slot number into what the Save/Load menu displays for it. ScanSaveSlot builds the file
// name, then either opens a scenario text file and takes its description entry, or reads one block
// from the start of a saved game and hands it to ReadSlotHead. ReadSlotHead works on plain bytes
// and their count, so short files are dealt with there. The slot returned has its file name set
// even when the file cannot be opened.
constexpr const char* kTypeNames[game::kSaveTypeCount] = {
    "Custom", "", "Campaign", "Hot seat", "Multi", "Demo", "Debug", "Text", "Scenario", "MPS"};

std::string ScenarioFileName(int number) { return "scnrio" + std::to_string(number) + ".txt"; }

constexpr size_t kVersionBytes = 2;

// The scenario's "description". The reader reads on to the end of the file as it is let go.
game::SaveText ScenarioDescription(core::TextFileReader& reader) {
  core::SmartPointer root = reader.GetRoot();
  const core::RefString text =
      static_cast<core::TextStructure*>(root.Get())->GetString("description");
  return game::MakeSaveText(std::string_view(text.Text(), static_cast<size_t>(text.Length())));
}

}  // namespace

void ReadSlotHead(const uint8_t* bytes, size_t count, SlotFile* slot) {
  // The length test comes first, so the two version bytes are loaded only when the file held them.
  slot->valid = count >= game::kSaveVersionAt + kVersionBytes &&
                platform::LoadLe16(bytes + game::kSaveVersionAt) == game::kSaveFormatVersion;
  // Taken whatever the version says, so a file of another format still tells its type.
  if (count > game::kSaveTypeAt) {
    slot->saveType = bytes[game::kSaveTypeAt];
  }
  slot->description = {};
  if (slot->valid && count > game::kSaveDescriptionAt) {
    // A full head leaves exactly kSaveTextBytes here; a file ending 10 bytes past
    // kSaveDescriptionAt gives a length of 10.
    const size_t length = std::min<size_t>(count - game::kSaveDescriptionAt, game::kSaveTextBytes);
    slot->description = game::MakeSaveText(
        std::string_view(reinterpret_cast<const char*>(bytes + game::kSaveDescriptionAt), length));
  }
}

SlotFile ScanSaveSlot(int number, int saveType, bool textMode) {
  SlotFile slot;
  slot.fileName = textMode ? ScenarioFileName(number) : game::SaveFileName(number, saveType);
  // Seeds the type for a file that is absent or ends before its type byte; the saveType argument
  // serves only the file name.
  slot.saveType =
      static_cast<uint8_t>(core::GlobalSettings().GetSettingInt(core::SettingKey::game_file_type));
  const std::string path = game::SaveFolder() + slot.fileName;
  if (textMode) {
    core::TextFileReader reader;
    slot.valid = reader.Open(path.c_str());
    if (slot.valid) {
      slot.description = ScenarioDescription(reader);
    }
    return slot;
  }
  os::File file;
  if (!file.Open(path, "rb")) {
    return slot;
  }
  std::array<uint8_t, kSlotHeadBytes> head{};
  const size_t count = file.Read(head.data(), 1, head.size());
  ReadSlotHead(head.data(), count, &slot);
  return slot;
}

const char* SaveTypeName(int saveType) {
  return game::IsSaveType(saveType) ? kTypeNames[saveType] : "";
}

}  // namespace menus
