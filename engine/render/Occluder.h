// A solid box that hides what lies behind it from the camera.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/render/ComponentList.h"

#include <vector>

namespace eng {

/// Marks a box centred on its object (of Size in the object's own axes) as filled: its owner promises
/// that opaque surfaces drawn on the object's layer cover the box's outline from every point outside it
/// and above its floor. Perspective views leave out static batches and opaque moving renderers wholly
/// hidden behind such boxes.
class Occluder : public Component {
public:
    Vector3 Size() const { return mSize; }
    void SetSize(const Vector3& size) { mSize = size; }

    void OnEnable() override;
    void OnDisable() override;

    /// Every enabled occluder on an active object, in no particular order.
    static const std::vector<Occluder*>& Active() { return sActive.Items(); }

private:
    Vector3 mSize = Vector3::One();

    static inline ComponentList<Occluder> sActive;
};

} // namespace eng
