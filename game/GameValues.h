// Registers every game class's shared flags and fields with the registry.
#pragma once

namespace game {

/// The game's entry in the registry.
class GameValues {
public:
    /// Registers every class once; later calls do nothing, so load values stay those of the first call.
    static void RegisterAll();
};

} // namespace game
