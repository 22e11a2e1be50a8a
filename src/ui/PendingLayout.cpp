/*
 * On GTK, asks a mapped top-level window's container to run its pending resize check at once. On
 * other platforms, or for a null or unmapped window, it does nothing.
 */
#include "ui/PendingLayout.h"

#include <wx/toplevel.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>

void ApplyPendingLayout(wxTopLevelWindow* window)
{
    GtkWidget* widget = window ? static_cast<GtkWidget*>(window->GetHandle()) : nullptr;
    if (widget && GTK_IS_CONTAINER(widget) && gtk_widget_get_mapped(widget))
        gtk_container_check_resize(GTK_CONTAINER(widget));
}
#else
void ApplyPendingLayout(wxTopLevelWindow*) {}
#endif
