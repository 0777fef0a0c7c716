// RunGameFileList's stand-in: the lists come with the mission and team menus.
#include "menus/game_file_list.h"

namespace menus {

int RunGameFileList(int /*type*/, bool /*returnAfterChoice*/, bool /*teamSetup*/) { return 0; }

}  // namespace menus
