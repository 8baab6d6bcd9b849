// The two scenes shown before the city: the splash and the loading screen.
#pragma once

namespace eng {
class Scene;
}

namespace world {

/// Builds "StartScreen 1" (the splash that stops time and loads the loading scene) and "StartScreen"
/// (the loading screen that loads the city, with a spinner after two seconds).
class StartScreens {
public:
    static void BuildSplash(eng::Scene& scene);
    static void BuildLoading(eng::Scene& scene);

private:
    /// A camera, a full-screen canvas with the title art; returns nothing the caller needs.
    static void BuildBackdrop(eng::Scene& scene, const char* subtitle);
};

} // namespace world
