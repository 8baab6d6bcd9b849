/*
 * Builds the bounding-volume tree in two passes over a list of boxes: the first finds the extent
 * of the whole set, the second sorts the items into the wide list or the tree's own list. Split
 * then halves the tree's list in place, at the median centre along the axis where the centres
 * spread most, so that a leaf is just a run of neighbouring items.
 */
#include "engine/physics/ColliderTree.h"

namespace eng {

namespace {

/// Sets smaller than this keep every item in the tree.
constexpr size_t cMinItemsToSplit = 16;
/// An item is wide when its box covers more than this share of the whole set's extent on x or z.
constexpr float cWideShare = 0.25f;

} // namespace

void ColliderTree::Clear() {
    mNodes.clear();
    mItems.clear();
    mWide.clear();
}

void ColliderTree::Build(const std::vector<Item>& items) {
    mNodes.clear();
    mItems.clear();
    mWide.clear();
    Vector3 lo;
    Vector3 hi;
    bool any = false;
    for (const Item& item : items) {
        // Empty colliders carry an inverted box far away; they widen nothing.
        if (item.lo.x > item.hi.x) {
            continue;
        }
        lo = any ? Vector3::Min(lo, item.lo) : item.lo;
        hi = any ? Vector3::Max(hi, item.hi) : item.hi;
        any = true;
    }
    const Vector3 extent = hi - lo;
    // With 16 items or more spanning 400 m on x, one wider than 100 m on x goes to the wide list;
    // height plays no part. An inverted box is never wide.
    for (const Item& item : items) {
        const bool wide =
            items.size() >= cMinItemsToSplit && item.lo.x <= item.hi.x &&
            (item.hi.x - item.lo.x > cWideShare * extent.x || item.hi.z - item.lo.z > cWideShare * extent.z);
        (wide ? mWide : mItems).push_back(item);
    }
    if (mItems.empty()) {
        return;
    }
    // Leaves hold at least one item, so the tree has fewer than twice as many nodes as items.
    mNodes.reserve(mItems.size() * 2);
    mNodes.emplace_back();
    Split(0, 0, static_cast<int>(mItems.size()), 0);
}

void ColliderTree::Split(int index, int begin, int end, int depth) {
    Vector3 lo = mItems[static_cast<size_t>(begin)].lo;
    Vector3 hi = mItems[static_cast<size_t>(begin)].hi;
    Vector3 centreLo = (lo + hi) * 0.5f;
    Vector3 centreHi = centreLo;
    for (int i = begin; i < end; ++i) {
        const Item& item = mItems[static_cast<size_t>(i)];
        lo = Vector3::Min(lo, item.lo);
        hi = Vector3::Max(hi, item.hi);
        const Vector3 centre = (item.lo + item.hi) * 0.5f;
        centreLo = Vector3::Min(centreLo, centre);
        centreHi = Vector3::Max(centreHi, centre);
    }
    Node& node = mNodes[static_cast<size_t>(index)];
    for (int i = 0; i < 3; ++i) {
        node.lo[i] = lo[i];
        node.hi[i] = hi[i];
    }
    // The queries' fixed stacks are sized by cMaxDepth, so at the depth limit a leaf takes
    // whatever is left.
    if (end - begin <= cLeafSize || depth >= cMaxDepth - 1) {
        node.first = begin;
        node.count = end - begin;
        return;
    }
    const Vector3 spread = centreHi - centreLo;
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
    const int middle = begin + (end - begin) / 2;
    // Only the side of the median matters, so a full sort is not needed: five items part into 2
    // and 3. Comparing lo + hi orders by centre without halving.
    std::nth_element(
        mItems.begin() + begin, mItems.begin() + middle, mItems.begin() + end,
        [axis](const Item& a, const Item& b) { return a.lo[axis] + a.hi[axis] < b.lo[axis] + b.hi[axis]; });
    const int children = static_cast<int>(mNodes.size());
    mNodes.emplace_back();
    mNodes.emplace_back();
    // Indexed afresh because emplace_back may move the array and invalidate `node`. Both children
    // are appended before either is split, which keeps them adjacent, as the queries expect.
    mNodes[static_cast<size_t>(index)].first = children;
    mNodes[static_cast<size_t>(index)].count = 0;
    Split(children, begin, middle, depth + 1);
    Split(children + 1, middle, end, depth + 1);
}

} // namespace eng
