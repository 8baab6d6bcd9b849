// Pointer routing: hit-testing against the drawn UI and handler look-up up the hierarchy.
#include "engine/ui/EventSystem.h"

#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"

#include <algorithm>

namespace eng {

namespace {

/// The handlers of type H on one object that are enabled and active, collected before any is called
/// so that a handler adding components does not disturb the walk.
template <class H> std::vector<H*> HandlersOn(GameObject* object) {
    std::vector<H*> out;
    if (object == nullptr || object->DestroyRequested()) {
        return out;
    }
    for (const auto& component : object->Components()) {
        if (H* handler = dynamic_cast<H*>(component.get());
            handler != nullptr && component->IsActiveAndEnabled() && !component->DestroyRequested()) {
            out.push_back(handler);
        }
    }
    return out;
}

GameObject* ParentOf(GameObject* object) {
    const Transform* parent = object->GetTransform().Parent();
    return parent != nullptr ? &parent->GetGameObject() : nullptr;
}

/// The object itself or its nearest ancestor with a live handler of type H, or null.
template <class H> GameObject* HandlerObject(GameObject* object) {
    for (GameObject* o = object; o != nullptr; o = ParentOf(o)) {
        if (!HandlersOn<H>(o).empty()) {
            return o;
        }
    }
    return nullptr;
}

// Looks the handlers up afresh for each call. A null object yields an empty list, so callers may
// pass a failed look-up or an expired reference straight in.
template <class H, class Call> void Send(GameObject* object, Call call) {
    for (H* handler : HandlersOn<H>(object)) {
        call(*handler);
    }
}

} // namespace

void EventSystem::Process(const std::vector<PointerEvent>& events, const Scene& scene, int width,
                          int height) {
    mScene = &scene;
    mWidth = width;
    mHeight = height;
    for (int id = 0; id < cMaxPointers; ++id) {
        PointerEventData& data = mPointers[static_cast<size_t>(id)];
        data.pointerId = id;
        // Deltas are measured from here, not from the previous event: a pointer at x = 100 that
        // moves to 104 and then 110 in one frame reports 4 and then 10.
        mFrameStart[static_cast<size_t>(id)] = data.position;
        if (data.pressed) {
            data.delta = Vector2::Zero();
        }
    }
    std::array<bool, cMaxPointers> touched{};
    for (const PointerEvent& event : events) {
        if (event.pointerId < 0 || event.pointerId >= cMaxPointers) {
            continue;
        }
        PointerEventData& data = Pointer(event.pointerId);
        touched[static_cast<size_t>(event.pointerId)] = true;
        switch (event.phase) {
        case TouchPhase::Began:
            // A second Began without an Ended first finishes the old press where it stood, so its
            // handlers get their up call before Press overwrites the stored objects.
            if (data.pressed) {
                Release(data, data.position);
            }
            Press(data, event.position);
            break;
        case TouchPhase::Moved:
            if (data.pressed) {
                Move(data, event.position);
            }
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (data.pressed) {
                Release(data, event.position);
            }
            break;
        case TouchPhase::Stationary:
            break;
        }
    }
    // A finger that held still may now be over something else: the UI under it moved or changed.
    for (PointerEventData& data : mPointers) {
        if (data.pressed && !touched[static_cast<size_t>(data.pointerId)]) {
            Hover(data, HitObject(data.position));
        }
    }
    // The scene is only borrowed for this call, so HitObject, which dereferences mScene, must not
    // run outside Process.
    mElements.Clear();
    mScene = nullptr;
}

void EventSystem::Reset() {
    for (PointerEventData& data : mPointers) {
        data = PointerEventData{};
    }
    mFrameStart.fill(Vector2::Zero());
    mElements.Clear();
}

GameObject* EventSystem::HitObject(Vector2 position) {
    // Rebuilt for each hit: a listener run by the previous event may have changed the UI.
    mElements.Build(*mScene, mWidth, mHeight);
    Graphic* graphic = mElements.Raycast(position);
    return graphic != nullptr ? &graphic->GetGameObject() : nullptr;
}

void EventSystem::Press(PointerEventData& data, Vector2 position) {
    const auto id = static_cast<size_t>(data.pointerId);
    data.position = position;
    data.pressPosition = position;
    data.delta = Vector2::Zero();
    // Restarts the delta at the press point; otherwise the first move would include the jump from
    // wherever this pointer was last lifted.
    mFrameStart[id] = position;
    data.pressed = true;
    data.dragging = false;
    data.eligibleForClick = true;
    GameObject* hit = HitObject(position);
    Hover(data, hit);
    data.pressedObject = hit;
    // The click and drag targets are fixed at press time. Release compares against the click
    // target, and Move keeps sending drags to the drag target even after the pointer has left it.
    data.pointerClick = HandlerObject<IPointerClickHandler>(hit);
    data.pointerDrag = HandlerObject<IDragHandler>(hit);
    GameObject* down = HandlerObject<IPointerDownHandler>(hit);
    data.pointerPress = down != nullptr ? down : data.pointerClick.Get();
    Send<IPointerDownHandler>(down, [&data](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::Move(PointerEventData& data, Vector2 position) {
    if (position == data.position) {
        return;
    }
    data.position = position;
    data.delta = position - mFrameStart[static_cast<size_t>(data.pointerId)];
    // The distance is taken from the press point and the flag stays set until release, so moving
    // back does not end a drag. A press at (100, 100) moved to (106, 108) is exactly 10 pixels
    // away and starts one.
    if (!data.dragging && Vector2::Distance(position, data.pressPosition) >= cDragThreshold) {
        data.dragging = true;
    }
    Hover(data, HitObject(position));
    Send<IDragHandler>(data.pointerDrag.Get(), [&data](IDragHandler& h) {
        if (data.dragging || !h.UsesDragThreshold()) {
            h.OnDrag(data);
        }
    });
}

void EventSystem::Release(PointerEventData& data, Vector2 position) {
    // Brings position, hover and drag up to the release point before the up and click calls. It
    // does nothing if the pointer is already there.
    Move(data, position);
    GameObject* hit = HitObject(position);
    Send<IPointerUpHandler>(HandlerObject<IPointerUpHandler>(data.pressedObject.Get()),
                            [&data](IPointerUpHandler& h) { h.OnPointerUp(data); });
    GameObject* clicked = data.pointerClick.Get();
    // Compares handler objects rather than the elements hit: pressing a button's label and
    // releasing on its icon still clicks, because both lead up to the same button. Dragging does
    // not clear eligibleForClick here, but a handler can, since it receives the data by reference.
    if (data.eligibleForClick && clicked != nullptr && HandlerObject<IPointerClickHandler>(hit) == clicked) {
        Send<IPointerClickHandler>(clicked, [&data](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    // Cleared only after the up and click calls, so those handlers can still read what was
    // pressed.
    data.pressed = false;
    data.dragging = false;
    data.eligibleForClick = false;
    data.pressedObject = nullptr;
    data.pointerPress = nullptr;
    data.pointerClick = nullptr;
    data.pointerDrag = nullptr;
    Hover(data, nullptr);
}

void EventSystem::Hover(PointerEventData& data, GameObject* target) {
    // A null target equal to a null pointerEnter is not enough to stop: the entered object may be
    // gone while ancestors in the hovered list still await their exit call.
    if (target == data.pointerEnter.Get() && (target != nullptr || data.hovered.empty())) {
        return;
    }
    auto isHovered = [&data](GameObject* o) {
        return std::any_of(data.hovered.begin(), data.hovered.end(),
                           [o](const Ref<GameObject>& h) { return h.Get() == o; });
    };
    // Finds the nearest object, from the target upwards, that is already hovered. Going from one
    // child of a panel to its sibling stops at the panel, so the panel gets neither exit nor
    // enter. This must run before the hovered list is moved out below.
    GameObject* common = target;
    while (common != nullptr && !isHovered(common)) {
        common = ParentOf(common);
    }
    const std::vector<Ref<GameObject>> left = std::move(data.hovered);
    data.hovered.clear();
    for (GameObject* o = target; o != nullptr; o = ParentOf(o)) {
        data.hovered.emplace_back(o);
    }
    data.pointerEnter = target;
    // The list runs from the innermost object outwards, so exits go child first and stop at the
    // shared ancestor. With no shared ancestor, everything in it is left.
    for (const Ref<GameObject>& old : left) {
        GameObject* o = old.Get();
        if (o != nullptr && o == common) {
            break;
        }
        Send<IPointerExitHandler>(o, [&data](IPointerExitHandler& h) { h.OnPointerExit(data); });
    }
    for (GameObject* o = target; o != nullptr && o != common; o = ParentOf(o)) {
        Send<IPointerEnterHandler>(o, [&data](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    }
}

} // namespace eng
