// The sample description texts.
#include "tools/sample_descriptions.h"

#include <cstdint>
#include <vector>

#include "tools/palette_writer.h"

namespace tools {
namespace {

// Writes a fixed table of mission texts, one file per entry, into a given folder.
// WriteSampleDescriptions walks the table in order, has WithCrLf turn each text into bytes with CR
// LF line ends, and hands them to WriteDataFile. A new text needs only a new table entry with its
// file name.
struct Description {
  const char* name;
  const char* text;  // lines end in "\n"; written as CR LF
};

constexpr Description kDescriptions[] = {
    {"descr1.sce",
     "First Landing\n\nYour base stands on the western shore of the continent; the computer's "
     "hive lies to the east. Destroy every enemy mining station while you keep your own.\n\nTip: "
     "build a second mining station early and guard it with tanks.\n"
     "[WIN]\nThe last enemy harvester is gone. The continent is yours.\n"
     "[LOSE]\nYour mining station fell. Regroup and try again.\n"},
    {"descr11.cam",
     "Growing Pains\n\nCommander, the colony ship has landed. Build a mining station on the "
     "nearest deposit and protect it until the reinforcements arrive.\n"
     "[WIN]\nThe colony is safe. Headquarters sends its thanks and the next orders.\n"
     "[LOSE]\nThe colony was overrun before help arrived.\n"},
    {"descr21.cam",
     "1001001 SOS\n\nFly the Air Transport into the marked area by the river and hold it "
     "there.\n"
     "[WIN]\nThe transport reached the area and the relay is up. Well done, Commander.\n"
     "[LOSE]\nThe transport was lost before it reached the area. Take an escort next time.\n"},
};

// Stops at the terminating NUL, which is not written. Each LF gains a CR before it, so "a\nb"
// becomes four bytes; the table's texts must therefore hold bare LF ends.
std::vector<uint8_t> WithCrLf(const char* text) {
  std::vector<uint8_t> bytes;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c == '\n') {
      bytes.push_back('\r');
    }
    bytes.push_back(static_cast<uint8_t>(*c));
  }
  return bytes;
}

}  // namespace

bool WriteSampleDescriptions(const std::string& folder, std::string* error) {
  for (const Description& description : kDescriptions) {
    // The first failure ends the loop, so files written before it stay in the folder.
    if (!WriteDataFile(folder + "/" + description.name, WithCrLf(description.text), error)) {
      return false;
    }
  }
  return true;
}

}  // namespace tools
