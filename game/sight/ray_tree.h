// The rays of every scan: one tree of square offsets from a scan's centre, grown ring by ring as
// larger radii are asked for and never shrunk. Each square within a radius ends exactly one ray,
// and the tree's order is the order in which a scan visits the squares.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace game {

// One square offset of a ray. Its array is a chain: the first element is an alternative to this
// node (another square at the same step, reached through the same squares before it); each
// further element is one step further out on the ray of the element before it.
struct RayNode {
  int16_t dx = 0;
  int16_t dy = 0;
  std::vector<RayNode> nodes;
  int16_t ring = 0;  // the radius during whose building the node was made
  uint8_t end = 0;   // some ray ends at this node's square

  int16_t Count() const { return static_cast<int16_t>(nodes.size()); }

  // Adds point (dx, dy), the next square of a ray built for ring `ring`, below `node` (the
  // answer of the ray's previous point); `last` marks the ray's end. Answers the node whose
  // array now holds the point, from which the ray's next point is looked up.
  static RayNode* AddPoint(RayNode* node, int dx, int dy, int ring, bool last);
};

// The ring distance of an offset: the larger of |dx| and |dy|.
int RingDistance(int dx, int dy);

// The tree laid out flat in the order a scan walks it: the elements of a chain one after another,
// then the arrays of its elements, the last element's first. A scan that meets an element beyond
// its radius goes on past everything walked from that element's array; one that meets an element
// off the map goes on with that element's array. Every scan thus visits the squares the tree
// gives, in the tree's order, reading memory front to back.
struct FlatRayNode {
  int16_t dx = 0;
  int16_t dy = 0;
  int16_t ring = 0;   // the radius during whose building the node was made
  int16_t depth = 0;  // its step on its ray: the ring distance of its offset
  uint8_t end = 0;
  uint32_t arrayStart = 0;  // where the walk of the node's array begins
  uint32_t arrayEnd = 0;    // and where it ends
};

// The flat walk of one radius for a scan whose disc lies on the map whole: only the nodes within
// the radius, in the walk's order, so such a scan skips nothing and checks no square. Each
// offset is kept as a difference of packed squares and as an index into a grid of the disc's
// bounding square, 2 * radius + 1 squares wide, from its centre.
struct RadiusNode {
  uint32_t squareOffset = 0;  // added to the centre's packed square, wrapping
  int32_t gridOffset = 0;
  int16_t depth = 0;
  uint8_t end = 0;
};

struct RadiusWalk {
  int radius = 0;
  std::vector<RadiusNode> nodes;
  // By row dy = -radius .. radius, the smallest and largest dx of a node in it, the centre
  // included in row 0 (first > second for a row without one).
  std::vector<std::pair<int16_t, int16_t>> rows;
};

class RayTree {
 public:
  // The root is a dummy at offset (1, 0) (ring distance 1); its array is the chain of the first
  // ray built, so its count is the largest radius built.
  RayTree();

  // Builds every ring up to `radius` that is not built yet.
  void GrowTo(int radius);
  int16_t BuiltRadius() const { return root_.Count(); }
  const RayNode& Root() const { return root_; }

  // Builds the rays of one ring: the squares (i, k), i and then k from -R to R, with
  // (R - 1)² < i² + k² <= R², each along a 16.16 line from the centre of the scan's square.
  void AddRing(int ring);

  // The walk of the root's array, laid out anew after the tree grew. A scan holds what it walks:
  // a scan run by a visit of another may grow the tree.
  std::shared_ptr<const std::vector<FlatRayNode>> Walk();
  // The walk within `radius` (at most the built radius), made on first use after the tree grew.
  std::shared_ptr<const RadiusWalk> WalkWithin(int radius);

 private:
  // Appends the walk of `chain` to `walk`.
  static void LayOut(const std::vector<RayNode>& rootChain, std::vector<FlatRayNode>& walk);

  RayNode root_;
  std::shared_ptr<const std::vector<FlatRayNode>> walk_;
  std::vector<std::shared_ptr<const RadiusWalk>> radiusWalks_;
};

// The tree every scan of the game uses, grown by the scans themselves.
RayTree& GameRayTree();

}  // namespace game
