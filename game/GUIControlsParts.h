// Small helpers the GUIControls sources share: showing objects and switching a button's face or a box.
#pragma once

namespace eng {
class Button;
class GameObject;
class Transform;
} // namespace eng

namespace game::gui_parts {

/// Activates or deactivates `object`; nothing when it is null.
void Show(eng::GameObject* object, bool active);
/// The object of child `index` of `object`, or null when either is missing.
eng::GameObject* ChildOf(eng::GameObject* object, int index);
/// Switches the raw image that is the button's face, when there is one.
void SetImageEnabled(eng::Button* button, bool enabled);
/// Switches the box collider on an object, when it has one.
void SetBoxEnabled(eng::Transform* object, bool enabled);

} // namespace game::gui_parts
