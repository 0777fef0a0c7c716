// The hourglass picture: 'X' is the black outline, 'o' the white inside, blanks show through.
#include "uninstaller/ui/busy_cursor.h"

namespace uninstaller::ui {
namespace {

constexpr const char* kHourglass[] = {
    "XXXXXXXXXXX", " XoooooooX", " XoooooooX", " XoXoXoXoX", "  XoXoXoX", "   XoXoX",
    "    XoX",     "    XoX",    "   XoooX",   "  XooXooX",  " XoooXoooX", " XooXoXooX",
    " XoXoXoXoX",  "XXXXXXXXXXX",
};
constexpr Point kHotSpot{5, 7};

}  // namespace

void DrawBusyCursor(Canvas& canvas, Point at) {
  Point corner = at - kHotSpot;
  int y = 0;
  for (const char* row : kHourglass) {
    for (int x = 0; row[x] != '\0'; ++x) {
      if (row[x] != ' ') {
        canvas.Dot(corner + Point{x, y}, row[x] == 'X' ? kColorDarkShadow : kColorLight);
      }
    }
    ++y;
  }
}

}  // namespace uninstaller::ui
