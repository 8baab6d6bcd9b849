// Turns this frame's pointer changes into down / up / click / enter / exit / drag calls on UI elements.
#pragma once

#include "engine/input/PointerEvent.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiElementList.h"

#include <array>
#include <vector>

namespace eng {

class Scene;

/// Pointer routing for every finger at once; the mouse arrives as pointer 0. Handlers are found on the
/// element under the pointer or the nearest ancestor that has one (enter and exit go to every object
/// entered or left). Only pointers that are down hover, as fingers do.
class EventSystem {
public:
    /// Pointer ids 0 .. cMaxPointers-1.
    static constexpr int cMaxPointers = 10;
    /// Pixels a pointer must move from its press before it counts as dragging.
    static constexpr float cDragThreshold = 10.0f;

    /// Applies this frame's events in order, then refreshes every pointer still down (its delta, what
    /// it is over, its drag). The screen is width x height pixels; listeners run inside this call.
    void Process(const std::vector<PointerEvent>& events, const Scene& scene, int width, int height);
    /// The data of a pointer id; the reference stays valid for the life of the process.
    PointerEventData& Pointer(int pointerId) { return mPointers[static_cast<size_t>(pointerId)]; }
    /// Lifts every pointer silently and forgets what it was over.
    void Reset();

private:
    void Press(PointerEventData& data, Vector2 position);
    void Move(PointerEventData& data, Vector2 position);
    void Release(PointerEventData& data, Vector2 position);
    /// Re-hit-tests the pointer and sends exit / enter for the change of element under it.
    void Hover(PointerEventData& data, GameObject* target);
    GameObject* HitObject(Vector2 position);

    std::array<PointerEventData, cMaxPointers> mPointers{};
    /// Where each pointer stood when this frame's processing began.
    std::array<Vector2, cMaxPointers> mFrameStart{};
    UiElementList mElements;
    const Scene* mScene = nullptr;
    int mWidth = 0;
    int mHeight = 0;
};

} // namespace eng
