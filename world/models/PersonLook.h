// The colours a person is dressed in.
#pragma once

#include "engine/core/Color.h"

namespace world {

/// Skin, clothes and hair of one figure.
class PersonLook {
public:
    eng::Color skin{0.86f, 0.68f, 0.55f, 1.0f};
    eng::Color shirt{0.3f, 0.4f, 0.7f, 1.0f};
    eng::Color trousers{0.2f, 0.22f, 0.3f, 1.0f};
    eng::Color shoes{0.12f, 0.1f, 0.09f, 1.0f};
    eng::Color hair{0.15f, 0.1f, 0.07f, 1.0f};

    /// What covers the head: cropped hair, a cap over short hair, hair to the collar, or a buzz cut.
    enum class Hair { Short, Cap, Long, Buzz };
    Hair hairStyle = Hair::Short;
    eng::Color cap{0.8f, 0.15f, 0.12f, 1.0f};
    /// The sleeves: bare forearms in a T-shirt, or a jacket over the shirt (arms and belly in its colour).
    bool shortSleeves = false;
    bool jacket = false;
    eng::Color jacketColour{0.2f, 0.2f, 0.22f, 1.0f};

    /// Number of distinct pedestrian looks before they repeat.
    static constexpr int cPedestrianLooks = 12;
    /// A pedestrian's look; any variant number (they repeat after cPedestrianLooks).
    static PersonLook Pedestrian(int variant);
    /// The player: dark jacket, blue jeans, white trainers.
    static PersonLook Player();
};

} // namespace world
