/*
 * Asks GTK's window for a move driven by the window manager and for its mapped state; elsewhere
 * the move is refused and mapped means shown on screen.
 */
#include "ui/WindowManager.h"

#include <wx/toplevel.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>

// On X11 this is _NET_WM_MOVERESIZE; without a window manager the toolkit moves the window itself.
bool BeginWindowManagerMove(wxTopLevelWindow* window, const wxPoint& pressedAt)
{
    GtkWidget* widget = window ? static_cast<GtkWidget*>(window->GetHandle()) : nullptr;
    if (!widget || !GTK_IS_WINDOW(widget))
        return false;
    // Button 1 is the left button, and the current event's time ties the move to the press that
    // began it.
    gtk_window_begin_move_drag(GTK_WINDOW(widget), 1, pressedAt.x, pressedAt.y, gtk_get_current_event_time());
    return true;
}

bool IsMappedOnScreen(const wxTopLevelWindow* window)
{
    GtkWidget* widget = window ? static_cast<GtkWidget*>(window->GetHandle()) : nullptr;
    return widget && gtk_widget_get_mapped(widget);
}
#else
bool BeginWindowManagerMove(wxTopLevelWindow*, const wxPoint&) { return false; }

bool IsMappedOnScreen(const wxTopLevelWindow* window) { return window && window->IsShownOnScreen(); }
#endif
