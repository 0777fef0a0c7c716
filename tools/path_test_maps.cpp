// The path finder's test maps.
#include "tools/path_test_maps.h"

#include <random>
#include <utility>

namespace tools {
namespace {

// Land with a scatter of rough squares, forest and ponds.
std::vector<std::string> Open(int side, std::mt19937& random) {
  std::vector<std::string> rows(side, std::string(side, '.'));
  for (std::string& row : rows) {
    for (char& square : row) {
      const int roll = static_cast<int>(random() % 100);
      square = roll < 8 ? '^' : roll < 10 ? 'w' : '.';
    }
  }
  for (int pond = 0; pond < side / 8; ++pond) {
    const int cx = static_cast<int>(random() % side);
    const int cy = static_cast<int>(random() % side);
    const int r = 1 + static_cast<int>(random() % 3);
    for (int y = cy - r; y <= cy + r; ++y) {
      for (int x = cx - r; x <= cx + r; ++x) {
        if (x >= 0 && y >= 0 && x < side && y < side &&
            (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) {
          rows[y][x] = '~';
        }
      }
    }
  }
  return rows;
}

// Corridors one square wide between walls one square thick, every cell of the grid reachable
// (a depth-first maze on the odd squares).
std::vector<std::string> Maze(int side, std::mt19937& random) {
  std::vector<std::string> rows(side, std::string(side, '#'));
  const int cells = (side - 1) / 2;
  std::vector<std::pair<int, int>> stack = {{0, 0}};
  rows[1][1] = '.';
  while (!stack.empty()) {
    const auto [cx, cy] = stack.back();
    std::pair<int, int> options[4];
    int count = 0;
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& step : steps) {
      const int nx = cx + step[0];
      const int ny = cy + step[1];
      if (nx >= 0 && ny >= 0 && nx < cells && ny < cells && rows[2 * ny + 1][2 * nx + 1] == '#') {
        options[count++] = {nx, ny};
      }
    }
    if (count == 0) {
      stack.pop_back();
      continue;
    }
    const auto [nx, ny] = options[random() % count];
    rows[cy + ny + 1][cx + nx + 1] = '.';
    rows[2 * ny + 1][2 * nx + 1] = '.';
    stack.push_back({nx, ny});
  }
  // On an even side the last row and column hold no cell: the far corner joins the last cell.
  rows[side - 2][side - 3] = '.';
  rows[side - 3][side - 2] = '.';
  return rows;
}

// Round islands on a sea, each joined to the one before by a neck of land.
std::vector<std::string> Islands(int side, std::mt19937& random) {
  std::vector<std::string> rows(side, std::string(side, '~'));
  auto land = [&rows, side](int x, int y) {
    if (x >= 0 && y >= 0 && x < side && y < side) rows[y][x] = '.';
  };
  int lastX = 2;
  int lastY = 2;
  const int count = 6 + side / 16;
  for (int i = 0; i <= count; ++i) {
    const int cx = i == count ? side - 3 : static_cast<int>(random() % side);
    const int cy = i == count ? side - 3 : static_cast<int>(random() % side);
    const int r = 2 + static_cast<int>(random() % (side / 10 + 1));
    for (int y = cy - r; y <= cy + r; ++y) {
      for (int x = cx - r; x <= cx + r; ++x) {
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) land(x, y);
      }
    }
    // The neck: along x first, then along y.
    for (int x = std::min(lastX, cx); x <= std::max(lastX, cx); ++x) land(x, lastY);
    for (int y = std::min(lastY, cy); y <= std::max(lastY, cy); ++y) land(cx, y);
    lastX = cx;
    lastY = cy;
  }
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 5; ++x) land(x, y);
  }
  return rows;
}

// Open ground whose far quarter lies behind a wall without a gap.
std::vector<std::string> NoPath(int side, std::mt19937& random) {
  std::vector<std::string> rows = Open(side, random);
  const int wall = side * 3 / 4;
  for (int i = 0; i < side; ++i) {
    if (i >= wall) {
      rows[wall][i] = '#';
      rows[i][wall] = '#';
    }
  }
  for (int y = wall + 1; y < side; ++y) {
    for (int x = wall + 1; x < side; ++x) {
      if (rows[y][x] == '#') rows[y][x] = '.';
    }
  }
  return rows;
}

}  // namespace

std::vector<std::string> DrawPathTestMap(PathTestMap kind, int side, uint32_t seed) {
  std::mt19937 random(seed);
  side = std::max(side, 8);
  std::vector<std::string> rows;
  switch (kind) {
    case PathTestMap::kOpen:
      rows = Open(side, random);
      break;
    case PathTestMap::kMaze:
      rows = Maze(side, random);
      break;
    case PathTestMap::kIslands:
      rows = Islands(side, random);
      break;
    case PathTestMap::kNoPath:
      rows = NoPath(side, random);
      break;
  }
  rows[1][1] = '.';
  rows[side - 2][side - 2] = '.';
  return rows;
}

const char* PathTestMapName(PathTestMap kind) {
  switch (kind) {
    case PathTestMap::kOpen:
      return "open";
    case PathTestMap::kMaze:
      return "maze";
    case PathTestMap::kIslands:
      return "islands";
    case PathTestMap::kNoPath:
      return "no_path";
  }
  return "";
}

}  // namespace tools
