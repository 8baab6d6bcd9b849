// The body shapes a car model can be built with.
#pragma once

namespace world {

/// A car's body: each has its own proportions, glass and trim.
enum class CarShape { Hatchback, Sedan, Suv, Van, Sports, Taxi, Police, Buggy };

} // namespace world
