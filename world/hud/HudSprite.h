// The pictures of the HUD: button faces, icons, panels and map parts, painted in code.
#pragma once

namespace world {

/// One piece of HUD art in the shared atlas.
enum class HudSprite {
    // Round button faces with their icon.
    Pause,
    Camera,
    CarDoor,
    Jump,
    Aim,
    Fire,
    Reload,
    Bomb,
    Close,
    HeliUp,
    HeliDown,
    HeliYawLeft,
    HeliYawRight,
    /// Tip the nose down and fly along it, and the other way.
    HeliForward,
    HeliBack,
    HeliFire,
    Handbrake,
    /// The car radio's button: a pair of notes.
    Radio,
    /// A round face without icon, and the icon that sits on it (the crouch button flips its icon).
    RoundFace,
    CrouchIcon,
    // Weapon selector.
    WeaponFace,
    WeaponFrame,
    Pistol,
    M4,
    AK,
    // Driving.
    SteerLeft,
    SteerRight,
    GasPedal,
    BrakePedal,
    // Stick and map.
    StickArea,
    StickKnob,
    MapDisc,
    MapFrame,
    MapArrow,
    /// The arrow at the screen's edge that points to an unseen goal, in the minimap goal's red.
    GoalPointer,
    /// The dark backing of the mission clock.
    ClockBadge,
    /// The ribbon behind the end-of-mission banner, fading out towards both ends.
    Banner,
    Crosshair,
    // Text buttons and panels.
    MenuPill,
    YesPill,
    NoPill,
    PlayPill,
    LinkPill,
    DialogPanel,
    PausePanel,
    SettingsPanel,
    TopShade,
    StartShade,
    Backdrop,
    SliderTrack,
    SliderFill,
    SliderHandle,
    Count
};

} // namespace world
