// The life of one finger on the screen, frame by frame.
#pragma once

namespace eng {

/// Began in the frame the finger went down, Moved or Stationary while it stays, Ended when it lifts,
/// Canceled when the system took it away.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

} // namespace eng
