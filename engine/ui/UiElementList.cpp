// Canvas traversal shared by drawing and hit-testing, so both agree on what is on top.
#include "engine/ui/UiElementList.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace eng {

// Flattens the scene's canvases into one list in draw order, which Raycast then reads backwards,
// so the graphic drawn last is hit first. Nested canvases are not roots; Walk reaches them as
// ordinary children, so their own sort order plays no part here. Entries hold plain pointers and
// become stale once a graphic is destroyed.
void UiElementList::Build(const Scene& scene, int width, int height) {
    mEntries.clear();
    std::vector<const Canvas*> roots;
    for (const Canvas* canvas : Canvas::ActiveCanvases()) {
        const GameObject& object = canvas->GetGameObject();
        if (&object.GetScene() == &scene && !object.DestroyRequested() && !canvas->DestroyRequested() &&
            canvas->IsRootCanvas()) {
            roots.push_back(canvas);
        }
    }
    // Canvases enable in scene order as a scene builds, so ties keep that order.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortOrder() < b->SortOrder(); });
    for (const Canvas* canvas : roots) {
        const RectTransform::Placement root = canvas->RootPlacement(width, height);
        const GameObject& object = canvas->GetGameObject();
        // The canvas object's own graphics go in before its children, so they lie behind the whole
        // tree.
        for (Graphic* graphic : object.GetComponents<Graphic>()) {
            if (graphic->Enabled()) {
                mEntries.push_back({graphic, root});
            }
        }
        for (const Transform* child : object.GetTransform().Children()) {
            Walk(child->GetGameObject(), root);
        }
    }
}

void UiElementList::Walk(const GameObject& object, const RectTransform::Placement& parent) {
    // Returning here drops the whole subtree, not just this object.
    if (!object.ActiveInHierarchy() || object.DestroyRequested()) {
        return;
    }
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (rect != nullptr && !rect->ShownForInput()) {
        return;
    }
    // An object without a RectTransform passes its parent's placement on unchanged, so plain
    // grouping objects do not break the layout below them.
    const RectTransform::Placement placement = rect != nullptr ? rect->PlaceIn(parent) : parent;
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (graphic->Enabled()) {
            mEntries.push_back({graphic, placement});
        }
    }
    for (const Transform* child : object.GetTransform().Children()) {
        Walk(child->GetGameObject(), placement);
    }
}

Graphic* UiElementList::Raycast(Vector2 screenPoint) const {
    // Graphics that are not raycast targets are passed over, so a point can reach a target beneath
    // them.
    for (auto it = mEntries.rbegin(); it != mEntries.rend(); ++it) {
        if (it->graphic->RaycastTarget() && it->graphic->HitTest(screenPoint, it->placement)) {
            return it->graphic;
        }
    }
    return nullptr;
}

} // namespace eng
