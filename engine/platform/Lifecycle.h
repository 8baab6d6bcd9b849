// The game's place on the device: in front of the player, or left behind (page hidden, app switched away,
// picture lost), when it must stop and wait for the player to come back.
#pragma once

namespace eng {

/// Process-wide requests from the platform to the game, taken once by the game's controller.
class Lifecycle {
public:
    /// The player left: everything held is let go (see Input::ReleaseAll) and the game is asked to pause.
    static void EnterBackground();
    /// Asks the game to show its pause menu at its next frame (the player cannot see the game).
    static void RequestPause() { sPauseRequested = true; }
    /// True once per request since the last call; the game pauses when it is being played.
    static bool TakePauseRequest();

private:
    static inline bool sPauseRequested = false;
};

} // namespace eng
