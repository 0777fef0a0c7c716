// A scrolling list of text lines over a background picture, with a thumb on a scrollbar: the
// base of the front end's chat, player and server lists. This class keeps the geometry, the top
// line, the selection, one record per visible line, the thumb and its dragging, and redraws list
// and thumb; the front end's subclasses fill the lines' texts and draw them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "net/istring.h"
#include "screen/image_buffer.h"
#include "screen/window_rect.h"

namespace screen {

struct TScrollLayout {
  int32_t firstLineId = 0;
  int16_t listPictureX = 0;
  int16_t listPictureY = 0;
  int16_t listX = 0;
  int16_t listY = 0;
  int16_t listW = 0;
  int16_t listH = 0;
  int16_t lineWidth = 0;
  int16_t barX = 0;
  int16_t barY = 0;
  int16_t barW = 0;
  int16_t barH = 0;
  int16_t thumbHeight = 0;
  int32_t listPicture = -1;
  int32_t thumbPicture = -1;
  int16_t visibleLines = 0;
  int16_t extra = 0;  // for the subclasses
  int32_t lineColourA = 0;
  int32_t lineColourB = 0;
};

// One visible line.
struct TScrollLine {
  int32_t id = 0;  // the layout's first line id + the line's index
  int16_t height = 0;
  int16_t width = 0;
  bool selected = false;  // the line shows the selection
  net::iString text{" "};
  net::iString secondText;
  int32_t colourA = 0;
  int32_t colourB = 0;
};

class TScrollDisplay {
 public:
  TScrollDisplay() = default;
  virtual ~TScrollDisplay() = default;

  TScrollDisplay(const TScrollDisplay&) = delete;
  TScrollDisplay& operator=(const TScrollDisplay&) = delete;

  // Takes the drawing target and the layout, and makes one line record per visible line (anew:
  // a second Init does not add more).
  virtual void Init(WindowRect* window, const TScrollLayout& layout);
  virtual void SetWindow(WindowRect* window) { window_ = window; }
  // Switching on fills the lines for the top line and draws everything.
  virtual void SetVisible(bool on);
  // List and thumb, when visible.
  virtual void Refresh();
  // The list picture, unkeyed, and the selection mark on the record of the selected line when
  // it is shown.
  virtual void DrawList();
  // Puts the list's rectangle on the screen.
  virtual void FlushList();
  // The thumb picture at its offset down the bar, and the bar put on the screen.
  virtual void DrawThumb();
  // The subclasses fill the line texts from the top line.
  virtual void FillLines() {}
  // Places the thumb for the top line: (bar height - thumb height) x top / (lines - visible
  // lines), 0 while all lines fit; when it moves, the lines are refilled and list and thumb
  // redrawn.
  virtual void UpdateThumb();
  virtual int GetScrollPosition() const { return top_; }
  // Each holds the top line between 0 and lines - visible lines and does nothing while all lines
  // fit. A new top line refills and redraws list and thumb at once, whether or not the thumb
  // moves.
  virtual void setScrollPosition(int n);
  virtual void ScrollLineUp() { setScrollPosition(top_ - 1); }
  virtual void ScrollLineDown() { setScrollPosition(top_ + 1); }
  virtual void ScrollPageUp() { setScrollPosition(top_ - visibleLines_); }
  virtual void ScrollPageDown() { setScrollPosition(top_ + visibleLines_); }
  virtual void ScrollToEnd() { setScrollPosition(lineCount_ - visibleLines_); }
  // The subclasses select the line under the mouse, and act on a right release.
  virtual void SelectLineAtMouse() {}
  virtual void OnRightRelease() {}
  // The mouse work of one input event, while visible: a press in the bar starts dragging the
  // thumb and a left release ends it; while dragging, the point's height in the bar picks the
  // top line; a left release on the list selects, a right release calls OnRightRelease.
  virtual void handleMouseEvent();

  void SetLineCount(int count) { lineCount_ = count; }
  void SetSelection(int line) { selection_ = line; }
  bool visible() const { return visible_; }
  bool dragging() const { return dragging_; }
  int thumbOffset() const { return thumbOffset_; }
  int lineCount() const { return lineCount_; }
  int selection() const { return selection_; }
  const std::vector<TScrollLine>& lines() const { return lines_; }
  const TScrollLayout& layout() const { return layout_; }

 protected:
  WindowRect* window() const { return window_; }
  std::vector<net::iString> strings_;  // the list's texts, kept by the subclasses

 private:
  void RefreshRect(int left, int top, int right, int bottom) const;
  // Sets the thumb's offset for the top line; true when it changed.
  bool PlaceThumb();
  // Refills the lines and draws list and thumb, when visible.
  void Redraw();

  bool visible_ = true;
  TScrollLayout layout_;
  WindowRect* window_ = nullptr;
  bool dragging_ = false;
  int top_ = 0;
  int thumbOffset_ = 0;
  int lineCount_ = 0;
  int selection_ = -1;
  int visibleLines_ = 0;
  std::vector<TScrollLine> lines_;
};

// A scroll display that puts back the background under its thumb before moving it.
class TNewScrollDisplay : public TScrollDisplay {
 public:
  void DrawThumb() override;

 private:
  std::unique_ptr<ImageBuffer> thumbBackground_;
};

}  // namespace screen
