#pragma once

// What a released key asks the main window to do.
enum class KeyCommand
{
    None,
    Minimize,
    ToggleFullScreen,
    PreviousDay,
    NextDay,
    FontLarger,
    FontSmaller,
    OpenWebSite,
    OpenSettings
};

// Looks up a toolkit key code (wxKeyEvent::GetKeyCode); modifiers play no part.
KeyCommand KeyCommandFor(int keyCode);
