// A list of callbacks that a UI control invokes (click, value changed).
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace eng {

/// Listeners called in the order they were added. Adding or removing during Invoke affects the next one.
template <class... Args> class EventListeners {
public:
    using Listener = std::function<void(Args...)>;

    /// Adds a listener; the returned id removes it again.
    int AddListener(Listener listener) {
        mListeners.emplace_back(++mLastId, std::move(listener));
        return mLastId;
    }
    void RemoveListener(int id) {
        std::erase_if(mListeners, [id](const auto& entry) { return entry.first == id; });
    }
    void RemoveAllListeners() { mListeners.clear(); }
    int Count() const { return static_cast<int>(mListeners.size()); }
    /// Calls every listener; a snapshot is taken first so listeners may change the list.
    void Invoke(Args... args) const {
        const auto snapshot = mListeners;
        for (const auto& entry : snapshot) {
            entry.second(args...);
        }
    }

private:
    std::vector<std::pair<int, Listener>> mListeners;
    int mLastId = 0;
};

} // namespace eng
