// DrawLoadBar and its column rule.
#include "screen/load_bar.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "net/net_state.h"
#include "platform/buffer_draw.h"
#include "platform/text.h"
#include "platform/window_manager.h"
#include "screen/screen_layout.h"
#include "world/overview_map.h"

namespace screen {
namespace {

constexpr int kFullAtPercent = 75;
constexpr int kMaxPercent = 100;

// The context's right and bottom are one past its last pixel; the library's are inclusive.
platform::Rect Whole(const WindowRect& context) {
  return {context.left, context.top, context.right - 1, context.bottom - 1};
}

}  // namespace

int LoadBarColumns(int percent) {
  const int clamped = std::clamp(percent, 0, kMaxPercent);
  return std::min(clamped * kLoadBarMinimapSize / kFullAtPercent, kLoadBarMinimapSize);
}

// The caption is not drawn: the window's picture carries its own title.
DrawLoadBar::DrawLoadBar(const char* /*caption*/) : Window(kLoadBarBackground, kWholeScreenElement) {
  platform::TextSetFont(kLoadBarFont);
  Open(false);
  GetContext(&context_);
  bar_ = std::make_unique<LimitedScrollbar>(this, kLoadBarTrack, Rect{}, kLoadBarTrackKnob, 0, 0, 0,
                                            0, false);
  bar_->Register();
  bar_->SetMax(kMaxPercent);
  bar_->SetValue(0);
  bar_->SetKnob(kLoadBarKnob);
  bar_->DrawValue();
  platform::WindowDrawRect(id(), Whole(context_));
}

DrawLoadBar::~DrawLoadBar() = default;

void DrawLoadBar::SetPercent(int percent) {
  if (net::NetworkGameActive != 0) {
    net::PumpNetLibrary();
  }
  // Held here as well: the bar's value is 16-bit, and it shows nothing past its maximum.
  bar_->SetValue(static_cast<int16_t>(std::clamp(percent, 0, kMaxPercent)));
  bar_->DrawValue();
  const int columns = LoadBarColumns(percent);
  if (columns == 0) {
    return;
  }
  const std::vector<uint16_t>& minimap = world::overviewMap.shown;
  const bool fits = context_.pixels != nullptr &&
                    width() >= kLoadBarMinimapX + kLoadBarMinimapSize &&
                    height() >= kLoadBarMinimapY + kLoadBarMinimapSize;
  if (minimap.size() >= static_cast<size_t>(kLoadBarMinimapSize) * kLoadBarMinimapSize && fits) {
    platform::BufferCopy(minimap.data(), columns, kLoadBarMinimapSize, kLoadBarMinimapSize,
                         context_.pixels + static_cast<ptrdiff_t>(kLoadBarMinimapY) * context_.pitch +
                             kLoadBarMinimapX,
                         context_.pitch);
  }
  platform::WindowDrawRect(id(), Whole(context_));
}

}  // namespace screen
