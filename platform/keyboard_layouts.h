// The five keyboard layouts: 0 English (United States), 1 French, 2 German, 3 Italian, 4 Spanish.
// Each is the layout-0 key table with changes, and a translator that decides how Caps Lock works
// and which keys are dead keys that combine with the following vowel (KeyboardGetKey).
#pragma once

namespace platform {

// Sets the layout and rebuilds the key table; a layout outside 0 to 4 changes nothing.
void KeyboardSetLayout(int layout);
int KeyboardGetLayout();

}  // namespace platform
