// A flat bounding-volume tree over colliders that never move, for fast ray and box queries.
#pragma once

#include "engine/core/Vector3.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace eng {

class Collider;
class Rigidbody;

/// Built once from a list of boxes and rebuilt only when that list changes; nodes sit in one array so
/// that a ray walk touches little memory. The few items spread over much of the whole (the ground, the
/// roads) are kept beside the tree: inside it they would widen every node above them, so that each ray
/// entered all of those. Holds no ownership of the colliders.
class ColliderTree {
public:
    /// One collider's world box and what queries filter it by, so that most candidates are turned
    /// away without touching the collider itself.
    struct Item {
        Vector3 lo;
        Vector3 hi;
        Collider* collider = nullptr;
        const Rigidbody* body = nullptr;
        uint32_t layerBit = 0;
        bool trigger = false;
    };
    /// A ray ready for box tests: origin and the reciprocal of each direction component.
    struct SlabRay {
        float origin[3];
        float inverse[3];
    };

    /// Replaces the contents with a copy of the list (reordered inside the tree).
    void Build(const std::vector<Item>& items);
    /// Keeps the tree's shape and the set of items: `update(item)` rewrites each item (its box may have
    /// moved), then every node's box is grown or shrunk to hold its items again. Queries stay exact; the
    /// tree only gets looser as items wander from where it was built.
    template <class Update> void Refit(const Update& update) {
        for (Item& item : mWide) {
            update(item);
        }
        for (Item& item : mItems) {
            update(item);
        }
        // Children always come after their parent in the array, so one backward pass sees them first.
        for (size_t i = mNodes.size(); i-- > 0;) {
            Node& node = mNodes[i];
            if (node.count > 0) {
                const Item& first = mItems[static_cast<size_t>(node.first)];
                SetBox(node, first.lo, first.hi);
                for (int k = 1; k < node.count; ++k) {
                    const Item& item = mItems[static_cast<size_t>(node.first + k)];
                    GrowBox(node, item.lo, item.hi);
                }
            } else {
                const Node& a = mNodes[static_cast<size_t>(node.first)];
                const Node& b = mNodes[static_cast<size_t>(node.first + 1)];
                for (int axis = 0; axis < 3; ++axis) {
                    node.lo[axis] = std::min(a.lo[axis], b.lo[axis]);
                    node.hi[axis] = std::max(a.hi[axis], b.hi[axis]);
                }
            }
        }
    }
    void Clear();

    /// Where a ray enters a box, or a negative value when it misses it within maxT.
    static float EnterBox(const float* lo, const float* hi, const SlabRay& ray, float maxT) {
        float t0 = 0.0f;
        float t1 = maxT;
        for (int i = 0; i < 3; ++i) {
            const float a = (lo[i] - ray.origin[i]) * ray.inverse[i];
            const float b = (hi[i] - ray.origin[i]) * ray.inverse[i];
            t0 = std::max(t0, std::min(a, b));
            t1 = std::min(t1, std::max(a, b));
        }
        return t0 <= t1 ? t0 : -1.0f;
    }

    /// Visits the items whose boxes the ray enters: the wide ones, then the others nearest boxes first.
    /// `reach()` gives the distance still worth searching (it shrinks as the visitor finds hits).
    template <class Reach, class Visit>
    void Raycast(const SlabRay& ray, const Reach& reach, const Visit& visit) const {
        for (const Item& item : mWide) {
            const float lo[3] = {item.lo.x, item.lo.y, item.lo.z};
            const float hi[3] = {item.hi.x, item.hi.y, item.hi.z};
            if (EnterBox(lo, hi, ray, reach()) >= 0.0f) {
                visit(item);
            }
        }
        if (mNodes.empty()) {
            return;
        }
        // Node indices and entry distances in separate arrays: each is stored and reloaded at its own
        // width, which keeps the loads forwarded from the stores.
        int pendingNode[cMaxDepth * 2];
        float pendingEnter[cMaxDepth * 2];
        int top = 0;
        const float rootEnter = EnterBox(mNodes[0].lo, mNodes[0].hi, ray, reach());
        if (rootEnter < 0.0f) {
            return;
        }
        pendingNode[top] = 0;
        pendingEnter[top++] = rootEnter;
        while (top > 0) {
            --top;
            const float limit = reach();
            if (pendingEnter[top] > limit) {
                continue;
            }
            const Node& node = mNodes[static_cast<size_t>(pendingNode[top])];
            if (node.count > 0) {
                for (int i = 0; i < node.count; ++i) {
                    visit(mItems[static_cast<size_t>(node.first + i)]);
                }
                continue;
            }
            const Node& a = mNodes[static_cast<size_t>(node.first)];
            const Node& b = mNodes[static_cast<size_t>(node.first + 1)];
            const float ta = EnterBox(a.lo, a.hi, ray, limit);
            const float tb = EnterBox(b.lo, b.hi, ray, limit);
            const bool aNearer = ta >= 0.0f && (tb < 0.0f || ta <= tb);
            const float tNear = aNearer ? ta : tb;
            const float tFar = aNearer ? tb : ta;
            if (tFar >= 0.0f) {
                pendingNode[top] = aNearer ? node.first + 1 : node.first;
                pendingEnter[top++] = tFar;
            }
            if (tNear >= 0.0f) {
                pendingNode[top] = aNearer ? node.first : node.first + 1;
                pendingEnter[top++] = tNear;
            }
        }
    }

    /// Visits the items whose boxes overlap a world box.
    template <class Visit> void Overlap(const Vector3& lo, const Vector3& hi, const Visit& visit) const {
        for (const Item& item : mWide) {
            if (item.lo.x <= hi.x && item.hi.x >= lo.x && item.lo.y <= hi.y && item.hi.y >= lo.y &&
                item.lo.z <= hi.z && item.hi.z >= lo.z) {
                visit(item);
            }
        }
        if (mNodes.empty()) {
            return;
        }
        int stack[cMaxDepth * 2];
        int top = 0;
        stack[top++] = 0;
        const float qlo[3] = {lo.x, lo.y, lo.z};
        const float qhi[3] = {hi.x, hi.y, hi.z};
        while (top > 0) {
            const Node& node = mNodes[static_cast<size_t>(stack[--top])];
            bool apart = false;
            for (int i = 0; i < 3; ++i) {
                apart = apart || node.lo[i] > qhi[i] || node.hi[i] < qlo[i];
            }
            if (apart) {
                continue;
            }
            if (node.count > 0) {
                for (int i = 0; i < node.count; ++i) {
                    visit(mItems[static_cast<size_t>(node.first + i)]);
                }
                continue;
            }
            stack[top++] = node.first;
            stack[top++] = node.first + 1;
        }
    }

private:
    /// A node's box and either its first child (count 0; the second follows it) or its items.
    struct Node {
        float lo[3];
        float hi[3];
        int first = 0;
        int count = 0;
    };
    static constexpr int cLeafSize = 2;
    /// Median splits keep the depth near log2 of the item count; this bounds it for any list size.
    static constexpr int cMaxDepth = 40;

    void Split(int node, int begin, int end, int depth);
    static void SetBox(Node& node, const Vector3& lo, const Vector3& hi) {
        for (int axis = 0; axis < 3; ++axis) {
            node.lo[axis] = lo[axis];
            node.hi[axis] = hi[axis];
        }
    }
    static void GrowBox(Node& node, const Vector3& lo, const Vector3& hi) {
        for (int axis = 0; axis < 3; ++axis) {
            node.lo[axis] = std::min(node.lo[axis], lo[axis]);
            node.hi[axis] = std::max(node.hi[axis], hi[axis]);
        }
    }

    std::vector<Node> mNodes;
    std::vector<Item> mItems;
    std::vector<Item> mWide;
};

} // namespace eng
