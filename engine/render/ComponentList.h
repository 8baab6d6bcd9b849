// The enabled, active components of one kind, kept up to date by their OnEnable / OnDisable hooks.
#pragma once

#include <algorithm>
#include <vector>

namespace eng {

/// An unordered set of pointers with constant-time insert and erase (for per-frame gathering without
/// scanning the whole scene).
template <class T> class ComponentList {
public:
    void Add(T* item) {
        if (std::find(mItems.begin(), mItems.end(), item) == mItems.end()) {
            mItems.push_back(item);
        }
    }
    void Remove(T* item) {
        const auto found = std::find(mItems.begin(), mItems.end(), item);
        if (found != mItems.end()) {
            *found = mItems.back();
            mItems.pop_back();
        }
    }
    const std::vector<T*>& Items() const { return mItems; }

private:
    std::vector<T*> mItems;
};

} // namespace eng
