#pragma once

class wxTopLevelWindow;

// GTK moves and sizes controls at its next frame, after anything painted at once: a redraw that
// follows a layout straight away would paint the moved controls twice, at their old places first.
// Puts the layout into effect now; where sizes take effect at once (Windows) it does nothing.
void ApplyPendingLayout(wxTopLevelWindow* window);
