#include "vehicles/HelicopterControls.h"

#include "engine/core/Registry.h"

#include <string>

namespace game {

void HelicopterControls::Register() {
    eng::Registry& registry = eng::Registry::Instance();
    registry.Shared("HelicopterControls.rotor_Velocity", rotor_Velocity);
    registry.Shared("HelicopterControls.main_Rotor_Active", main_Rotor_Active);
    registry.Shared("HelicopterControls.tail_Rotor_Active", tail_Rotor_Active);
    registry.Shared("HelicopterControls.FiredMissles", FiredMissles);
    for (int i = 0; i < cControlCount; ++i) {
        const size_t index = static_cast<size_t>(i);
        registry.Computed(
            "HelicopterControls.ControlBools[" + std::to_string(i) + "]",
            [index] { return eng::Value::Bool(index < ControlBools.size() && ControlBools[index]); },
            [index](const eng::Value& v) {
                const auto on = v.AsNumber();
                if (!on || index >= ControlBools.size()) {
                    return false;
                }
                ControlBools[index] = *on != 0.0;
                return true;
            });
    }
}

} // namespace game
