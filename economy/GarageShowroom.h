// The garage's cars on offer shown as they are sold: the view circles the car while its offer is open.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <array>
#include <string>

namespace eng {
class GameObject;
class Text;
class Transform;
} // namespace eng

namespace game {

class CameraOrbit;

/// While the car offer of stand k is open (`SaveGameScript.ShowBuyCar` with its area flag), the player's
/// orbit camera rests and the main camera circles car k on its stand at cTurnRate in real time (the game
/// is paused under the offer), its name and figures (top speed and weight, read from the car) written
/// over the offer's question. When the offer closes the orbit camera takes the view back.
class GarageShowroom : public eng::Component {
public:
    std::array<eng::Ref<eng::GameObject>, 3> Cars;
    std::array<std::string, 3> Names;
    eng::Ref<eng::Transform> Camera;
    eng::Ref<CameraOrbit> Orbit;
    eng::Ref<eng::Text> NameText;
    eng::Ref<eng::Text> FiguresText;

    /// The stand whose car is shown, 1 to 3, or 0.
    int Showing = 0;
    /// The view's bearing round the car, degrees.
    float Bearing = 0.0f;

    /// Degrees a second the view turns round the car.
    static constexpr float cTurnRate = 24.0f;
    /// Distance from the car and height of the view, m: high enough that the line to the car clears
    /// the head of the player standing at the stand's front.
    static constexpr float cReach = 6.0f;
    static constexpr float cHeight = 2.6f;
    /// Height on the car the view would centre, m, and how far below it the view aims instead, so that
    /// the car sits in the upper half of the picture, clear of the offer.
    static constexpr float cCarMiddle = 0.7f;
    static constexpr float cAimDrop = 1.8f;

    void Update() override;
    /// Put away with the garage's cars: the orbit camera gets the view back.
    void OnDisable() override;

    static void Register();

private:
    void Open(int stand);
    void Close();
    void Place();
};

} // namespace game
