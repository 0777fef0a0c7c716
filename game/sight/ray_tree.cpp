// Building the ray tree.
#include "game/sight/ray_tree.h"

#include <algorithm>
#include <cstdlib>

namespace game {
namespace {

// 16.16 fixed point: the accumulators start in the middle of the centre square.
constexpr int32_t kOne = 65536;
constexpr int32_t kHalf = 32768;

}  // namespace

int RingDistance(int dx, int dy) { return std::max(std::abs(dx), std::abs(dy)); }

// Returns the array's holder and not the new node, because a later push_back into that array may
// move its elements, while the holder stays put for the rest of the ray.
RayNode* RayNode::AddPoint(RayNode* node, int dx, int dy, int ring, bool last) {
  const auto makeNode = [&]() {
    RayNode added;
    added.dx = static_cast<int16_t>(dx);
    added.dy = static_cast<int16_t>(dy);
    added.ring = static_cast<int16_t>(ring);
    added.end = last ? 1 : 0;
    return added;
  };
  // Index 0 of an array is at the holder's own ring distance, so the difference is the index: from
  // the root at distance 1, a point at distance 3 is looked up at index 2.
  const int step = RingDistance(dx, dy) - RingDistance(node->dx, node->dy);
  // Points come one ring distance at a time, so a missing index is the next free one.
  if (step >= node->Count()) {
    node->nodes.push_back(makeNode());
    return node;
  }
  RayNode* holder = node;
  RayNode* candidate = &node->nodes[step];
  while ((candidate->dx != dx || candidate->dy != dy) && candidate->Count() > 0) {
    holder = candidate;
    candidate = &candidate->nodes[0];
  }
  if (candidate->dx == dx && candidate->dy == dy) {
    if (last) {
      candidate->end = 1;
    }
    return holder;
  }
  candidate->nodes.push_back(makeNode());
  return candidate;
}

RayTree::RayTree() { root_.dx = 1; }

void RayTree::GrowTo(int radius) {
  for (int ring = root_.Count() + 1; ring <= radius; ++ring) {
    AddRing(ring);
  }
}

void RayTree::AddRing(int ring) {
  // The laid-out walks no longer match the tree; a scan still holding an old one keeps it through
  // its shared pointer.
  walk_.reset();
  radiusWalks_.clear();
  const int inner = (ring - 1) * (ring - 1);
  const int outer = ring * ring;
  for (int i = -ring; i <= ring; ++i) {
    for (int k = -ring; k <= ring; ++k) {
      const int distance = i * i + k * k;
      // Leaves out the centre even for ring 1, since 0 <= 0, so steps below is at least 1.
      if (distance <= inner || distance > outer) {
        continue;
      }
      const int steps = RingDistance(i, k);
      const int32_t stepX = i * kOne / steps;  // toward zero
      const int32_t stepY = k * kOne / steps;
      // From 0.5, three steps to offset 1 add 21845 each: 54613, 76458 and 98303 floor to 0, 1 and
      // 1. The half absorbs the truncation, so the ray ends exactly on its square.
      int32_t ax = kHalf;
      int32_t ay = kHalf;
      RayNode* node = &root_;
      for (int t = 1; t <= steps; ++t) {
        ax += stepX;
        ay += stepY;
        node = RayNode::AddPoint(node, ax >> 16, ay >> 16, ring, t == steps);  // floor
      }
    }
  }
}

std::shared_ptr<const std::vector<FlatRayNode>> RayTree::Walk() {
  if (walk_ == nullptr) {
    auto walk = std::make_shared<std::vector<FlatRayNode>>();
    LayOut(root_.nodes, *walk);
    walk_ = std::move(walk);
  }
  return walk_;
}

std::shared_ptr<const RadiusWalk> RayTree::WalkWithin(int radius) {
  radius = std::clamp(radius, 0, static_cast<int>(BuiltRadius()));
  if (radiusWalks_.size() <= static_cast<size_t>(radius)) {
    radiusWalks_.resize(radius + 1);
  }
  std::shared_ptr<const RadiusWalk>& cached = radiusWalks_[radius];
  if (cached != nullptr) {
    return cached;
  }
  const std::shared_ptr<const std::vector<FlatRayNode>> flat = Walk();
  auto within = std::make_shared<RadiusWalk>();
  within->radius = radius;
  within->rows.assign(2 * radius + 1,
                      {static_cast<int16_t>(radius + 1), static_cast<int16_t>(-radius - 1)});
  within->rows[radius] = {0, 0};  // the centre, whose height sets the eye's
  const int width = 2 * radius + 1;
  for (size_t i = 0; i < flat->size();) {
    const FlatRayNode& node = (*flat)[i];
    // Chains and the arrays below them hold nodes in the order added, so all that the jump skips
    // is of a later ring too: the rest of the chain, its arrays and this node's array.
    if (node.ring > radius) {
      i = node.arrayEnd;
      continue;
    }
    ++i;
    // For offset (-1, 0) the first value is 0xFFFFFFFF; adding it to square (5, 3), 0x00030005,
    // wraps to 0x00030004.
    within->nodes.push_back({static_cast<uint32_t>(node.dx + node.dy * 65536),
                             node.dy * width + node.dx, node.depth, node.end});
    auto& [first, last] = within->rows[node.dy + radius];
    first = std::min(first, node.dx);
    last = std::max(last, node.dx);
  }
  cached = std::move(within);
  return cached;
}

void RayTree::LayOut(const std::vector<RayNode>& rootChain, std::vector<FlatRayNode>& walk) {
  // Arrays nest deeply (each alternative holds the next): an explicit stack of the chains being
  // laid out, each with the element whose array is walked next.
  struct Chain {
    const std::vector<RayNode>* nodes;
    size_t first;  // its first element in walk
    size_t next;   // elements before this one still have their arrays to lay out
  };
  std::vector<Chain> chains;
  const auto emit = [&](const std::vector<RayNode>& nodes) {
    chains.push_back({&nodes, walk.size(), nodes.size()});
    for (const RayNode& node : nodes) {
      walk.push_back({node.dx, node.dy, node.ring,
                      static_cast<int16_t>(RingDistance(node.dx, node.dy)), node.end, 0, 0});
    }
  };
  emit(rootChain);
  while (!chains.empty()) {
    Chain& chain = chains.back();
    if (chain.next == 0) {
      chains.pop_back();
      if (!chains.empty()) {
        // The nested chain is finished, so the end of walk is where its parent element's array
        // ends; an empty array gets equal start and end.
        walk[chains.back().first + chains.back().next].arrayEnd =
            static_cast<uint32_t>(walk.size());
      }
      continue;
    }
    --chain.next;
    walk[chain.first + chain.next].arrayStart = static_cast<uint32_t>(walk.size());
    // emit may move the elements of chains, so chain must not be used after this call.
    emit((*chain.nodes)[chain.next].nodes);
  }
}

RayTree& GameRayTree() {
  static RayTree tree;
  return tree;
}

}  // namespace game
