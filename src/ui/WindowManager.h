#pragma once
#include <wx/gdicmn.h>

class wxTopLevelWindow;

// Hands a drag of the window to the window manager's own interactive move, which follows the
// pointer exactly (and is the only way a window moves at all on Wayland). `pressedAt` is where
// the button went down, in screen coordinates. False where the toolkit has no such move: the
// caller then moves the window itself.
bool BeginWindowManagerMove(wxTopLevelWindow* window, const wxPoint& pressedAt);

// Whether the window has really been put on the screen. Under an X11 window manager the toolkit
// reports a window shown at once but maps it only after the manager has answered about its frame,
// which takes a pass of the event loop.
bool IsMappedOnScreen(const wxTopLevelWindow* window);
