// Map labels.
#include "screen/map/map_label.h"

#include "platform/blit_target.h"
#include "platform/text.h"
#include "screen/map/map_view.h"
#include "screen/map/unit_overlays.h"
#include "screen/wrapped_text.h"
#include "world/view_projection.h"

namespace screen {
namespace {

// Picks a font by the width of the label's box and draws the text centred in it. DrawMapLabel
// projects the box to the current view and hands LabelFont a callback that measures the text in a
// candidate font.
constexpr int kLargeFont = 1;
constexpr int kMiddleFont = 5;
constexpr int kSmallFont = 2;

}  // namespace

int LabelFont(int boxWidth, const std::function<int(int font)>& textWidth) {
  const int d = boxWidth;
  int font = d >= 17 ? kLargeFont : d >= 11 ? kMiddleFont : kSmallFont;
  // d / 17 is a whole number of lines. At d = 40, font 1 holds 30 x 2 = 60 pixels, so a text of 70
  // drops to font 5, which holds 33 x 3 = 99. Font 2 is taken without measuring.
  if (font == kLargeFont && (d - 10) * (d / 17) < textWidth(kLargeFont)) {
    font = kMiddleFont;
  }
  if (font == kMiddleFont && (d - 7) * (d / 11) < textWidth(kMiddleFont)) {
    font = kSmallFont;
  }
  return font;
}

void DrawMapLabel(int x, int y, int height, int size, const char* text, int inset,
                  uint16_t colour) {
  const platform::DrawTarget& target = platform::MapDrawTarget();
  if (text == nullptr || target.pixels == nullptr) {
    return;
  }
  const world::ProjectedPoint centre = world::ProjectPoint(x, y, height);
  const MapView& view = CurrentMapView();
  const int half = size / 2;
  const Rect box{static_cast<int32_t>(ViewX(view, centre.x - half)) + inset,
                 static_cast<int32_t>(ViewY(view, centre.y - half)) + inset,
                 static_cast<int32_t>(ViewX(view, centre.x + half)) - 2 * inset,
                 static_cast<int32_t>(ViewY(view, centre.y + half)) - 2 * inset};
  // The insets can use up a small box; no text is drawn then.
  if (box.right <= box.left || box.bottom <= box.top) {
    return;
  }
  const int font = LabelFont(box.Width(), [text](int candidate) {
    platform::TextSetFont(candidate);
    return platform::TextGetStringWidth(text);
  });
  // Measuring left the last candidate font set, which may not be the chosen one.
  platform::TextSetFont(font);
  DrawWrappedTextClipped(target.pixels, target.pitch, text, box, OverlayClip(), colour, true);
}

}  // namespace screen
