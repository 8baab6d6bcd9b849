// Handles to scene objects that read as null once the object is destroyed.
#pragma once

#include "engine/core/Object.h"

#include <cstddef>
#include <memory>
#include <type_traits>

namespace eng {

/// A non-owning handle to an Object of type T; `Get()` returns nullptr after the object is destroyed.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : mLife(object ? object->GetLifeline() : nullptr), mPtr(object) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    /// The object, or nullptr when the handle is empty or the object was destroyed.
    T* Get() const { return mLife && mLife->object ? mPtr : nullptr; }
    /// The object; callers check for null first where the object may be gone.
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    std::shared_ptr<Lifeline> mLife;
    T* mPtr = nullptr;
};

} // namespace eng
