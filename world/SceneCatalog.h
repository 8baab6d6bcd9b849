// Every scene of the game, registered by name with the scene manager.
#pragma once

namespace world {

/// The scene list of the game.
class SceneCatalog {
public:
    /// Registers every scene by name; call once before the app runs.
    static void RegisterAll();
};

} // namespace world
