// The player's three hand weapons.
#pragma once

namespace world {

/// In the order the weapons component numbers them.
enum class WeaponKind { Pistol, M4, AK };

} // namespace world
