// The game screen's panes.
#include <algorithm>

#include "platform/text.h"
#include "platform/window_manager.h"
#include "screen/frame/game_screen.h"
#include "screen/map/minimap.h"
#include "screen/map/spy_cam_view.h"
#include "screen/screen_layout.h"
#include "screen/wrapped_text.h"

namespace screen {
namespace {

// Indexed by pane number: pane 8 lies on element 7, pane 12 on element 32.
constexpr int kPaneElements[kScreenPaneCount] = {75, 76, 77, 78, 79, 80, 81,
                                                 82, 7,  8,  17, 19, 32, 21};
constexpr int kZoomPane = 10;
constexpr int kTiltPane = 11;
constexpr int kMinimapPane = 12;

}  // namespace

int PaneElement(int pane) {
  return pane >= 0 && pane < kScreenPaneCount ? kPaneElements[pane] : -1;
}

void GameScreen::CreatePane(int pane) {
  // Comes first, so a layout without a place for the pane still loses the old one. The pane number
  // is not checked here and must be 0-13.
  FreePane(pane);
  WindowRect* place = GetPlacedLayoutRect(PaneElement(pane));
  if (place == nullptr) {
    return;
  }
  BindLayoutRect(place, place->window);
  if (place->pixels == nullptr) {
    return;
  }
  const int width = place->right - place->left + 1;
  const int height = place->bottom - place->top + 1;
  ScreenPane& p = panes_[pane];
  p.background = std::make_unique<ImageBuffer>(0, 0, width, height);
  // Grabbed before the window is created, so that the copy holds the frame and not the new window.
  p.background->Grab(*place);
  const int window = platform::WindowCreate(place->left, place->top, width, height, 0,
                                            platform::kWindowNeverRaise);
  if (window <= 0) {
    // Without a window the background goes too, because the drawing methods take a background as
    // the sign that the pane exists.
    p.background.reset();
    return;
  }
  // The rect counts from the window's own corner: a place spanning 100-139 gives left 0, right 39
  // and pitch 40. Its place on the screen is kept in screenX and screenY.
  p.rect = WindowRect{0,
                      0,
                      width - 1,
                      height - 1,
                      static_cast<int16_t>(width),
                      window,
                      platform::WindowGetBuffer(window)};
  p.screenX = static_cast<int16_t>(place->left);
  p.screenY = static_cast<int16_t>(place->top);
  p.background->Draw(p.rect);
  ShowPaneToMapView(pane);
}

void GameScreen::FreePane(int pane) {
  ScreenPane& p = panes_[pane];
  p.background.reset();
  if (p.rect.window > 0) {
    platform::WindowDelete(p.rect.window);
  }
  p.rect = ScreenPane().rect;
  lastPaneText_[pane].clear();
  // Called after the rect is reset, so the map view is given null and keeps no pointer to a
  // deleted pane.
  ShowPaneToMapView(pane);
}

void GameScreen::ShowPaneToMapView(int pane) {
  const ScreenPane& p = panes_[pane];
  const bool exists = p.rect.window > 0;
  if (pane == kUnitPicturePane) {
    SetSpyCamPane(exists ? &p.rect : nullptr);
  } else if (pane == kMinimapPane) {
    SetMinimapPane(exists ? &p.rect : nullptr);
  } else if (pane == kZoomPane || pane == kTiltPane) {
    SliderPane& slider = sliderPanes_[pane - kZoomPane];
    // The slider pane borrows the background without owning it, so it must be filled again
    // whenever the pane is made or freed.
    slider = {p.rect, p.screenX, p.screenY, p.background.get()};
    const ScreenPane& zoom = panes_[kZoomPane];
    const ScreenPane& tilt = panes_[kTiltPane];
    // Both sliders are set by one call, so the other pane's present state is passed along with the
    // changed one.
    SetSliderPanes(zoom.rect.window > 0 ? &sliderPanes_[0] : nullptr,
                   tilt.rect.window > 0 ? &sliderPanes_[1] : nullptr);
  }
}

void GameScreen::PrintInPane(int pane, const char* text, uint16_t colour, int font) {
  if (created_ == 0 || pane < 0 || pane >= kScreenPaneCount || panes_[pane].background == nullptr) {
    return;
  }
  const ScreenPane& p = panes_[pane];
  // Wipes the previous text, which would otherwise show through the new one.
  p.background->Draw(p.rect);
  platform::TextSetFont(font);
  DrawWrappedText(p.rect.pixels, p.rect.pitch, text, 0, 0, p.rect.right + 1, p.rect.bottom + 1,
                  colour, true, true);
  platform::WindowDraw(p.rect.window);
  // A std::string cannot be made from a null pointer, so null text is kept as an empty string.
  lastPaneText_[pane] = text != nullptr ? text : "";
}

void GameScreen::UpdatePane(int pane, const WindowRect& target) {
  if (pane >= 0 && pane < kScreenPaneCount && panes_[pane].background != nullptr) {
    panes_[pane].background->Draw(target);
  }
}

void GameScreen::RestorePaneArea(int pane, const WindowRect& target, const Rect& area) {
  if (pane >= 0 && pane < kScreenPaneCount && panes_[pane].background != nullptr) {
    panes_[pane].background->DrawPart(target, area);
  }
}

WindowRect* GameScreen::GetPane(int pane) {
  if (pane < 0 || pane >= kScreenPaneCount) {
    return nullptr;
  }
  // The two results differ in coordinates: a pane's rect starts at 0, 0 in its own window, the
  // layout rect lies at its place on the screen.
  return panes_[pane].rect.window > 0 ? &panes_[pane].rect : GetLayoutRect(kPaneElements[pane]);
}

}  // namespace screen
