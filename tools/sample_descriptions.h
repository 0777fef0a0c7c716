// The sample set's description texts: "descr1.sce" of stand-alone mission 1, and the briefings
// "descr11.cam" and "descr21.cam" of campaign missions 11 and 21, each with the text before the
// mission and the ones after a win ([WIN]) and a loss ([LOSE]). Custom scenario 1 has none: its
// list builds its description from its header.
#pragma once

#include <string>

namespace tools {

// Writes the texts into `folder`, with CR LF line ends as the game's text files have them.
bool WriteSampleDescriptions(const std::string& folder, std::string* error);

}  // namespace tools
