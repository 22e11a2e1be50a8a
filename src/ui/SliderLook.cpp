/*
 * On GTK, colours the slider's knob, trough and highlight with a CSS provider added to that widget
 * alone; elsewhere nothing changes.
 */
#include "ui/SliderLook.h"

#include <wx/slider.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>

namespace {

// In the colours of the calendar's frame and paper; above the toolkit's own background style.
const char* const knobStyle =
    "scale slider { background-color: #ffffff; background-image: none; border: 1px solid #27324c;"
    " border-radius: 3px; min-width: 16px; min-height: 9px; }"
    "scale trough { background-color: #5c6f96; background-image: none; border: none; min-width: 4px; }"
    "scale highlight { background-color: #5c6f96; background-image: none; border: none; }";

}

void ShowSliderKnob(wxSlider* slider)
{
    auto* widget = slider ? static_cast<GtkWidget*>(slider->GetHandle()) : nullptr;
    if (!widget)
        return;
    GtkCssProvider* provider = gtk_css_provider_new();
    // One above application priority, so these rules outrank the theme; style text that fails to
    // load adds nothing.
    if (gtk_css_provider_load_from_data(provider, knobStyle, -1, nullptr))
        gtk_style_context_add_provider(gtk_widget_get_style_context(widget), GTK_STYLE_PROVIDER(provider),
                                       GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
    // The style context keeps its own reference, so ours can go.
    g_object_unref(provider);
}
#else
void ShowSliderKnob(wxSlider*) {}
#endif
