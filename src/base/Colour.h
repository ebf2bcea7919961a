#pragma once

/// The colours the logic gives controls. The window maps them to real colours; the system
/// colours follow the platform's palette.
enum class Colour {
    ButtonFace, ///< the system button-face colour
    WindowText, ///< the system window-text colour
    White, ///< 255, 255, 255
    Red, ///< 255, 0, 0: an active fault, the TX lamp
    Lime, ///< 0, 255, 0: a start-up data source in RAM (plain profiles)
    Green, ///< 13, 151, 30: the port and RX lamps
    Activity, ///< 254, 101, 35: a lit input activity lamp
};
