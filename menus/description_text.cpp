// Reading a description file.
#include "menus/description_text.h"

#include "game/program_start.h"
#include "os/file.h"
#include "os/path.h"

namespace menus {

// On failure `text` keeps its old content.
bool ReadDescriptionText(int number, const char* extension, std::string* text) {
  const std::string name = game::DataFolder() + "descr" + std::to_string(number) + "." + extension;
  os::File file;
  if (!file.Open(os::NativePath(name), "rt")) {
    return false;
  }
  std::string bytes(kDescriptionLimit, '\0');
  // Cuts the buffer to the bytes really read, so no zero padding remains; an empty file gives an
  // empty text and still counts as success.
  bytes.resize(file.Read(bytes.data(), 1, bytes.size()));
  file.Close();
  *text = std::move(bytes);
  return true;
}

}  // namespace menus
