// Puts every shared flag in the registry under its "Class.Field" name.
#pragma once

namespace game::flags {

/// Registers each flag once, remembering its load value: the engine puts every registered flag back to
/// that value when a new run starts (eng::Registry::ResetSharedFlags).
void RegisterAll();

} // namespace game::flags
