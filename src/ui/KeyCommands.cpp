/*
 * Maps a toolkit key code to the window command it stands for with one switch. Keys that are not
 * listed give None, and both key handlers read None as a key the window leaves alone.
 */
#include "ui/KeyCommands.h"

#include <wx/defs.h>

KeyCommand KeyCommandFor(int keyCode)
{
    switch (keyCode)
    {
    case WXK_BACK:
    case WXK_ESCAPE:
        return KeyCommand::Minimize;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        return KeyCommand::ToggleFullScreen;
    case WXK_LEFT:
        return KeyCommand::PreviousDay;
    case WXK_RIGHT:
        return KeyCommand::NextDay;
    // Only the keypad's plus and minus: the main block's '+' and '-' are text keys.
    case WXK_NUMPAD_ADD:
    case WXK_ADD:
        return KeyCommand::FontLarger;
    case WXK_NUMPAD_SUBTRACT:
    case WXK_SUBTRACT:
        return KeyCommand::FontSmaller;
    case WXK_F1:
        return KeyCommand::OpenWebSite;
    case WXK_F2:
        return KeyCommand::OpenSettings;
    // With None, a press goes on to the focused control, and its release runs no command.
    default:
        return KeyCommand::None;
    }
}
