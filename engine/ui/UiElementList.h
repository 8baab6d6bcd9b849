// Every visible UI graphic of a scene in draw order, laid out for one screen size.
#pragma once

#include "engine/core/Vector2.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace eng {

class Graphic;
class Scene;

/// A snapshot of the drawable UI: root canvases by sort order (ties in scene order), each tree depth
/// first, parents before children. Later entries draw on top and are hit first.
class UiElementList {
public:
    struct Entry {
        Graphic* graphic = nullptr;
        RectTransform::Placement placement;
    };

    /// Rebuilds the list from the enabled root canvases on active objects of `scene`, laid out on a
    /// screen of width x height pixels.
    void Build(const Scene& scene, int width, int height);
    void Clear() { mEntries.clear(); }
    const std::vector<Entry>& Entries() const { return mEntries; }
    /// The top-most enabled raycast target whose shape holds a screen point (bottom-left origin), or null.
    Graphic* Raycast(Vector2 screenPoint) const;

private:
    void Walk(const GameObject& object, const RectTransform::Placement& parent);

    std::vector<Entry> mEntries;
};

} // namespace eng
