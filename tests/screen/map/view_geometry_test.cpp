// The main view's geometry: its vertices projected as the units are, the square under a point, the
// backdrop beside a narrow map, the grid's colours, the sliders, and the parameters the world model
// places units with, as the view scrolls and zooms.
#include "screen/map/view_geometry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/resources.h"
#include "platform/blit_target.h"
#include "platform/screen.h"
#include "platform/window_manager.h"
#include "screen/map/terrain_redraw.h"
#include "screen/rle_image.h"
#include "screen/screen_color.h"
#include "tests/screen/map/map_fixture.h"
#include "world/elevation.h"
#include "world/view_projection.h"

namespace screen {
namespace {

// Drives the main view over small fixture maps and compares what it computes and draws with
// independently worked out values. Most tests load a world, place the view with ShowMainView
// (square size, tilt, centre in world pixels) and then read the projected vertices, the square
// under a point, or the pixels on the screen. A square is 64 world pixels wide, so size 32 means 2
// world pixels to a screen pixel. The view, the layout and the world map are shared state, so the
// order of loading, placing, redrawing and reading matters. The slider tests need only rectangles
// or a layout.
class ViewGeometryTest : public test_support::MapViewTest {
 protected:
  // The screen pixel of a point of the main view.
  uint16_t ViewPixel(int x, int y) {
    // Points of the view count from its own top left corner, so the layout rectangle's corner is
    // added to reach the screen.
    const WindowRect* entry = GetLayoutRect(kMapViewElement);
    return ScreenPixel(entry->left + x, entry->top + y);
  }
};

TEST_F(ViewGeometryTest, FlatVerticesAtTiltZeroLieWhereTheFlatMappingPutsThem) {
  LoadWorld(tools::MapFixtureWorld());
  // With all heights zero and no tilt, the projection has to agree with the plain ViewX and ViewY
  // mapping.
  std::fill(world::worldMap.cornerHeights.begin(), world::worldMap.cornerHeights.end(), 0);
  for (int size = kSmallestSquare; size <= kLargestSquare; ++size) {
    SCOPED_TRACE(size);
    // The centre lies 7 and 3 world pixels off a square's corner, so differences in rounding
    // between the two mappings show up at the sizes where they matter.
    ShowMainView(size, 0, 16 * 64 + 7, 16 * 64 + 3);
    RedrawMapRect({0, 0, LastWorldX(), LastWorldY()}, false);
    const MapView& view = MainMapView();
    // Vertices are the corners of squares, so there is one more of them than squares each way,
    // hence <= in both loops.
    for (int row = 0; row <= world::worldMap.mapHeight; ++row) {
      for (int column = 0; column <= world::worldMap.mapWidth; ++column) {
        const ViewPoint p = VertexPoint(column, row);
        ASSERT_EQ(p.x, ViewX(view, column * 64)) << column << ", " << row;
        ASSERT_EQ(p.y, ViewY(view, row * 64)) << column << ", " << row;
      }
    }
  }
}

TEST_F(ViewGeometryTest, HeightsLiftVerticesAsTheyLiftUnits) {
  LoadWorld(tools::MapFixtureWorld());
  ShowMainView(32, 45, 16 * 64, 16 * 64);
  const MapView& view = MainMapView();
  int lifted = 0;
  // Each vertex is computed twice: by VertexPoint, and by the path a unit takes, through
  // ProjectToScreen and then ViewX and ViewY. If the two differed, units would not stand on the
  // ground drawn under them.
  for (int row = 0; row <= world::worldMap.mapHeight; ++row) {
    for (int column = 0; column <= world::worldMap.mapWidth; ++column) {
      // Corner heights are stored row by row with mapWidth + 1 entries a row. On a map 32 squares
      // wide, vertex (5, 2) is entry 2 * 33 + 5 = 71.
      const int h =
          world::worldMap
              .cornerHeights[static_cast<size_t>(row) * (world::worldMap.mapWidth + 1) + column];
      // ProjectToScreen changes x and y in place, so they start as the flat world position and
      // afterwards hold the lifted one.
      int16_t x = static_cast<int16_t>(column * 64);
      int16_t y = static_cast<int16_t>(row * 64);
      world::ProjectToScreen(x, y, h);
      const ViewPoint p = VertexPoint(column, row);
      ASSERT_EQ(p.x, ViewX(view, x));
      ASSERT_EQ(p.y, ViewY(view, y));
      // Counts the vertices with a height, so that the test cannot pass on a flat map where
      // nothing is lifted.
      lifted += h != 0 ? 1 : 0;
    }
  }
  EXPECT_GT(lifted, 100);  // the fixture has relief
}

TEST_F(ViewGeometryTest, ThePointOfASquareFindsThatSquareAtBothTilts) {
  LoadWorld(tools::MapFixtureWorld());
  // Tilt 45 adds relief and slant to the hit test, so squares are no longer plain rectangles
  // there.
  for (int tilt : {0, 45}) {
    SCOPED_TRACE(tilt);
    ShowMainView(32, tilt, 15 * 64, 16 * 64);
    const MapView& view = MainMapView();
    int tried = 0;
    // The view's square bounds are inclusive on all four sides.
    for (int row = view.top; row <= view.bottom; ++row) {
      for (int column = view.left; column <= view.right; ++column) {
        // The middle of the square's projected corners.
        const ViewPoint c[4] = {VertexPoint(column, row), VertexPoint(column + 1, row),
                                VertexPoint(column + 1, row + 1), VertexPoint(column, row + 1)};
        const int x = (c[0].x + c[1].x + c[2].x + c[3].x) / 4;
        const int y = (c[0].y + c[1].y + c[2].y + c[3].y) / 4;
        // A square at the rim can have its middle outside the view, where no point of the view
        // belongs to it.
        if (x < 0 || y < 0 || x >= view.width || y >= view.height) {
          continue;
        }
        // Starting at -1 makes a call that returns true without setting the square fail the checks
        // below.
        int squareX = -1;
        int squareY = -1;
        ASSERT_TRUE(ScreenPointToSquare(x, y, kMapViewElement, &squareX, &squareY))
            << column << ", " << row;
        ASSERT_EQ(squareX, column);
        ASSERT_EQ(squareY, row);
        ++tried;
      }
    }
    // Guards against a loop that skipped nearly everything and so proved nothing.
    EXPECT_GT(tried, 150);
  }
}

TEST_F(ViewGeometryTest, APointOnASharedEdgeBelongsToTheLowerSquare) {
  LoadWorld(tools::MapFixtureWorld());
  std::fill(world::worldMap.cornerHeights.begin(), world::worldMap.cornerHeights.end(), 0);
  ShowMainView(32, 0, 6 * 64, 6 * 64);
  // On the edge between (5, 5) and (5, 6), and on the corner that (5, 5), (6, 5), (5, 6) and
  // (6, 6) share.
  const ViewPoint edge = VertexPoint(5, 6);
  // Vertex (column, row) is the top left corner of square (column, row), so (6, 6) is the corner
  // where the four squares named above meet.
  const ViewPoint corner = VertexPoint(6, 6);
  int x = -1;
  int y = -1;
  // Ten pixels along a 32 pixel edge is clear of both its ends, so only the choice between row 5
  // and row 6 is tested.
  ASSERT_TRUE(ScreenPointToSquare(edge.x + 10, edge.y, kMapViewElement, &x, &y));
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 6);
  // On a shared corner the lower row wins, but the left column does: the answer is (5, 6), not (6,
  // 6).
  ASSERT_TRUE(ScreenPointToSquare(corner.x, corner.y, kMapViewElement, &x, &y));
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 6);
  // One pixel higher the point is inside the upper square, which fixes the boundary to the exact
  // pixel row.
  ASSERT_TRUE(ScreenPointToSquare(edge.x + 10, edge.y - 1, kMapViewElement, &x, &y));
  EXPECT_EQ(y, 5);
}

TEST_F(ViewGeometryTest, AMapNarrowerThanTheViewShowsTheBackdropOnBothSides) {
  LoadWorld(tools::SmallFixtureWorld());
  ShowMainView(32, 0, 3 * 64, 3 * 64);
  RedrawAll();
  WriteLook("map_narrow.ppm");
  const MapView& view = MainMapView();
  // 6 squares of 32 pixels in the middle of a view 509 wide.
  EXPECT_GT(view.clip.left, 100);
  EXPECT_LT(view.clip.right, view.width - 100);
  // The clip bounds are inclusive, hence the + 1. 6 * 32 = 192 pixels leave about 158 on each side
  // of a 509 pixel view, well over the 100 asked for above.
  EXPECT_EQ(view.clip.right - view.clip.left + 1, 6 * 32);
  // Beside the map the view shows the backdrop picture from its top left.
  std::vector<uint16_t> backdrop(static_cast<size_t>(view.width) * view.height);
  const std::optional<std::string> picture = core::LoadResourceText(3266);
  ASSERT_TRUE(picture);
  core::PixelMasks masks;
  // The picture is decoded with the screen's own pixel masks, so its values can be compared with
  // screen pixels directly.
  platform::ScreenGetPixelMasks(&masks.red, &masks.green, &masks.blue);
  ASSERT_TRUE(DecodeRleRect(reinterpret_cast<const uint8_t*>(picture->data()), picture->size(),
                            masks, backdrop.data(), 0, 0, view.width, view.height));
  int left = 0;
  int right = 0;
  int differs = 0;
  // Every seventh row and third column is sampled. At about 158 pixels a side and 480 rows that
  // gives over 3600 samples for each side, so the counts of 1000 below show that both were really
  // looked at.
  for (int y = 0; y < view.height; y += 7) {
    for (int x = 0; x < view.width; x += 3) {
      if (x >= view.clip.left && x <= view.clip.right && y >= view.clip.top &&
          y <= view.clip.bottom) {
        continue;
      }
      // Differences are counted and checked once at the end, so a wrong backdrop gives one failure
      // and not thousands.
      differs += ViewPixel(x, y) != backdrop[static_cast<size_t>(y) * view.width + x] ? 1 : 0;
      left += x < view.clip.left ? 1 : 0;
      right += x > view.clip.right ? 1 : 0;
    }
  }
  EXPECT_EQ(differs, 0);
  EXPECT_GT(left, 1000);
  EXPECT_GT(right, 1000);
  // Inside, the map's own tiles.
  EXPECT_NE(ViewPixel(view.width / 2, view.height / 2),
            backdrop[static_cast<size_t>(view.height / 2) * view.width + view.width / 2]);
}

TEST_F(ViewGeometryTest, GridLinesTakeTheColourOfTheirSquaresSurface) {
  LoadWorld(tools::MapFixtureWorld());
  std::fill(world::worldMap.cornerHeights.begin(), world::worldMap.cornerHeights.end(), 0);
  // The reference is taken once and stays valid as ShowMainView moves the view for each sample, so
  // ViewX and ViewY below use the current place.
  const MapView& view = MainMapView();
  struct Sample {
    int column;
    int row;
    uint16_t colour;
  };
  const FixedColours& colours = ScreenColours();
  // Water in the river, its coast, land, a hill, a cliff and a forest.
  const std::vector<Sample> samples = {{17, 10, colours.deepBlue}, {15, 10, colours.sky},
                                       {8, 10, colours.moss},      {26, 4, colours.mustard},
                                       {4, 18, colours.rust},      {4, 7, colours.ochre}};
  // The run without the grid shows that the sampled tiles do not happen to have the line colour at
  // these points already.
  for (bool grid : {true, false}) {
    world::GameScreenState().GridOverlayOn = grid ? 1 : 0;
    for (const Sample& s : samples) {
      SCOPED_TRACE(testing::Message()
                   << s.column << ", " << s.row << (grid ? " with grid" : " without"));
      ShowMainView(32, 0, s.column * 64, s.row * 64);
      RedrawAll();
      // The top edge and the left edge of the square.
      const int x = static_cast<int>(ViewX(view, s.column * 64));
      const int y = static_cast<int>(ViewY(view, s.row * 64));
      // Twelve pixels along the edge keep the sample away from the corner, where lines of
      // neighbouring squares meet.
      EXPECT_EQ(ViewPixel(x + 12, y) == s.colour, grid);
      EXPECT_EQ(ViewPixel(x, y + 12) == s.colour, grid);
      EXPECT_EQ(ViewPixel(x + 12, y + 12) == s.colour, false);  // inside: the tile
    }
  }
}

TEST_F(ViewGeometryTest, TheViewHandsItsPlaceAndScaleToTheWorldAsItScrollsAndZooms) {
  LoadWorld(tools::MapFixtureWorld());
  ShowMainView(32, 0, 10 * 64, 12 * 64);
  // Both references are read again after each scroll and zoom below, so they have to show the live
  // state and not a copy.
  const world::MapViewPlacement& placement = world::GameScreenState().placement;
  const MapView& view = MainMapView();
  EXPECT_EQ(placement.zoom, 32);
  // World pixels to a screen pixel, in 16.16 fixed point: 64 / 32 = 2 gives 0x20000, and at size
  // 16 below 64 / 16 = 4 gives 0x40000.
  EXPECT_EQ(placement.scale, 0x20000);
  EXPECT_EQ(placement.originX, 10 * 64);
  EXPECT_EQ(placement.originY, 12 * 64);
  EXPECT_EQ(placement.screenX, view.width / 2);
  EXPECT_EQ(platform::MapDrawTarget().pixels, GetLayoutRect(kMapViewElement)->pixels);
  const int left = view.left;
  const int width = view.right - view.left;
  // 509 x 480 pixels at 32 a square: 16 x 15 squares around square (10, 12).
  EXPECT_LE(view.left, 10 - 7);
  EXPECT_GE(view.right, 10 + 7);
  EXPECT_LE(view.top, 12 - 7);
  EXPECT_GE(view.bottom, 12 + 7);
  // The world reads the view's squares through this service, which must report the same bounds as
  // the view itself.
  const world::MapViewSquares squares = services_.MainViewSquares();
  EXPECT_EQ(squares.left, view.left);
  EXPECT_EQ(squares.bottom, view.bottom);

  SetViewCentre(15 * 64, 12 * 64);  // a scroll of 5 squares
  EXPECT_EQ(placement.originX, 15 * 64);
  // Placement and projection each keep a centre, and both must follow a scroll; otherwise units
  // would be projected around the old place.
  EXPECT_EQ(world::GameScreenState().projection.centreX, 15 * 64);
  EXPECT_EQ(view.left, left + 5);
  EXPECT_EQ(view.right - view.left, width);

  SetMapViewScale(MainMapView(), 16, 0);
  UpdateZoomIndicator();
  SetViewCentre(16 * 64, 16 * 64);
  EXPECT_EQ(placement.zoom, 16);
  EXPECT_EQ(placement.scale, 0x40000);
  EXPECT_EQ(world::GameScreenState().projection.eyeDistance, 4000);
  EXPECT_EQ(view.left, 0);  // 32 squares of 16 pixels fit the view
  EXPECT_EQ(view.right, 31);
}

TEST_F(ViewGeometryTest, TheCentreStaysWhereTheMessageAreaShowsOnlyMap) {
  LoadWorld(tools::MapFixtureWorld());
  MapViewGeometry& geometry = GetMapViewGeometry();
  // The margins are in screen pixels, so what they hold back in world pixels depends on the zoom.
  geometry.messageLeft = geometry.messageRight = 100;
  geometry.messageTop = geometry.messageBottom = 80;
  // Both coordinates lie beyond what is allowed, x below its lower limit and y far above its upper
  // one: 80 screen pixels are 160 world pixels.
  ShowMainView(32, 0, 0, 100000);
  EXPECT_EQ(MainMapView().originX, 200);  // 100 screen pixels of 2 world pixels
  EXPECT_EQ(MainMapView().originY, LastWorldY() - 160);
  // A map smaller than the message area: the centre between the limits.
  geometry.messageLeft = geometry.messageRight = 600;
  ShowMainView(32, 0, 0, 0);
  // At 600 pixels a side the limits are 1200 and LastWorldX() - 1200, which cross on this map.
  // Their middle is LastWorldX() / 2.
  EXPECT_EQ(MainMapView().originX, LastWorldX() / 2);
}

TEST(ViewSlidersTest, MarkersAndPointsRunFromTheLargestValueAtTheStart) {
  EXPECT_EQ(ZoomMarkerOffset(32, 96), 0);
  EXPECT_EQ(ZoomMarkerOffset(4, 96), 96);
  // 18 is halfway between 32 and 4: (32 - 18) / 28 of 96 is 48.
  EXPECT_EQ(ZoomMarkerOffset(18, 96), 48);
  EXPECT_EQ(TiltMarkerOffset(45, 77), 0);
  EXPECT_EQ(TiltMarkerOffset(0, 77), 77);
  // The longer side of the rectangle decides the axis: here 96 pixels of y, so row 304 is 48 along
  // and gives 18.
  const WindowRect vertical{151, 256, 165, 352, 640, 0, nullptr};
  EXPECT_EQ(ZoomFromSliderPoint(158, 256, vertical), 32);
  EXPECT_EQ(ZoomFromSliderPoint(158, 352, vertical), 4);
  EXPECT_EQ(ZoomFromSliderPoint(158, 400, vertical), 4);  // held inside the track
  EXPECT_EQ(ZoomFromSliderPoint(158, 0, vertical), 32);
  EXPECT_EQ(ZoomFromSliderPoint(158, 304, vertical), 18);
  const WindowRect horizontal{100, 10, 156, 16, 640, 0, nullptr};
  // Here the track runs along x: 128 is 28 into 56, again halfway.
  EXPECT_EQ(ZoomFromSliderPoint(128, 13, horizontal), 18);
  const WindowRect point{100, 10, 100, 10, 640, 0, nullptr};
  EXPECT_EQ(ZoomFromSliderPoint(100, 10, point), 32);  // no length: no division
}

TEST_F(ViewGeometryTest, TiltSliderPointsAndMarkerPicturesFollowTheLayout) {
  SetCurrentLayout(0);
  const WindowRect* track = GetLayoutRect(20);  // 135, 265 to 144, 342
  EXPECT_EQ(TiltFromSliderPoint(140, track->top), 45);
  EXPECT_EQ(TiltFromSliderPoint(140, track->bottom), 0);
  EXPECT_EQ(ZoomMarkerPicture(), 1584);
  EXPECT_EQ(TiltMarkerPicture(), 1589);
  SetCurrentLayout(3);
  EXPECT_EQ(TiltMarkerPicture(), 1591);
  SetCurrentLayout(6);
  EXPECT_EQ(ZoomMarkerPicture(), 1588);
  // -1 stands for no picture, as this layout has no tilt slider.
  EXPECT_EQ(TiltMarkerPicture(), -1);
  EXPECT_EQ(TiltFromSliderPoint(0, 0), 45);  // the editor has no tilt slider
}

TEST_F(ViewGeometryTest, TheZoomMarkerStandsAtTheTrackStartForSize32AndAtItsEndForSize4) {
  SetCurrentLayout(0);
  BindScreenLayouts(window_, platform::WindowGetBuffer(window_));
  // Pane 10 over layout rect 17, its track rect 18.
  const WindowRect* paneRect = GetLayoutRect(17);
  const WindowRect* track = GetLayoutRect(18);
  const int width = paneRect->right - paneRect->left + 1;
  const int height = paneRect->bottom - paneRect->top + 1;
  const int paneWindow = platform::WindowCreate(paneRect->left, paneRect->top, width, height, 0, 0);
  SliderPane pane;
  // The pane's area counts from its own corner and uses its width as the row pitch, while screenX
  // and screenY below tie it to the screen coordinates of the track.
  pane.area = {0,
               0,
               width - 1,
               height - 1,
               static_cast<int16_t>(width),
               paneWindow,
               platform::WindowGetBuffer(paneWindow)};
  pane.screenX = paneRect->left;
  pane.screenY = paneRect->top;
  // The pane is a local variable registered by address, so it has to be unregistered before it
  // goes out of scope.
  SetSliderPanes(&pane, nullptr);
  const uint16_t knob = ScreenColor(255, 255, 255);  // the sample marker's top edge
  // Scans the middle column of the pane for the knob colour and returns the rows in screen
  // coordinates, ready to compare with the track.
  const auto knobRows = [&] {
    std::vector<int> rows;
    for (int y = 0; y < height; ++y) {
      if (pane.area.pixels[y * width + width / 2] == knob) {
        rows.push_back(y + paneRect->top);
      }
    }
    return rows;
  };
  DrawZoomMarker(32);
  const std::vector<int> atStart = knobRows();
  // Exactly one row must match: none would mean no marker was drawn, more would mean traces of
  // another one.
  ASSERT_EQ(atStart.size(), 1u);
  EXPECT_EQ(atStart[0], track->top - 3);  // the marker's middle on the track's first row
  // Clears the pane between the draws, so that the second scan finds only the marker drawn for
  // size 4.
  for (int y = 0; y < height; ++y) {
    std::fill_n(pane.area.pixels + y * width, width, 0);
  }
  DrawZoomMarker(4);
  const std::vector<int> atEnd = knobRows();
  ASSERT_EQ(atEnd.size(), 1u);
  EXPECT_EQ(atEnd[0], track->bottom - 3);
  // The pane is taken out of use before its window, and with it the pixels it points to, is
  // deleted.
  SetSliderPanes(nullptr, nullptr);
  platform::WindowDelete(paneWindow);
}

}  // namespace
}  // namespace screen
